// Variable initialisers and braced lists: a converted pointer is built from
// the proxy and its value, an array becomes a runtime node holding a
// std::array, a class of converted code receives the proxy first, a
// dependent type is made through ::boost::make, and a braced list for a
// lowered union becomes the arguments of its initialising constructor.

#include "bodies/ConstructionArguments.h"
#include "emitter/Emitter.h"
#include "policy/StatementSearch.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

const Expr *strippedInitializer(const Expr *init) {
  if (const auto *cleanups = dyn_cast<ExprWithCleanups>(init))
    init = cleanups->getSubExpr();
  if (const auto *temporary = dyn_cast<MaterializeTemporaryExpr>(init))
    init = temporary->getSubExpr();
  return init->IgnoreParenImpCasts();
}

} // namespace

// A class hidden by a function of its name (`struct stat` beside `stat`)
// cannot be named in an expression: "N{__y(), args}" becomes
// "::boost::make<struct N>()(__y(), args)".
static std::string unhideConstruction(Emitter &e, QualType type,
                                      const std::string &name,
                                      const std::string &text) {
  if (!e.hiddenTagDecl(type) || text.size() < name.size() + 2 ||
      text.compare(0, name.size() + 1, name + "{") != 0 || text.back() != '}')
    return text;
  std::string args =
      text.substr(name.size() + 1, text.size() - name.size() - 2);
  if (args.rfind("__y()", 0) != 0)
    return text;
  args.erase(0, 5);
  if (args.rfind(", ", 0) == 0)
    args.erase(0, 2);
  return "::boost::make<" + e.hiddenTagKeywordText(type, name) + ">()(__y()" +
         (args.empty() ? "" : ", " + args) + ")";
}

// The name of a class of converted code in an initialiser.
static std::string convertedClassName(Emitter &e, const CXXRecordDecl *record) {
  std::string N;
  if (!record->getIdentifier() || record->getName().empty())
    N = e.declName(record);
  else if (record->getDeclContext()->isRecord())
    // Flattened, the class sits in its namespace under its joined name.
    N = e.namespacePrefixText(record) + (e.flatteningDisabled()
                                             ? e.recordPathText(record)
                                             : e.flattenedName(record));
  else
    N = e.stripAnonymousPrefixes(record->getQualifiedNameAsString());
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record)) {
    std::string args;
    bool raw = e.isRawRecord(spec);
    // A pack contributes its elements in place (none for an empty pack).
    std::vector<TemplateArgument> flat;
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
      if (arg.getKind() == TemplateArgument::Pack)
        flat.insert(flat.end(), arg.pack_begin(), arg.pack_end());
      else
        flat.push_back(arg);
    for (const TemplateArgument &arg : flat) {
      std::string one;
      if (arg.getKind() == TemplateArgument::Type) {
        bool saved = e.rawOutsideBody;
        if (raw)
          e.rawOutsideBody = true;
        one = e.typeText(arg.getAsType());
        e.rawOutsideBody = saved;
      } else {
        llvm::raw_string_ostream stream(one);
        e.printTemplateArgument(arg, e.context.getPrintingPolicy(), stream);
      }
      args += (args.empty() ? "" : ", ") + one;
    }
    N = e.contextQualifierText(spec->getDeclContext()) +
        spec->getNameAsString() + "<" + args + ">";
    if (e.renameTemplateParams)
      N = e.applyNameSubstitutions(N);
  }
  return N;
}

// The initialiser of a variable of a class of converted code named N.
// A braced member of class type is named: `{__y(), {__y(), 5}}` could
// also build the outer class (or a lowered union, through its copy
// constructor) from the inner list.
static std::string namedBracedItemText(Emitter &e, const Expr *init,
                                       std::string item) {
  if (item.empty() || item.front() != '{')
    return item;
  if (const auto *inner = dyn_cast<InitListExpr>(init->IgnoreImplicit()))
    if (const CXXRecordDecl *member =
            inner->getType().getCanonicalType()->getAsCXXRecordDecl();
        member && member->getIdentifier() &&
        !e.isOutsideConvertedCode(member->getLocation()))
      return e.applyNameSubstitutions(
                 e.typeText(inner->getType().getUnqualifiedType())) +
             item;
  return item;
}

