// Expression texts that only templates contain: fold expressions,
// subscripts of dependent operands, __func__ in a dependent context and
// non-type template parameters.  Function templates do not reach the body
// printers in the output yet, so each case parses a template and asks the
// Emitter for the text of one expression of its body.

#include "ParsedUnit.h"
#include "emitter/Emitter.h"

#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Frontend/ASTUnit.h"
#include "clang/Tooling/Tooling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace clang;
using vultix_test::Parsed;

namespace {


// The operands of a fold are converted like any other expression: a call
// of a converted function receives the proxy inside the fold too.
TEST(ExpressionText, FoldExpressionsConvertTheirOperands) {
  Parsed p(R"(
    int twice(int x);
    template <class... T> int right(T... t) { return (twice(t) + ...); }
    template <class... T> int left(T... t) { return (... * t); }
    template <class... T> int binary(T... t) { return (0 + ... + twice(t)); }
  )");
  std::vector<const CXXFoldExpr *> folds = p.all<CXXFoldExpr>();
  ASSERT_EQ(folds.size(), 3u);
  EXPECT_EQ(p.e().exprText(folds[0]), "(twice(__y(), t) + ...)");
  EXPECT_EQ(p.e().exprText(folds[1]), "(... * t)");
  EXPECT_EQ(p.e().exprText(folds[2]), "(0 + ... + twice(__y(), t))");
}

// A subscript of a dependent operand goes through the runtime, whichever
// side the index was written on; a constant context keeps the brackets.
TEST(ExpressionText, DependentSubscripts) {
  Parsed p(R"(
    template <class P> int at(P p, int i) { return p[i] + 2[p]; }
  )");
  std::vector<const ArraySubscriptExpr *> subscripts =
      p.all<ArraySubscriptExpr>();
  ASSERT_EQ(subscripts.size(), 2u);
  Emitter &e = p.e();
  EXPECT_EQ(e.exprText(subscripts[0]), "::boost::subscript(__y(), p, i)");
  EXPECT_EQ(e.exprText(subscripts[1]), "::boost::subscript(__y(), p, 2)");
  e.constexprBody = true;
  EXPECT_EQ(e.exprText(subscripts[0]), "p[i]");
  EXPECT_EQ(e.exprText(subscripts[1]), "p[2]");
}

// Names that only templates have: __func__ before its function's name is
// known, and a non-type template parameter under its positional name.
TEST(ExpressionText, DependentNames) {
  Parsed p(R"(
    template <class T> const char *name(T) { return __func__; }
    template <class T, int N> int bound() { return N; }
  )");
  Emitter &e = p.e();
  EXPECT_EQ(e.exprText(p.first<PredefinedExpr>()),
            "::boost::brelm_ptr<char const>(__y(), __func__)");
  e.constantContext = true;
  EXPECT_EQ(e.exprText(p.first<PredefinedExpr>()), "__func__");
  EXPECT_EQ(e.exprText(p.first<DeclRefExpr>()), "__TTP_0_1");
}

} // namespace
