// Casts and explicit conversions.  A cast to a converted pointer becomes a
// smart-pointer cast, or a smart pointer built from the raw cast; a cast of
// a converted pointer to an integer goes through the raw pointer; a class
// value built by a cast receives the proxy through ::boost::make.

#include "bodies/ConstructionArguments.h"
#include "emitter/Emitter.h"
#include "emitter/Switches.h"
#include "types/TypeArgQualifiers.h"
#include "bodies/FunctionPointerCasts.h"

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

// A converted pointer, or an array (through the pointer it decays to,
// which the runtime's array converts to), as an integer; empty for any
// other operand.
std::string integerFromAddressText(Emitter &e, QualType D, QualType S,
                                   const Expr *op) {
  if (isConvertedPointer(e, S))
    return integerFromPointerText(e, D, S, op);
  if (S->isArrayType() && !S->isDependentType() &&
      op->getType()->isPointerType())
    return integerFromPointerText(e, D, op->getType(), op);
  return std::string();
}

// reinterpret_cast of a dependent operand to an unsigned integer as wide
// as a pointer: through `const void *`, which any pointer and the smart
// pointer convert to.
bool isPointerSizedUnsigned(Emitter &e, QualType D) {
  return D->isUnsignedIntegerType() &&
         e.context.getTypeInfo(D).Width ==
             e.context.getTypeInfo(e.context.VoidPtrTy).Width;
}

std::string pointerSizedText(Emitter &e, QualType D, const Expr *op) {
  return "reinterpret_cast<" + e.plainTypeText(D) +
         ">(static_cast<const void *>(" + e.exprText(op) + "))";
}

// `nullptr` cast to an integer is 0: the literal stays raw, the smart
// pointer's null object has no integer value.
bool isNullLiteral(const Expr *op) {
  return isa<CXXNullPtrLiteralExpr>(op->IgnoreParenImpCasts());
}

} // namespace

