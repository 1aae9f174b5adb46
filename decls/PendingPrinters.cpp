// TEMPORARY: the questions that the instantiations of a template answer
// (what a dependent call resolves to, what a return or an assignment
// constructs).  No instantiation is consulted yet: each answers "unknown",
// and the printers take their adaptive forms.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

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
