// Pieces of constructor initialiser lists shared by the printers of
// constructors in and out of their class (bodies/InClassCtorInitializers.cpp,
// bodies/CtorInitializers.cpp) and by the generated member-wise constructors
// (records/MemberwiseCtors.cpp).
#pragma once

#include <string>

namespace clang {
class CXXConstructExpr;
class CXXConstructorDecl;
class CXXCtorInitializer;
} // namespace clang

class Emitter;

// The target of a delegating constructor with its arguments, the proxy
// first where the called constructor takes it.
std::string delegatingInitializerText(Emitter &e,
                                      const clang::CXXCtorInitializer *init,
                                      const clang::CXXConstructorDecl *ctor);

// Whether an argument of the construction converts between arithmetic
// types (`A a(d)` of an `A(int)` with a double): a conversion that braces
// may reject as narrowing.
bool hasArithmeticConversionArg(const clang::CXXConstructExpr *construct);