std::string Emitter::rewriteNamedCast(const CXXNamedCastExpr *e) {
  QualType D = e->getTypeInfoAsWritten()->getType();
  const Expr *op = e->getSubExpr();
  QualType S = op->IgnoreParenImpCasts()->getType();
  std::string kw = e->getCastName();

  // Inside OBJECT_OFFSETOF the cast keeps its raw form.
  if (!hasRawBody() && isExpandedFromMacro(e->getOperatorLoc(), "OBJECT_OFFSETOF")) {
    bool saved = rawOutsideBody;
    rawOutsideBody = true;
    if (hasRawBody()) {
      std::string text = exprText(e);
      rawOutsideBody = saved;
      return text;
    }
    rawOutsideBody = saved;
  }

  if (isNoOpFunctionPointerCast(context, D, op))
    return "(" + exprText(op) + ")";

  if (isa<CXXStaticCastExpr>(e) && D->getAs<TemplateTypeParmType>() &&
      !D.getCanonicalType()->isReferenceType() && yieldsConvertedPointer(op))
    return "::boost::static_cast_<" + applyNameSubstitutions(typeText(D)) +
           ">(" + exprText(op) + ")";

  // `static_cast<U>(v)` with a template parameter that a class of the
  // program may stand for (`static_cast<U>(expected)` of a test macro): the
  // class is built with the proxy; anything else the runtime casts as
  // written.
  if (isa<CXXStaticCastExpr>(e) && D->getAs<TemplateTypeParmType>() &&
      !D.getCanonicalType()->isReferenceType() && !constantContext &&
      !constexprBody && !hasRawBody() && !isNullLiteral(op) &&
      !S->isPointerType() && !S->isArrayType() && !S->isFunctionType())
    return "::boost::static_cast_value<" + applyNameSubstitutions(typeText(D)) +
           ">(__y(), " + exprText(op) + ")";

  // `dynamic_cast<T>(p)` with a template parameter: an argument that is a
  // pointer becomes a smart pointer, which dynamic_cast does not take; the
  // runtime's cast takes both.
  if (isa<CXXDynamicCastExpr>(e) && D->getAs<TemplateTypeParmType>() &&
      !D.getCanonicalType()->isReferenceType())
    return "::boost::dynamic_pointer_cast<" +
           applyNameSubstitutions(typeText(D)) + ">(" + exprText(op) + ")";

  if (isConvertedPointer(*this, D)) {
    // `const char *const *`: the const of the pointee survives.
    std::string T = keepPointerArgConst(D->getPointeeType(),
                                        typeText(D->getPointeeType()));
    std::string P = currentPointerTemplate() + "<" + T + ">";
    if (envIsSet("VULTIX_DEBUG_CAST")) {
      const Expr *s = op->IgnoreParenImpCasts();
      llvm::errs() << "[cast] dest=" << D.getAsString()
                   << " sub=" << s->getStmtClassName()
                   << " subtype=" << s->getType().getAsString()
                   << " dep=" << (s->getType()->isDependentType() ? 1 : 0)
                   << " oracle=" << (yieldsConvertedPointer(op) ? 1 : 0) << "\n";
    }
    if (yieldsConvertedPointer(op)) {
      const char *function =
          isa<CXXStaticCastExpr>(e)        ? "::boost::static_pointer_cast"
          : isa<CXXDynamicCastExpr>(e)     ? "::boost::dynamic_pointer_cast"
          : isa<CXXReinterpretCastExpr>(e) ? "::boost::reinterpret_pointer_cast"
                                           : "::boost::const_pointer_cast";
      return std::string(function) + "<" + P + ">(" + exprText(op) + ")";
    }
    if (isa<CXXConstCastExpr>(e))
      return "::boost::make<" + P + ">()(__y(), " + exprText(op) + ")";
    if ((isa<CXXStaticCastExpr>(e) || isa<CXXReinterpretCastExpr>(e)) &&
        isUnresolvedDependentCall(op))
      return "::boost::" + kw + "_<" + P + ">(__y(), " + exprText(op) + ")";
    QualType W = D;
    if (const auto *td = D->getAs<TypedefType>())
      if (!td->getDecl() || !isRawDecl(td->getDecl()))
        W = D.getCanonicalType();
    return P + "{__y(), " + kw + "<" + plainTypeText(W) + ">(" + exprText(op) +
           ")}";
  }
  if (D->isIntegralOrUnscopedEnumerationType()) {
    if (isNullLiteral(op))
      return kw + "<" + typeText(D) + ">(nullptr)";
    if (isa<CXXReinterpretCastExpr>(e) && S->isDependentType() &&
        isPointerSizedUnsigned(*this, D) &&
        !usingMemberIsNonPointer(op, currentMethodRecord()))
      return pointerSizedText(*this, D, op);
    if (std::string text = integerFromAddressText(*this, D, S, op);
        !text.empty())
      return text;
  }
  return kw + "<" + typeText(D) + ">(" + exprText(op) + ")";
}

// The type of a cast kept as written; a union written with its keyword is
// printed as a struct.
std::string Emitter::writtenCastTypeText(QualType type) const {
  return loweredUnionKeywordsText(
      type, type.getAsString(context.getPrintingPolicy()));
}

