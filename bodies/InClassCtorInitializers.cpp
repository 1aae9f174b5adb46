// The member-initialiser list of a constructor defined where it is declared
// (in its class): converted bases and members receive the proxy, converted
// bases the source left implicit are initialised explicitly, converted
// members without an initialiser get their default initialiser, and the
// initialisers of lowered-union members are held back for the body.  Also
// the field initialisers of a defaulted default constructor that takes the
// proxy.

#include "bodies/CtorInitializerTexts.h"
#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "policy/BaseInitProxy.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

namespace {

// The arguments of a construction, a parenthesised list or an unresolved
// construction, each as exprText, joined with ", "; null for anything else.
bool argumentListText(Emitter &e, const Expr *x, std::string &text) {
  auto join = [&](auto range) {
    bool first = true;
    for (const Expr *arg : range) {
      text += (first ? "" : ", ") + e.exprText(arg);
      first = false;
    }
  };
  if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(x)) {
    join(construct->arguments());
    return true;
  }
  if (const auto *parens = dyn_cast_or_null<ParenListExpr>(x)) {
    join(const_cast<ParenListExpr *>(parens)->exprs());
    return true;
  }
  if (const auto *unresolved = dyn_cast_or_null<CXXUnresolvedConstructExpr>(x)) {
    join(unresolved->arguments());
    return true;
  }
  return false;
}


// A construction of the member's own class by a constructor that is not a
// copy or move constructor.
const CXXConstructExpr *ownClassConstruction(const Expr *e, QualType type) {
  const auto *construct = dyn_cast_or_null<CXXConstructExpr>(e);
  if (!construct || !construct->getConstructor())
    return nullptr;
  const CXXConstructorDecl *ctor = construct->getConstructor();
  const CXXRecordDecl *own = type.getCanonicalType()->getAsCXXRecordDecl();
  if (!own || ctor->getParent()->getCanonicalDecl() != own->getCanonicalDecl() ||
      ctor->isCopyOrMoveConstructor())
    return nullptr;
  return construct;
}

// Whether some other written constructor of the class that can take n
// arguments leaves the proxy out.
bool otherViableCtorWithoutProxy(Emitter &e, const CXXRecordDecl *cls,
                                 const CXXConstructorDecl *self, unsigned n) {
  if (!cls)
    return false;
  auto viableWithoutProxy = [&](const CXXConstructorDecl *ctor) {
    if (ctor == self || ctor->isImplicit() || ctor->isCopyOrMoveConstructor())
      return false;
    bool pack = ctor->getNumParams() &&
                ctor->getParamDecl(ctor->getNumParams() - 1)->isParameterPack();
    if (ctor->getMinRequiredArguments() > n ||
        (n > ctor->getNumParams() && !ctor->isVariadic() && !pack))
      return false;
    return !e.takesProxy(ctor);
  };
  for (const CXXConstructorDecl *ctor : cls->ctors())
    if (viableWithoutProxy(ctor))
      return true;
  // Constructor templates (`opt(in_place_t, Args &&...)` kept constexpr).
  for (const Decl *member : cls->decls())
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      if (const auto *ctor =
              dyn_cast<CXXConstructorDecl>(tmpl->getTemplatedDecl());
          ctor && viableWithoutProxy(ctor))
        return true;
  return false;
}

} // namespace

// The target of a delegating constructor of a class template, whose
// arguments the front end leaves unresolved: the proxy goes first unless a
// constructor that takes none could be the one called.
std::string delegatingInitializerText(Emitter &e, const CXXCtorInitializer *init,
                                      const CXXConstructorDecl *ctor) {
  const Expr *x = init->getInit() ? init->getInit()->IgnoreParens() : nullptr;
  const auto *parens = dyn_cast_or_null<ParenListExpr>(x);
  if (!parens || !init->getTypeSourceInfo())
    return x ? e.exprText(init->getInit()) : std::string();
  QualType type = init->getTypeSourceInfo()->getType();
  std::string text = e.applyNameSubstitutions(e.typeText(type));
  bool proxy = !otherViableCtorWithoutProxy(e, ctor->getParent(), ctor,
                                            parens->getNumExprs());
  text += proxy ? "{__y()" : "{";
  bool firstArg = !proxy;
  for (const Expr *arg : const_cast<ParenListExpr *>(parens)->exprs()) {
    text += (firstArg ? "" : ", ") + e.exprText(arg);
    firstArg = false;
  }
  return text + "}";
}

// Whether the braced list was written empty: the front end fills the list
// of an aggregate with the implicit initialisers of its members.
static bool isWrittenEmpty(const InitListExpr *list) {
  if (!list)
    return false;
  const InitListExpr *written =
      list->getSyntacticForm() ? list->getSyntacticForm() : list;
  return written->getNumInits() == 0;
}

