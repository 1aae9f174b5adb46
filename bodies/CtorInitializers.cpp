// The member-initialiser list of a converted constructor defined out of its
// class (deferred constructor definitions, out-of-line members of class
// templates and member templates).  Members of converted types receive the
// proxy, dependent members are made through ::boost::make, array members
// become runtime nodes, lowered-union members are held back for the body,
// and, when asked, members the list leaves out receive their default
// initialisers.

#include "bodies/CtorInitializerTexts.h"
#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "policy/BaseInitProxy.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;



// Whether the braced list was written empty: the front end fills the list
// of an aggregate with the implicit initialisers of its members.
static bool isWrittenEmpty(const InitListExpr *list) {
  if (!list)
    return false;
  const InitListExpr *written =
      list->getSyntacticForm() ? list->getSyntacticForm() : list;
  return written->getNumInits() == 0;
}

bool hasArithmeticConversionArg(const CXXConstructExpr *construct) {
  for (const Expr *arg : construct->arguments())
    for (const Expr *e = arg->IgnoreParens(); const auto *cast =
             dyn_cast<ImplicitCastExpr>(e);
         e = cast->getSubExpr()->IgnoreParens())
      switch (cast->getCastKind()) {
      case CK_FloatingToIntegral:
      case CK_IntegralToFloating:
      case CK_FloatingCast:
      case CK_IntegralCast:
      case CK_IntegralToBoolean:
      case CK_FloatingToBoolean:
        return true;
      default:
        break;
      }
  return false;
}

bool Emitter::printParenListArgs(const Expr *e, bool leadingComma) {
  const auto *parens = dyn_cast_or_null<ParenListExpr>(e);
  if (!parens)
    return false;
  bool first = !leadingComma;
  for (const Expr *arg : const_cast<ParenListExpr *>(parens)->exprs()) {
    *out << (first ? "" : ", ") << applyNameSubstitutions(rewriteExpr(arg));
    first = false;
  }
  return true;
}

