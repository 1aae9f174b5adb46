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
// Dependent callees: none is resolved yet, so calls in templates keep the
// forms that need no callee.
const FunctionDecl *
Emitter::resolveDependentScopeCallee(const DependentScopeDeclRefExpr *) {
  calleeUnresolved = false;
  return nullptr;
}
const FunctionDecl *
Emitter::resolveDependentMemberCallee(const CXXDependentScopeMemberExpr *) {
  calleeUnresolved = false;
  return nullptr;
}
std::pair<bool, bool> Emitter::callTakesProxyInInstantiations(const CallExpr *) {
  resolvedCallee = nullptr;
  instantiationsDisagree = false;
  return {false, false};
}
std::optional<bool>
Emitter::castOperandIsPointerInInstantiations(const CStyleCastExpr *) {
  return std::nullopt;
}
bool Emitter::isUnresolvedDependentCall(const Expr *) { return false; }
bool Emitter::usingMemberIsNonPointer(const Expr *, const CXXRecordDecl *) {
  return false;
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