void Emitter::printInClassCtorInitializers(const CXXConstructorDecl *ctor) {
  if (!ctor)
    return;
  const CXXRecordDecl *cls = ctor->getParent();
  std::string ind = indentText();
  bool first = true;
  auto lead = [&]() -> std::string {
    std::string text = ind + (first ? ": " : ", ");
    first = false;
    return text;
  };

  // A delegating constructor has no other initialiser.
  for (const CXXCtorInitializer *init : ctor->inits()) {
    if (!isDelegatingInitializer(init, cls))
      continue;
    *out << lead() << delegatingInitializerText(*this, init, ctor) << "\n";
    return;
  }

  if (!cls || isOutsideConvertedCode(cls->getLocation()))
    return;
  const PrintingPolicy &policy = context.getPrintingPolicy();
  bool proxied = takesProxy(ctor);

  auto baseKey = [&](QualType type) {
    if (type->isDependentType())
      return recordTypeText(type);
    return type.getCanonicalType().getAsString(policy);
  };

  // Written base initialisers, in the order of the list.
  std::set<std::string> initialisedBases;
  for (const CXXCtorInitializer *init : ctor->inits()) {
    if (!init->isWritten() || !init->isBaseInitializer() ||
        isDelegatingInitializer(init, cls))
      continue;
    QualType type(init->getBaseClass(), 0);
    const CXXRecordDecl *base = type->getAsCXXRecordDecl();
    bool converted = base && !isOutsideConvertedCode(base->getLocation());
    std::string key = baseKey(type);
    initialisedBases.insert(key);
    // The front end's spelling names scopes without a name, which the
    // output cannot ("lib::(anonymous namespace)::Base").
    std::string printed = stripAnonymousPrefixes(key);
    bool enclosedByPattern = false;
    for (const DeclContext *dc = base ? base->getDeclContext() : nullptr;
         dc && dc->isRecord(); dc = dc->getParent()) {
      const auto *outer = cast<CXXRecordDecl>(dc);
      if (outer->getDescribedClassTemplate() ||
          isa<ClassTemplatePartialSpecializationDecl>(outer))
        enclosedByPattern = true;
    }
    // A closure type (`: decltype(l1)(a)`) has no name of its own but the
    // one its class is printed under.
    if ((converted && isa<ClassTemplateSpecializationDecl>(base) &&
         !type->isDependentType()) ||
        enclosedByPattern || (base && base->isLambda()))
      printed = recordTypeText(type);
    // A dependent base named through a member alias of the class
    // (`using impl = ops<T>; ... : impl(...)`) keeps the alias: the class,
    // or the specialisation printed for it, declares it.
    if (const auto *alias = type->getAs<TypedefType>();
        alias && type->isDependentType()) {
      const auto *owner =
          dyn_cast<CXXRecordDecl>(alias->getDecl()->getDeclContext());
      const CXXRecordDecl *pattern = cls;
      if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(cls))
        pattern = spec->getSpecializedTemplate()->getTemplatedDecl();
      if (owner && (owner->getCanonicalDecl() == cls->getCanonicalDecl() ||
                    owner->getCanonicalDecl() == pattern->getCanonicalDecl()))
        printed = alias->getDecl()->getName().str();
    }

    std::string args;
    const Expr *x = skipExprWrappers(init->getInit());
    // `: Bs(b)...` initialises every base of a pack.
    const char *expansion = init->isPackExpansion() ? "..." : "";
    // A braced list (`: Base{a, b}`) is printed as the list it is: the list
    // of a converted class carries the proxy itself.
    if (isa_and_nonnull<InitListExpr>(x)) {
      std::string list = exprText(x);
      if (!list.empty() && list[0] == '{') {
        *out << lead() << printed << list << expansion << "\n";
        continue;
      }
    }
    if (!argumentListText(*this, x, args))
      args = exprText(init->getInit());
    *out << lead();
    bool baseTakesProxy = !base || converted;
    // The constructor the base is built with decides: a `constexpr` one
    // takes no proxy.
    if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(x);
        construct && converted && !constructionTakesProxy(construct))
      baseTakesProxy = false;
    // A dependent base is built in place with the constructor the
    // instantiations pick, when they agree whether it takes the proxy: a
    // base built from a temporary runs the base's copy or move and the
    // temporary's destructor, which the original never ran.
    BaseInitProxy fromInstantiations =
        type->isDependentType() && !args.empty() && proxied &&
                !constantContext
            ? baseInitTakesProxyInInstantiations(*this, ctor, init)
            : BaseInitProxy::Unknown;
    if (fromInstantiations == BaseInitProxy::Proxy ||
        fromInstantiations == BaseInitProxy::NoProxy) {
      bool parens = isa_and_nonnull<ParenListExpr>(x);
      *out << printed << (parens ? "(" : "{")
           << (fromInstantiations == BaseInitProxy::Proxy ? "__y(), " : "")
           << args << (parens ? ")" : "}") << expansion << "\n";
    } else if (type->isDependentType() && !args.empty() && proxied)
      *out << printed << "{::boost::make<" << printed << ">()(__y(), " << args
           << ")}" << expansion << "\n";
    else
      *out << printed << "{" << (baseTakesProxy && proxied ? "__y(), " : "")
           << args << "}" << expansion << "\n";
  }

  // Converted bases the list leaves implicit.
  for (const CXXBaseSpecifier &base : cls->bases()) {
    if (base.isVirtual())
      continue;
    QualType type = base.getType().getUnqualifiedType();
    const CXXRecordDecl *record = type->getAsCXXRecordDecl();
    if (!record)
      continue;
    if (initialisedBases.count(baseKey(type)) ||
        isOutsideConvertedCode(record->getLocation()))
      continue;
    *out << lead() << recordTypeText(type) << proxyBraceInitText(type) << "\n";
  }

  // Member initialisers.
  std::set<std::string> initialisedFields;
  for (const CXXCtorInitializer *init : ctor->inits()) {
    if (!init->isAnyMemberInitializer())
      continue;
    const FieldDecl *field = init->getAnyMember();
    if (const IndirectFieldDecl *indirect = init->getIndirectMember())
      field = cast<FieldDecl>(indirect->chain().back());
    if (!field)
      continue;
    if (fieldPaths.count(loweredUnionField(fieldPaths, field))) {
      heldUnionInitializers.push_back(init);
      continue;
    }
    if (!init->isWritten() && !field->hasInClassInitializer())
      continue;
    // A field kept raw keeps its written type and value.
    llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                   rawOutsideBody || isRawDecl(field));
    std::string name = field->getName().str();
    initialisedFields.insert(name);
    QualType type = field->getType();
    QualType canonical = type.getCanonicalType();
    bool pointerConverted =
        canonical->isPointerType() && isConvertedPointerType(type);
    bool recordConverted = canonical->isRecordType() &&
                           isConvertedClassType(type);
    const Expr *initExpr = init->getInit();
    const Expr *bare = skipExprWrappers(initExpr);
    *out << lead();

    if (const CXXConstructExpr *construct = ownClassConstruction(bare, type)) {
      *out << name << memberConstructionBracesText(construct, false) << "\n";
      continue;
    }

    const auto *list = dyn_cast_or_null<InitListExpr>(bare);
    // An array kept raw is a C array: it takes the general form.
    if (isa<ConstantArrayType, ArrayParameterType>(canonical) && !hasRawBody()) {
      bool empty = isa_and_nonnull<ImplicitValueInitExpr>(bare) ||
                   isWrittenEmpty(list);
      if (empty && isa<ConstantArrayType>(canonical)) {
        const auto *array = cast<ConstantArrayType>(canonical);
        *out << name << "(__y(), new (__y()) ::boost::node<std::array<"
             << applyNameSubstitutions(allocatedTypeText(
                    context.getAsArrayType(type)->getElementType()))
             << ", " << llvm::toString(array->getSize(), 10, false)
             << ">>{})\n";
        continue;
      }
      if (list && !isWrittenEmpty(list)) {
        std::string text = arrayMemberListInitText(type, list);
        if (!text.empty()) {
          *out << name << text << "\n";
          continue;
        }
      }
      std::string literal = arrayMemberLiteralText(type, bare);
      if (!literal.empty()) {
        *out << name << "{" << literal << "}\n";
        continue;
      }
    } else if (isWrittenEmpty(list) && recordConverted &&
               !type->isDependentType()) {
      *out << name << "{::boost::make<" << applyNameSubstitutions(typeText(type))
           << ">()(__y())}\n";
      continue;
    } else if (type->isDependentType() && !canonical->isReferenceType() &&
               !canonical->isArrayType() && !canonical->isPointerType() &&
               !(list && !isWrittenEmpty(list))) {
      *out << name << "{::boost::make<" << applyNameSubstitutions(typeText(type))
           << ">()(__y()";
      if (const auto *parens = dyn_cast_or_null<ParenListExpr>(bare)) {
        for (const Expr *arg : const_cast<ParenListExpr *>(parens)->exprs())
          *out << ", " << exprText(arg);
      } else if (const auto *unresolved =
                     dyn_cast_or_null<CXXUnresolvedConstructExpr>(bare)) {
        for (const Expr *arg : unresolved->arguments())
          *out << ", " << exprText(arg);
      } else if (bare && !isa<InitListExpr, CXXScalarValueInitExpr>(bare)) {
        *out << ", " << exprText(initExpr);
      }
      *out << ")}\n";
      continue;
    }

    // The general form.
    bool proxy = pointerConverted || recordConverted;
    bool paren = false;
    if (!proxy && !canonical->isRecordType() && !canonical->isArrayType())
      paren = !isa_and_nonnull<InitListExpr>(bare);
    // A class outside the conversion built from parentheses keeps them:
    // braces could pick an initializer-list constructor.
    if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(bare);
        construct && !proxy && canonical->isRecordType() &&
        !construct->isListInitialization() && construct->getNumArgs() > 0)
      paren = true;
    std::string args;
    if (pointerConverted && isZeroInitializer(bare)) {
      // `T *p{}`, `T *p{nullptr}`: a null smart pointer.
      *out << name << "{__y()}\n";
      continue;
    }
    if (const auto *single = dyn_cast_or_null<InitListExpr>(bare);
        single && pointerConverted && single->getNumInits() == 1)
      // `T *p{q}`: the value the braces hold.
      args = exprText(single->getInit(0));
    else if (!argumentListText(*this, bare, args))
      args = exprText(initExpr);
    bool braced = paren || proxy;
    if (canonical->isUnionType() && recordConverted &&
        isa_and_nonnull<InitListExpr>(bare))
      braced = paren;
    // A braced list for a converted class carries the proxy itself:
    // wrapped once more, it could also be read as a copy of the class
    // built from the inner list (an ambiguous construction).
    if (recordConverted && isa_and_nonnull<InitListExpr>(bare) &&
        !args.empty() && args[0] == '{')
      braced = false;
    if (!braced && !args.empty() && args[0] == '{') {
      *out << name << args << "\n";
      continue;
    }
    *out << name << (paren ? "(" : "{") << (proxy ? "__y(), " : "") << args
         << (paren ? ")\n" : "}\n");
  }

  // Converted members the constructor leaves to their defaults.
  for (const FieldDecl *field : namedFieldsOf(cls)) {
    if (initialisedFields.count(field->getName().str()))
      continue;
    // A member of a lowered union is made live by the body, not listed.
    if (fieldPaths.count(field))
      continue;
    // A constructor of a class template lists no initialiser for a member
    // with a default member initialiser: that initialiser applies.
    if (field->hasInClassInitializer())
      continue;
    llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                   rawOutsideBody || isRawDecl(field));
    QualType type = field->getType();
    QualType canonical = type.getCanonicalType();
    bool wanted =
        (canonical->isPointerType() && isConvertedPointerType(type)) ||
        (canonical->isRecordType() && isConvertedClassType(type)) ||
        (isa<ConstantArrayType, ArrayParameterType, DependentSizedArrayType>(
             canonical) &&
         !hasRawBody()) ||
        (type->isDependentType() && !canonical->isReferenceType() &&
         !isFunctionPointerType(type));
    if (wanted)
      *out << lead() << fieldDefaultInitText(field) << "\n";
  }
}

