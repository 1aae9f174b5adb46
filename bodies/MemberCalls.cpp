// Member calls and constructions: a method or constructor that takes the
// proxy receives "__y()" first, and each argument is converted for its
// parameter.
//
// First form: calls through member accesses and through pointers to
// members, and constructions with their type text.  Still to come: the
// written qualifier of `obj.Base::f()`, the deduced template arguments of
// member templates, the proxy of `emplace` calls, and the literal and
// arithmetic argument forms of constructions.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

std::string Emitter::rewriteMemberCall(const CXXMemberCallExpr *call) {
  const CXXMethodDecl *method = call->getMethodDecl();
  const Expr *callee = call->getCallee()->IgnoreParens();
  std::string text;
  if (const auto *member = dyn_cast<MemberExpr>(callee)) {
    text = exprText(member->getBase()) + (member->isArrow() ? "->" : ".");
    if (const auto *function = dyn_cast<FunctionDecl>(member->getMemberDecl()))
      text += calleeNameText(function);
    else
      text += member->getMemberDecl()->getDeclName().getAsString();
    if (member->hasExplicitTemplateArgs()) {
      bool flag = method && takesProxy(method) &&
                  !isRawFunctionOrClass(method) && !hasRawBody();
      std::string list;
      for (const TemplateArgumentLoc &loc : member->template_arguments())
        list += (list.empty() ? "" : ", ") +
                templateArgText(loc.getArgument(), flag);
      text += "<" + list + ">";
    }
  } else {
    text = exprText(callee);
  }
  text += "(";
  bool proxy = method && takesProxy(method);
  if (proxy)
    text += "__y()";
  for (unsigned i = 0; i < call->getNumArgs(); ++i) {
    const Expr *arg = call->getArg(i);
    std::string argText = convertArgument(method, i, arg);
    if (method && method->isVariadic() && i >= method->getNumParams()) {
      QualType type = arg->getType();
      if (type.getCanonicalType()->isPointerType() &&
          isConvertedPointerType(type))
        argText = "static_cast<" +
                  type.getAsString(context.getPrintingPolicy()) + ">(" +
                  argText + ")";
    }
    text += (i > 0 || proxy ? ", " : "") + argText;
  }
  return text + ")";
}

std::string Emitter::rewriteConstructExpr(const CXXConstructExpr *e) {
  const CXXConstructorDecl *ctor = e->getConstructor();
  const CXXRecordDecl *record = ctor ? ctor->getParent() : nullptr;
  std::string T;
  if (const auto *spec =
          dyn_cast_or_null<ClassTemplateSpecializationDecl>(record)) {
    std::string args;
    llvm::raw_string_ostream stream(args);
    printTemplateArgList(stream, spec->getTemplateArgs());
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
  for (unsigned i = 0; i < e->getNumArgs(); ++i) {
    const Expr *arg = e->getArg(i);
    if (!converted && isa<CXXDefaultArgExpr>(arg))
      break;
    args += (first ? "" : ", ") + convertArgument(ctor, i, arg);
    first = false;
  }
  // A class outside the conversion keeps the parentheses it was written
  // with: braces could pick an initializer-list constructor instead.
  if (!converted && !e->isListInitialization())
    return T + "(" + args + ")";
  return T + "{" + args + "}";
}
