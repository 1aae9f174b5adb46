// Casts between function pointer types at the seam between functions with
// and without the proxy parameter.
#pragma once

#include "emitter/Emitter.h"
#include "policy/KeptParameters.h"

#include "clang/AST/ASTContext.h"
#include "clang/AST/Expr.h"

// A cast of a function, or of a pointer to a function, to its own pointer
// type (`(fn)f` with `fn` a typedef of f's type): it is printed as the
// operand alone.  The function keeps or changes its signature kind on its
// own, and what receives the value converts it where needed; the written
// type would name the other kind.
inline bool isNoOpFunctionPointerCast(const clang::ASTContext &context,
                                      clang::QualType target,
                                      const clang::Expr *op) {
  if (target.isNull() || !op || !target->isFunctionPointerType() ||
      target->isDependentType())
    return false;
  clang::QualType source = op->IgnoreParenImpCasts()->getType();
  if (source.isNull() || source->isDependentType())
    return false;
  if (source->isFunctionType())
    source = context.getPointerType(source);
  return context.hasSameType(source, target);
}

// A parameter holding a pointer to a function that keeps its written type.
inline bool keepsWrittenFunctionPointer(Emitter &e, const clang::Decl *decl) {
  const auto *param = llvm::dyn_cast_or_null<clang::ParmVarDecl>(decl);
  return param && param->getType()->isFunctionPointerType() &&
         keepsWrittenParameterType(e, param);
}
