// Calls of free functions and of everything that is neither a member call
// nor an overloaded operator: whether the callee receives the proxy
// "__y()" first, how each argument is converted for its parameter, and the
// calls replaced by runtime forms (explicit allocation calls, the standard
// make functions, addressof of elements, pseudo-destructors and the C
// library routines that allocate, copy or free memory).  A callee that can
// only be settled by the program's compiler is called through
// ::boost::proxy_call, which passes the proxy when the callee takes it.
//
// Also the walker that gives every free function called from a method body
// an early declaration.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"
#include "bodies/FunctionPointerCasts.h"
#include "emitter/DeclHelpers.h"
#include "policy/ArgumentConversions.h"

#include "clang/AST/DeclCXX.h"
#include "llvm/Support/SaveAndRestore.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

// In bodies/NamesAndMembers.cpp.
bool selectsConvertedElement(Emitter &e, const FunctionDecl *fn,
                             QualType argType);

// A friend defined in a class template, as one specialisation holds it:
// standing in for a call made in the template, its parameter types name
// that specialisation rather than the template's own parameters.
// The adaptive form of a member call on an object the call's own
// expression makes (`describe(v).c_str()` in a generic lambda): the object
// is made outside the forwarding lambda and handed in, so that it lives to
// the end of the full expression as in the source, where a result that
// points into it (`c_str()`) is still used. Made inside the lambda, it would
// die when the lambda returns. Empty for any other callee.
static std::string
adaptiveCallOnTemporaryText(Emitter &e, const Expr *callee,
                            const std::string &text,
                            const std::vector<std::string> &argTexts) {
  const auto *member = dyn_cast<CXXDependentScopeMemberExpr>(callee);
  if (!member || member->isImplicitAccess() || member->isArrow())
    return std::string();
  const Expr *base = member->getBase()->IgnoreParens();
  if (!isa<CallExpr, CXXConstructExpr, CXXUnresolvedConstructExpr,
           CXXFunctionalCastExpr, MaterializeTemporaryExpr,
           CXXBindTemporaryExpr>(base))
    return std::string();
  std::string baseText = e.exprText(member->getBase());
  if (baseText.empty() || llvm::StringRef(text).substr(0, baseText.size()) !=
                              baseText)
    return std::string();
  std::string forward = "static_cast<decltype(__o)>(__o)" +
                        text.substr(baseText.size()) +
                        "(static_cast<decltype(__a)>(__a)...)";
  std::string result =
      "[&](auto &&__o, auto &&... __b) -> decltype(auto) { return "
      "::boost::proxy_call(__y(), [&](auto &&... __a) -> decltype(" +
      forward + ") { return " + forward +
      "; }, static_cast<decltype(__b)>(__b)...); }(" + baseText;
  for (const std::string &argText : argTexts)
    result += ", " + argText;
  return result + ")";
}

static bool isFriendOfSpecialization(const FunctionDecl *fn) {
  return fn->getFriendObjectKind() != Decl::FOK_None &&
         isa<ClassTemplateSpecializationDecl>(fn->getLexicalDeclContext());
}

namespace {

const Expr *stripDereferences(const Expr *e) {
  e = e->IgnoreParenImpCasts();
  while (const auto *unary = dyn_cast<UnaryOperator>(e)) {
    if (unary->getOpcode() != UO_Deref)
      break;
    e = unary->getSubExpr()->IgnoreParenImpCasts();
  }
  return e;
}

bool isCLibraryReplacement(const FunctionDecl *fn) {
  const IdentifierInfo *id = fn->getIdentifier();
  if (!id)
    return false;
  const DeclContext *dc = fn->getDeclContext()->getRedeclContext();
  bool inStd = false;
  if (const auto *ns = dyn_cast<NamespaceDecl>(dc))
    inStd = ns->isStdNamespace();
  if (!dc->isTranslationUnit() && !inStd)
    return false;
  llvm::StringRef name = id->getName();
  return name == "strdup" || name == "strndup" || name == "wcsdup" ||
         name == "memcpy" || name == "memset" || name == "free";
}

bool isOperatorNewName(DeclarationName name) {
  return name.getNameKind() == DeclarationName::CXXOperatorName &&
         (name.getCXXOverloadedOperator() == OO_New ||
          name.getCXXOverloadedOperator() == OO_Array_New);
}

// The name a callee expression refers to, for the addressof test.
llvm::StringRef calleeIdentifier(const Expr *callee) {
  if (const auto *ref = dyn_cast<DeclRefExpr>(callee)) {
    if (const IdentifierInfo *id = ref->getDecl()->getIdentifier())
      return id->getName();
  } else if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(callee)) {
    if (const IdentifierInfo *id = lookup->getName().getAsIdentifierInfo())
      return id->getName();
  }
  return llvm::StringRef();
}