void Emitter::printDefaultedCtorFieldInits(const CXXConstructorDecl *ctor,
                                           const CXXRecordDecl *cls) {
  bool first = true;
  for (const FieldDecl *field : namedFieldsOf(cls)) {
    // A default member initialiser applies when no mem-initializer names
    // the member: writing one here would replace it.
    if (field->hasInClassInitializer())
      continue;
    if (fieldPaths.count(field))
      continue;
    llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                   rawOutsideBody || isRawDecl(field));
    QualType type = field->getType();
    QualType canonical = type.getCanonicalType();
    std::string text;
    if (!type->isDependentType()) {
      if ((canonical->isPointerType() && isConvertedPointerType(type)) ||
          (canonical->isRecordType() && isConvertedClassType(type)) ||
          (isa<ConstantArrayType, ArrayParameterType>(canonical) &&
           !hasRawBody()))
        text = fieldDefaultInitText(field);
    } else if (canonical->isReferenceType() ||
               (canonical->isArrayType() &&
                !isa<ConstantArrayType, ArrayParameterType>(canonical))) {
      continue;
    } else if (isa<ConstantArrayType, ArrayParameterType>(canonical)) {
      text = fieldDefaultInitText(field);
    } else {
      text = field->getName().str() + "{::boost::make<" +
             applyNameSubstitutions(typeText(type)) + ">()(__y())}";
    }
    if (text.empty())
      continue;
    *out << (first ? " : " : ", ") << text;
    first = false;
  }
}
