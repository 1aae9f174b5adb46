// Lambdas.
//
// A lambda that converted code calls takes the proxy as an explicit first
// parameter, its calls pass `__y()`, and its body opens its own proxy
// linked to the caller's, like any converted function:
//
//   [&total](::boost::node_proxy const & __y, const Item & it)
//   {
//
//       {
//           ::boost::node_proxy const & __x = __y();
//           ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
//           total += it.weight;
//       }
//   }
//
// A lambda handed to code outside the conversion (std::sort,
// std::function, an algorithm), converted to a function pointer, or
// generic keeps the head as written, and its body opens its proxy from the
// innermost live one (`node_proxy::top_node_proxy()`).  Either way the
// parameters keep their written types, captures, `mutable`, the exception
// specification and the result type.  A closure class already printed as a
// class of its own is built as that class instead.

#include "bodies/DefaultArguments.h"
#include "emitter/Emitter.h"
#include "policy/OverloadSets.h"

#include "clang/AST/ExprCXX.h"
#include "clang/AST/StmtCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

namespace {

// The written capture list without the brackets.
std::string captureListText(Emitter &e, const LambdaExpr *lambda) {
  std::string text;
  switch (lambda->getCaptureDefault()) {
  case LCD_ByCopy:
    text = "=";
    break;
  case LCD_ByRef:
    text = "&";
    break;
  case LCD_None:
    break;
  }
  for (const LambdaCapture &capture : lambda->explicit_captures()) {
    if (!text.empty())
      text += ", ";
    switch (capture.getCaptureKind()) {
    case LCK_This:
      text += "this";
      continue;
    case LCK_StarThis:
      // A copy of the object, not the pointer: "this" would share it.
      text += "*this";
      continue;
    case LCK_VLAType:
      continue;
    case LCK_ByCopy:
    case LCK_ByRef:
      break;
    }
    const ValueDecl *captured = capture.getCapturedVar();
    std::string name = captured->getNameAsString();
    const auto *var = dyn_cast<VarDecl>(captured);
    if (capture.getCaptureKind() == LCK_ByRef)
      text += "&";
    if (var && var->isInitCapture() && var->getInit()) {
      text += name + " = " + e.exprText(var->getInit());
      continue;
    }
    text += name;
    if (capture.isPackExpansion())
      text += "...";
  }
  return text;
}

// The construction of a closure class that the record printer has printed
// as a class: the class, the proxy, then the captured values in field
// order.  Empty when the lambda keeps its lambda form.
std::string closureConstructionText(Emitter &e, const LambdaExpr *lambda) {
  const CXXRecordDecl *closure = lambda->getLambdaClass();
  // The class must be complete at this point of the output: printed
  // before, in this pass.
  if (!e.knownClosureClasses.count(closure->getCanonicalDecl()) ||
      (!e.definedRecords.count(closure) &&
       !e.definedRecords.count(closure->getCanonicalDecl())))
    return std::string();
  e.nameThisCaptureField(closure);
  llvm::DenseMap<const ValueDecl *, FieldDecl *> captureFields;
  FieldDecl *thisField = nullptr;
  closure->getCaptureFields(captureFields, thisField);
  // A copy of *this falls back to the lambda form.
  if (thisField && !thisField->getType()->isPointerType())
    return std::string();
  std::string text = e.plainTypeText(e.context.getCanonicalTagType(closure)) + "{__y()";
  for (const FieldDecl *field : closure->fields()) {
    text += ", ";
    if (field == thisField) {
      text += e.inClosureClass
                  ? std::string("__this")
                  : e.typeText(field->getType()) + "{__y(), this}";
      continue;
    }
    const ValueDecl *captured = nullptr;
    for (const auto &entry : captureFields)
      if (entry.second == field)
        captured = entry.first;
    if (!captured) {
      text += "{}";
      continue;
    }
    const auto *var = dyn_cast<VarDecl>(captured);
    if (var && var->isInitCapture() && var->getInit())
      text += e.exprText(var->getInit());
    else
      text += captured->getNameAsString();
  }
  return text + "}";
}

// The text of a generic lambda's parameter written as a pointer to `auto`
// (`auto *p`, `const auto **p`, `auto *&p`, `auto *... ps`): such a
// parameter receives converted pointers as well as raw ones, so it is
// spelt `auto`, keeping the reference, the constness of the parameter
// itself and the pack.  Empty for any other parameter.
std::string deducedPointerParamText(const ParmVarDecl *param,
                                    const std::string &name) {
  QualType type = param->getType();
  bool pack = false;
  if (const auto *expansion = type->getAs<PackExpansionType>()) {
    type = expansion->getPattern();
    pack = true;
  }
  std::string reference;
  if (const auto *ref = type->getAs<ReferenceType>()) {
    reference = type->isRValueReferenceType() ? " &&" : " &";
    type = ref->getPointeeType();
  }
  if (!type->isPointerType())
    return std::string();
  bool constParam = type.isConstQualified();
  QualType pointee = type;
  while (const auto *pointer = pointee->getAs<PointerType>())
    pointee = pointer->getPointeeType();
  const auto *parm = pointee->getAs<TemplateTypeParmType>();
  if (!parm || !parm->getDecl() || !parm->getDecl()->isImplicit())
    return std::string();
  std::string text = "auto";
  if (constParam)
    text += " const";
  text += reference;
  if (pack)
    text += "...";
  if (!name.empty())
    text += " " + name;
  return text;
}

} // namespace