static std::string convertedClassInitText(Emitter &e, const VarDecl *var,
                                          const CXXRecordDecl *record,
                                          const std::string &N) {
  const Expr *I = var->getInit();
  QualType T = var->getType();
  const Expr *E = strippedInitializer(I);
  // The written arguments after the proxy.
  auto withProxy = [&](const std::string &args) {
    return args.empty() ? std::string("__y()") : "__y(), " + args;
  };
  auto sameClass = [&](QualType type) {
    const CXXRecordDecl *other =
        type.getNonReferenceType()->getAsCXXRecordDecl();
    return other && other->getCanonicalDecl() == record->getCanonicalDecl();
  };
  if (const auto *construct = dyn_cast<CXXConstructExpr>(E)) {
    const CXXConstructorDecl *ctor = construct->getConstructor();
    // Arguments written in parentheses stay there when braces could pick
    // an initializer-list constructor instead.
    auto wrap = [&](const std::string &args) {
      if (!construct->isListInitialization() && construct->getNumArgs() > 0 &&
          Emitter::hasInitializerListConstructor(record))
        return N + "(" + args + ")";
      return N + "{" + args + "}";
    };
    if (ctor && ctor->getNumParams() == 0)
      return N +
             (!e.constantContext && e.takesProxy(ctor) ? "{__y(), }" : "{}");
    if (construct->getNumArgs() == 1) {
      const Expr *A = construct->getArg(0);
      const Expr *stripped = A->IgnoreParenImpCasts();
      if (const auto *inner = dyn_cast<CXXConstructExpr>(stripped);
          inner && inner->getConstructor() &&
          inner->getConstructor()->getParent()->getCanonicalDecl() ==
              record->getCanonicalDecl())
        return e.exprText(A);
      if (isa<DeclRefExpr>(stripped)) {
        if (e.constantContext)
          return N + "{" + e.exprText(A) + "}";
        // One copy, as the source makes: a second construction from the
        // temporary would run the class's copy constructor again when the
        // class has no move constructor of its own.
        if (sameClass(A->getType()))
          return N + "{" + withProxy(e.exprText(A)) + "}";
        return wrap(withProxy(e.constructionArgText(ctor, 0, A)));
      }
      if (e.constantContext) {
        const auto *empty = dyn_cast<InitListExpr>(e.skipExprWrappers(A));
        if (empty && empty->getNumInits() == 0)
          return N + "{}";
      }
      bool proxy = e.constructionTakesProxy(construct) && !e.constantContext;
      return wrap((proxy ? "__y(), " : "") + e.constructionArgText(ctor, 0, A));
    }
    bool proxy = e.constructionTakesProxy(construct) && !e.constantContext;
    std::string args = proxy ? "__y()" : "";
    for (unsigned i = 0; i < construct->getNumArgs(); ++i)
      args += (proxy || i ? ", " : "") +
              e.constructionArgText(ctor, i, construct->getArg(i));
    return wrap(args);
  }
  const auto *list = dyn_cast<InitListExpr>(e.skipExprWrappers(I));
  if (e.constantContext) {
    if (list && list->getNumInits() == 0)
      return N + "{}";
    if (list && list->getNumInits() == 1 &&
        sameClass(list->getInit(0)->getType()))
      return e.exprText(list->getInit(0));
    return N + "{" + e.exprText(I) + "}";
  }
  if (std::string untyped = e.untypedListText(list, T); !untyped.empty())
    return N + untyped;
  if (list && list->getNumInits() == 1 &&
      e.context.hasSameUnqualifiedType(
          list->getInit(0)->getType().getNonReferenceType(),
          T.getUnqualifiedType()))
    return e.exprText(list->getInit(0));
  if (list && list->isPRValue()) {
    // A lowered union built with the member the list names.
    if (record->isUnion() && !record->hasUserDeclaredConstructor() &&
        list->getNumInits() == 1) {
      std::string args = e.unionListArgsText(record, list);
      if (!args.empty())
        return N + "{" + withProxy(args) + "}";
    }
    auto itemText = [&](const InitListExpr *list, unsigned i) {
      std::string item = e.memberLiteralText(list, i);
      if (item.empty())
        item = e.proxyDroppingWrapperText(list->getInit(i),
                                          list->getInit(i)->getType());
      if (item.empty()) {
        item = e.pointerSourceText(list->getInit(i), false);
        // `U{__y(), {__y(), 5}}` could also copy a lowered union built
        // from the inner list.
        if (record->isUnion())
          item = namedBracedItemText(e, list->getInit(i), item);
      }
      return item;
    };
    std::string args;
    if (e.anonymousMemberArgsText(list, itemText, args))
      return N + "{" + withProxy(args) + "}";
    unsigned count = list->getNumInits();
    for (unsigned i = 0; i < count; ++i)
      args += (i ? ", " : "") + itemText(list, i);
    return N + "{" + withProxy(args) + "}";
  }
  // C++20's `S s(1, 2)` of an aggregate: the values as the member-wise
  // constructor's arguments.
  if (const auto *parenList =
          dyn_cast<CXXParenListInitExpr>(e.skipExprWrappers(I))) {
    std::string args = "__y()";
    for (const Expr *value : parenList->getInitExprs())
      args += ", " + (isa<ImplicitValueInitExpr>(value)
                          ? "::boost::make<" +
                                e.applyNameSubstitutions(
                                    e.typeText(value->getType())) +
                                ">()(__y())"
                          : e.pointerSourceText(value, false));
    return N + "{" + args + "}";
  }
  if (!list && !I->getType().isNull() && e.context.hasSameUnqualifiedType(
                   I->getType().getNonReferenceType(), T.getUnqualifiedType()))
    return e.exprText(I);
  std::vector<const Expr *> values;
  if (const auto *parens = dyn_cast<ParenListExpr>(E))
    for (unsigned j = 0; j < parens->getNumExprs(); ++j)
      values.push_back(parens->getExpr(j));
  else if (const auto *unresolved = dyn_cast<CXXUnresolvedConstructExpr>(E))
    values.assign(unresolved->arg_begin(), unresolved->arg_end());
  if (!values.empty()) {
    std::string args;
    for (const Expr *value : values)
      args += (args.empty() ? "" : ", ") + e.exprText(value);
    return N + "{" + withProxy(args) + "}";
  }
  return N + "{" + withProxy(e.exprText(I)) + "}";
}

