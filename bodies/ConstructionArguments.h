// How an argument of a construction whose constructor is chosen only at
// instantiation (`Holder<T> h(NULL, 3)`) is handed to the runtime's maker.
#pragma once

#include "emitter/Emitter.h"
#include "policy/ArgumentConversions.h"

#include "clang/AST/Expr.h"

#include <string>

// The maker forwards its arguments, and a forwarded `NULL` or `0` is an
// integer that no pointer parameter takes: the null pointer goes as
// `nullptr` (a `0` only where the instantiations take it as a pointer).
// Anything else is a pointer source as usual.
inline std::string constructionArgumentText(Emitter &e, const clang::Expr *arg) {
  if (clang::isa<clang::GNUNullExpr>(arg->IgnoreParenImpCasts()) ||
      zeroIsNullPointerInInstantiations(e, arg))
    return "nullptr";
  return e.pointerSourceText(arg, false);
}