std::string Emitter::rewriteLambdaExpr(const LambdaExpr *e) {
  const CXXMethodDecl *callOperator = e->getCallOperator();
  const CompoundStmt *body = e->getCompoundStmtBody();
  const CXXRecordDecl *closure = e->getLambdaClass();
  // Whether the call operator keeps its written signature.  The capture
  // pass meets every lambda, so the real printing and every call of the
  // closure agree on the verdict from their start.
  // Lambdas evaluated by the compiler, in raw bodies or with a template
  // parameter list of their own stay as the front end prints them.
  bool asWritten =
      !callOperator || !body || constantContext || constexprBody ||
      hasRawBody() || !e->getExplicitTemplateParameters().empty() ||
      callOperator->isConsteval() ||
      constantEvaluatedFunctions.count(callOperator->getCanonicalDecl());
  bool plain = asWritten || lambdaArgumentRaw || closure->isGenericLambda() ||
               !takesProxy(callOperator);
  if (plain)
    systemCalledClosures.insert(closure->getCanonicalDecl());
  if (asWritten)
    return prettyExprText(e);

  std::string construction = closureConstructionText(*this, e);
  if (!construction.empty())
    return construction;

  const PrintingPolicy &policy = context.getPrintingPolicy();
  std::string text = "[" + captureListText(*this, e) + "](";
  bool first = true;
  if (!plain) {
    text += "::boost::node_proxy const & __y";
    first = false;
  }
  // The parameters keep their written types; the body treats them as
  // raw declarations.  A pointer parameter of a lambda in an overload set
  // takes the converted values it is chosen for.
  for (unsigned i = 0; i < callOperator->getNumParams(); ++i)
    if (!policy::overloadSetPointerParam(*this, callOperator, i))
      rawParameters.insert({callOperator->getCanonicalDecl(), i});
  for (const ParmVarDecl *param : callOperator->parameters()) {
    if (!first)
      text += ", ";
    first = false;
    // The front end places the name inside the declarator ("int (*f)(int)");
    // a pack ("auto... xs") puts it after the ellipsis.
    std::string name = uniqueParamName(param);
    std::string declarator;
    llvm::raw_string_ostream declaratorStream(declarator);
    std::string deduced = closure->isGenericLambda()
                              ? deducedPointerParamText(param, name)
                              : std::string();
    if (!deduced.empty()) {
      declarator = deduced;
    } else if (policy::overloadSetPointerParam(
                   *this, callOperator, param->getFunctionScopeIndex())) {
      declarator = valueDeclaratorText(param->getType(), name);
    } else if (param->isParameterPack()) {
      declarator = param->getType().getAsString(policy);
      if (!name.empty())
        declarator += " " + name;
    } else {
      param->getType().print(declaratorStream, policy, name);
    }
    text += declarator;
    if (param->hasDefaultArg() && !param->hasUnparsedDefaultArg() &&
        !param->hasUninstantiatedDefaultArg())
      text += " = " + qualifyProxyCalls(exprText(param->getDefaultArg()));
  }
  if (callOperator->isVariadic())
    text += first ? "..." : ", ...";
  text += ")";
  if (!callOperator->isConst() && !callOperator->isStatic())
    text += " mutable";
  text += writtenExceptionSpecText(callOperator);
  if (e->hasExplicitResultType())
    text += " -> " + callOperator->getReturnType().getAsString(policy);

  // The body, printed into a buffer with the call operator as the
  // function being printed.
  std::string bodyText;
  llvm::raw_string_ostream stream(bodyText);
  llvm::SaveAndRestore<llvm::raw_ostream *> restoreOut(out, &stream);
  llvm::SaveAndRestore<const FunctionDecl *> restoreFunction(currentFunction,
                                                             callOperator);
  llvm::SaveAndRestore<int> restoreIndent(indent);
  std::string ind = indentText();
  stream << "\n" << ind << "{\n";
  ++indent;
  std::string ind1 = indentText();
  stream << "\n" << ind1 << "{\n";
  ++indent;
  // A coroutine's frame outlives the block that resumes it, so its body
  // pushes no proxy: it names the translation unit's root proxy, under the
  // name that hides the enclosing function's.
  if (isa_and_nonnull<CoroutineBodyStmt>(callOperator->getBody()))
    stream << indentText() << "::boost::node_proxy const & __y = ::__y();\n";
  else if (!plain)
    stream << proxyPrologueText(callOperator, indentText());
  else
    stream << indentText()
           << "::boost::node_proxy const __y(__FILE__, __func__, __LINE__, * "
              "::boost::node_proxy::top_node_proxy());\n";
  for (const Stmt *statement : body->body())
    printStmt(statement);
  stream << ind1 << "}\n" << ind << "}";
  return text + bodyText;
}
