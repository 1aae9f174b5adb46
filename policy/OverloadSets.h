// Lambdas gathered into an overload set by a class that derives from their
// closure types (`struct Overloaded : Fs... { using Fs::operator()...; }`).
#pragma once

#include "clang/AST/Decl.h"

class Emitter;

namespace policy {

// Whether parameter `index` of `fn` is a pointer parameter of the call
// operator of a (non-generic) lambda that some class inherits to build an
// overload set.  Overload resolution among the set's members picks the one
// whose parameter matches the argument exactly; the arguments, taken from
// the program's converted values (a `std::variant` holding a converted
// pointer, visited), are converted pointers, so such a parameter takes the
// converted pointer type even where the call operator otherwise keeps its
// written signature (it is called by library code).  A raw pointer still
// reaches it through the pointer class's converting constructor.
bool overloadSetPointerParam(Emitter &e, const clang::FunctionDecl *fn,
                             unsigned index);

} // namespace policy
