// A non-type template parameter as one entry of a template head, under its
// positional name.

#include "emitter/Emitter.h"

#include "clang/AST/DeclTemplate.h"

using namespace clang;

// Whether the bound of an array parameter of the function is the template
// parameter: converted arrays carry their bound as std::size_t, so the
// parameter must have that type for the bound to be deduced.
static bool boundsArrayParameter(const FunctionDecl *owner,
                                 const NonTypeTemplateParmDecl *param) {
  for (const ParmVarDecl *p : owner->parameters()) {
    QualType type = p->getType().getNonReferenceType();
    const auto *array =
        dyn_cast_or_null<DependentSizedArrayType>(type->getAsArrayTypeUnsafe());
    if (!array || !array->getSizeExpr())
      continue;
    const auto *ref =
        dyn_cast<DeclRefExpr>(array->getSizeExpr()->IgnoreParenImpCasts());
    if (ref && ref->getDecl() == param)
      return true;
  }
  return false;
}

std::string Emitter::templateParamText(const NonTypeTemplateParmDecl *param) {
  std::string name = positionalParamName(param->getDepth(), param->getPosition());
  if (param->isParameterPack())
    name = "..." + name;
  QualType type = param->getType();
  QualType canonical = type.getCanonicalType();

  if (!param->isParameterPack() &&
      canonical->isIntegralOrUnscopedEnumerationType()) {
    const FunctionDecl *owner = dyn_cast<FunctionDecl>(param->getDeclContext());
    if (!owner)
      owner = currentFunction;
    if (owner && boundsArrayParameter(owner, param))
      return "std::size_t " + name;
  }

  std::string text;
  if (type->isDependentType() ||
      (!canonical->isEnumeralType() && !canonical->isRecordType())) {
    llvm::raw_string_ostream stream(text);
    type.print(stream, context.getPrintingPolicy(), name, 0);
  } else {
    text = plainTypeText(type) + " " + name;
  }
  return applyNameSubstitutions(text);
}
