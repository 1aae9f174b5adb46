// TEMPORARY: stand-ins for printers and policy questions that are not built
// yet.  Declarations print through the front end's own declaration printer,
// unconverted, so that the framing, the namespaces and the ordering can be
// exercised end to end.  Each entry goes when its real printer lands.

#include "emitter/Emitter.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

#include <algorithm>

using namespace clang;

namespace {
// The front end's printing policy for declarations printed as written.  A
// class template's own name stays as written inside it: with its template
// arguments, a constructor or destructor name is no longer valid C++20.
PrintingPolicy asWrittenPolicy(const ASTContext &context) {
  PrintingPolicy policy = context.getPrintingPolicy();
  policy.PrintInjectedClassNameWithArguments = false;
  return policy;
}

// Prints a declaration as written, after its #line directive.
void printAsWritten(Emitter &e, const Decl *d) {
  e.emitLineDirective(d->getLocation());
  *e.out << e.indentText();
  d->print(*e.out, asWrittenPolicy(e.context), e.indent);
  const auto *fn = dyn_cast<FunctionDecl>(d);
  if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
    fn = tmpl->getTemplatedDecl();
  bool hasBody = fn && fn->doesThisDeclarationHaveABody();
  *e.out << (hasBody ? "\n" : ";\n");
}
} // namespace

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
std::pair<bool, bool> Emitter::callTakesProxyInInstantiations(const CallExpr *call) {
  resolvedCallee = nullptr;
  // Without the instantiations, a member named on a dependent object (a
  // generic lambda's `b.get()`) is settled by the compiler of the output:
  // the adaptive form passes the proxy when the member takes it.
  instantiationsDisagree =
      call && call->getCallee() &&
      isa<CXXDependentScopeMemberExpr>(call->getCallee()->IgnoreParenImpCasts());
  return {false, false};
}
std::optional<bool>
Emitter::castOperandIsPointerInInstantiations(const CStyleCastExpr *) {
  return std::nullopt;
}
// Every template of the converted files is printed converted now: no
// declaration is left to a printer that keeps the source text.
bool Emitter::printedByTemplateStandIn(const Decl *) { return false; }

// A member function template defined outside its class, or an explicit
// specialisation of one, follows its class like the other out-of-class
// members: the deferred method flush prints it.
void queueMemberTemplateDefinition(Emitter &e, const Decl *d) {
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(d->getAsFunction());
  if (!method || !method->doesThisDeclarationHaveABody() ||
      e.isOutsideConvertedCode(method->getParent()->getLocation()))
    return;
  if (e.emittedOnce.insert(method->getCanonicalDecl()).second)
    e.deferredMethods.push_back(method);
}
// A concept names no pointer and no function of its own: it stays as
// written (its constraints apply to the unconverted templates).
void Emitter::printConcept(const ConceptDecl *concept_) {
  printAsWritten(*this, concept_);
}

