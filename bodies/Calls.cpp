// Calls of free functions and of everything that is neither a member call
// nor an overloaded operator: whether the callee receives the proxy
// "__y()" first, and how each argument is converted for its parameter.
//
// First form: explicit allocation calls, the C library replacements, and
// the general form for calls with a known callee, through function
// pointers and through overload sets.  Still to come: the proxy versions
// of make_unique/make_shared, addressof and pseudo-destructor forms, the
// callee resolution in templates with the adaptive "::boost::proxy_call"
// form, the argument traces and the early declarations of called
// functions.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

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

} // namespace

std::string Emitter::rewriteCallExpr(const CallExpr *call) {
  const Expr *callee = call->getCallee();
  const Expr *strippedCallee = callee->IgnoreParenImpCasts();
  const auto *fn = dyn_cast_or_null<FunctionDecl>(call->getCalleeDecl());
  unsigned n = call->getNumArgs();

  // 1. Explicit calls of allocation functions: the proxy goes second.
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

  resolvedCallee = nullptr;

  // 7. The runtime's replacements of C library routines.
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
  if (fn && fn->getTemplateSpecializationInfo()) {
    text = qualifiedFunctionName(fn);
    bool flag = takesProxy(fn);
    bool savedRaw = rawOutsideBody;
    if (isRawFunctionOrClass(fn)) {
      flag = false;
      rawOutsideBody = true;
    } else if (hasRawBody()) {
      flag = false;
    }
    const auto *ref =
        dyn_cast<DeclRefExpr>(callee->IgnoreImplicit()->IgnoreParens());
    bool ownArgs = flag || !isOutsideConvertedCode(fn->getLocation());
    const TemplateArgumentList *args = fn->getTemplateSpecializationArgs();
    if (ownArgs && args && args->size() > 0) {
      std::string list;
      auto add = [&](const TemplateArgument &arg) {
        list += (list.empty() ? "" : ", ") + templateArgText(arg, flag);
      };
      for (const TemplateArgument &arg : args->asArray()) {
        if (arg.getKind() == TemplateArgument::Pack)
          for (const TemplateArgument &element : arg.pack_elements())
            add(element);
        else
          add(arg);
      }
      text += "<" + list + ">";
    } else if (ref && ref->hasExplicitTemplateArgs()) {
      std::string list;
      bool first = true;
      llvm::raw_string_ostream stream(list);
      AppendTemplateArgText append{first, stream, flag, *this};
      for (const TemplateArgumentLoc &loc : ref->template_arguments())
        append(loc.getArgument());
      text += "<" + list + ">";
    }
    rawOutsideBody = savedRaw;
  } else {
    text = exprText(callee);
  }

  // Whether the proxy leads the arguments.
  bool addProxy = false;
  if (fn) {
    addProxy = takesProxy(fn);
  } else {
    const Expr *target = stripDereferences(strippedCallee);
    bool functionPointer = false;
    if (const auto *pointer = target->getType()->getAs<PointerType>())
      functionPointer = pointer->getPointeeType()->isFunctionType();
    if (functionPointer) {
      // A pointer to function declared in converted code is printed with
      // the proxy parameter, so calls through it pass the proxy.
      const Decl *decl = nullptr;
      if (const auto *ref = dyn_cast<DeclRefExpr>(target))
        decl = ref->getDecl();
      else if (const auto *member = dyn_cast<MemberExpr>(target))
        decl = member->getMemberDecl();
      if (decl)
        addProxy = !isRawDecl(decl) &&
                   !isOutsideConvertedCode(decl->getLocation()) &&
                   !isa<NonTypeTemplateParmDecl>(decl);
      else
        addProxy = namesFunctionPointerType(target->getType());
    } else if (const auto *lookup =
                   dyn_cast<UnresolvedLookupExpr>(strippedCallee)) {
      addProxy = lookup->getNumDecls() > 0;
      for (const NamedDecl *candidate : lookup->decls()) {
        const NamedDecl *underlying = candidate->getUnderlyingDecl();
        if (isOutsideConvertedCode(underlying->getLocation()))
          addProxy = false;
        const FunctionDecl *function = nullptr;
        if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(underlying))
          function = tmpl->getTemplatedDecl();
        else
          function = dyn_cast<FunctionDecl>(underlying);
        if (function && !takesProxy(function))
          addProxy = false;
      }
    } else if (const auto *ref = dyn_cast<DeclRefExpr>(strippedCallee)) {
      addProxy = autoVarBindsProxyFunction(ref);
    }
  }

  // Arguments.
  text += "(";
  if (addProxy)
    text += "__y()";
  for (unsigned i = 0; i < n; ++i) {
    const Expr *arg = call->getArg(i);
    if (i > 0 || addProxy)
      text += ", ";
    std::string argText;
    const Expr *stripped = arg->IgnoreParenImpCasts();
    bool nullptrParam = false;
    if (fn && i < fn->getNumParams())
      nullptrParam =
          fn->getParamDecl(i)->getType().getNonReferenceType()->isNullPtrType();
    if (isa<CXXNullPtrLiteralExpr>(stripped) &&
        (nullptrParam || (!addProxy && !fn)))
      argText = "nullptr";
    else if (fn)
      argText = convertArgument(fn, i, arg);
    else if (addProxy &&
             (isa<CXXThisExpr>(stripped) ||
              (isa<UnaryOperator>(stripped) &&
               cast<UnaryOperator>(stripped)->getOpcode() == UO_AddrOf)))
      argText = pointerSourceText(arg, false);
    else
      argText = convertArgument(nullptr, i, arg);
    if (fn && fn->isVariadic() && i >= fn->getNumParams()) {
      QualType type = arg->getType();
      if (type.getCanonicalType()->isPointerType() &&
          isConvertedPointerType(type))
        argText = "static_cast<" +
                  type.getAsString(context.getPrintingPolicy()) + ">(" +
                  argText + ")";
    }
    text += argText;
  }
  return text + ")";
}