bool hasUnexpandedPackParam(const FunctionDecl *fn) {
  for (const ParmVarDecl *param : fn->parameters())
    if (param->isParameterPack() ||
        param->getType()->containsUnexpandedParameterPack())
      return true;
  if (const FunctionTemplateDecl *tmpl = fn->getDescribedFunctionTemplate())
    for (const NamedDecl *param : *tmpl->getTemplateParameters())
      if (param->isTemplateParameterPack())
        return true;
  return false;
}

// Whether a type argument of the list names a class outside the converted
// code, under references, pointers, arrays or template arguments.
bool namesLibraryClass(const Emitter &e, const TemplateArgumentList &args) {
  std::function<bool(QualType, int)> names = [&](QualType type, int depth) {
    if (type.isNull() || depth > 6)
      return false;
    type = Emitter::stripPointersAndReferences(type);
    while (const ArrayType *array = type->getAsArrayTypeUnsafe())
      type = Emitter::stripPointersAndReferences(array->getElementType());
    const CXXRecordDecl *record = type->getAsCXXRecordDecl();
    if (!record)
      return false;
    if (e.isOutsideConvertedCode(record->getLocation()))
      return true;
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record))
      for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
        if (arg.getKind() == TemplateArgument::Type &&
            names(arg.getAsType(), depth + 1))
          return true;
    return false;
  };
  for (const TemplateArgument &arg : args.asArray()) {
    if (arg.getKind() == TemplateArgument::Type && names(arg.getAsType(), 0))
      return true;
    if (arg.getKind() == TemplateArgument::Pack)
      for (const TemplateArgument &element : arg.pack_elements())
        if (element.getKind() == TemplateArgument::Type &&
            names(element.getAsType(), 0))
          return true;
  }
  return false;
}

} // namespace

namespace {

// An argument of a call whose overload each instantiation chooses anew
// (`reader->parse(input, root)` taking a std::string for one and a stream
// for another): the runtime makes the class an instantiation builds of the
// value where the value converts to it, and passes the value on where it
// does not. A literal that a library class is made of goes raw, as that
// class takes it. Empty when no instantiation builds a class there, and
// for lambdas and library classes whose arguments the conversion changes
// (a std::function of pointers), which the callee takes as written.
std::string builtArgumentText(Emitter &e, const CallExpr *call, unsigned index,
                              const Expr *arg) {
  const Expr *stripped = arg->IgnoreParenImpCasts();
  if (isa<LambdaExpr>(stripped))
    return std::string();
  QualType built = argumentClassBuiltInInstantiations(e, call, index);
  if (built.isNull())
    return std::string();
  const CXXRecordDecl *record = built->getAsCXXRecordDecl();
  std::string type = e.typeText(built);
  if (record && e.isOutsideConvertedCode(record->getLocation())) {
    if (isa<StringLiteral>(stripped) && stripped == arg->IgnoreParens())
      return e.prettyExprText(stripped);
    if (e.plainTypeText(built) != type)
      return std::string();
  }
  return "::boost::operand<" + e.applyNameSubstitutions(type) + ">(__y(), " +
         e.exprText(arg) + ")";
}

} // namespace