std::string Emitter::varInitText(const VarDecl *var) {
  const Expr *I = var->getInit();
  if (!I)
    return std::string();
  // A declaration the front end rejected is printed as written: its
  // initialiser may lack types and constructors.
  if (var->isInvalidDecl() || I->containsErrors())
    return prettyExprText(I);
  QualType T = var->getType();
  if (isBuiltinRecordPointee(T))
    return std::string();
  QualType canonical = T.getCanonicalType();
  const Expr *E = strippedInitializer(I);

  // Arrays.
  if (isa<ConstantArrayType, ArrayParameterType>(canonical)) {
    const auto *constant = context.getAsConstantArrayType(T);
    // `char name[] = {"text"}` is the literal in braces.
    const auto *literal = dyn_cast<StringLiteral>(E);
    if (const auto *list = dyn_cast<InitListExpr>(E);
        list && list->isStringLiteralInit())
      literal = dyn_cast<StringLiteral>(list->getInit(0)->IgnoreParenImpCasts());
    if (literal) {
      if (!constant)
        return rewriteStringLiteral(literal, "", 0);
      return rewriteStringLiteral(
          literal, applyNameSubstitutions(typeText(constant->getElementType())),
          unsigned(constant->getSize().getZExtValue()));
    }
    return arrayInitText(T, dyn_cast<InitListExpr>(E), true, nullptr);
  }

  // Dependent types are made through ::boost::make, except an aggregate of
  // the template (a member class of a class template) that a braced list
  // initialises: make cannot take the nested lists.
  if (T->isDependentType()) {
    // `T v = T{...}` as `T v{...}`.
    const auto *list = dyn_cast<InitListExpr>(E);
    if (const auto *unresolved = dyn_cast<CXXUnresolvedConstructExpr>(E);
        unresolved && unresolved->isListInitialization() &&
        unresolved->getNumArgs() == 1 &&
        context.hasSameType(unresolved->getTypeAsWritten(), T))
      list = dyn_cast<InitListExpr>(unresolved->getArg(0));
    if (std::string untyped = untypedListText(list, T); !untyped.empty())
      return applyNameSubstitutions(typeText(T.getUnqualifiedType())) +
             untyped;
    if (isa<DependentSizedArrayType, IncompleteArrayType, VariableArrayType>(
            canonical))
      return exprText(I);
    const CXXRecordDecl *record = canonical->getAsCXXRecordDecl();
    bool unnamedClass = record && !record->getIdentifier();
    if (!T->isReferenceType() && !T->getContainedDeducedType() &&
        !unnamedClass) {
      std::string M =
          "::boost::make<" + applyNameSubstitutions(typeText(T)) + ">()(__y()";
      std::vector<const Expr *> values;
      bool listed = false;
      if (list) {
        values.assign(list->inits().begin(), list->inits().end());
        listed = true;
      } else if (const auto *unresolved =
                     dyn_cast<CXXUnresolvedConstructExpr>(E)) {
        values.assign(unresolved->arg_begin(), unresolved->arg_end());
        listed = true;
      } else if (const auto *parens = dyn_cast<ParenListExpr>(E)) {
        for (unsigned j = 0; j < parens->getNumExprs(); ++j)
      values.push_back(parens->getExpr(j));
        listed = true;
      }
      if (listed) {
        for (const Expr *value : values)
          M += ", " + constructionArgumentText(*this, value);
        return M + ")";
      }
      if (canonical->isPointerType() && isConvertedPointerType(T) &&
          !yieldsConvertedPointer(I))
        return applyNameSubstitutions(pointerTypeText(T)) + "{__y(), " +
               exprText(I) + "}";
      return exprText(I);
    }
  }

  // Classes.
  if (const CXXRecordDecl *record = canonical->getAsCXXRecordDecl()) {
    const auto *construct = dyn_cast<CXXConstructExpr>(E);
    if (isOutsideConvertedCode(record->getLocation())) {
      // C++20's `S s(1, 2)` of an aggregate: the values the source wrote,
      // under the type's name, as one initialiser.
      if (const auto *parenList =
              dyn_cast<CXXParenListInitExpr>(skipExprWrappers(I))) {
        std::string args;
        for (const Expr *value : parenList->getUserSpecifiedInitExprs())
          args += (args.empty() ? "" : ", ") + exprText(value);
        return applyNameSubstitutions(typeText(T.getUnqualifiedType())) + "(" +
               args + ")";
      }
      if (!construct)
        return exprText(I);
      std::vector<const Expr *> written;
      for (const Expr *arg : construct->arguments())
        if (!isa<CXXDefaultArgExpr>(arg))
          written.push_back(arg);
      if (written.empty())
        return std::string();
      // The type as the declaration spells it: its template arguments
      // may hold converted pointers.
      std::string U = applyNameSubstitutions(typeText(T.getUnqualifiedType()));
      // A class hidden by a function of its name (`struct stat` beside
      // `stat`) is spelled with its keyword, which a functional cast does
      // not take: the name goes through an alias.
      for (const char *keyword : {"struct ", "union ", "class ", "enum "})
        if (llvm::StringRef(U).starts_with(keyword)) {
          U = "::std::type_identity_t<" + U + ">";
          break;
        }
      if (written.size() == 1) {
        const Expr *X = written.front();
        if (const auto *inner =
                dyn_cast<CXXConstructExpr>(X->IgnoreParenImpCasts());
            inner && inner->getConstructor() &&
            inner->getConstructor()->getParent()->getQualifiedNameAsString() ==
                record->getQualifiedNameAsString()) {
          std::string args;
          for (const Expr *arg : inner->arguments())
            args += (args.empty() ? "" : ", ") + exprText(arg);
          return U + "(" + U + "(" + args + "))";
        }
        // A literal becomes a system class from its raw characters: a
        // runtime array or smart pointer converts to the class only through
        // a second conversion.
        if (const auto *literal =
                dyn_cast<StringLiteral>(X->IgnoreParenImpCasts())) {
          bool saved = constantContext;
          constantContext = true;
          std::string text = rewriteStringLiteral(literal, "", 0);
          constantContext = saved;
          return U + "(" + text + ")";
        }
        std::string arg = constructionArgText(construct->getConstructor(), 0, X);
        // The elements of an initializer list, under the declaration's own
        // braces (`V v{{1, 2}, {3, 4}}`): one pair more would nest them.
        if (construct->isStdInitListInitialization() &&
            llvm::StringRef(arg).starts_with("{"))
          return arg;
        return U + "(" + arg + ")";
      }
      // Each argument as the system constructor takes it: an iterator
      // pair (`std::vector<T> v(a, a + n)`) deduces one type from both.
      std::string args;
      for (unsigned i = 0; i < construct->getNumArgs(); ++i)
        args += (args.empty() ? "" : ", ") +
                constructionArgText(construct->getConstructor(), i,
                                    construct->getArg(i));
      return U + "(" + args + ")";
    }
    std::string name = convertedClassName(*this, record);
    return unhideConstruction(*this, T, name,
                              convertedClassInitText(*this, var, record, name));
  }

  // Converted pointers.
  if (canonical->isPointerType() && isConvertedPointerType(T)) {
    const Expr *value = I;
    if (const auto *list = dyn_cast<InitListExpr>(I->IgnoreParenImpCasts());
        list && list->getNumInits() == 1)
      value = list->getInit(0);
    const DeducedType *deduced =
        dyn_cast_or_null<AutoType>(T->getContainedDeducedType());
    if (!deduced)
      return pointerTypeText(T) + "{__y(), " + exprText(value) + "}";
    if (!deduced->isDeduced() || T->isDependentType()) {
      std::string t = exprText(value);
      if (t.empty() || yieldsConvertedPointer(value))
        return t;
      return currentPointerTemplate() +
             "<std::remove_reference_t<decltype(*(" + t + "))>>{__y(), " + t +
             "}";
    }
    QualType deducedType = deduced->getDeducedType();
    if (isa<AutoType>(T.getTypePtr()) || T->getAs<AutoType>() == deduced)
      return pointerTypeText(deducedType) + "{__y(), " + exprText(value) + "}";
    return pointerTypeText(context.getPointerType(deducedType)) + "{__y(), " +
           exprText(value) + "}";
  }
  return exprText(I);
}

