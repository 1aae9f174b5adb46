// Casts and explicit conversions.  A cast to a converted pointer becomes a
// smart-pointer cast or a smart pointer built from the raw cast; a cast of
// a converted pointer to an integer goes through the raw pointer.
//
// First form: the non-dependent rules of the named casts, the C-style
// casts and the functional casts.  Still to come: the OBJECT_OFFSETOF
// rule, casts to template parameters and of unresolved calls, the
// pointer-sized casts of dependent operands, the cast trace, and the
// dependent constructions (now printed by the front end).

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

bool isConvertedPointer(Emitter &e, QualType type) {
  return type.getCanonicalType()->isPointerType() &&
         e.isConvertedPointerType(type);
}

// A converted pointer as an integer: through the raw pointer first.
std::string integerFromPointerText(Emitter &e, QualType D, QualType S,
                                   const Expr *op) {
  const PrintingPolicy &policy = e.context.getPrintingPolicy();
  std::string dest = D.getAsString(policy);
  if (S->getPointeeType()->isArrayType())
    return "(" + dest + ")(const void *)(" + e.exprText(op) + ")";
  return "(" + dest + ")(" + S.getAsString(policy) + ")(" + e.exprText(op) +
         ")";
}

} // namespace

std::string Emitter::rewriteNamedCast(const CXXNamedCastExpr *e) {
  QualType D = e->getTypeInfoAsWritten()->getType();
  const Expr *op = e->getSubExpr();
  QualType S = op->IgnoreParenImpCasts()->getType();
  std::string kw = e->getCastName();

  if (isConvertedPointer(*this, D)) {
    std::string T = typeText(D->getPointeeType());
    if (yieldsConvertedPointer(op)) {
      const char *function =
          isa<CXXStaticCastExpr>(e)        ? "::boost::static_pointer_cast"
          : isa<CXXDynamicCastExpr>(e)     ? "::boost::dynamic_pointer_cast"
          : isa<CXXReinterpretCastExpr>(e) ? "::boost::reinterpret_pointer_cast"
                                           : "::boost::const_pointer_cast";
      return std::string(function) + "<::boost::brelm_ptr<" + T + ">>(" +
             exprText(op) + ")";
    }
    if (isa<CXXConstCastExpr>(e))
      return "::boost::make<::boost::brelm_ptr<" + T + ">>()(__y(), " +
             exprText(op) + ")";
    QualType W = D;
    if (const auto *td = D->getAs<TypedefType>())
      if (!td->getDecl() || !isRawDecl(td->getDecl()))
        W = D.getCanonicalType();
    return "::boost::brelm_ptr<" + T + ">{__y(), " + kw + "<" +
           plainTypeText(W) + ">(" + exprText(op) + ")}";
  }
  if (D->isIntegralOrUnscopedEnumerationType() && isConvertedPointer(*this, S))
    return integerFromPointerText(*this, D, S, op);
  return kw + "<" + typeText(D) + ">(" + exprText(op) + ")";
}

std::string Emitter::rewriteCStyleCast(const CStyleCastExpr *e) {
  QualType D = e->getType();
  const Expr *op = e->getSubExpr();
  QualType S = op->IgnoreParenImpCasts()->getType();

  if (isConvertedPointer(*this, D)) {
    std::string P = pointerTypeText(D);
    if (isConvertedPointer(*this, S) && yieldsConvertedPointer(op)) {
      QualType pD = D->getPointeeType();
      QualType pS = S->getPointeeType();
      std::string W = "::boost::brelm_ptr<" + typeText(pD) + ">";
      if (context.hasSameUnqualifiedType(pD, pS)) {
        if (pD.isAtLeastAsQualifiedAs(pS, context))
          return P + "{__y(), " + exprText(op) + "}";
        return "::boost::const_pointer_cast<" + W + ">(" + exprText(op) + ")";
      }
      std::string X = pointerTypeText(S) + "{__y(), " + exprText(op) + "}";
      CastKind kind = e->getCastKind();
      if (kind == CK_BaseToDerived || kind == CK_DerivedToBase ||
          kind == CK_UncheckedDerivedToBase)
        return "::boost::static_pointer_cast<" + W + ">(" + X + ")";
      return "::boost::reinterpret_pointer_cast<" + W + ">(" + X + ")";
    }
    return P + "{__y(), " + exprText(op) + "}";
  }
  if (D->isIntegralOrUnscopedEnumerationType() && isConvertedPointer(*this, S))
    return integerFromPointerText(*this, D, S, op);
  return "(" + D.getAsString(context.getPrintingPolicy()) + ")" + exprText(op);
}

std::string Emitter::rewriteFunctionalCast(const CXXFunctionalCastExpr *e) {
  std::string T = applyNameSubstitutions(typeText(e->getType()));
  std::string s = exprText(e->getSubExpr());
  if (!s.empty() && s.front() == '{')
    return T + s;
  const CXXRecordDecl *record = e->getType()->getAsCXXRecordDecl();
  if (!record || isOutsideConvertedCode(record->getLocation()) ||
      constexprBody || constantContext)
    return "((" + T + ")(" + s + "))";
  return "::boost::make<" + T + ">()(__y(), " + s + ")";
}

std::string
Emitter::rewriteUnresolvedConstruct(const CXXUnresolvedConstructExpr *e) {
  if (e->getTypeAsWritten()->isVoidType() && e->getNumArgs() == 1)
    return "((void)(" + exprText(e->getArg(0)) + "))";
  return prettyExprText(e);
}