std::string Emitter::rewriteCallExpr(const CallExpr *call) {
  const Expr *callee = call->getCallee();
  const Expr *strippedCallee = callee->IgnoreParenImpCasts();
  const auto *fn = dyn_cast_or_null<FunctionDecl>(call->getCalleeDecl());
  unsigned n = call->getNumArgs();
  bool constant = constantContext || constexprBody;

  // Explicit calls of allocation functions: the proxy goes second.
  if (fn && n >= 1 &&
      (isProxiedAllocationFunction(fn) ||
       ((fn->getOverloadedOperator() == OO_New ||
         fn->getOverloadedOperator() == OO_Array_New) &&
        !isOutsideConvertedCode(call->getBeginLoc())))) {
    std::string text =
        exprText(callee) + "(" + exprText(call->getArg(0)) + ", __y()";
    for (unsigned i = 1; i < n; ++i)
      text += ", " + convertArgument(fn, i, call->getArg(i));
    return text + ")";
  }
  if (const auto *dependent = dyn_cast<DependentScopeDeclRefExpr>(strippedCallee);
      dependent && n >= 1 && isOperatorNewName(dependent->getDeclName())) {
    std::string text =
        exprText(callee) + "(" + exprText(call->getArg(0)) + ", __y()";
    for (unsigned i = 1; i < n; ++i)
      text += ", " + placeArgText(call->getArg(i));
    return text + ")";
  }

  resolvedCallee = nullptr;
  collectEarlyDeclsForCall(call);

  // The runtime's proxy versions of the standard make functions.
  if (fn && !constant && isOutsideConvertedCode(fn->getLocation()) &&
      (fn->getQualifiedNameAsString() == "std::make_unique" ||
       fn->getQualifiedNameAsString() == "std::make_shared"))
    if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs();
        args && args->size() > 0 &&
        args->get(0).getKind() == TemplateArgument::Type &&
        !args->get(0).getAsType()->isArrayType()) {
      std::string text = fn->getName() == "make_unique"
                             ? "::boost::proxy_make_unique<"
                             : "::boost::proxy_make_shared<";
      text += applyNameSubstitutions(typeText(args->get(0).getAsType())) +
              ">(__y()";
      for (const Expr *arg : call->arguments())
        text += ", " + exprText(arg);
      return text + ")";
    }

  // addressof of an element or of a dereference of a converted pointer:
  // the pointer arithmetic itself.
  if (n == 1 && calleeIdentifier(strippedCallee) == "addressof") {
    const Expr *arg = call->getArg(0)->IgnoreParenImpCasts();
    if (const auto *subscript = dyn_cast<ArraySubscriptExpr>(arg)) {
      const Expr *base = subscript->getBase()->IgnoreParenImpCasts();
      if (yieldsConvertedPointer(base) && !base->getType()->isArrayType())
        return "(" + exprText(subscript->getBase()) + " + " +
               exprText(subscript->getIdx()) + ")";
    } else if (const auto *unary = dyn_cast<UnaryOperator>(arg);
               unary && unary->getOpcode() == UO_Deref) {
      const Expr *operand = unary->getSubExpr()->IgnoreParenImpCasts();
      if (yieldsConvertedPointer(operand) && !operand->getType()->isArrayType())
        return exprText(operand);
    }
  }

  // Pseudo-destructor calls.
  if (const auto *destructor =
          dyn_cast<CXXPseudoDestructorExpr>(strippedCallee)) {
    std::string base = exprText(destructor->getBase());
    if (destructor->isArrow())
      base = "*(" + base + ")";
    return "::std::destroy_at(::std::addressof(" + base + "))";
  }

  // The runtime's replacements of C library routines.
  if (fn && isCLibraryReplacement(fn)) {
    std::string text = "::vultix::" + fn->getName().str() + "(__y()";
    for (const Expr *arg : call->arguments()) {
      const Expr *stripped = arg->IgnoreParenImpCasts();
      QualType type = stripped->getType();
      std::string argText = exprText(arg);
      if (type.getCanonicalType()->isPointerType() &&
          isConvertedPointerType(type) && !yieldsConvertedPointer(stripped) &&
          stripped->isNullPointerConstant(
              context, Expr::NPC_ValueDependentIsNull) == Expr::NPCK_NotNull)
        argText = applyNameSubstitutions(pointerTypeText(type)) + "{__y(), " +
                  argText + "}";
      text += ", " + argText;
    }
    return text + ")";
  }

  // General form: the callee.
  std::string text;
  bool functionPointerCall = false;
  if (fn && fn->getTemplateSpecializationInfo()) {
    text = qualifiedFunctionName(fn);
    // A free function template of the converted code keeps the qualifier
    // the call was written with: `::iota(b, e, 1)` must not find a library
    // function through argument-dependent lookup.
    const auto *ref =
        dyn_cast<DeclRefExpr>(callee->IgnoreImplicit()->IgnoreParens());
    bool convertedFreeTemplate =
        !isa<CXXMethodDecl>(fn) && !isOutsideConvertedCode(fn->getLocation());
    if (convertedFreeTemplate && ref && ref->getQualifier()) {
      text.clear();
      llvm::raw_string_ostream stream(text);
      ref->getQualifier().print(stream, context.getPrintingPolicy());
      stream << calleeNameText(fn);
    }
    bool flag = takesProxy(fn);
    bool savedRaw = rawOutsideBody;
    if (isRawFunctionOrClass(fn)) {
      flag = false;
      rawOutsideBody = true;
    } else if (hasRawBody()) {
      flag = false;
    }
    bool written = true;
    const TemplateArgumentList *args = fn->getTemplateSpecializationArgs();
    // Deduced arguments that name library classes are left to deduction
    // again: they may be spelled only through the library's internals.
    if ((flag || !isOutsideConvertedCode(fn->getLocation())) && args &&
        args->size() > 0 && !hasPointerLikeTemplateArgs(args) &&
        !(convertedFreeTemplate && namesLibraryClass(*this, *args))) {
      text += templateArgListText(*args, flag);
      written = false;
    }
    if (written && ref && ref->hasExplicitTemplateArgs()) {
      std::string list;
      bool first = true;
      llvm::raw_string_ostream stream(list);
      AppendTemplateArgText append{first, stream, flag, *this};
      bool library = isOutsideConvertedCode(fn->getLocation());
      for (const TemplateArgumentLoc &loc : ref->template_arguments()) {
        const TemplateArgument &arg = loc.getArgument();
        if (!flag && library && arg.getKind() == TemplateArgument::Type &&
            selectsConvertedElement(*this, fn, arg.getAsType())) {
          stream << (first ? "" : ", ") << templateArgText(arg, true);
          first = false;
          continue;
        }
        append(arg);
      }
      text += "<" + list + ">";
    }
    rawOutsideBody = savedRaw;
  } else {
    text = exprText(callee);
    if (!fn) {
      if (const auto *pointer =
              stripDereferences(strippedCallee)->getType()->getAs<PointerType>())
        functionPointerCall = pointer->getPointeeType()->isFunctionType();
      // `(*op)(a)` with `op` a pointer to a function pointer.
      if (strippedCallee->getType()->isFunctionPointerType())
        functionPointerCall = true;
    }
  }

  // Whether the proxy leads the arguments, and whether the call must be
  // settled by the compiler of the output.
  bool addProxy = false;
  bool adaptive = false;
  // Whether the callee is an object of a dependent type (a variable or a
  // member), which can be handed to the runtime as it is.
  bool objectCallee = false;
  // The function a dependent callee was resolved to, when one was.
  const FunctionDecl *settled = nullptr;
  bool scannedProxy = false;
  const Expr *target = stripDereferences(strippedCallee);
  if (fn) {
    addProxy = takesProxy(fn);
  } else if (functionPointerCall) {
    const Decl *decl = nullptr;
    bool excluded = false;
    if (const auto *ref = dyn_cast<DeclRefExpr>(target)) {
      decl = ref->getDecl();
      excluded = isRawDecl(decl) ||
                 isOutsideConvertedCode(decl->getLocation()) ||
                 isa<NonTypeTemplateParmDecl>(decl) ||
                 keepsWrittenFunctionPointer(*this, decl);
    } else if (const auto *member = dyn_cast<MemberExpr>(target)) {
      decl = member->getMemberDecl();
      // A member of a system class (`it->second` of a std::map) whose type
      // is a function-pointer typedef of the converted code holds the
      // converted pointer, which takes the proxy.
      excluded = isRawDecl(decl) ||
                 (isOutsideConvertedCode(decl->getLocation()) &&
                  !namesFunctionPointerType(target->getType()));
    }
    if (!excluded) {
      // `(*op)(a)` through a pointer to a function pointer: the callee
      // itself is the converted function pointer.
      if (namesFunctionPointerType(target->getType()) ||
          (target != strippedCallee &&
           namesFunctionPointerType(strippedCallee->getType())))
        addProxy = true;
      else if (const auto *ref = dyn_cast<DeclRefExpr>(target))
        addProxy = autoVarBindsProxyFunction(ref);
    }
  } else {
    // Whether a member named on a dependent object was resolved to one
    // function, or to same-named ones that agree about the proxy.
    bool memberResolved = false;
    auto resolved = [&](const FunctionDecl *R) {
      settled = R;
      if (!R)
        return false;
      if (calleeUnresolved) {
        adaptive = true;
        return true;
      }
      return takesProxy(R);
    };
    if (const auto *member = dyn_cast<UnresolvedMemberExpr>(strippedCallee)) {
      addProxy = member->getNumDecls() > 0;
      for (const NamedDecl *candidate : member->decls()) {
        const NamedDecl *underlying = candidate->getUnderlyingDecl();
        if (const auto *using_ = dyn_cast<UnresolvedUsingValueDecl>(underlying)) {
          const FunctionDecl *found = nullptr;
          if (NestedNameSpecifier qualifier = using_->getQualifier();
              qualifier.getKind() == NestedNameSpecifier::Kind::Type)
            found = findMethodInBases(recordDeclOfType(qualifier.getAsType()),
                                      using_->getDeclName(), 0);
          if (!found || !takesProxy(found))
            addProxy = false;
          continue;
        }
        const FunctionDecl *function = functionOf(underlying);
        if (!function) {
          addProxy = false;
          break;
        }
        if (!takesProxy(function))
          addProxy = false;
      }
      for (const NamedDecl *candidate : member->decls())
        if (isMakeOfConvertedRecord(functionOf(candidate),
                                    member->getTemplateArgs(),
                                    member->getNumTemplateArgs()))
          addProxy = true;
    } else if (const auto *lookup =
                   dyn_cast<UnresolvedLookupExpr>(strippedCallee)) {
      addProxy = lookup->getNumDecls() > 0;
      for (const NamedDecl *candidate : lookup->decls()) {
        const NamedDecl *underlying = candidate->getUnderlyingDecl();
        if (isOutsideConvertedCode(underlying->getLocation()))
          addProxy = false;
        if (const FunctionDecl *function = functionOf(underlying);
            function && !takesProxy(function))
          addProxy = false;
      }
      for (const NamedDecl *candidate : lookup->decls())
        if (isMakeOfConvertedRecord(functionOf(candidate),
                                    lookup->getTemplateArgs(),
                                    lookup->getNumTemplateArgs()))
          addProxy = true;
    } else if (const auto *dependent =
                   dyn_cast<DependentScopeDeclRefExpr>(strippedCallee)) {
      NestedNameSpecifier qualifier = dependent->getQualifier();
      if (qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
        const CXXRecordDecl *owner = recordDeclOfType(qualifier.getAsType());
        addProxy = owner && !isOutsideConvertedCode(owner->getLocation());
        if (const FunctionDecl *R = resolveDependentScopeCallee(dependent))
          addProxy = resolved(R);
      }
    } else if (const auto *ref = dyn_cast<DeclRefExpr>(strippedCallee)) {
      if (const auto *function = dyn_cast<FunctionDecl>(ref->getDecl()))
        addProxy = takesProxy(function) ||
                   isMakeOfConvertedRecord(function, ref->getTemplateArgs(),
                                           ref->getNumTemplateArgs());
      else
        addProxy = autoVarBindsProxyFunction(ref);
    } else if (const auto *member =
                   dyn_cast<CXXDependentScopeMemberExpr>(strippedCallee)) {
      const FunctionDecl *R = resolveDependentMemberCallee(member);
      if (envIsSet("VULTIX_DEBUG_DSME")) {
        const Expr *base = member->isImplicitAccess() ? nullptr : member->getBase();
        llvm::errs() << "[dsme] " << member->getMember().getAsString()
                     << " base="
                     << (base ? base->getType().getAsString() : "implicit")
                     << " basecls="
                     << (base ? base->IgnoreParenImpCasts()->getStmtClassName()
                              : "-")
                     << " rep="
                     << (R ? R->getQualifiedNameAsString() : std::string("-"))
                     << " proxy=" << (R && takesProxy(R) ? 1 : 0) << "\n";
      }
      addProxy = resolved(R);
      memberResolved = R && !adaptive;
    }

    scannedProxy = addProxy;
    QualType calleeType = strippedCallee->getType();
    bool dependentVariable =
        !calleeType.isNull() && calleeType->isDependentType() &&
        !calleeType->isFunctionPointerType() && !calleeType->isFunctionType() &&
        ((isa<DeclRefExpr>(strippedCallee) &&
          isa<VarDecl>(cast<DeclRefExpr>(strippedCallee)->getDecl())) ||
         isa<MemberExpr>(strippedCallee));
    objectCallee = dependentVariable;
    if (dependentVariable) {
      // A generic lambda takes no proxy, and the adaptive form would have
      // the compiler try it with one: its body may not survive the try.
      adaptive = !callsOnlyGenericLambdasInInstantiations(call);
    } else if (!adaptive) {
      std::pair<bool, bool> verdict = callTakesProxyInInstantiations(call);
      // Instantiations that disagree, and a member named on a dependent
      // object that no instantiation shows (a generic lambda's `b.get()`),
      // are settled by the compiler of the output: the adaptive form
      // passes the proxy when the callee takes it.
      // A call inside a decltype is in no instantiation's body: the member
      // its object's class names answers.
      if (verdict.first) {
        addProxy = verdict.second;
      } else if (instantiationsDisagree ||
                 (isa<CXXDependentScopeMemberExpr>(strippedCallee) &&
                  !(decltypeDepth && memberResolved))) {
        adaptive = true;
        addProxy = true;
      }
    }
  }

  // An unevaluated operand stays unevaluated: no forwarding lambda, which
  // cannot stand in a signature or an alias and would be evaluated by the
  // runtime's deduced return type. The callee found for the name decides
  // the proxy, else the candidates the name found.
  if (decltypeDepth && adaptive && !objectCallee) {
    adaptive = false;
    addProxy = settled ? takesProxy(settled) : scannedProxy;
  }

  // The function whose parameters convert the arguments.
  const FunctionDecl *parameterFunction = fn ? fn : resolvedCallee;
  const FunctionDecl *argumentCallee = parameterFunction;
  if (instantiationsDisabled() && !fn) {
    const Expr *implicitCallee = callee->IgnoreImplicit();
    const auto *overloads = dyn_cast<OverloadExpr>(implicitCallee);
    argumentCallee = nullptr;
    if (resolvedCallee && !(overloads && overloads->getNumDecls() >= 2)) {
      argumentCallee = resolvedCallee->getTemplateInstantiationPattern();
      if (!argumentCallee)
        argumentCallee = resolvedCallee;
    }
    if (!argumentCallee) {
      const FunctionDecl *candidate = nullptr;
      if (overloads) {
        if (overloads->getNumDecls() == 1) {
          candidate = functionOf(*overloads->decls_begin());
        } else {
          int matches = 0;
          for (const NamedDecl *d : overloads->decls())
            if (const FunctionDecl *f = functionOf(d);
                f && f->getNumParams() == n) {
              candidate = f;
              ++matches;
            }
          if (matches != 1)
            candidate = nullptr;
        }
      } else if (const auto *ref = dyn_cast<DeclRefExpr>(strippedCallee)) {
        candidate = functionOf(ref->getDecl());
      } else if (const auto *member = dyn_cast<MemberExpr>(strippedCallee)) {
        candidate = functionOf(member->getMemberDecl());
      }
      if (candidate &&
          (candidate->isVariadic() || hasUnexpandedPackParam(candidate) ||
           isOutsideConvertedCode(candidate->getLocation())))
        candidate = nullptr;
      argumentCallee = candidate;
    }
  }
  bool variadic = parameterFunction && parameterFunction->isVariadic();
  unsigned paramCount = parameterFunction ? parameterFunction->getNumParams() : 0;
  bool traceArguments = envIsSet("VULTIX_DEBUG_ARGC");
  if (traceArguments && n > 0)
    llvm::errs() << "[argc] callee=" << callee->IgnoreImplicit()->getStmtClassName()
                 << " direct=" << (fn ? "y" : "n") << " var="
                 << (parameterFunction
                         ? parameterFunction->getDeclName().getAsString()
                         : std::string("-"))
                 << " argcallee="
                 << (argumentCallee ? argumentCallee->getDeclName().getAsString()
                                    : std::string("-"))
                 << "\n";

  // Whether some candidate of an overload set meets `this` or `&x` at
  // position i with a pointer to const.
  auto candidateWantsConst = [&](unsigned i) {
    const auto *overloads = dyn_cast<OverloadExpr>(strippedCallee);
    if (!overloads)
      return false;
    for (const NamedDecl *d : overloads->decls())
      if (const FunctionDecl *f = functionOf(d); f && f->getNumParams() > i) {
        QualType pointee = f->getParamDecl(i)
                               ->getType()
                               .getNonReferenceType()
                               ->getPointeeType();
        if (!pointee.isNull() && pointee.isConstQualified())
          return true;
      }
    return false;
  };
  auto meetsNullptrParam = [&](unsigned i) {
    auto isNullptrParam = [&](const FunctionDecl *f) {
      return f && i < f->getNumParams() &&
             f->getParamDecl(i)->getType().getNonReferenceType()->isNullPtrType();
    };
    if (isNullptrParam(fn))
      return true;
    if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(strippedCallee))
      for (const NamedDecl *d : lookup->decls())
        if (isNullptrParam(functionOf(d)))
          return true;
    return false;
  };

  // Whether the callee is a set of overloads all outside the conversion.
  auto libraryOverloadSet = [&]() {
    const auto *lookup = dyn_cast<UnresolvedLookupExpr>(strippedCallee);
    if (!lookup || lookup->getNumDecls() == 0)
      return false;
    for (const NamedDecl *d : lookup->decls())
      if (!isOutsideConvertedCode(d->getUnderlyingDecl()->getLocation()))
        return false;
    return true;
  };

  // Arguments.
  std::string args;
  std::vector<std::string> argTexts;
  if (addProxy)
    args += "__y()";
  for (unsigned i = 0; i < n; ++i) {
    const Expr *arg = call->getArg(i);
    // A system function supplies its own default arguments: their text may
    // name its private scope.
    if (isa<CXXDefaultArgExpr>(arg) && fn &&
        isOutsideConvertedCode(fn->getLocation()))
      break;
    if (i > 0 || addProxy)
      args += ", ";
    const Expr *stripped = arg->IgnoreParenImpCasts();
    bool pointerSource =
        isa<CXXThisExpr>(stripped) ||
        (isa<UnaryOperator>(stripped) &&
         cast<UnaryOperator>(stripped)->getOpcode() == UO_AddrOf);
    std::string argText;
    bool nullText = false;
    if (isa<CXXNullPtrLiteralExpr>(stripped) &&
        (meetsNullptrParam(i) || (!addProxy && !argumentCallee))) {
      argText = "nullptr";
      nullText = true;
    } else if (argumentCallee &&
               !(addProxy && pointerSource && arg->isTypeDependent() &&
                 isFriendOfSpecialization(argumentCallee))) {
      argText = convertArgument(argumentCallee, i, arg);
    } else if ((addProxy && pointerSource) ||
               (adaptive && isa<CXXThisExpr>(stripped))) {
      argText = pointerSourceText(arg, candidateWantsConst(i));
    } else if (isa<StringLiteral>(stripped) && libraryOverloadSet()) {
      // A literal for a library template named in a template: it binds
      // `const char (&)[N]` there, as in the source.
      llvm::SaveAndRestore<bool> raw(constantContext, true);
      argText = exprText(arg);
    } else if (std::string built =
                   !argumentCallee && instantiationsDisabled() &&
                           call->isTypeDependent()
                       ? builtArgumentText(*this, call, i, arg)
                       : std::string();
               !built.empty()) {
      argText = built;
    } else {
      argText = convertArgument(nullptr, i, arg);
    }
    if (variadic && i >= paramCount)
      argText = variadicArgumentText(arg, argText);
    if (traceArguments && !nullText)
      llvm::errs() << "[argc] i=" << i << " argcallee="
                   << (argumentCallee
                           ? argumentCallee->getDeclName().getAsString()
                           : std::string("-"))
                   << " adaptive=" << (adaptive ? 1 : 0)
                   << " addproxy=" << (addProxy ? 1 : 0)
                   << " argstr=" << argText << "\n";
    args += argText;
    argTexts.push_back(argText);
  }
  // In a decltype the call is not evaluated, and a lambda cannot stand in
  // a function's signature: an object callee goes to the runtime as it is,
  // with the proxy of the framing, whose type is the proxy's.
  if (adaptive && objectCallee && decltypeDepth && !text.empty()) {
    std::string result = "::boost::proxy_call(::__y(), " + text;
    for (const std::string &argText : argTexts)
      result += ", " + argText;
    return result + ")";
  }
  if (adaptive && !text.empty() && !decltypeDepth)
    if (std::string held = adaptiveCallOnTemporaryText(*this, strippedCallee,
                                                       text, argTexts);
        !held.empty())
      return held;
  if (adaptive && !text.empty()) {
    std::string forward = text + "(static_cast<decltype(__a)>(__a)...)";
    std::string result = "::boost::proxy_call(__y(), [&](auto &&... __a) -> "
                         "decltype(" +
                         forward + ") { return " + forward + "; }";
    for (const std::string &argText : argTexts)
      result += ", " + argText;
    return result + ")";
  }
  return text + "(" + args + ")";
}