std::string Emitter::nodeElementText(QualType element, bool allocated) {
  // A class template specialisation element goes under the name an
  // allocation gives it.
  if (allocated && !element->isDependentType() &&
      isa_and_nonnull<ClassTemplateSpecializationDecl>(
          element->getAsCXXRecordDecl()))
    return applyNameSubstitutions(allocatedTypeText(element));
  if (context.getAsConstantArrayType(element))
    return arrayTypeText(element);
  if (element.getCanonicalType()->isPointerType() &&
      isConvertedPointerType(element))
    return pointerTypeText(element);
  // The converted text, as in the array type: a pointer to function takes
  // the proxy parameter there too.
  return typeText(element);
}

std::string Emitter::arrayInitText(QualType type, const InitListExpr *list,
                                   bool topLevel,
                                   const StringLiteral *literal) {
  const auto *array = context.getAsConstantArrayType(type);
  if (!array)
    return "{}";
  // A character array given a literal in braces (`{"text"}`) is given the
  // literal.
  if (list && !literal && list->isStringLiteralInit() &&
      !constantContext && !hasRawBody())
    if (const auto *braced =
            dyn_cast<StringLiteral>(list->getInit(0)->IgnoreParenImpCasts())) {
      literal = braced;
      list = nullptr;
    }
  if (constantContext || hasRawBody()) {
    if (!list)
      return "{}";
    std::string text = "{";
    for (unsigned i = 0; i < list->getNumInits(); ++i)
      text += (i ? ", " : "") + exprText(list->getInit(i));
    return text + "}";
  }

  std::string A = arrayTypeText(type);
  std::string P = topLevel ? " (__y(), new " : "{__y(), new ";
  std::string S = topLevel ? ")" : "}";
  QualType element = array->getElementType();
  std::string E = nodeElementText(element, false);
  std::string E2 = nodeElementText(element, true);
  const CXXRecordDecl *elementClass = element->getAsCXXRecordDecl();

  bool writtenBound = false;
  std::string bound = arrayBoundText(array, &writtenBound);
  if (writtenBound && !literal) {
    std::string items;
    if (list)
      for (unsigned i = 0; i < list->getNumInits(); ++i) {
        std::string item = writableLiteralText(list->getInit(i));
        if (item.empty())
          item = exprText(list->getInit(i));
        items += (i ? ", " : "") + item;
      }
    return A + P + "::boost::node<std::array<" + E + ", " + bound +
           ">>{std::array<" + E + ", " + bound + ">{{" + items + "}}}" + S;
  }

  uint64_t N = array->getSize().getZExtValue();
  std::string count = std::to_string(N);
  std::string bulk = A + P + "::boost::node<std::array<" + E2 + ", " + count +
                     ">>{}" + S;
  // Elements that cannot be built one by one (a class kept raw, or one
  // that cannot be copied into the list) are value-initialised in place.
  if (!list && elementClass) {
    const CXXRecordDecl *definition = elementClass->getDefinition();
    bool deletedCopy = false;
    if (definition)
      for (const CXXConstructorDecl *ctor : definition->ctors())
        if (ctor->isCopyConstructor() &&
            ctor->getCanonicalDecl()->isDeleted())
          deletedCopy = true;
    if (isRawRecord(elementClass) || deletedCopy)
      return bulk;
  }
  // A large array is not spelt element by element: without a list it is
  // value-initialised as a whole, and a short list is padded by the
  // aggregate initialisation of its std::array.
  // Addresses of labels (`&&op`, GNU) name labels of the function: they
  // cannot move into the closure of the element-wise form.
  bool labels = list && anyStatementUnder(list, [](const Stmt *s) {
                  return isa<AddrLabelExpr>(s);
                });
  if (!literal && (labels || valueInitialisesInBulk(element, N))) {
    if (!list)
      return bulk;
    return A + P + "::boost::node<std::array<" + E2 + ", " + count +
           ">>{std::array<" + E2 + ", " + count + ">{{" +
           arrayItemsText(type, list, nullptr, false) + "}}}" + S;
  }
  const char *capture = currentFunction || inRecordBody ? "[&]" : "[]";
  return A + P + "::boost::node<std::array<" + E2 + ", " + count +
         ">>(::boost::emplace_tag{}, " + capture + "{ return std::array<" + E2 +
         ", " + count + ">{{" + arrayItemsText(type, list, literal, true) +
         "}}; })" + S;
}

