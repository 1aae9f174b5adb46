// How an argument of a construction whose constructor is chosen only at
// instantiation (`Holder<T> h(NULL, 3)`) is handed to the runtime's maker.
#pragma once

#include "emitter/Emitter.h"

#include "clang/AST/Expr.h"

#include <string>

// The maker forwards its arguments, and a forwarded `NULL` is an integer
// that no pointer parameter takes: the null pointer goes as `nullptr`.
// Anything else is a pointer source as usual.
inline std::string constructionArgumentText(Emitter &e, const clang::Expr *arg) {
  if (clang::isa<clang::GNUNullExpr>(arg->IgnoreParenImpCasts()))
    return "nullptr";
  return e.pointerSourceText(arg, false);
}
