// Call texts that the printed output cannot show yet: the early
// declarations of functions called from method bodies, and the forms of
// calls, allocations and constructions inside templates (function
// templates do not reach the body printers in the output yet, so each case
// parses a template and asks the Emitter for the text of one expression).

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


// The early declaration of a called function repeats what its definition
// will say: namespaces (inline ones too), linkage, storage, a constexpr that became "const",
// the exception specification, converted types and the proxy.  Methods,
// variadic functions and functions of an unnamed namespace get none.
TEST(CallText, EarlyDeclarationsRepeatTheDefinitionsHead) {
  Parsed p(R"(
    namespace n { int g(int *p); }
    namespace n { inline namespace v1 { int h(int v); } }
    static int sg(int v);
    static int sg(int v) { return v; }
    int ne(int v) noexcept;
    extern "C" int cf(int v);
    constexpr int ce(int v) { return v; }
    int va(int v, ...);
    namespace { int hidden(int v) { return v; } }
    struct A {
      int other() { return 0; }
      int m() {
        int x = 1;
        return n::g(&x) + n::h(0) + sg(1) + ne(2) + cf(3) + ce(4) + va(5) + hidden(6) +
               other();
      }
    };
  )");
  Emitter &e = p.e();
  e.forwardDeclareCalledFunction(p.method("m")->getBody());
  std::vector<std::string> texts;
  for (const auto &entry : e.earlyDeclarations)
    texts.push_back(entry.first + " => " + entry.second);
  std::vector<std::string> expected = {
      "!fce|int => const int ce(int);\n",
      "!fcf|int => extern \"C\" int cf(int);\n",
      "!fn::g|::boost::node_proxy const & __y, ::boost::brelm_ptr<int> => "
      "namespace n { int g(::boost::node_proxy const & __y, "
      "::boost::brelm_ptr<int>); }\n",
      "!fn::h|::boost::node_proxy const & __y, int => "
      "namespace n { inline namespace v1 { int h(::boost::node_proxy const & "
      "__y, int); } }\n",
      "!fne|::boost::node_proxy const & __y, int => "
      "int ne(::boost::node_proxy const & __y, int) noexcept;\n",
      "!fsg|::boost::node_proxy const & __y, int => "
      "static int sg(::boost::node_proxy const & __y, int);\n",
  };
  EXPECT_EQ(texts, expected);
}

// Allocations and constructions of a dependent type are made by the
// runtime, which knows whether the type's constructor takes the proxy.
TEST(CallText, DependentAllocationsAndConstructions) {
  {
    Parsed p("template <class T> T *make(int a, int b) { return new T(a, b); }");
    EXPECT_EQ(p.e().exprText(p.first<CXXNewExpr>()),
              "::boost::brelm_ptr<T>{__y(), new (__y()) ::boost::node<T>{"
              "::boost::emplace_tag{}, [&]{ return ::boost::make<T>()(__y(), "
              "a, b); }}}");
  }
  {
    Parsed p("template <class T> void place(void *buf) { new (buf) T(1); }");
    EXPECT_EQ(p.e().exprText(p.first<CXXNewExpr>()),
              "::boost::make_at<T>()(buf, __y(), 1)");
  }
  {
    Parsed p("template <class T> T build(int a, int b) { return T(a, b); }");
    EXPECT_EQ(p.e().exprText(p.first<CXXUnresolvedConstructExpr>()),
              "::boost::make<T>()(__y(), a, b)");
  }
  {
    Parsed p("template <class T> void discard(T x) { return void(x); }");
    EXPECT_EQ(p.e().exprText(p.first<CXXUnresolvedConstructExpr>()),
              "((void)(x))");
  }
}

// A call through a variable of dependent type is settled by the compiler
// of the output: the runtime passes the proxy when the callee takes it.
TEST(CallText, CallsThroughDependentVariablesAreAdaptive) {
  Parsed p("template <class F, class X> auto call(F f, X x) { return f(x); }");
  EXPECT_EQ(p.e().exprText(p.first<CallExpr>()),
            "::boost::proxy_call(__y(), [&](auto &&... __a) -> "
            "decltype(f(static_cast<decltype(__a)>(__a)...)) { return "
            "f(static_cast<decltype(__a)>(__a)...); }, x)");
}

} // namespace
