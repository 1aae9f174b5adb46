// The bound of a converted array: the folded number, or the bound as the
// source wrote it when it was computed with sizeof or alignof, so that the
// converted program keeps the same size on every target.

#include "emitter/Emitter.h"

#include "clang/AST/Expr.h"

using namespace clang;

// Element types whose size does not change under conversion.
static bool isScalarLike(Emitter &e, QualType element) {
  QualType canonical = element.getCanonicalType();
  if (canonical->isPointerType())
    return !e.isConvertedPointerType(element);
  if (const auto *enumType = canonical->getAs<EnumType>())
    return enumType->getDecl()->getDefinition() != nullptr;
  return canonical->isArithmeticType() || canonical->isAnyComplexType() ||
         canonical->isBitIntType() || canonical->isMemberPointerType() ||
         canonical->isNullPtrType() || canonical->isScalarType();
}

// Whether the expression refers to a variable, function or enumerator.
static bool namesValue(const Stmt *s) {
  if (!s)
    return false;
  if (isa<DeclRefExpr, MemberExpr>(s))
    return true;
  for (const Stmt *child : s->children())
    if (namesValue(child))
      return true;
  return false;
}

std::string Emitter::arrayBoundText(const ConstantArrayType *array,
                                    bool *sizeofBound) {
  if (sizeofBound)
    *sizeofBound = false;
  const Expr *bound = array->getSizeExpr();
  if (!bound) {
    const Type *key =
        QualType(array, 0).getCanonicalType().getUnqualifiedType().getTypePtr();
    auto found = arrayBoundSpellings.find(key);
    // Another declarator's bound is only valid here when it names no
    // variable or function: `char local[sizeof(name)]` must not give its
    // bound to `name` itself, nor to arrays where `name` is out of scope.
    if (found != arrayBoundSpellings.end() && found->second &&
        !namesValue(found->second))
      bound = found->second;
  }
  if (bound && isScalarLike(*this, array->getElementType()) &&
      (isa<UnaryExprOrTypeTraitExpr>(bound->IgnoreParens()) ||
       containsSizeofOrAlignof(bound))) {
    if (sizeofBound)
      *sizeofBound = true;
    return "(" + exprText(bound) + ")";
  }
  return llvm::toString(array->getSize(), 10, false);
}