bool Emitter::printCtorInitializers(const CXXConstructorDecl *ctor,
                                    const std::string &indentation,
                                    const CXXRecordDecl *defaultsRecord) {
  if (!ctor)
    return false;
  std::set<std::string> explicitMembers;
  bool first = true;
  bool delegating = false;
  auto lead = [&]() {
    *out << "\n" << indentation << (first ? ": " : ", ");
    first = false;
  };

  for (const CXXCtorInitializer *init : ctor->inits()) {
    if (!init->isWritten())
      continue;
    const FieldDecl *field = nullptr;
    if (init->isAnyMemberInitializer()) {
      field = init->getAnyMember();
      if (const IndirectFieldDecl *indirect = init->getIndirectMember())
        field = cast<FieldDecl>(indirect->chain().back());
      if (field && fieldPaths.count(loweredUnionField(fieldPaths, field))) {
        heldUnionInitializers.push_back(init);
        continue;
      }
    }
    const Expr *x = init->getInit();

    // In a class template the front end reads `C(args)` naming the class
    // itself as a base initialiser with a dependent type.
    if (isDelegatingInitializer(init, ctor->getParent())) {
      lead();
      *out << delegatingInitializerText(*this, init, ctor);
      delegating = true;
      continue;
    }

    if (init->isBaseInitializer()) {
      lead();
      QualType base(init->getBaseClass(), 0);
      // `: Bs(b)...` initialises every base of a pack.
      const char *expansion = init->isPackExpansion() ? "..." : "";
      // A braced list (`: Base{a, b}`) is printed as the list it is: the
      // list of a converted class carries the proxy itself.
      if (const auto *list = dyn_cast_or_null<InitListExpr>(skipExprWrappers(x))) {
        std::string text = exprText(list);
        if (!text.empty() && text[0] == '{') {
          *out << recordTypeText(base) << text << expansion;
          continue;
        }
      }
      // The instantiations tell which constructor the arguments pick: a
      // constexpr or inherited one may take no proxy.  Where they
      // disagree, the runtime picks for each.
      BaseInitProxy fromInstantiations =
          isa_and_nonnull<ParenListExpr>(x) && !constantContext
              ? baseInitTakesProxyInInstantiations(*this, ctor, init)
              : BaseInitProxy::Unknown;
      if (fromInstantiations == BaseInitProxy::Disagree) {
        std::string name = recordTypeText(base);
        *out << name << "(::boost::make<" << name << ">()(__y()";
        printParenListArgs(x, true);
        *out << "))" << expansion;
        continue;
      }
      *out << recordTypeText(base) << "{";
      const CXXRecordDecl *baseRecord = base->getAsCXXRecordDecl();
      if (!baseRecord && base->isDependentType())
        if (const auto *spec = base->getAs<TemplateSpecializationType>())
          if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
                  spec->getTemplateName().getAsTemplateDecl()))
            baseRecord = tmpl->getTemplatedDecl();
      bool wroteProxy = false;
      if (isa_and_nonnull<ParenListExpr>(x) && !constantContext && baseRecord &&
          !isOutsideConvertedCode(baseRecord->getLocation()) &&
          fromInstantiations != BaseInitProxy::NoProxy) {
        *out << "__y()";
        wroteProxy = true;
      } else if (const auto *construct =
                     dyn_cast_or_null<CXXConstructExpr>(skipExprWrappers(x));
                 construct && construct->getConstructor() &&
                 !construct->getConstructor()->isCopyOrMoveConstructor()) {
        bool proxy = takesProxy(construct->getConstructor()) &&
                     !constantContext && !constexprBody;
        if (proxy)
          *out << "__y()";
        bool firstArg = !proxy;
        for (const Expr *arg : construct->arguments()) {
          if (isa<CXXDefaultArgExpr>(arg))
            continue;
          *out << (firstArg ? "" : ", ") << exprText(arg);
          firstArg = false;
        }
        *out << "}" << expansion;
        continue;
      }
      if (!printParenListArgs(x, wroteProxy) && x)
        *out << (wroteProxy ? ", " : "") << exprText(x);
      *out << "}" << expansion;
      continue;
    }

    if (!field)
      continue;
    // A field kept raw keeps its written type and value.
    llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                   rawOutsideBody || isRawDecl(field));
    lead();
    std::string name = field->getName().str();
    explicitMembers.insert(name);
    *out << name;
    QualType type = field->getType();
    QualType canonical = type.getCanonicalType();
    const Expr *e = skipExprWrappers(x);
    const Expr *bare = x ? x->IgnoreParens() : nullptr;

    if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(e)) {
      const CXXConstructorDecl *called = construct->getConstructor();
      const CXXRecordDecl *own = canonical->getAsCXXRecordDecl();
      if (called && own && !called->isCopyOrMoveConstructor() &&
          called->getParent()->getCanonicalDecl() == own->getCanonicalDecl()) {
        *out << memberConstructionBracesText(construct, true);
        continue;
      }
    }

    if (type->isDependentType() && !canonical->isReferenceType() &&
        !canonical->isArrayType()) {
      *out << "{::boost::make<" << applyNameSubstitutions(typeText(type))
           << ">()(__y()";
      const Expr *args = x ? x->IgnoreParenImpCasts() : nullptr;
      if (const auto *list = dyn_cast_or_null<InitListExpr>(args)) {
        for (const Expr *item : list->inits())
          *out << ", " << exprText(item);
      } else if (const auto *parens = dyn_cast_or_null<ParenListExpr>(args)) {
        for (const Expr *item : const_cast<ParenListExpr *>(parens)->exprs())
          *out << ", " << exprText(item);
      } else if (const auto *unresolved =
                     dyn_cast_or_null<CXXUnresolvedConstructExpr>(args)) {
        for (const Expr *item : unresolved->arguments())
          *out << ", " << exprText(item);
      } else if (args) {
        *out << ", " << exprText(args);
      }
      *out << ")}";
      continue;
    }

    const auto *list = dyn_cast_or_null<InitListExpr>(bare);
    // An array kept raw is a C array: it takes the general form.
    bool constantArray =
        isa<ConstantArrayType, ArrayParameterType>(canonical) && !hasRawBody();
    if (constantArray && (isa_and_nonnull<ImplicitValueInitExpr>(bare) ||
                          isWrittenEmpty(list))) {
      const ArrayType *array = context.getAsArrayType(type);
      uint64_t count = 0;
      if (const auto *constant = dyn_cast<ConstantArrayType>(canonical))
        count = constant->getSize().getZExtValue();
      else if (const auto *decayed = dyn_cast<ArrayParameterType>(canonical))
        count = decayed->getSize().getZExtValue();
      *out << "(__y(), new (__y()) ::boost::node<std::array<"
           << applyNameSubstitutions(allocatedTypeText(array->getElementType()))
           << ", " << count << ">>{})\n";
      continue;
    }
    if (list && constantArray && isa<ConstantArrayType>(canonical)) {
      std::string text = arrayMemberListInitText(type, list);
      if (!text.empty()) {
        *out << text;
        continue;
      }
    }
    if (constantArray) {
      std::string literal = arrayMemberLiteralText(type, bare);
      if (!literal.empty()) {
        *out << "{" << literal << "}";
        continue;
      }
    }
    bool convertedClass = isConvertedClassType(type);
    if (isWrittenEmpty(list) && convertedClass &&
        !canonical->getAsCXXRecordDecl()->isLambda() && !constantContext) {
      *out << "{::boost::make<" << applyNameSubstitutions(typeText(type))
           << ">()(__y())}";
      continue;
    }
    if (canonical->isUnionType() && convertedClass &&
        isa_and_nonnull<InitListExpr>(skipExprWrappers(x))) {
      *out << exprText(skipExprWrappers(x));
      continue;
    }

    bool convertedPointer =
        canonical->isPointerType() && isConvertedPointerType(type);
    // A braced list for an aggregate that takes no proxy is the member's
    // whole initialiser: a second pair of braces would hand the list to its
    // first member.
    if (list && canonical->isRecordType() && !convertedClass) {
      std::string text = exprText(x);
      if (!text.empty() && text.front() == '{') {
        *out << text;
        continue;
      }
    }
    bool paren = x && !list && !canonical->isRecordType() && !convertedPointer &&
                 !canonical->isArrayType();
    // A class outside the conversion built from parentheses keeps them:
    // braces could pick an initializer-list constructor.
    if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(e);
        construct && !convertedClass && canonical->isRecordType() &&
        !construct->isListInitialization() && construct->getNumArgs() > 0)
      paren = true;
    *out << (paren ? "(" : "{");
    if (x) {
      if (convertedPointer || convertedClass) {
        *out << "__y()";
        if (!isZeroInitializer(x) && !printParenListArgs(x, true))
          *out << ", " << exprText(x);
      } else if (!printParenListArgs(x, false)) {
        *out << exprText(x);
      }
    }
    *out << (paren ? ")" : "}");
  }

  if (defaultsRecord && !delegating) {
    for (const FieldDecl *field : namedFieldsOf(defaultsRecord)) {
      std::string name = field->getName().str();
      if (name.empty() || explicitMembers.count(name) || fieldPaths.count(field))
        continue;
      // A default member initialiser applies when the list does not name
      // the member: a generated initialiser would replace it.
      if (field->hasInClassInitializer())
        continue;
      llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                     rawOutsideBody || isRawDecl(field));
      QualType type = field->getType();
      QualType canonical = type.getCanonicalType();
      bool wanted =
          (type->isDependentType() && !canonical->isReferenceType() &&
           !isFunctionPointerType(type)) ||
          (canonical->isPointerType() && isConvertedPointerType(type)) ||
          (canonical->isRecordType() && isConvertedClassType(type)) ||
          (canonical->isArrayType() && !hasRawBody());
      if (!wanted)
        continue;
      lead();
      *out << fieldDefaultInitText(field);
    }
  }
  return !first;
}