std::string Emitter::arrayItemsText(QualType type, const InitListExpr *list,
                                    const StringLiteral *literal, bool pad) {
  const auto *array = context.getAsConstantArrayType(type);
  if (!array)
    return std::string();
  QualType element = array->getElementType();
  const CXXRecordDecl *elementClass = element->getAsCXXRecordDecl();
  bool specElement =
      !element->isDependentType() &&
      isa_and_nonnull<ClassTemplateSpecializationDecl>(elementClass);
  std::string E2 = nodeElementText(element, true);

  uint64_t N = array->getSize().getZExtValue();
  if (!pad)
    N = list ? std::min<uint64_t>(N, list->getNumInits()) : 0;
  std::string items;
  for (uint64_t i = 0; i < N; ++i) {
    const Expr *item =
        list && i < list->getNumInits() ? list->getInit(i) : nullptr;
    if (item && isa<ImplicitValueInitExpr>(item->IgnoreImplicit()))
      item = nullptr;
    std::string text;
    if (context.getAsConstantArrayType(element)) {
      const Expr *inner = item ? item->IgnoreImplicit() : nullptr;
      text = arrayInitText(element, dyn_cast_or_null<InitListExpr>(inner),
                           false, dyn_cast_or_null<StringLiteral>(inner));
    } else if (elementClass) {
      if (!item) {
        if (specElement && !isOutsideConvertedCode(elementClass->getLocation()))
          text = "::boost::make<" + E2 + ">()(__y())";
        else
          text = recordBraceInitText(element);
      } else {
        text = untypedListText(dyn_cast<InitListExpr>(item), element);
        if (text.empty())
          text = exprText(item);
        if (!text.empty() && text.front() == '{') {
          PrintingPolicy policy = context.getPrintingPolicy();
          policy.SuppressTagKeyword = true;
          QualType unqualified = element.getCanonicalType().getUnqualifiedType();
          std::string name =
              applyNameSubstitutions(unqualified.getAsString(policy));
          // A class without a name goes under the name the output gives it.
          if (llvm::StringRef(name).contains("(unnamed") ||
              llvm::StringRef(name).contains("(anonymous"))
            name = applyNameSubstitutions(plainTypeText(unqualified));
          text = (name.empty() ? E2 : name) + text;
        }
      }
    } else if (element->isDependentType() && !element->isPointerType() &&
               (!item || isUntypedList(item))) {
      // A class named with the template's parameters: a missing element
      // value-initialised, a braced list named with its class.
      if (item)
        text = untypedListText(cast<InitListExpr>(item), element);
      if (!text.empty())
        text = E2 + text;
      else
        text = item ? exprText(item) : "::boost::make<" + E2 + ">()(__y())";
    } else if (literal) {
      uint64_t code = i < literal->getLength() ? literal->getCodeUnit(i) : 0;
      text = "(" + E2 + ")(" + std::to_string(code) + ")";
    } else if (item) {
      QualType itemType = item->IgnoreImplicit()->getType();
      QualType unqualified = element.getUnqualifiedType();
      if (!context.hasSameUnqualifiedType(itemType, unqualified) &&
          itemType->isArithmeticType() && unqualified->isArithmeticType())
        text = "(" + unqualified.getAsString(context.getPrintingPolicy()) +
               ")(" + exprText(item) + ")";
      else if (std::string wrapper = proxyDroppingWrapperText(item, element);
               !wrapper.empty())
        text = wrapper;
      else if (std::string writable = writableLiteralText(item);
               !writable.empty())
        text = writable;
      else if (element.getCanonicalType()->isPointerType() &&
               isConvertedPointerType(element) &&
               !item->isNullPointerConstant(
                   context, Expr::NPC_ValueDependentIsNotNull) &&
               !yieldsConvertedPointer(item))
        // A raw address (of a const or volatile pointer too, whose
        // qualifier the element's pointee type does not carry) is adopted
        // as in a plain initialiser.
        text = E2 + "{__y(), " + exprText(item) + "}";
      else
        text = exprText(item);
    } else if (element.getCanonicalType()->isPointerType() &&
               isConvertedPointerType(element)) {
      text = E2 + "{__y()}";
    } else {
      text = "(" + E2 + ")(0)";
    }
    items += (i ? ", " : "") + text;
  }
  return items;
}

