// TEMPORARY: stand-ins for printers and policy questions that are not built
// yet.  Declarations print through the front end's own declaration printer,
// unconverted, so that the framing, the namespaces and the ordering can be
// exercised end to end.  Each entry goes when its real printer lands.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

namespace {
// Prints a declaration as written, after its #line directive.
void printAsWritten(Emitter &e, const Decl *d) {
  e.emitLineDirective(d->getLocation());
  *e.out << e.indentText();
  d->print(*e.out, e.context.getPrintingPolicy(), e.indent);
  const auto *fn = dyn_cast<FunctionDecl>(d);
  if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
    fn = tmpl->getTemplatedDecl();
  bool hasBody = fn && fn->doesThisDeclarationHaveABody();
  *e.out << (hasBody ? "\n" : ";\n");
}
} // namespace
static void printFunctionAsWritten(Emitter &e, const FunctionDecl *fd);

// Policy.
void Emitter::runSeedPrepass() {}
void Emitter::runRawCallbackPrepass() {}
// Instantiation analyses: no instantiation is consulted yet.
bool Emitter::returnsConvertingConstructionInInstantiations(const ReturnStmt *) {
  return false;
}
QualType
Emitter::assignedConstructionTypeInInstantiations(const BinaryOperator *) {
  return QualType();
}
std::pair<QualType, QualType>
Emitter::operandConversionsInInstantiations(const CXXOperatorCallExpr *) {
  return {QualType(), QualType()};
}
const FunctionDecl *
Emitter::proxyOperatorCalleeInInstantiations(const CXXOperatorCallExpr *) {
  return nullptr;
}
// Converted-pointer values, for code outside templates: the rules that
// need the dependent callee resolution are left out.
bool Emitter::yieldsConvertedPointer(const Expr *e) {
  if (!e)
    return false;
  e = e->IgnoreParenImpCasts();
  QualType T = e->getType();
  if (const auto *conditional = dyn_cast<ConditionalOperator>(e))
    return yieldsConvertedPointer(conditional->getTrueExpr()) &&
           yieldsConvertedPointer(conditional->getFalseExpr());
  QualType canonical = T.getCanonicalType();
  if (isa<ConstantArrayType, DependentSizedArrayType, ArrayParameterType>(
          canonical))
    return true;
  if (!canonical->isPointerType() || !isConvertedPointerType(T))
    return false;
  if (const auto *allocation = dyn_cast<CXXNewExpr>(e))
    return allocation->getNumPlacementArgs() == 0;
  if (isa<CXXThisExpr>(e))
    return inClosureClass;
  const Expr *base = e;
  for (;;) {
    base = base->IgnoreParenImpCasts();
    if (const auto *subscript = dyn_cast<ArraySubscriptExpr>(base))
      base = hasIntegerType(subscript->getRHS()) ? subscript->getLHS()
                                                 : subscript->getRHS();
    else if (const auto *unary = dyn_cast<UnaryOperator>(base);
             unary && unary->getOpcode() == UO_Deref)
      base = unary->getSubExpr();
    else
      break;
  }
  if (const auto *ref = dyn_cast<DeclRefExpr>(base))
    if (const auto *var = dyn_cast<VarDecl>(ref->getDecl()))
      if (isRawVariable(var) || isRawDecl(var))
        return false;
  if (const auto *ref = dyn_cast<DeclRefExpr>(e)) {
    const ValueDecl *decl = ref->getDecl();
    if (const auto *param = dyn_cast<ParmVarDecl>(decl)) {
      const auto *method = dyn_cast_or_null<CXXMethodDecl>(
          dyn_cast<FunctionDecl>(param->getDeclContext()));
      if (method && method->getParent()->isLambda())
        return false;
      if (isRawDecl(param))
        return false;
    } else if (isa<VarDecl>(decl)) {
      bool outside = isOutsideConvertedCode(decl->getLocation());
      if (isRecordMember(decl) && !outside)
        return false;
      if (outside)
        return false;
    }
  }
  if (const auto *member = dyn_cast<MemberExpr>(e)) {
    const ValueDecl *decl = member->getMemberDecl();
    if (!isa<FieldDecl>(decl))
      return true;
    if (isOutsideConvertedCode(decl->getLocation()))
      return false;
  }
  if (const auto *call = dyn_cast<CallExpr>(e);
      call && !isa<CXXOperatorCallExpr>(call)) {
    const auto *fn = dyn_cast_or_null<FunctionDecl>(
        call->getCallee()->getReferencedDeclOfCallee());
    if (fn && fn->getReturnType().getCanonicalType()->isPointerType()) {
      if (isOutsideConvertedCode(fn->getLocation()))
        return false;
      if (fn->getConstexprKind() == ConstexprSpecKind::Consteval ||
          (fn->getConstexprKind() == ConstexprSpecKind::Constexpr &&
           isConstantEvaluated(fn)))
        return false;
      if (isRawDecl(fn))
        return false;
      if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
        if (isRawRecord(method->getParent()))
          return false;
    }
  }
  if (const auto *unary = dyn_cast<UnaryOperator>(e)) {
    if (unary->getOpcode() == UO_AddrOf)
      return false;
    return yieldsConvertedPointer(unary->getSubExpr());
  }
  if (const auto *cast = dyn_cast<CXXNamedCastExpr>(e)) {
    QualType written = cast->getTypeInfoAsWritten()->getType();
    if (written.getCanonicalType()->isPointerType() &&
        isConvertedPointerType(written) && !isa<CXXConstCastExpr>(cast))
      return true;
    return yieldsConvertedPointer(cast->getSubExpr());
  }
  if (const Expr *operand = pointerArithmeticOperand(e))
    return yieldsConvertedPointer(operand);
  return true;
}

