// Member calls and constructions: a method or constructor that takes the
// proxy receives "__y()" first, and each argument is converted for its
// parameter.  A qualified member call (`Base::f()`) keeps its qualifier, so
// that it stays a non-virtual call; an `emplace` call on a system container
// of a class whose constructors take the proxy passes the proxy where the
// element's constructor arguments start.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

// The position of the first argument that goes to the constructed
// element: the first parameter pack of the method's template, or 0.
unsigned elementArgumentsStart(const CXXMethodDecl *method) {
  const FunctionDecl *pattern = method;
  if (const FunctionTemplateDecl *primary = method->getPrimaryTemplate())
    pattern = primary->getTemplatedDecl();
  for (unsigned i = 0; i < pattern->getNumParams(); ++i)
    if (pattern->getParamDecl(i)->isParameterPack())
      return i;
  return 0;
}

bool isInitializerListType(QualType type) {
  const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
      type.getNonReferenceType().getCanonicalType()->getAsCXXRecordDecl());
  return spec && spec->getIdentifier() && spec->getName() == "initializer_list" &&
         spec->isInStdNamespace();
}

} // namespace

// Whether braces could choose an initializer-list constructor of the
// class where the source's parentheses chose another one.
bool Emitter::hasInitializerListConstructor(const CXXRecordDecl *record) {
  if (!record || !record->hasDefinition())
    return false;
  for (const CXXConstructorDecl *ctor : record->getDefinition()->ctors())
    for (const ParmVarDecl *param : ctor->parameters())
      if (isInitializerListType(param->getType()))
        return true;
  for (const Decl *member : record->getDefinition()->decls())
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      if (isa<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
        for (const ParmVarDecl *param : tmpl->getTemplatedDecl()->parameters())
          if (isInitializerListType(param->getType()))
            return true;
  return false;
}

// A std::pair or std::tuple built from values (`std::pair<std::string,
// Val>{"x", 1.5}`, the elements of a map's initializer list) converts each
// to its element type inside the library; an element of a class of the
// conversion is built here, with the proxy, as emplace's are.  `text` is
// the argument as converted otherwise.
std::string libraryElementArgText(Emitter &e, const CXXConstructorDecl *ctor,
                                  unsigned i, const Expr *arg,
                                  const std::string &text) {
  const auto *owner = ctor ? dyn_cast<ClassTemplateSpecializationDecl>(
                                 ctor->getParent())
                           : nullptr;
  if (owner && ctor->getPrimaryTemplate() &&
      e.isOutsideConvertedCode(ctor->getLocation()) &&
      owner->isInStdNamespace() && owner->getIdentifier() &&
      (owner->getName() == "pair" || owner->getName() == "tuple")) {
    llvm::ArrayRef<TemplateArgument> args = owner->getTemplateArgs().asArray();
    if (owner->getName() == "tuple" && args.size() == 1 &&
        args[0].getKind() == TemplateArgument::Pack)
      args = args[0].getPackAsArray();
    if (i < args.size() && args[i].getKind() == TemplateArgument::Type &&
        ctor->getNumParams() == args.size()) {
      QualType element = args[i].getAsType().getUnqualifiedType();
      const CXXRecordDecl *made = element->getAsCXXRecordDecl();
      QualType given =
          arg->getType().getNonReferenceType().getUnqualifiedType();
      if (made && made->hasDefinition() &&
          !e.isOutsideConvertedCode(made->getLocation()) &&
          !e.context.hasSameType(given.getCanonicalType(),
                                 element.getCanonicalType()))
        for (const CXXConstructorDecl *candidate :
             made->getDefinition()->ctors())
          if (!candidate->isCopyOrMoveConstructor() &&
              e.takesProxy(candidate)) {
            // The value as the element's constructor that the library
            // calls takes it (a literal for `Value(const char *)`, not
            // for `Value(bool)`).
            std::string value = text;
            const FunctionDecl *body = nullptr;
            if (owner->getName() == "pair" && ctor->hasBody(body))
              for (const CXXCtorInitializer *init :
                   cast<CXXConstructorDecl>(body)->inits()) {
                const FieldDecl *field = init->getMember();
                const auto *built = dyn_cast_or_null<CXXConstructExpr>(
                    Emitter::skipExprWrappers(init->getInit()));
                if (field && field->getFieldIndex() == i && built &&
                    built->getConstructor() && built->getNumArgs() == 1 &&
                    !built->getConstructor()->isCopyOrMoveConstructor())
                  value = e.convertArgument(built->getConstructor(), 0, arg);
              }
            return "::boost::make<" +
                   e.applyNameSubstitutions(e.typeText(element)) +
                   ">()(__y(), " + value + ")";
          }
    }
  }
  return text;
}

std::string Emitter::constructionArgText(const CXXConstructorDecl *ctor,
                                         unsigned i, const Expr *arg) {
  const Expr *stripped = arg->IgnoreParenImpCasts();
  unsigned count = ctor ? ctor->getNumParams() : 0;
  QualType param = i < count ? ctor->getParamDecl(i)->getType() : QualType();
  QualType argType = arg->IgnoreImplicit()->getType();
  bool nullValue = isa<CXXNullPtrLiteralExpr>(stripped) ||
                   (isa<IntegerLiteral>(stripped) &&
                    cast<IntegerLiteral>(stripped)->getValue() == 0);
  if (!param.isNull() && nullValue &&
      typeText(param).find("::boost::brelm_ptr<") != std::string::npos)
    return "::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)";
  // An explicit conversion, so that braces never narrow.
  if (!param.isNull() && !argType.isNull() &&
      !context.hasSameUnqualifiedType(param.getCanonicalType(),
                                      argType.getCanonicalType()) &&
      param->isArithmeticType() && argType->isArithmeticType())
    return "(" +
           param.getCanonicalType().getUnqualifiedType().getAsString(
               context.getPrintingPolicy()) +
           ")(" + exprText(arg) + ")";
  return libraryElementArgText(*this, ctor, i, arg,
                               convertArgument(ctor, i, arg));
}

std::string Emitter::rewriteMemberCall(const CXXMemberCallExpr *call) {
  const CXXMethodDecl *method = call->getMethodDecl();
  const Expr *callee = call->getCallee()->IgnoreParens();
  std::string text;
  if (const auto *member = dyn_cast<MemberExpr>(callee)) {
    text = exprText(member->getBase()) + (member->isArrow() ? "->" : ".");
    // `Base::f()` names one function; dropping the qualifier would make a
    // call of an overridden method virtual again.
    if (NestedNameSpecifier qualifier = member->getQualifier();
        qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
      std::string owner =
          recordTypeText(QualType(qualifier.getAsType(), 0));
      if (!owner.empty())
        text += applyNameSubstitutions(owner) + "::";
    }
    const auto *function = dyn_cast<FunctionDecl>(member->getMemberDecl());
    if (function)
      text += calleeNameText(function);
    else
      text += member->getMemberDecl()->getDeclName().getAsString();
    if (function) {
      bool raw = isRawFunctionOrClass(function);
      bool flag = takesProxy(function) && !raw && !hasRawBody();
      bool savedRaw = rawOutsideBody;
      if (raw)
        rawOutsideBody = true;
      const TemplateArgumentList *args =
          function->getTemplateSpecializationArgs();
      if (flag && args && !hasPointerLikeTemplateArgs(args) &&
          !memberTemplateArityDiffers(
              dyn_cast<CXXRecordDecl>(function->getDeclContext()),
              function->getDeclName(), args->size(), 0)) {
        text += templateArgListText(*args, true);
      } else if (member->hasExplicitTemplateArgs()) {
        std::string list;
        for (const TemplateArgumentLoc &loc : member->template_arguments())
          list += (list.empty() ? "" : ", ") +
                  templateArgText(loc.getArgument(), flag);
        text += "<" + list + ">";
      }
      rawOutsideBody = savedRaw;
    }
  } else {
    // A call through a pointer to member: `(obj.*pm)(...)` as written, with
    // its operands converted.
    text = exprText(callee);
    if (const auto *binary = dyn_cast<BinaryOperator>(callee);
        binary && binary->isPtrMemOp())
      text = "(" + text + ")";
  }

  // The proxy: for a method that takes it, first; for an emplace call on a
  // system container of a converted class constructed with it, where the
  // element's arguments start.
  bool proxy = method && takesProxy(method);
  // Through a pointer to member no method is known: the proxy goes first
  // when the pointer's type, as printed, takes it.
  if (!method)
    if (const auto *binary = dyn_cast<BinaryOperator>(callee);
        binary && binary->isPtrMemOp()) {
      QualType type = binary->getRHS()->getType();
      // Spelled canonically: a typedef of the member pointer prints as its
      // name, which does not show the proxy.
      proxy = !type->isDependentType() &&
              typeText(type.getCanonicalType())
                      .find("::boost::node_proxy const &") !=
                  std::string::npos;
    }
  int proxyAt = proxy ? 0 : -1;
  int pairStart = -1;
  QualType pairTypes[2];
  if (!proxy && method && isOutsideConvertedCode(method->getLocation()) &&
      method->getIdentifier() && method->getName().size() >= 7 &&
      (method->getName().starts_with("emplace") ||
       method->getName() == "try_emplace")) {
    QualType object = call->getImplicitObjectArgument()->getType();
    if (object->isPointerType())
      object = object->getPointeeType();
    const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
        object.getCanonicalType()->getAsCXXRecordDecl());
    if (spec && spec->getTemplateArgs().size() > 0 &&
        spec->getTemplateArgs()[0].getKind() == TemplateArgument::Type) {
      const CXXRecordDecl *element =
          spec->getTemplateArgs()[0].getAsType()->getAsCXXRecordDecl();
      // What emplace builds is the container's value_type: a map's is a
      // pair, built from the arguments without the proxy; a key or value
      // of converted code that the pair would convert from its argument is
      // made here, with the proxy.
      if (spec->hasDefinition())
        for (const NamedDecl *found :
             spec->getDefinition()->lookup(&context.Idents.get("value_type")))
          if (const auto *alias = dyn_cast<TypedefNameDecl>(found)) {
            element = alias->getUnderlyingType()->getAsCXXRecordDecl();
            if (const auto *pair =
                    dyn_cast_or_null<ClassTemplateSpecializationDecl>(element);
                pair && pair->getQualifiedNameAsString() == "std::pair" &&
                pair->getTemplateArgs().size() == 2) {
              pairStart = int(elementArgumentsStart(method));
              pairTypes[0] = pair->getTemplateArgs()[0].getAsType();
              pairTypes[1] = pair->getTemplateArgs()[1].getAsType();
            }
            break;
          }
      if (element && element->hasDefinition() &&
          !isOutsideConvertedCode(element->getLocation()))
        for (const CXXConstructorDecl *ctor : element->getDefinition()->ctors())
          if (!ctor->isCopyOrMoveConstructor() && takesProxy(ctor)) {
            proxyAt = int(elementArgumentsStart(method));
            break;
          }
    }
  }

  // try_emplace(key, args...) builds the mapped value from the arguments
  // after the key: one of converted code is made here, with the proxy.
  bool tryEmplace = pairStart >= 0 && method->getName() == "try_emplace";
  std::string mappedText;
  if (tryEmplace) {
    QualType mapped = pairTypes[1].getUnqualifiedType();
    const CXXRecordDecl *made = mapped->getAsCXXRecordDecl();
    unsigned count = call->getNumArgs();
    bool same = count == unsigned(pairStart) + 1 &&
                context.hasSameType(call->getArg(pairStart)
                                        ->getType()
                                        .getNonReferenceType()
                                        .getUnqualifiedType()
                                        .getCanonicalType(),
                                    mapped.getCanonicalType());
    if (made && made->hasDefinition() && !same &&
        !isOutsideConvertedCode(made->getLocation()))
      for (const CXXConstructorDecl *ctor : made->getDefinition()->ctors())
        if (!ctor->isCopyOrMoveConstructor() && takesProxy(ctor)) {
          mappedText = "::boost::make<" +
                       applyNameSubstitutions(typeText(mapped)) + ">()(__y()";
          break;
        }
  }

  std::string args;
  unsigned n = call->getNumArgs();
  for (unsigned i = 0; i <= n; ++i) {
    if (!mappedText.empty() && int(i) >= pairStart) {
      if (i == n) {
        args += (args.empty() ? "" : ", ") + mappedText + ")";
        break;
      }
      mappedText += ", " + convertArgument(method, i, call->getArg(i));
      continue;
    }
    if (int(i) == proxyAt)
      args += std::string(args.empty() ? "" : ", ") + "__y()";
    if (i == n)
      break;
    const Expr *arg = call->getArg(i);
    // A system method supplies its own default arguments: their text names
    // its private scope (`reset(pointer p = pointer())`).
    if (isa<CXXDefaultArgExpr>(arg) && method &&
        isOutsideConvertedCode(method->getLocation()))
      break;
    std::string argText = convertArgument(method, i, arg);
    if (method && method->isVariadic() && i >= method->getNumParams())
      argText = variadicArgumentText(arg, argText);
    if (pairStart >= 0 && n == unsigned(pairStart) + 2 && int(i) >= pairStart) {
      QualType member = pairTypes[i - pairStart].getUnqualifiedType();
      const CXXRecordDecl *made = member->getAsCXXRecordDecl();
      QualType given = arg->getType().getNonReferenceType().getUnqualifiedType();
      if (made && made->hasDefinition() &&
          !isOutsideConvertedCode(made->getLocation()) &&
          !context.hasSameType(given.getCanonicalType(), member.getCanonicalType()))
        for (const CXXConstructorDecl *ctor : made->getDefinition()->ctors())
          if (!ctor->isCopyOrMoveConstructor() && takesProxy(ctor)) {
            argText = "::boost::make<" +
                      applyNameSubstitutions(typeText(member)) + ">()(__y(), " +
                      argText + ")";
            break;
          }
    }
    args += (args.empty() ? "" : ", ") + argText;
  }
  // A covariant override is printed returning the overridden method's
  // smart pointer: the caller that knows the derived class casts it back.
  if (method) {
    QualType printed = printedReturnType(method);
    if (!context.hasSameType(printed.getCanonicalType(),
                             method->getReturnType().getCanonicalType()))
      return "::boost::static_pointer_cast<" +
             applyNameSubstitutions(pointerTypeText(method->getReturnType())) +
             ">(" + text + "(" + args + "))";
  }
  return text + "(" + args + ")";
}

