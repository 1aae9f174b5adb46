// Lambdas.
//
// First form: a lambda is printed by the front end as written; its closure
// class, captures and converted body are still to come.

#include "emitter/Emitter.h"

#include "clang/AST/ExprCXX.h"

using namespace clang;

std::string Emitter::rewriteLambdaExpr(const LambdaExpr *e) {
  return prettyExprText(e);
}
