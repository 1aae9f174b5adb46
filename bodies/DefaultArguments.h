// Default arguments of functions and lambdas that take the proxy
// (bodies/ParameterLists.cpp, bodies/Lambdas.cpp).
#pragma once

#include <string>

// `text` with every "__y()" not already qualified written "::__y()": a
// default argument is evaluated in the caller, where the proxy parameter
// is not in scope (and may not name it).
std::string qualifyProxyCalls(const std::string &text);