std::string Emitter::rewriteConstructExpr(const CXXConstructExpr *e) {
  const CXXConstructorDecl *ctor = e->getConstructor();
  const CXXRecordDecl *record = ctor ? ctor->getParent() : nullptr;
  std::string T;
  if (const auto *temporary = dyn_cast<CXXTemporaryObjectExpr>(e))
    if (const TypeSourceInfo *info = temporary->getTypeSourceInfo())
      if (const auto *spec =
              info->getType()->getAs<TemplateSpecializationType>();
          spec && spec->isTypeAlias())
        T = applyNameSubstitutions(typeText(e->getType()));
  if (!T.empty()) {
  } else if (const auto *spec =
                 dyn_cast_or_null<ClassTemplateSpecializationDecl>(record)) {
    bool raw = isRawRecord(spec);
    std::string args;
    auto add = [&](const TemplateArgument &arg) {
      std::string one;
      if (arg.getKind() == TemplateArgument::Type) {
        bool savedRaw = rawOutsideBody;
        if (raw)
          rawOutsideBody = true;
        one = typeText(arg.getAsType());
        rawOutsideBody = savedRaw;
      } else {
        one = templateArgText(arg, false);
      }
      args += (args.empty() ? "" : ", ") + one;
    };
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      if (arg.getKind() == TemplateArgument::Pack)
        for (const TemplateArgument &element : arg.pack_elements())
          add(element);
      else
        add(arg);
    }
    T = contextQualifierText(spec->getDeclContext()) + spec->getNameAsString() +
        "<" + args + ">";
  } else if (record) {
    T = plainTypeText(context.getCanonicalTagType(record));
  } else {
    T = applyNameSubstitutions(typeText(e->getType()));
  }

  bool converted = record && !isOutsideConvertedCode(record->getLocation());
  std::string args;
  if (converted && !constantContext && constructionTakesProxy(e))
    args = "__y(), ";
  bool first = true;
  unsigned written = 0;
  for (unsigned i = 0; i < e->getNumArgs(); ++i) {
    const Expr *arg = e->getArg(i);
    if (!converted && isa<CXXDefaultArgExpr>(arg))
      break;
    std::string argText = constructionArgText(ctor, i, arg);
    args += (first ? "" : ", ") + argText;
    first = false;
    ++written;
  }
  // `V{{1, 2}, {3, 4}}` of a class outside the conversion: the braces hold
  // the elements of the initializer list themselves; `V{{...}}` would make
  // a list of one element when the elements can be built from a list.
  if (!converted && e->isStdInitListInitialization() && written == 1 &&
      llvm::StringRef(args).starts_with("{"))
    return T + args;
  // Parentheses stay where the source wrote them and braces would change
  // the constructor: classes outside the conversion, and every class with
  // an initializer-list constructor.
  if (!e->isListInitialization() &&
      (!converted || (written > 0 && hasInitializerListConstructor(record)))) {
    if (llvm::StringRef(args).ends_with(", "))
      args.resize(args.size() - 2);
    return T + "(" + args + ")";
  }
  return T + "{" + args + "}";
}