// Declarations and ordering.
void Emitter::forwardDeclareUsedVars(const Stmt *, const DeclContext *) {}
const ClassTemplateDecl *Emitter::enclosingTypeParamClassTemplate(
    const CXXRecordDecl *, const ClassTemplateSpecializationDecl **specOut) {
  if (specOut)
    *specOut = nullptr;
  return nullptr;
}
bool Emitter::queueMemberDefinition(const FunctionDecl *fd) {
  const auto *method = dyn_cast<CXXMethodDecl>(fd);
  if (!method)
    return false;
  if (emittedOnce.insert(method->getCanonicalDecl()).second)
    deferredMethods.push_back(method);
  return true;
}
void Emitter::flushDeferred() {
  std::vector<const CXXMethodDecl *> methods;
  methods.swap(deferredMethods);
  std::string savedPhase = phase;
  phase = "deferred-flush";
  for (const CXXMethodDecl *method : methods) {
    traceEmit("deferred-method", method);
    switchToNamespacesOf(method);
    printFunctionAsWritten(*this, method);
  }
  closeNamespaces();
  phase = savedPhase;
}
void Emitter::printForwardDeclarations() {}
void Emitter::demandRecord(const CXXRecordDecl *) {}
void Emitter::demandType(QualType) {}

// Function bodies.

// The end of the parameter that starts at `from` in printed text: the next
// "," or ")" outside brackets.
static size_t endOfParameter(const std::string &text, size_t from) {
  int depth = 0;
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(' || c == '<' || c == '[' || c == '{')
      ++depth;
    else if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0)
      --depth;
    else if ((c == ',' || c == ')') && depth == 0)
      return i;
  }
  return std::string::npos;
}

// Until the deferred method printer lands: prints a method as written,
// preceded by its decision comment, with the proxy parameter in its head
// (second for the proxied allocation functions) and the proxy prologue
// opening its body.
static void printFunctionAsWritten(Emitter &e, const FunctionDecl *fd) {
  std::string comment = e.decisionCommentText(fd);
  if (!comment.empty())
    *e.out << e.indentText() << comment << "\n";

  std::string text;
  {
    llvm::raw_string_ostream stream(text);
    llvm::raw_ostream *saved = e.out;
    e.out = &stream;
    printAsWritten(e, fd);
    e.out = saved;
  }
  static const std::string proxy = "::boost::node_proxy const & __y";
  std::string name = fd->getDeclName().getAsString();
  size_t open = text.find(name + "(");
  if (open != std::string::npos) {
    // Operators that take the proxy are declared under their wrapper name.
    std::string callee = e.calleeNameText(fd);
    text.replace(open, name.size(), callee);
    open = text.find('(', open + callee.size());
    size_t close = endOfParameter(text, open + 1);
    if (e.takesProxy(fd)) {
      bool none = text.compare(open + 1, 1, ")") == 0;
      text.insert(open + 1, none ? proxy : proxy + ", ");
      close = endOfParameter(text, open + 1);
    } else if (e.isProxiedAllocationFunction(fd) && close != std::string::npos) {
      text.insert(close, ", " + proxy);
    }
    ConstexprSpecKind kind = fd->getConstexprKind();
    bool constantBody =
        kind == ConstexprSpecKind::Consteval ||
        (kind == ConstexprSpecKind::Constexpr &&
         e.constantEvaluatedFunctions.count(fd->getCanonicalDecl()));
    while (close != std::string::npos && text.compare(close, 1, ")") != 0)
      close = endOfParameter(text, close + 1);
    size_t body = close == std::string::npos ? close : text.find("{\n", close);
    if (fd->doesThisDeclarationHaveABody() && !constantBody &&
        body != std::string::npos)
      text.insert(body + 2, e.proxyPrologueText(fd, e.indentText() + "    "));
  }
  *e.out << text;
}

std::string Emitter::makeCallText(const FieldDecl *, const Expr *) {
  return std::string();
}
void Emitter::forwardDeclareCalledFunction(const Stmt *) {}

// Records and templates.
void Emitter::printClassTemplate(
    const ClassTemplateDecl *tmpl,
    const ClassTemplatePartialSpecializationDecl *partial) {
  traceEmit("class-template", tmpl);
  printAsWritten(*this, partial ? static_cast<const Decl *>(partial) : tmpl);
}
void Emitter::printClassSpec(const ClassTemplateSpecializationDecl *spec) {
  NamespaceScopeGuard guard(*this, spec);
  printAsWritten(*this, spec);
}
void Emitter::printFunctionSpec(const FunctionDecl *spec) {
  printAsWritten(*this, spec);
}
void Emitter::printFunctionTemplate(const FunctionTemplateDecl *tmpl, bool) {
  printedFunctionTemplates.insert(tmpl);
  printAsWritten(*this, tmpl);
}
void Emitter::printAliasTemplate(const TypeAliasTemplateDecl *tmpl) {
  printAsWritten(*this, tmpl);
}
void Emitter::printVarTemplate(const VarTemplateDecl *tmpl) {
  printAsWritten(*this, tmpl);
}
// Constructor templates print in their class as written; their
// definitions are part of that text.
void Emitter::printCtorTemplateDecl(const FunctionTemplateDecl *tmpl) {
  printAsWritten(*this, tmpl);
}
void Emitter::printOutOfLineMemberTemplates(const FunctionTemplateDecl *,
                                            const std::string &) {}