// The braces of a member built by one of its own class's constructors:
// "{" + the proxy when the constructor takes it + the written arguments
// (default arguments left to the constructor) + "}".  The arguments are
// converted for the constructor's parameters; without `alwaysConvert`, only
// when the proxy is passed.
std::string Emitter::memberConstructionBracesText(
    const CXXConstructExpr *construct, bool alwaysConvert) {
  bool proxy = constructionTakesProxy(construct);
  // `m(n)` of a class outside the conversion stays in parentheses: braces
  // could pick an initializer-list constructor (a std::vector of n
  // elements would become one holding n).  So does `m(d)` whose argument
  // converts between arithmetic types: braces reject the narrowing.
  bool paren = !construct->isListInitialization() &&
               (!proxy || hasArithmeticConversionArg(construct));
  std::string text = paren ? "(" : "{";
  if (proxy)
    text += "__y()";
  bool firstArg = !proxy;
  for (unsigned i = 0; i < construct->getNumArgs(); ++i) {
    const Expr *arg = construct->getArg(i);
    if (isa<CXXDefaultArgExpr>(arg))
      continue;
    // `p(nullptr)` of a library smart pointer takes std::nullptr_t itself.
    bool nullValue = isa<CXXNullPtrLiteralExpr>(arg->IgnoreParenImpCasts()) &&
                     arg->getType()->isNullPtrType();
    text += (firstArg ? "" : ", ") +
            (nullValue ? std::string("nullptr")
             : alwaysConvert || proxy
                 ? convertArgument(construct->getConstructor(), i, arg)
                 : exprText(arg));
    firstArg = false;
  }
  // `m{{1, 2}, {3, 4}}` of a class outside the conversion: the list's own
  // braces are the member's.
  if (!proxy && construct->isStdInitListInitialization() &&
      llvm::StringRef(text).starts_with("{{") &&
      construct->getNumArgs() >= 1 &&
      isa<CXXStdInitializerListExpr>(construct->getArg(0)->IgnoreImplicit()))
    return text.substr(1);
  return text + (paren ? ")" : "}");
}