void Emitter::flattenAnonymousMemberInits(
    const FieldDecl *field, const Expr *init,
    std::vector<const Expr *> &initializers) {
  if (!field->getIdentifier() && !field->isAnonymousStructOrUnion())
    return;
  const RecordDecl *record = field->getType()->getAsRecordDecl();
  if (record && !record->getIdentifier() && !record->getTypedefNameForAnonDecl() &&
      record->isCompleteDefinition()) {
    const auto *list =
        dyn_cast_or_null<InitListExpr>(init ? init->IgnoreImplicit() : nullptr);
    unsigned i = 0;
    for (const FieldDecl *member : record->fields()) {
      const Expr *item =
          list && i < list->getNumInits() ? list->getInit(i) : nullptr;
      flattenAnonymousMemberInits(member, item, initializers);
      ++i;
      if (record->isUnion())
        break;
    }
    return;
  }
  initializers.push_back(init);
}

std::string Emitter::memberLiteralText(const InitListExpr *list, unsigned i) {
  // Also a member's own default initialiser that the list takes over.
  const auto *literal = dyn_cast<StringLiteral>(
      skipExprWrappers(list->getInit(i))->IgnoreParenImpCasts());
  const RecordDecl *record = list->getType()->getAsRecordDecl();
  if (!literal || !record || !record->getDefinition())
    return std::string();
  unsigned position = 0;
  for (const FieldDecl *field : record->getDefinition()->fields())
    if (position++ == i) {
      const ConstantArrayType *member =
          context.getAsConstantArrayType(field->getType());
      if (!member)
        return std::string();
      return rewriteStringLiteral(
          literal, applyNameSubstitutions(typeText(member->getElementType())),
          unsigned(member->getSize().getZExtValue()));
    }
  return std::string();
}

bool Emitter::isUntypedList(const Expr *e) {
  const auto *list = dyn_cast_or_null<InitListExpr>(e);
  return list && (list->getType().isNull() || list->getType()->isVoidType());
}

