// Record printers whose callers are not built yet: the initialiser list of a
// constructor defined out of its class (printed by the deferred flush), the
// special members of a union template (printed by the class template
// printer), and what waits for a closure class.  Each test parses a small
// translation unit and asks the Emitter directly.

#include "ParsedUnit.h"
#include "emitter/Emitter.h"

#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Frontend/ASTUnit.h"
#include "clang/Tooling/Tooling.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace clang;
using vultix_test::Parsed;

namespace {


// The lines of a text without the #line directives and empty lines.
std::string withoutLineDirectives(const std::string &text) {
  std::string result;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.rfind("#line", 0) != 0)
      result += line + "\n";
    start = end + 1;
  }
  return result;
}

const CXXConstructorDecl *outOfClassCtor(Parsed &p, unsigned params) {
  return p.find<CXXConstructorDecl>("S", [params](const CXXConstructorDecl *c) {
    return c->isOutOfLine() && c->getNumParams() == params;
  });
}

const char *const OutOfClassCode = R"(
struct C { C(int a, int b) : v(a + b) {} int v; };
struct A { int v; };
struct S {
  int n;
  int *p;
  int *z;
  int arr[2];
  C c;
  A d;
  int *kept = nullptr;
  [[clang::annotate("vultix::raw")]] int *raw;
  union { int ui; double ud; };
  S(int *q);
  S(int x, int y);
  S();
};
S::S(int *q) : n(5), p(q), z(nullptr), c(1, 2), d{}, ui(7), raw(q) {}
S::S(int x, int y) : S(&n) {}
S::S() : n(1), c(3, 4) {}
)";

// Written initialisers convert; a lowered-union member is held back for the
// body; members the list leaves out get their defaults, except those with a
// default member initialiser, which would be lost.
TEST(CtorInitializers, OutOfClassListsConvertAndAddDefaults) {
  Parsed p(OutOfClassCode);
  Emitter &e = p.e();
  const auto *record = p.find<CXXRecordDecl>(
      "S", [](const CXXRecordDecl *r) { return r->isCompleteDefinition(); });
  ASSERT_TRUE(record);
  e.printRecord(record);
  p.printed();

  const CXXConstructorDecl *ctor = outOfClassCtor(p, 1);
  ASSERT_TRUE(ctor);
  EXPECT_TRUE(e.printCtorInitializers(ctor, "    ", record));
  EXPECT_EQ(p.printed(), "\n    : n(5)"
                         "\n    , p{__y(), q}"
                         "\n    , z{__y()}"
                         "\n    , c{__y(), 1, 2}"
                         "\n    , d{::boost::make<A>()(__y())}"
                         "\n    , raw(q)"
                         "\n    , arr(__y(), new (__y()) ::boost::node<std::array<int, 2>>{(int){}, (int){}})");
  ASSERT_EQ(e.heldUnionInitializers.size(), 1u);
  EXPECT_EQ(e.heldUnionInitializers[0]->getAnyMember()->getName(), "ui");

  e.indent = 2;
  e.printUnionActivations();
  std::string activation = p.printed();
  EXPECT_NE(activation.find("        new (::std::addressof(this->__union_0_.ui)) int(7);\n"),
            std::string::npos)
      << activation;
  EXPECT_NE(activation.find("this->__union_0_dtor = & ::boost::union_destroy< int>;"),
            std::string::npos)
      << activation;
  EXPECT_TRUE(e.heldUnionInitializers.empty());
  e.indent = 0;

  // Out-of-line members of templates pass no class: no defaults.
  EXPECT_TRUE(e.printCtorInitializers(outOfClassCtor(p, 0), "  ", nullptr));
  EXPECT_EQ(p.printed(), "\n  : n(1)\n  , c{__y(), 3, 4}");

  // A delegating constructor prints only the delegation.
  EXPECT_TRUE(e.printCtorInitializers(outOfClassCtor(p, 2), "  ", record));
  std::string delegating = p.printed();
  EXPECT_EQ(delegating.rfind("\n  : S", 0), 0u) << delegating;
  EXPECT_EQ(delegating.find("\n  , "), std::string::npos) << delegating;

  EXPECT_FALSE(e.printCtorInitializers(nullptr, "  ", record));
  EXPECT_EQ(p.printed(), "");
}

// A constructor with only implicit initialisers prints nothing, so the
// caller writes no ": ".
TEST(CtorInitializers, ImplicitInitializersPrintNothing) {
  Parsed p(R"(
struct T { int a; T(); };
T::T() {}
)");
  Emitter &e = p.e();
  const auto *ctor = p.find<CXXConstructorDecl>(
      "T", [](const CXXConstructorDecl *c) { return c->isOutOfLine(); });
  EXPECT_FALSE(e.printCtorInitializers(ctor, "  ", nullptr));
  EXPECT_EQ(p.printed(), "");
}

