// An initialiser without the wrappers that do not change what it
// initialises: implicit nodes, parentheses, cleanups, functional casts and
// default member initialisers.

#ifndef VULTIX_BODIES_UNWRAPINITIALIZER_H
#define VULTIX_BODIES_UNWRAPINITIALIZER_H

#include "clang/AST/ExprCXX.h"

inline const clang::Expr *unwrapInitializer(const clang::Expr *e) {
  while (e) {
    const clang::Expr *next = e->IgnoreImplicit()->IgnoreParenImpCasts();
    if (const auto *cleanups = llvm::dyn_cast<clang::ExprWithCleanups>(next))
      next = cleanups->getSubExpr();
    else if (const auto *cast = llvm::dyn_cast<clang::CXXFunctionalCastExpr>(next))
      next = cast->getSubExpr();
    else if (const auto *defaultInit =
                 llvm::dyn_cast<clang::CXXDefaultInitExpr>(next))
      next = defaultInit->getExpr();
    if (next == e)
      break;
    e = next;
  }
  return e;
}

#endif
