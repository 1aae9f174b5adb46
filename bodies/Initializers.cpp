// Variable initialisers and braced lists: a converted pointer is built from
// the proxy and its value, an array becomes a runtime node holding a
// std::array, a class of converted code receives the proxy first.
//
// First form: pointers, arrays (string literals, braced lists, default
// elements), scalars and classes with their written arguments.  Still to
// come: dependent types through ::boost::make, deduced `auto` pointers,
// class template specialisation names, constant contexts for classes,
// lowered unions and anonymous members.

#include "emitter/Emitter.h"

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
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      std::string one;
      if (arg.getKind() == TemplateArgument::Type) {
        one = e.typeText(arg.getAsType());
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
static std::string convertedClassInitText(Emitter &e, const VarDecl *var,
                                          const CXXRecordDecl *record,
                                          const std::string &N) {
  const Expr *I = var->getInit();
  QualType T = var->getType();
  const Expr *E = strippedInitializer(I);
  auto sameClass = [&](QualType type) {
    const CXXRecordDecl *other =
        type.getNonReferenceType()->getAsCXXRecordDecl();
    return other && other->getCanonicalDecl() == record->getCanonicalDecl();
  };
  if (const auto *construct = dyn_cast<CXXConstructExpr>(E)) {
    const CXXConstructorDecl *ctor = construct->getConstructor();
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
        if (sameClass(A->getType()))
          return N + "{__y(), " + N + "{__y(), " + e.exprText(A) + "}}";
        return N + "{__y(), " + e.convertArgument(ctor, 0, A) + "}";
      }
      bool proxy = e.constructionTakesProxy(construct) && !e.constantContext;
      return N + "{" + (proxy ? "__y(), " : "") +
             e.convertArgument(ctor, 0, A) + "}";
    }
    bool proxy = e.constructionTakesProxy(construct) && !e.constantContext;
    std::string args = proxy ? "__y()" : "";
    for (unsigned i = 0; i < construct->getNumArgs(); ++i)
      args += (proxy || i ? ", " : "") +
              e.convertArgument(ctor, i, construct->getArg(i));
    return N + "{" + args + "}";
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
  if (list && list->getNumInits() == 1 &&
      e.context.hasSameUnqualifiedType(
          list->getInit(0)->getType().getNonReferenceType(),
          T.getUnqualifiedType()))
    return e.exprText(list->getInit(0));
  if (list && list->isPRValue()) {
    std::string args = "__y()";
    for (const Expr *element : list->inits())
      args += ", " + e.pointerSourceText(element, false);
    return N + "{" + args + "}";
  }
  if (!list && e.context.hasSameUnqualifiedType(
                   I->getType().getNonReferenceType(), T.getUnqualifiedType()))
    return e.exprText(I);
  return N + "{__y(), " + e.exprText(I) + "}";
}

std::string Emitter::varInitText(const VarDecl *var) {
  const Expr *I = var->getInit();
  if (!I)
    return std::string();
  QualType T = var->getType();
  if (isBuiltinRecordPointee(T))
    return std::string();
  QualType canonical = T.getCanonicalType();
  const Expr *E = strippedInitializer(I);

  // Arrays.
  if (canonical->isArrayType() && !T->isDependentType()) {
    const auto *constant = context.getAsConstantArrayType(T);
    if (const auto *literal = dyn_cast<StringLiteral>(E)) {
      if (!constant)
        return rewriteStringLiteral(literal, "", 0);
      return rewriteStringLiteral(
          literal, applyNameSubstitutions(typeText(constant->getElementType())),
          unsigned(constant->getSize().getZExtValue()));
    }
    return arrayInitText(T, dyn_cast<InitListExpr>(E), true, nullptr);
  }

  // Converted pointers.
  if (canonical->isPointerType() && isConvertedPointerType(T)) {
    const Expr *value = I;
    if (const auto *list = dyn_cast<InitListExpr>(E);
        list && list->getNumInits() == 1)
      value = list->getInit(0);
    if (T->isDependentType() || T->getContainedDeducedType())
      return exprText(value);
    return pointerTypeText(T) + "{__y(), " + exprText(value) + "}";
  }

  // Classes.
  if (const CXXRecordDecl *record = canonical->getAsCXXRecordDecl()) {
    const auto *construct = dyn_cast<CXXConstructExpr>(E);
    if (isOutsideConvertedCode(record->getLocation())) {
      if (!construct)
        return exprText(I);
      std::vector<const Expr *> written;
      for (const Expr *arg : construct->arguments())
        if (!isa<CXXDefaultArgExpr>(arg))
          written.push_back(arg);
      if (written.empty())
        return std::string();
      std::string U =
          T.getUnqualifiedType().getAsString(context.getPrintingPolicy());
      std::string args;
      for (const Expr *arg : construct->arguments())
        args += (args.empty() ? "" : ", ") + exprText(arg);
      if (written.size() == 1)
        return U + "(" + exprText(written.front()) + ")";
      return U + "(" + args + ")";
    }
    std::string name = convertedClassName(*this, record);
    return unhideConstruction(*this, T, name,
                              convertedClassInitText(*this, var, record, name));
  }
  return exprText(I);
}

