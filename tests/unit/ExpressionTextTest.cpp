// Expression texts that only templates contain: fold expressions,
// subscripts of dependent operands, __func__ in a dependent context and
// non-type template parameters.  Function templates do not reach the body
// printers in the output yet, so each case parses a template and asks the
// Emitter for the text of one expression of its body.

#include "emitter/Emitter.h"

#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Frontend/ASTUnit.h"
#include "clang/Tooling/Tooling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace clang;

namespace {

// Every expression of the translation unit, templates included, in
// traversal order.
class ExprCollector : public RecursiveASTVisitor<ExprCollector> {
public:
  bool VisitExpr(Expr *e) {
    exprs.push_back(e);
    return true;
  }
  std::vector<const Expr *> exprs;
};

class Parsed {
public:
  explicit Parsed(const std::string &code) {
    unit = tooling::buildASTFromCodeWithArgs(code, {"-std=c++20"}, "input.cpp");
    EXPECT_TRUE(unit && !unit->getDiagnostics().hasErrorOccurred()) << code;
    emitter = std::make_unique<Emitter>(unit->getASTContext(), stream,
                                        &unit->getPreprocessor(), nullptr,
                                        nullptr, nullptr);
    collector.TraverseDecl(unit->getASTContext().getTranslationUnitDecl());
  }

  Emitter &e() { return *emitter; }

  // The first expression of class T.
  template <class T> const T *first() {
    for (const Expr *e : collector.exprs)
      if (const auto *t = dyn_cast<T>(e))
        return t;
    ADD_FAILURE() << "no such expression";
    return nullptr;
  }

  // Every expression of class T.
  template <class T> std::vector<const T *> all() {
    std::vector<const T *> found;
    for (const Expr *e : collector.exprs)
      if (const auto *t = dyn_cast<T>(e))
        found.push_back(t);
    return found;
  }

private:
  std::unique_ptr<ASTUnit> unit;
  std::string text;
  llvm::raw_string_ostream stream{text};
  std::unique_ptr<Emitter> emitter;
  ExprCollector collector;
};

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