std::string Emitter::untypedListText(const InitListExpr *list,
                                     QualType target,
                                     const std::string &spelling) {
  if (!isUntypedList(list) || target.isNull() || constantContext ||
      hasRawBody())
    return std::string();
  for (const Expr *init : list->inits())
    if (isa<DesignatedInitExpr>(init))
      return std::string();
  // One item for its member or element: a nested list named with its
  // class (`Node{__y(), k, ...}`), a value as in a typed list.
  auto itemText = [&](const Expr *init, QualType type) {
    if (!isUntypedList(init))
      return pointerSourceText(init, false);
    std::string inner = untypedListText(cast<InitListExpr>(init), type);
    if (inner.empty())
      return exprText(init);
    if (type.getCanonicalType()->isRecordType() ||
        type->getAs<TemplateSpecializationType>())
      return applyNameSubstitutions(typeText(type.getUnqualifiedType())) +
             inner;
    return inner;
  };
  std::string text;
  if (const ConstantArrayType *array = context.getAsConstantArrayType(target)) {
    if (list->getNumInits() > array->getSize().getZExtValue())
      return std::string();
    for (const Expr *init : list->inits())
      text += (text.empty() ? "" : ", ") +
              itemText(init, array->getElementType());
    return "{" + text + "}";
  }
  const CXXRecordDecl *record = target.getCanonicalType()->getAsCXXRecordDecl();
  // A specialisation of a class template named with dependent arguments
  // (`Pair<T>`) has the members of the template's pattern, when no partial
  // specialisation could give it others.  Their types are spelt with the
  // pattern's own parameters: a nested list for one of those is named
  // after the member of the target type instead.
  bool fromPattern = false;
  if (!record)
    if (const auto *spec = target->getAs<TemplateSpecializationType>())
      if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
              spec->getTemplateName().getAsTemplateDecl())) {
        SmallVector<ClassTemplatePartialSpecializationDecl *, 2> partials;
        const_cast<ClassTemplateDecl *>(tmpl)->getPartialSpecializations(
            partials);
        if (partials.empty() &&
            !isOutsideConvertedCode(tmpl->getLocation())) {
          record = tmpl->getTemplatedDecl();
          fromPattern = true;
        }
      }
  if (!record || !record->getDefinition() ||
      (!fromPattern && !isConvertedClassType(target)))
    return std::string();
  record = record->getDefinition();
  if (!record->isAggregate() || record->isUnion() || record->getNumBases() ||
      record->isLambda() || !record->getIdentifier())
    return std::string();
  text = "{__y()";
  auto field = record->field_begin();
  for (const Expr *init : list->inits()) {
    if (field == record->field_end() || field->isUnnamedBitField() ||
        field->isAnonymousStructOrUnion())
      return std::string();
    QualType type = field->getType();
    if (fromPattern && type->isDependentType() && isUntypedList(init)) {
      if (!type.getCanonicalType()->isRecordType() &&
          !type->getAs<TemplateSpecializationType>())
        return std::string();
      std::string member =
          "decltype(::std::declval<" +
          (spelling.empty()
               ? applyNameSubstitutions(typeText(target.getUnqualifiedType()))
               : spelling) +
          " &>()." + field->getNameAsString() + ")";
      std::string inner =
          untypedListText(cast<InitListExpr>(init), type, member);
      if (inner.empty())
        return std::string();
      text += ", " + member + inner;
    } else {
      text += ", " + itemText(init, type);
    }
    ++field;
  }
  return text + "}";
}

std::string Emitter::unionListArgsText(const RecordDecl *record,
                                       const InitListExpr *list) {
  if (record)
    record = record->getDefinition();
  if (!record || !record->isUnion() || (list && list->getNumInits() > 1))
    return std::string();
  const FieldDecl *member = list ? list->getInitializedFieldInUnion() : nullptr;
  const Expr *value = list && list->getNumInits() ? list->getInit(0) : nullptr;
  if (!member) {
    // `{}`: the first member that holds anything, value-initialised.
    std::vector<UnionMemberInit> members = unionMemberInits(record);
    if (members.empty())
      return std::string();
    for (const FieldDecl *field : record->fields())
      if (field->getFieldIndex() == members.front().index)
        member = field;
    value = nullptr;
  }
  std::vector<std::pair<std::string, QualType>> paths;
  collectMemberPaths(member, "", paths);
  std::vector<const Expr *> inits;
  flattenAnonymousMemberInits(member, value, inits);
  if (paths.empty() || paths.size() != inits.size())
    return std::string();
  std::string text;
  if (member->getFieldIndex() > 0)
    text = "::std::in_place_index<" + std::to_string(member->getFieldIndex()) + ">";
  for (size_t i = 0; i < paths.size(); ++i) {
    const Expr *init = inits[i];
    QualType type = paths[i].second;
    std::string item;
    if (!init || isa<ImplicitValueInitExpr>(init->IgnoreImplicit())) {
      item = "::boost::make<" + applyNameSubstitutions(typeText(type)) +
             ">()(__y())";
    } else {
      // A string literal filling a character array member.
      const auto *literal =
          dyn_cast<StringLiteral>(skipExprWrappers(init)->IgnoreParenImpCasts());
      const ConstantArrayType *array = context.getAsConstantArrayType(type);
      if (literal && array)
        item = rewriteStringLiteral(
            literal, applyNameSubstitutions(typeText(array->getElementType())),
            unsigned(array->getSize().getZExtValue()));
      else
        item = namedBracedItemText(*this, init, pointerSourceText(init, false));
    }
    text += (text.empty() ? "" : ", ") + item;
  }
  return text;
}