std::string Emitter::arrayInitText(QualType type, const InitListExpr *list,
                                   bool topLevel,
                                   const StringLiteral *literal) {
  const auto *array = context.getAsConstantArrayType(type);
  if (!array)
    return "{}";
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
  std::string E;
  if (context.getAsConstantArrayType(element))
    E = arrayTypeText(element);
  else if (element.getCanonicalType()->isPointerType() &&
           isConvertedPointerType(element))
    E = pointerTypeText(element);
  else
    // The converted text, as in the array type: a pointer to function
    // takes the proxy parameter there too.
    E = typeText(element);

  bool writtenBound = false;
  std::string bound = arrayBoundText(array, &writtenBound);
  if (writtenBound && !literal) {
    std::string items;
    if (list)
      for (unsigned i = 0; i < list->getNumInits(); ++i)
        items += (i ? ", " : "") + exprText(list->getInit(i));
    return A + P + "::boost::node<std::array<" + E + ", " + bound +
           ">>{std::array<" + E + ", " + bound + ">{{" + items + "}}}" + S;
  }

  uint64_t N = array->getSize().getZExtValue();
  std::string count = std::to_string(N);
  const char *capture = currentFunction || inRecordBody ? "[&]" : "[]";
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
    } else if (element->getAsCXXRecordDecl()) {
      if (!item) {
        text = recordBraceInitText(element);
      } else {
        text = exprText(item);
        if (!text.empty() && text.front() == '{')
          text = element.getUnqualifiedType().getAsString(
                     context.getPrintingPolicy()) +
                 text;
      }
    } else if (literal) {
      uint64_t code = i < literal->getLength() ? literal->getCodeUnit(i) : 0;
      text = "(" + E + ")(" + std::to_string(code) + ")";
    } else if (item) {
      QualType itemType = item->IgnoreImplicit()->getType();
      QualType unqualified = element.getUnqualifiedType();
      if (!context.hasSameUnqualifiedType(itemType, unqualified) &&
          itemType->isArithmeticType() && unqualified->isArithmeticType())
        text = "(" + unqualified.getAsString(context.getPrintingPolicy()) +
               ")(" + exprText(item) + ")";
      else
        text = exprText(item);
    } else if (element.getCanonicalType()->isPointerType() &&
               isConvertedPointerType(element)) {
      text = E + "{__y()}";
    } else {
      text = "(" + E + ")(0)";
    }
    items += (i ? ", " : "") + text;
  }
  return A + P + "::boost::node<std::array<" + E + ", " + count +
         ">>(::boost::emplace_tag{}, " + capture + "{ return std::array<" + E +
         ", " + count + ">{{" + items + "}}; })" + S;
}

std::string Emitter::rewriteInitListExpr(const InitListExpr *list) {
  if (list->isGLValue() && list->getNumInits() == 1)
    return exprText(list->getInit(0));
  QualType type = list->getType();
  const CXXRecordDecl *record = type.getCanonicalType()->getAsCXXRecordDecl();
  bool converted = record && !isOutsideConvertedCode(record->getLocation());
  std::string text = "{";
  if (converted && !constantContext)
    text += "__y(), ";
  unsigned count = list->getNumInits();
  if (record && !converted)
    while (count > 0 && isa<ImplicitValueInitExpr>(list->getInit(count - 1)))
      --count;
  for (unsigned i = 0; i < count; ++i)
    text +=
        (i ? ", " : "") + applyNameSubstitutions(rewriteExpr(list->getInit(i)));
  return text + "}";
}
