// A non-type template parameter as one entry of a template head, under its
// positional name.

#include "emitter/Emitter.h"

#include "clang/AST/DeclTemplate.h"

using namespace clang;

std::string Emitter::templateParamText(const NonTypeTemplateParmDecl *param) {
  std::string name = positionalParamName(param->getDepth(), param->getPosition());
  if (param->isParameterPack())
    name = "..." + name;
  QualType type = param->getType();
  std::string text;
  // An array type whose bound is the parameter itself prints as the size
  // the bound stands for.
  if (const auto *array = dyn_cast<DependentSizedArrayType>(
          type.getCanonicalType().getTypePtr())) {
    const auto *ref = dyn_cast_or_null<DeclRefExpr>(
        array->getSizeExpr() ? array->getSizeExpr()->IgnoreParenImpCasts()
                             : nullptr);
    if (ref && ref->getDecl() == param)
      return applyNameSubstitutions("std::size_t " + name);
  }
  QualType canonical = type.getCanonicalType();
  if (!type->isDependentType() &&
      (canonical->isRecordType() || canonical->isEnumeralType())) {
    text = plainTypeText(type) + " " + name;
  } else {
    llvm::raw_string_ostream stream(text);
    type.print(stream, context.getPrintingPolicy(), name, 0);
  }
  return applyNameSubstitutions(text);
}