std::string Emitter::rewriteCStyleCast(const CStyleCastExpr *e) {
  QualType D = e->getType();
  const Expr *op = e->getSubExpr();
  QualType S = op->IgnoreParenImpCasts()->getType();

  if (isNoOpFunctionPointerCast(context, D, op))
    return "(" + exprText(op) + ")";

  if (isConvertedPointer(*this, D)) {
    std::string P = pointerTypeText(D);
    bool converted = yieldsConvertedPointer(op);
    if (isConvertedPointer(*this, S) && converted) {
      QualType pD = D->getPointeeType();
      QualType pS = S->getPointeeType();
      std::string W = currentPointerTemplate() + "<" +
                      keepPointerArgConst(pD, typeText(pD)) + ">";
      if (context.hasSameUnqualifiedType(pD, pS)) {
        if (pD.isAtLeastAsQualifiedAs(pS, context))
          return P + "{__y(), " + exprText(op) + "}";
        return "::boost::const_pointer_cast<" + W + ">(" + exprText(op) + ")";
      }
      std::string X = pointerTypeText(S) + "{__y(), " + exprText(op) + "}";
      CastKind kind = e->getCastKind();
      if (kind == CK_BaseToDerived || kind == CK_DerivedToBase ||
          kind == CK_UncheckedDerivedToBase) {
        // `(B *)constA`: the C cast drops the qualifiers as well, which a
        // static cast does not.
        if (!pD.isAtLeastAsQualifiedAs(pS, context))
          X = "::boost::const_pointer_cast<" + currentPointerTemplate() + "<" +
              typeText(pS.getUnqualifiedType()) + ">>(" + X + ")";
        return "::boost::static_pointer_cast<" + W + ">(" + X + ")";
      }
      return "::boost::reinterpret_pointer_cast<" + W + ">(" + X + ")";
    }
    // A raw value keeps its cast (`(int *)malloc(n)` has type void * before
    // it); the smart pointer adopts the raw result.
    if (!converted)
      return P + "{__y(), (" + writtenCastTypeText(D) + ")(" + exprText(op) +
             ")}";
    return P + "{__y(), " + exprText(op) + "}";
  }
  if (D->isIntegralOrUnscopedEnumerationType()) {
    if (isNullLiteral(op))
      return "(" + writtenCastTypeText(D) + ")nullptr";
    if (S->isDependentType()) {
      std::optional<bool> pointer = castOperandIsPointerInInstantiations(e);
      if (isPointerSizedUnsigned(*this, D) && (!pointer || *pointer) &&
          !usingMemberIsNonPointer(op, currentMethodRecord()))
        return pointerSizedText(*this, D, op);
    }
    if (std::string text = integerFromAddressText(*this, D, S, op);
        !text.empty())
      return text;
  }
  return "(" + writtenCastTypeText(D) + ")" + exprText(op);
}

std::string Emitter::rewriteFunctionalCast(const CXXFunctionalCastExpr *e) {
  std::string T = applyNameSubstitutions(typeText(e->getType()));
  const CXXRecordDecl *record = e->getType()->getAsCXXRecordDecl();
  bool converted = record && !isOutsideConvertedCode(record->getLocation()) &&
                   !constexprBody && !constantContext;
  // `S(x)` holds the construction from x: the operand is x, converted for
  // the constructor's parameter (the construction would otherwise be
  // spelled twice).
  std::string s;
  const Expr *sub = e->getSubExpr()->IgnoreImplicit();
  if (const auto *bind = dyn_cast<CXXBindTemporaryExpr>(sub))
    sub = bind->getSubExpr()->IgnoreImplicit();
  const auto *construct = dyn_cast<CXXConstructExpr>(sub);
  if (converted && construct && !construct->isListInitialization() &&
      construct->getNumArgs() == 1 && construct->getConstructor())
    s = convertArgument(construct->getConstructor(), 0, construct->getArg(0));
  else
    s = exprText(e->getSubExpr());
  if (!s.empty() && s.front() == '{')
    return T + s;
  if (!converted)
    return "((" + T + ")(" + s + "))";
  return "::boost::make<" + T + ">()(__y(), " + s + ")";
}

