// Parameters that keep the type their declaration spells.
#pragma once

#include "emitter/Emitter.h"
#include "policy/FunctionKinds.h"

#include "clang/AST/Decl.h"

// A parameter of a function with a plain signature (declared `extern`,
// called back) or one found raw: it keeps its written type (raw pointers,
// function pointers without the proxy) unless a typedef of the converted
// code spells it, which names the converted type in any signature.
inline bool keepsWrittenParameterType(Emitter &e, const clang::Decl *decl) {
  const auto *param = llvm::dyn_cast_or_null<clang::ParmVarDecl>(decl);
  const auto *owner =
      param ? llvm::dyn_cast_or_null<clang::FunctionDecl>(param->getDeclContext()) : nullptr;
  if (!owner)
    return false;
  unsigned index = param->getFunctionScopeIndex();
  if (index >= owner->getNumParams() || owner->getParamDecl(index) != param ||
      e.isConvertedParam(owner, index))
    return false;
  // A function that rebuilds its pointer parameters takes the raw ones
  // under other names; the body sees converted copies.
  bool constant =
      owner->getConstexprKind() == clang::ConstexprSpecKind::Consteval ||
      (owner->getConstexprKind() == clang::ConstexprSpecKind::Constexpr &&
       e.isConstantEvaluated(owner));
  bool rebuilds = (e.isRawCallback(owner) || owner->getLiteralIdentifier() ||
                   policy::mainWritesPointerParam(owner)) &&
                  !constant;
  if (rebuilds && param->getIdentifier() && param->getType()->isPointerType() &&
      !param->getType()->isFunctionPointerType())
    return false;
  for (clang::QualType type = param->getType();;) {
    const auto *typedefType = type->getAs<clang::TypedefType>();
    if (!typedefType)
      return true;
    const clang::TypedefNameDecl *td = typedefType->getDecl();
    if (e.isRawDecl(td))
      return true;
    if (!e.isOutsideConvertedCode(td->getLocation()))
      return false;
    clang::QualType next = td->getUnderlyingType();
    if (next.getTypePtr() == type.getTypePtr())
      return true;
    type = next;
  }
}