// The members of a union template belong to its wrapper: the synthesised
// constructors and assignments copy the wrapper and never initialise or
// assign a member, which would activate several at once.
TEST(SpecialMembers, UnionTemplateMembersBelongToTheWrapper) {
  Parsed p(R"(
template <class T> union Cell { T value; int tag; };
Cell<double> use;
)");
  Emitter &e = p.e();
  const auto *tmpl = p.find<ClassTemplateDecl>("Cell");
  ASSERT_TRUE(tmpl);
  const CXXRecordDecl *pattern = tmpl->getTemplatedDecl();
  e.indent = 1;
  e.printUnionWrapper(pattern, pattern, pattern->getLocation());
  e.printSpecialMembers(pattern);
  std::string text = withoutLineDirectives(p.printed());
  for (const char *member : {"value", "tag"}) {
    std::string name = member;
    EXPECT_EQ(text.find(" " + name + "{"), std::string::npos) << text;
    EXPECT_EQ(text.find(name + " = __o"), std::string::npos) << text;
    EXPECT_EQ(text.find("__f_" + name), std::string::npos) << text;
  }
  EXPECT_NE(text.find("__union_0_assign(__o.__union_0_, __o.__union_0_dtor, "
                      "__o.__union_0_copier);"),
            std::string::npos)
      << text;
}

// Class template specialisations that wait for a closure class are printed
// at namespace scope after it: not while the class is printed inside a body
// or another class, where namespaces must not move.
TEST(RecordPrinter, WaitingSpecializationsRespectTheNamespaceLock) {
  Parsed p(R"(
template <class F> struct Box { F f; };
auto lambda = [] { return 1; };
template <> struct Box<decltype(lambda)> { int n; };
)");
  Emitter &e = p.e();
  const auto *closure = p.find<CXXRecordDecl>(
      "", [](const CXXRecordDecl *r) { return r->isLambda(); });
  const auto *spec = p.find<ClassTemplateSpecializationDecl>("Box");
  ASSERT_TRUE(closure && spec);
  const CXXRecordDecl *key = closure->getCanonicalDecl();

  e.specsAwaitingClosure[key].push_back(spec);
  ++e.namespaceSwitchLock;
  e.printRecord(closure);
  --e.namespaceSwitchLock;
  std::string locked = p.printed();
  EXPECT_EQ(locked.find("Box"), std::string::npos) << locked;
  ASSERT_EQ(e.specsAwaitingClosure[key].size(), 1u);

  e.printRecord(closure);
  std::string unlocked = p.printed();
  EXPECT_NE(unlocked.find("Box"), std::string::npos) << unlocked;
  EXPECT_TRUE(e.specsAwaitingClosure[key].empty());
}

// The closure class a specialisation waits for: a lambda of the main file
// among its type arguments that is not printed yet.
TEST(RecordPrinter, FirstUnprintedMainFileArgRecord) {
  Parsed p(R"(
template <class... F> struct Box {};
struct Plain {};
auto lambda = [] { return 1; };
Box<decltype(lambda)> one;
Box<int, decltype(lambda)> packed;
Box<Plain, int> plain;
)");
  Emitter &e = p.e();
  const auto *closure = p.find<CXXRecordDecl>(
      "", [](const CXXRecordDecl *r) { return r->isLambda(); });
  auto spec = [&](const char *var) {
    const auto *v = p.find<VarDecl>(var);
    return cast<ClassTemplateSpecializationDecl>(
        v->getType()->getAsCXXRecordDecl());
  };
  EXPECT_EQ(e.firstUnprintedMainFileArgRecord(spec("one")),
            closure->getCanonicalDecl());
  EXPECT_EQ(e.firstUnprintedMainFileArgRecord(spec("packed")),
            closure->getCanonicalDecl());
  EXPECT_EQ(e.firstUnprintedMainFileArgRecord(spec("plain")), nullptr);
  e.definedRecords.insert(closure->getDefinition());
  EXPECT_EQ(e.firstUnprintedMainFileArgRecord(spec("one")), nullptr);
}

// A non-type parameter that bounds an array parameter of its function
// becomes std::size_t, the type in which converted arrays carry bounds; the
// others keep their declared type.
TEST(TemplateParams, ArrayBoundParametersBecomeSizes) {
  Parsed p(R"(
template <class T, int N> int count(T (&a)[N]) { return N; }
template <int K> int twice() { return 2 * K; }
template <unsigned M> int first(const int (&a)[M][2]) { return a[0][0]; }
int use() { int a[3] = {}; int b[1][2] = {}; return count(a) + twice<2>() + first(b); }
)");
  Emitter &e = p.e();
  auto paramOf = [&](const char *tmpl, unsigned index) {
    const auto *t = p.find<FunctionTemplateDecl>(tmpl);
    return cast<NonTypeTemplateParmDecl>(t->getTemplateParameters()->getParam(index));
  };
  EXPECT_EQ(e.templateParamText(paramOf("count", 1)), "std::size_t __TTP_0_1");
  EXPECT_EQ(e.templateParamText(paramOf("twice", 0)), "int __TTP_0_0");
  EXPECT_EQ(e.templateParamText(paramOf("first", 0)), "std::size_t __TTP_0_0");
}

} // namespace