std::string
Emitter::rewriteUnresolvedConstruct(const CXXUnresolvedConstructExpr *e) {
  QualType T = e->getTypeAsWritten();
  if (T.getCanonicalType()->isVoidType() && e->getNumArgs() == 1)
    return "((void)(" + exprText(e->getArg(0)) + "))";

  // The arguments as pointer sources, a braced list giving its elements.
  auto appendPointerSourceArg = [this](bool &first, std::string &out,
                                       const Expr *arg) {
    if (!first)
      out += ", ";
    first = false;
    out += constructionArgumentText(*this, arg);
  };
  auto forEachArgument = [&](auto &&f) {
    for (const Expr *arg : e->arguments()) {
      if (const auto *list = dyn_cast<InitListExpr>(arg->IgnoreParenImpCasts()))
        for (const Expr *element : list->inits())
          f(element);
      else
        f(arg);
    }
  };

  // Class template argument deduction.
  const auto *deduced = T->getAs<DeducedTemplateSpecializationType>();
  if (!deduced)
    deduced = dyn_cast<DeducedTemplateSpecializationType>(T.getCanonicalType());
  if (deduced)
    if (const TemplateDecl *TD = deduced->getTemplateName().getAsTemplateDecl()) {
      std::string name = stripAnonymousPrefixes(TD->getQualifiedNameAsString());
      bool outside = isOutsideConvertedCode(TD->getLocation());
      unsigned count = 0;
      forEachArgument([&](const Expr *) { ++count; });
      bool proxy = true;
      if (const auto *tmpl = dyn_cast<ClassTemplateDecl>(TD))
        if (const CXXRecordDecl *pattern = tmpl->getTemplatedDecl();
            pattern && pattern->hasDefinition() && !pattern->ctors().empty()) {
          bool any = false, someWithout = false;
          for (const CXXConstructorDecl *ctor : pattern->ctors()) {
            if (ctor->isImplicit() || ctor->isCopyOrMoveConstructor() ||
                ctor->getMinRequiredArguments() > count ||
                (ctor->getNumParams() < count && !ctor->isVariadic()))
              continue;
            any = true;
            if (!takesProxy(ctor))
              someWithout = true;
          }
          if (any && someWithout)
            proxy = false;
        }
      std::string text = name + "{";
      bool first = true;
      if (!outside && proxy) {
        text += "__y()";
        first = false;
      }
      forEachArgument(
          [&](const Expr *arg) { appendPointerSourceArg(first, text, arg); });
      return text + "}";
    }

  // What the type names, through at most eight typedef layers.
  QualType resolved = T;
  for (int i = 0; i < 8 && !resolved.isNull(); ++i) {
    const auto *td = resolved->getAs<TypedefType>();
    if (!td)
      break;
    QualType next = td->getDecl()->getUnderlyingType();
    if (next.isNull() || next == resolved)
      break;
    resolved = next;
  }
  const Decl *named = nullptr;
  if (!resolved.isNull()) {
    if (const auto *spec = resolved->getAs<TemplateSpecializationType>())
      named = spec->getTemplateName().getAsTemplateDecl();
    else
      named = resolved->getAsCXXRecordDecl();
  }
  std::string typeName = applyNameSubstitutions(typeText(T));
  // An array named through an alias (`unused{0, (f(v), 0)...}`, the pack
  // expansion idiom) is a braced array temporary: no maker returns one.
  bool arrayAlias = !resolved.isNull() && T->getAs<TypedefType>() &&
                    resolved.getCanonicalType()->isArrayType() &&
                    e->isListInitialization();
  // Library types, and constant expressions (the runtime's maker is not
  // constexpr), construct as written.
  if ((named && isOutsideConvertedCode(named->getLocation())) ||
      constantContext || constexprBody || arrayAlias) {
    std::string args;
    const auto *list =
        e->getNumArgs() == 1
            ? dyn_cast<InitListExpr>(e->getArg(0)->IgnoreParenImpCasts())
            : nullptr;
    if (arrayAlias && list)
      for (const Expr *item : list->inits())
        args += (args.empty() ? "" : ", ") + exprText(item);
    else
      for (const Expr *arg : e->arguments())
        args += (args.empty() ? "" : ", ") + exprText(arg);
    bool braces = e->isListInitialization() &&
                  !(named && isOutsideConvertedCode(named->getLocation()));
    return typeName + (braces ? "{" : "(") + args + (braces ? "}" : ")");
  }
  // `int(T::value)` of a number in every instantiation is the cast it is:
  // the maker would take a static member by reference and need its
  // definition, which a class may leave out.
  if (!e->isListInitialization() && e->getNumArgs() == 1 &&
      !T->isDependentType() && T->isArithmeticType() &&
      functionalCastOperandIsNumberInInstantiations(*this, e))
    return "((" + typeName + ")(" + exprText(e->getArg(0)) + "))";
  std::string text = "::boost::make<" + typeName + ">()(__y()";
  bool first = false;
  const InitListExpr *only =
      e->getNumArgs() == 1
          ? dyn_cast<InitListExpr>(e->getArg(0)->IgnoreParenImpCasts())
          : nullptr;
  // A converted aggregate takes nested lists too.
  if (std::string untyped = untypedListText(only, T); !untyped.empty())
    return typeName + untyped;
  if (only)
    for (const Expr *element : only->inits())
      appendPointerSourceArg(first, text, element);
  else
    for (const Expr *arg : e->arguments())
      appendPointerSourceArg(first, text, arg);
  return text + ")";
}