void Emitter::forwardDeclareCalledFunction(const Stmt *s) {
  if (!s)
    return;
  const FunctionDecl *F = nullptr;
  if (const auto *call = dyn_cast<CallExpr>(s))
    F = dyn_cast_or_null<FunctionDecl>(call->getCalleeDecl());
  if (F && !isOutsideConvertedCode(F->getLocation()) &&
      !F->getPrimaryTemplate() && !F->getDescribedFunctionTemplate() &&
      !isa<CXXMethodDecl>(F) && !F->isVariadic()) {
    const DeclContext *dc = F->getDeclContext();
    while (isa<LinkageSpecDecl>(dc))
      dc = dc->getParent();
    std::vector<std::string> namespaces;
    bool usable = dc->isTranslationUnit() || isa<NamespaceDecl>(dc);
    for (; usable && !dc->isTranslationUnit(); dc = dc->getParent()) {
      if (const auto *ns = dyn_cast<NamespaceDecl>(dc)) {
        if (ns->isAnonymousNamespace())
          usable = false;
        else
          namespaces.insert(namespaces.begin(),
                            (ns->isInline() ? "inline namespace " : "namespace ") +
                                ns->getNameAsString());
      }
    }
    // A deduced return type cannot be declared ahead of its definition.
    for (const FunctionDecl *redecl : F->redecls()) {
      const TypeSourceInfo *written = redecl->getTypeSourceInfo();
      QualType type = written ? written->getType() : redecl->getType();
      if (const auto *function = type->getAs<FunctionType>())
        if (function->getReturnType()->getContainedDeducedType())
          usable = false;
    }
    if (usable) {
      // The declaration repeats the head the function printer writes:
      // functions with C linkage, kept raw or called back keep their
      // written types, the others are converted under their own pointer
      // template.
      bool plain = isRawDecl(F) || isRawCallback(F) || F->isExternC() ||
                   isDeclaredExtern(F) ||
                   isa<LinkageSpecDecl>(F->getLexicalDeclContext());
      ConstexprSpecKind kind = F->getConstexprKind();
      bool rawParams = plain || kind == ConstexprSpecKind::Consteval ||
                       (kind == ConstexprSpecKind::Constexpr &&
                        isConstantEvaluated(F));
      if (isProxiedAllocationFunction(F) ||
          lookupAnnotationPair(F, "vultix::raw_params",
                               "vultix::converted_params") < 0)
        rawParams = false;
      const Decl *savedContext = pointerContext;
      pointerContext = F;
      std::string params;
      for (const ParmVarDecl *param : F->parameters()) {
        bool rawParam = isRawDecl(param);
        if (rawParam)
          ++rawParamDepth;
        std::string text = rawParam || rawParams
                               ? plainTypeText(param->getType())
                               : typeText(param->getType());
        if (rawParam)
          --rawParamDepth;
        params += (params.empty() ? "" : ", ") + text;
      }
      if (!plain && takesProxy(F))
        params = "::boost::node_proxy const & __y" +
                 std::string(params.empty() ? "" : ", ") + params;
      std::string returnText =
          plain ? F->getReturnType().getAsString(context.getPrintingPolicy())
                : typeText(F->getReturnType());
      pointerContext = savedContext;
      if (!plain) {
        addEarlyTagDecl(F->getReturnType());
        for (const ParmVarDecl *param : F->parameters())
          addEarlyTagDecl(param->getType());
      }

      // Linkage, storage and constexpr as the definition has them; a
      // constexpr function that stays no constant returns "const T".
      std::string specifiers;
      if (F->isExternC())
        specifiers += "extern \"C\" ";
      else if (F->getStorageClass() == SC_Static && !F->getPrimaryTemplate())
        specifiers += "static ";
      specifiers += constexprSpecifierText(F);
      if (kind == ConstexprSpecKind::Constexpr && !plain &&
          !constantEvaluatedFunctions.count(F->getCanonicalDecl()) &&
          isScalarType(F->getReturnType()) &&
          !llvm::StringRef(returnText).starts_with("const "))
        returnText = "const " + returnText;
      const FunctionDecl *definition = F->getDefinition();
      std::string exceptionSpec =
          writtenExceptionSpecText(definition ? definition : F);

      std::string declaration;
      for (const std::string &opening : namespaces)
        declaration += opening + " { ";
      declaration += specifiers +
                     functionHeadText(F->getReturnType(), returnText,
                                      calleeNameText(F) + "(" + params + ")",
                                      exceptionSpec) +
                     ";";
      for (size_t i = 0; i < namespaces.size(); ++i)
        declaration += " }";
      earlyDeclarations["!f" + F->getQualifiedNameAsString() + "|" + params] =
          declaration + "\n";
    }
  }
  for (const Stmt *child : s->children())
    forwardDeclareCalledFunction(child);
}