bool Emitter::anonymousMemberArgsText(
    const InitListExpr *list,
    const std::function<std::string(const InitListExpr *, unsigned)> &item,
    std::string &args) {
  const CXXRecordDecl *record =
      list->getType().getCanonicalType()->getAsCXXRecordDecl();
  if (record)
    record = record->getDefinition();
  if (!record || record->isUnion() || record->getNumVBases() > 0 ||
      !llvm::any_of(record->fields(), [](const FieldDecl *field) {
        return field->isAnonymousStructOrUnion();
      }))
    return false;
  // The list holds one element per base, then one per field but unnamed
  // bit-fields; the
  // member-wise constructor takes the members of an anonymous struct one
  // by one and an anonymous union as the member it makes active.
  std::vector<std::string> parts;
  std::function<bool(const RecordDecl *, const InitListExpr *, unsigned)> walk =
      [&](const RecordDecl *rec, const InitListExpr *l, unsigned i) {
        for (const FieldDecl *field : rec->fields()) {
          if (field->isUnnamedBitField())
            continue;
          if (isa<IncompleteArrayType>(field->getType().getCanonicalType()))
            return false;
          unsigned index = i++;
          const Expr *init =
              l && index < l->getNumInits() ? l->getInit(index) : nullptr;
          if (!field->isAnonymousStructOrUnion()) {
            if (!init)
              parts.push_back("{}");
            else
              parts.push_back(item(l, index));
            continue;
          }
          const RecordDecl *inner = field->getType()->getAsRecordDecl();
          if (inner)
            inner = inner->getDefinition();
          if (!inner)
            return false;
          const Expr *value = init;
          if (const auto *defaulted = dyn_cast_or_null<CXXDefaultInitExpr>(value))
            value = defaulted->getExpr();
          const auto *innerList =
              dyn_cast_or_null<InitListExpr>(value ? value->IgnoreImplicit() : nullptr);
          if (!inner->isUnion()) {
            if (!walk(inner, innerList, 0))
              return false;
            continue;
          }
          if (unionMemberInits(inner).empty())
            continue;
          std::string text = unionListArgsText(inner, innerList);
          if (text.empty())
            return false;
          parts.push_back(text);
        }
        return true;
      };
  unsigned bases = record->getNumBases();
  for (unsigned i = 0; i < bases; ++i)
    parts.push_back(i < list->getNumInits() ? item(list, i) : "{}");
  if (!walk(record, list, bases))
    return false;
  args.clear();
  for (const std::string &part : parts)
    args += (args.empty() ? "" : ", ") + part;
  return true;
}

std::string Emitter::rewriteInitListExpr(const InitListExpr *list) {
  if (list->isGLValue() && list->getNumInits() == 1)
    return exprText(list->getInit(0));
  // A list whose type only the instantiations know (a call argument):
  // the proxy first when each of them builds a converted aggregate with it.
  if (isUntypedList(list) && !constantContext && !hasRawBody() &&
      list->getNumInits() > 0 &&
      listBuildsConvertedAggregateInInstantiations(list)) {
    std::string text = "{__y()";
    for (const Expr *init : list->inits())
      text += ", " + (isUntypedList(init) ? exprText(init)
                                          : pointerSourceText(init, false));
    return text + "}";
  }
  QualType type = list->getType();
  const CXXRecordDecl *record = type.getCanonicalType()->getAsCXXRecordDecl();
  bool converted = isConvertedClassType(type);

  // A lowered union: the arguments of the constructor that initialises the
  // chosen member, one per leaf of that member.
  if (converted && record->isUnion() && !constantContext &&
      !record->hasUserDeclaredConstructor() && list->getNumInits() == 1 &&
      !record->field_empty()) {
    std::string args = unionListArgsText(record, list);
    if (!args.empty())
      return "{__y(), " + args + "}";
  }

  auto itemText = [&](const InitListExpr *list, unsigned i) {
    // A string literal fills a character array member item by item.
    std::string item = memberLiteralText(list, i);
    // A function kept with its written signature stored in a member that
    // is a converted function pointer.
    if (item.empty() && converted)
      item = proxyDroppingWrapperText(list->getInit(i), list->getInit(i)->getType());
    if (item.empty() && converted)
      item = writableLiteralText(list->getInit(i));
    if (item.empty())
      item = applyNameSubstitutions(rewriteExpr(list->getInit(i)));
    if (converted && !constantContext)
      item = namedBracedItemText(*this, list->getInit(i), item);
    return item;
  };
  // An empty class needs no proxy: `{}` value-initialises it through its
  // plain default constructor, which copy-list-initialisation may use (the
  // one taking the proxy is explicit).
  if (converted && record && list->getNumInits() == 0 &&
      isEmptyConvertedRecord(record))
    return "{}";
  std::string args;
  if (converted && !constantContext &&
      anonymousMemberArgsText(list, itemText, args))
    return "{__y()" + (args.empty() ? "" : ", " + args) + "}";

  std::string text = "{";
  if (converted && !constantContext)
    text += "__y(), ";
  unsigned count = list->getNumInits();
  if (record && !converted)
    while (count > 0 && isa<ImplicitValueInitExpr>(list->getInit(count - 1)))
      --count;
  for (unsigned i = 0; i < count; ++i)
    text += (i ? ", " : "") + itemText(list, i);
  return text + "}";
}
