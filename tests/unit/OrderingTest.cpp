// Declaration ordering pieces that the lit tests reach only partly: the
// requalification of deferred method text, the early declarations the
// capture pass records for calls, and the walks over statements, types and
// template arguments that the template printers ask.

#include "ParsedUnit.h"
#include "emitter/Emitter.h"

#include "clang/AST/ExprCXX.h"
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

// The calls in a function's body, in source order.
std::vector<const CallExpr *> calls(Parsed &p, const std::string &function) {
  // The walk visits a call before its children, so an outer call precedes the calls in its
  // arguments. Child statements can be null, for example an omitted part of a `for`, hence the
  // check at the top of the lambda.
  std::vector<const CallExpr *> found;
  std::function<void(const Stmt *)> walk = [&](const Stmt *s) {
    if (!s)
      return;
    // Method calls and overloaded operators are subclasses of CallExpr, so `o.m()` and `o + o` are
    // found too.
    if (const auto *call = dyn_cast<CallExpr>(s))
      found.push_back(call);
    for (const Stmt *child : s->children())
      walk(child);
  };
  walk(p.body(function));
  return found;
}

// The early declarations a capture pass records for the calls in
// `function`.
void captureCalls(Parsed &p, const std::string &function) {
  // The flag is on just for these calls, because collectEarlyDeclsForCall records nothing without
  // it. It is reset so that later steps of a test run in the normal mode.
  p.e().capturePass = true;
  for (const CallExpr *call : calls(p, function))
    p.e().collectEarlyDeclsForCall(call);
  p.e().capturePass = false;
}



// --- Requalification of deferred method text ------------------------------

using Renames = std::vector<std::pair<std::string, std::string>>;

// `oldQualifier` is the class as the text spells it and `newQualifier` its replacement. `renames`
// does the same for enclosing classes, and `what` is printed when the case fails.
struct RequalifyCase {
  const char *what;
  std::string text, oldQualifier, newQualifier;
  Renames renames;
  std::string expected;
};

// Where both qualifiers are equal, the case isolates the insertion of typename. In the nested
// case, `Outer::In` first becomes `Outer<__TTP_0_0>::In`; the rename of `Outer` must then leave
// that result alone, or the argument list would appear twice. Typename goes before a dependent
// member type in the head, but not before the name being defined, such as `Outer<T>::In::g`, and
// not in the body or an initialiser list.
TEST(RequalifyMethodText, Cases) {
  const RequalifyCase cases[] = {
      {"the class qualifier everywhere, not inside a longer name",
       "int Box::f()\n{\n    return Box::g() + MyBox::h();\n}\n", "Box",
       "Box<__TTP_0_0>", {},
       "int Box<__TTP_0_0>::f()\n{\n    return Box<__TTP_0_0>::g() + "
       "MyBox::h();\n}\n"},
      {"enclosing classes after the class itself; a dependent member type in "
       "the head gets typename",
       "void Outer::In::g(Outer::Kind k)\n{\n}\n", "Outer::In",
       "Outer<__TTP_0_0>::In",
       {{"Outer", "Outer<__TTP_0_0>"}},
       "void Outer<__TTP_0_0>::In::g(typename Outer<__TTP_0_0>::Kind k)\n{\n}\n"},
      {"an unqualified use of the class in the head gets its scope",
       "Box<__TTP_0_0> *ns::Box::self()\n{\n    Box<int> b;\n}\n", "ns::Box",
       "ns::Box<__TTP_0_0>", {},
       "ns::Box<__TTP_0_0> *ns::Box<__TTP_0_0>::self()\n{\n    Box<int> "
       "b;\n}\n"},
      {"typename before a dependent member type of the head only",
       "ns::Box<__TTP_0_0>::value_type ns::Box::first()\n{\n    "
       "ns::Box<__TTP_0_0>::value_type v;\n}\n",
       "ns::Box", "ns::Box<__TTP_0_0>", {},
       "typename ns::Box<__TTP_0_0>::value_type "
       "ns::Box<__TTP_0_0>::first()\n{\n    ns::Box<__TTP_0_0>::value_type "
       "v;\n}\n"},
      {"no second typename",
       "typename Box<__TTP_0_0>::type Box<__TTP_0_0>::f()\n{\n}\n", "Box",
       "Box<__TTP_0_0>", {},
       "typename Box<__TTP_0_0>::type Box<__TTP_0_0>::f()\n{\n}\n"},
      {"two member components: a type, or the definition's own name",
       "Outer<T>::In::type Outer<T>::In::g(Outer<T>::In::type)\n{\n}\n",
       "Outer", "Outer", {},
       "typename Outer<T>::In::type Outer<T>::In::g(Outer<T>::In::type)\n{\n}\n"},
      {"operator names and calls get no typename",
       "Box<T> & Box<T>::operator=(Box<T> const & o)\n{\n}\n", "Box", "Box",
       {}, "Box<T> & Box<T>::operator=(Box<T> const & o)\n{\n}\n"},
      {"an operator of a nested class is the name defined, not a type; the "
       "return type still gets typename",
       "List<T>::Iter & List<T>::Iter::operator++()\n{\n}\n", "List", "List",
       {}, "typename List<T>::Iter & List<T>::Iter::operator++()\n{\n}\n"},
      {"an operator symbol right after the name",
       "T & List<T>::Iter::operator*() const;", "List", "List", {},
       "T & List<T>::Iter::operator*() const;"},
      {"a destructor of a nested class",
       "List<T>::Iter::~Iter()\n{\n}\n", "List", "List", {},
       "List<T>::Iter::~Iter()\n{\n}\n"},
      {"the head ends before a constructor initialiser list",
       "Box<T>::Box(int a)\n: m(Box<T>::value_type())\n{\n}\n", "Box", "Box",
       {}, "Box<T>::Box(int a)\n: m(Box<T>::value_type())\n{\n}\n"},
      {"brackets inside template arguments",
       "Sel<(3 > 2), T>::type Sel<(3 > 2), T>::f()\n{\n}\n", "Sel", "Sel", {},
       "typename Sel<(3 > 2), T>::type Sel<(3 > 2), T>::f()\n{\n}\n"},
      {"a declaration without body is scanned to its end",
       "Box<T>::type Box<T>::f();", "Box", "Box", {},
       "typename Box<T>::type Box<T>::f();"},
  };
  for (const RequalifyCase &c : cases)
    EXPECT_EQ(requalifyMethodText(c.text, c.oldQualifier, c.newQualifier,
                                  c.renames),
              c.expected)
        << c.what;
}

// A `>` closes a list only where it really is a bracket. Inside parentheses, in an operator's name
// or in `->` it is plain text, while `>>` outside parentheses closes two levels, as in
// `A<B<int>>`.
TEST(RequalifyMethodText, RemovesOnlyTemplateArgumentLists) {
  const std::pair<const char *, const char *> cases[] = {
      {"Box<__TTP_0_0>", "Box"},
      {"ns::Outer<__TTP_0_0>::In", "ns::Outer::In"},
      {"A<B<int>>::C<D<E<int> > >", "A::C"},
      {"Sel<(N > 2), (N < 3)>", "Sel"},
      {"Sel<(a >> 1), T>", "Sel"},
      {"Cmp<&ns::operator>, int>::X", "Cmp::X"},
      {"Cmp<&operator<, &operator<=>>", "Cmp"},
      {"Ptr<decltype(p->q)>", "Ptr"},
      {"Plain", "Plain"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(withoutTemplateArgs(c.first), c.second) << c.first;
  // The second argument is the index of the opening bracket and the result that of its partner.
  // The `>` at index 8 stands inside parentheses and is passed over, so the answer is 12. A list
  // that never closes gives npos.
  EXPECT_EQ(matchingTemplateClose("X<a, (b > c)>::y", 1), 12u);
  EXPECT_EQ(matchingTemplateClose("X<unclosed", 1), std::string::npos);
}

TEST(RequalifyMethodText, TheClosureRestoresTheStream) {
  Parsed p("int x;");
  Emitter &e = p.e();
  llvm::raw_ostream *original = e.out;
  // Without a capture nothing happens.
  RequalifyDeferredMethodText idle{e};
  // This closure was given the emitter alone, so it has no capture to requalify and must leave the
  // stream as it is.
  idle();
  EXPECT_EQ(e.out, original);
  EXPECT_EQ(p.output(), "");

  std::string captured;
  llvm::raw_string_ostream capture(captured);
  // Sets up the state in which a method's text is deferred: the emitter writes into a string while
  // `original` keeps the real output.
  e.out = &capture;
  capture << "int Box::f()\n{\n}\n";
  RequalifyDeferredMethodText requalify{e,     &capture, &captured, original,
                                        "Box", "Box<__TTP_0_0>"};
  // Running the closure does two things that belong together: it points the emitter back at the
  // original stream and writes the requalified text there. Without the first, later output would
  // still go to the local capture stream.
  requalify();
  EXPECT_EQ(e.out, original);
  EXPECT_EQ(p.output(), "int Box<__TTP_0_0>::f()\n{\n}\n");
}

// --- Early declarations -----------------------------------------------------

TEST(EarlyDeclarations, FreeFunctionsMatchTheirDefinitions) {
  Parsed p(R"(
    namespace a { namespace b { int f(int *p); } }
    static int s(int v);
    int n(int v) noexcept;
    extern "C" int c(int *p);
    constexpr int k(int v) { return v; }
    auto d() { return 1; }
    union U;
    int takesUnion(U *u);
    namespace { int hidden(int v) { return v; } }
    struct S { int m(); };
    S operator+(S, S);
    void user() {
      int x = 0;
      S o;
      a::b::f(&x); s(1); n(2); c(&x); k(3); d(); takesUnion(nullptr);
      hidden(4); o.m(); (void)(o + o);
    }
  )");
  // The calls in `user` cover one form each: nested namespaces, static, noexcept, C linkage,
  // constexpr, a deduced return type, a union parameter, an unnamed namespace, a method and an
  // operator.
  Emitter &e = p.e();

  // Outside the capture pass nothing is recorded.
  for (const CallExpr *call : calls(p, "user"))
    e.collectEarlyDeclsForCall(call);
  EXPECT_TRUE(e.earlyDeclarations.empty());

  captureCalls(p, "user");
  // The whole map is compared, so what is absent counts too: the calls of `d`, `hidden`, `o.m` and
  // `operator+` leave no entry. `c` and `k` are declared without the proxy parameter, and `c` also
  // keeps its raw pointer. The key `!U` sorts before the function names, which puts the union's
  // declaration ahead of `takesUnion`, whose parameter needs it.
  std::map<std::string, std::string> expected = {
      {"a::b::f(::boost::node_proxy const &, ::boost::brelm_ptr<int>)",
       "namespace a { namespace b { int f(::boost::node_proxy const &, "
       "::boost::brelm_ptr<int>); } }\n"},
      {"s(::boost::node_proxy const &, int)",
       "static int s(::boost::node_proxy const &, int);\n"},
      {"n(::boost::node_proxy const &, int)",
       "int n(::boost::node_proxy const &, int) noexcept;\n"},
      {"c(int *)", "extern \"C\" int c(int *);\n"},
      // The constexpr is dropped, so the printer writes "const int".
      {"k(int)", "const int k(int);\n"},
      {"takesUnion(::boost::node_proxy const &, ::boost::brelm_ptr<U>)",
       "int takesUnion(::boost::node_proxy const &, "
       "::boost::brelm_ptr<U>);\n"},
      // Unions are defined as structs holding the lowered union.
      {"!U", "struct U;\n"},
  };
  EXPECT_EQ(e.earlyDeclarations, expected);
}

TEST(EarlyDeclarations, ConstexprKeptWhenConstantEvaluated) {
  Parsed p(R"(
    constexpr int k(int v) { return v; }
    void user() { k(1); }
  )");
  Emitter &e = p.e();
  // The set is keyed by canonical declaration, so the definition found here has to be mapped to it
  // first. With the entry present the text keeps `constexpr`; the test above shows the same
  // function without it, printed as `const int k(int);`.
  e.constantEvaluatedFunctions.insert(
      p.definition<FunctionDecl>("k")->getCanonicalDecl());
  captureCalls(p, "user");
  ASSERT_EQ(e.earlyDeclarations.size(), 1u);
  EXPECT_EQ(e.earlyDeclarations.begin()->second, "constexpr int k(int);\n");
}

TEST(EarlyDeclarations, FunctionTemplatesAndTheirClassTemplates) {
  Parsed p(R"(
    namespace n {
    template <class T> T *g(T *p) { return p; }
    enum class Mode : short { A, B };
    template <class T, Mode M> struct Box { T v; };
    template <class T> Box<T, Mode::A> make(T v) { return {v}; }
    template <class T> auto deduced(T v) { return v; }
    }
    void user() {
      int x = 0;
      n::g(&x);
      n::make(1);
      n::deduced(2);
    }
  )");
  // One pass over three calls: `g` needs just its own declaration, `make` also needs the class
  // template and enumeration of its result, and `deduced` cannot be declared ahead in a useful
  // way.
  Emitter &e = p.e();
  captureCalls(p, "user");
  const auto &map = e.earlyDeclarations;
  auto has = [&](const std::string &key) { return map.count(key) != 0; };
  // The declaration carries the proxy parameter, like the template.
  const std::string g = "n::g|typename __TTP_0_0|::boost::node_proxy const & "
                        "__y, ::boost::brelm_ptr<__TTP_0_0> __a0";
  ASSERT_TRUE(has(g));
  EXPECT_EQ(map.at(g), "namespace n { template <typename __TTP_0_0> "
                       "::boost::brelm_ptr<__TTP_0_0> g(::boost::node_proxy "
                       "const & __y, ::boost::brelm_ptr<__TTP_0_0> __a0); }\n");
  // The class template of the result, with the enumeration its non-type
  // parameter needs; the enumeration entries come first.
  ASSERT_TRUE(has("!!n::Mode"));
  // An enumeration declared ahead must state the same underlying type as its definition, so
  // `short` has to be repeated here.
  EXPECT_EQ(map.at("!!n::Mode"), "namespace n { enum class Mode : short; }\n");
  ASSERT_TRUE(has("!n::Box"));
  // The order comes from the keys: after the common first `!`, the second `!` of `!!n::Mode` sorts
  // before the `n` of `!n::Box`. Box's template parameter list names Mode, so the enumeration has
  // to be declared first.
  EXPECT_EQ(map.begin()->first, "!!n::Mode");
  EXPECT_NE(map.at("!n::Box").find("template <typename , "),
            std::string::npos);
  // A deduced return type: the whole template goes to the prelude.
  EXPECT_EQ(e.preludeFunctionTemplates.size(), 1u);
  // A function with a deduced return type cannot be called before its definition is seen, so a
  // bare declaration would not help and must not appear in the map.
  for (const auto &entry : map)
    EXPECT_EQ(entry.first.find("deduced"), std::string::npos) << entry.first;
  // The templates that received an early declaration.
  EXPECT_TRUE(e.earlyDeclaredTemplates.count(
      p.definition<FunctionTemplateDecl>("n::g")));
}

TEST(EarlyDeclarations, TagsAndUsedRecords) {
  Parsed p(R"(
    namespace n { enum E { X }; struct R { int f() { return Y; } enum F { Y }; }; }
    enum Global { G };
    void user(n::E *e, Global g, n::R r[2]) {}
  )");
  Emitter &e = p.e();
  const auto *user = p.definition<FunctionDecl>("user");
  // The first parameter is a pointer to the enumeration and the third is an array that has decayed
  // to a pointer. Both still lead to the tag behind them.
  for (const ParmVarDecl *param : user->parameters())
    e.addEarlyTagDecl(param->getType());
  // An enumeration in a namespace goes onto the prelude list once; one at
  // global scope does not.  Classes get a declaration line.
  ASSERT_EQ(e.preludeDecls.size(), 1u);
  EXPECT_EQ(e.preludeDecls[0], p.definition<EnumDecl>("n::E"));
  EXPECT_EQ(e.earlyDeclarations.at("!n::R"), "namespace n { struct R; }\n");
  // A repeated request for the same enumeration must not add a second entry.
  e.addEarlyTagDecl(user->getParamDecl(0)->getType());
  EXPECT_EQ(e.preludeDecls.size(), 1u);

  // A class marked used goes onto the prelude list once.
  e.markRecordUsed(user->getParamDecl(2)->getOriginalType()
                       ->getAsArrayTypeUnsafe()->getElementType());
  // The first call reached R through the parameter's type before decay, whose array element is R
  // as written. This one passes the canonical type, so the check for duplicates has to work on the
  // record and not on the spelling of its type.
  e.markRecordUsed(QualType(p.e().context.getCanonicalTagType(
      p.definition<CXXRecordDecl>("n::R"))));
  // Counts R alone, because the list already holds the enumeration added above.
  EXPECT_EQ(std::count(e.preludeDecls.begin(), e.preludeDecls.end(),
                       p.definition<CXXRecordDecl>("n::R")),
            1);
}

// --- Emission on demand -----------------------------------------------------

TEST(Demand, TypesDeclareWhatTheirTextNeeds) {
  Parsed p(R"(
    namespace n {
    template <class T, int N> struct Box { T v[N]; };
    enum class Color { Red };
    struct Rec { int c; };
    typedef Rec *RecPtr;
    }
    n::Box<n::Rec, 2> *box;
    n::Color color;
    n::RecPtr recPtr;
  )");
  Emitter &e = p.e();
  // The requests start from the types of global variables, since those carry the template
  // arguments and typedefs to be looked through.
  auto type = [&](const char *name) { return p.definition<VarDecl>(name)->getType(); };

  // While a class body is printed nothing is written.
  e.namespaceSwitchLock = 1;
  // A namespace cannot be opened inside a class, so with the lock set the request has to leave the
  // output empty. The same request succeeds once the lock is cleared, which shows that the refused
  // one was not noted as done.
  e.demandType(type("box"));
  EXPECT_EQ(p.output(), "");
  e.namespaceSwitchLock = 0;

  e.demandType(type("box"));
  // `box` is a pointer, so declarations are enough and no class body is printed. The template
  // comes first, with its unnamed type parameter and `__TTP_0_1` for N (depth 0, index 1),
  // followed by Rec, which its argument list names. Each declaration opens and closes its own
  // namespace block.
  EXPECT_EQ(p.output(), "namespace n\n{\n"
                        "    template <typename, int __TTP_0_1> struct Box;\n"
                        "\n} // namespace n\n"
                        "namespace n\n{\n    struct Rec;\n} // namespace n\n");
  // Once is enough; a typedef of a pointer is looked through, to a class
  // declared already.
  e.demandType(type("box"));
  e.demandType(type("recPtr"));
  // Keeps the output so far, so that the search below starts at its end and finds only what the
  // request for `color` added.
  std::string before = p.output();
  EXPECT_EQ(before.find("RecPtr"), std::string::npos);
  e.demandType(type("color"));
  EXPECT_NE(p.output().find("enum class Color", before.size()),
            std::string::npos);
  // An unchanged length proves that the second request wrote nothing, without fixing the exact
  // text of the enumeration.
  size_t size = p.output().size();
  e.demandType(type("color"));
  EXPECT_EQ(p.output().size(), size);
}

TEST(Demand, VariablesNotPrintedYet) {
  Parsed p(R"(
    int early = 1;
    int late;
    static int kept;
    int use() { return early + late + kept; }
  )");
  Emitter &e = p.e();
  const Stmt *body = p.body("use");
  // None of the three variables is known to the emitter yet, so the body cannot be printed without
  // a declaration for them.
  EXPECT_TRUE(e.refersToUnprintedGlobal(body));
  // Printed with its initialiser, or forward-declared: declared.
  e.printedDecls.insert(p.definition<VarDecl>("early"));
  // Forward declarations are kept by canonical declaration, unlike the entry in `printedDecls`
  // above, which is inserted as found. A variable in either set counts as declared. A null body
  // refers to nothing and gives false.
  e.forwardDeclaredVars.insert(p.definition<VarDecl>("late")->getCanonicalDecl());
  e.forwardDeclaredVars.insert(p.definition<VarDecl>("kept")->getCanonicalDecl());
  EXPECT_FALSE(e.refersToUnprintedGlobal(body));
  EXPECT_FALSE(e.refersToUnprintedGlobal(nullptr));
}

// --- Walks over statements, types and template arguments -------------------

TEST(StatementWalks, WholeWords) {
  // A word ends where no letter, digit or underscore follows or precedes it, so blanks, `&` and
  // angle brackets are all boundaries.
  std::set<std::string> words{"T"};
  EXPECT_TRUE(Emitter::containsWholeWord(words, "T"));
  EXPECT_TRUE(Emitter::containsWholeWord(words, "const T &"));
  EXPECT_TRUE(Emitter::containsWholeWord(words, "vector<T>"));
  EXPECT_TRUE(Emitter::containsWholeWord(words, "x&T"));
  // Each T here is part of a longer identifier: extended by a letter, preceded by an underscore or
  // followed by a digit.
  EXPECT_FALSE(Emitter::containsWholeWord(words, "Type _T T2"));
  EXPECT_FALSE(Emitter::containsWholeWord({}, "T"));
  // One word of the set is enough, and the search must go on after a rejected hit: the letters in
  // `TT` do not count, but the last T does.
  EXPECT_TRUE(Emitter::containsWholeWord({"U", "T"}, "TT T"));
}

TEST(StatementWalks, CallsMethodsAndMemberTemplates) {
  Parsed p(R"(
    struct C {
      int plain() { return 1; }
      template <class T> T pick(T v) { return v; }
    };
    struct D { int other() { return 2; } };
    int f() { return 0; }
    int lit = 1;
    int call = f();
    int *made = new int(3);
    C built = C();
    int viaPlain(C c) { return c.plain(); }
    int viaTemplate(C c) { return c.pick(4); }
    int viaOther(D d) { return d.other(); }
  )");
  // Hands over the initialiser expression alone, so that each global below stands for one form of
  // expression.
  auto init = [&](const char *name) {
    return p.definition<VarDecl>(name)->getInit();
  };
  EXPECT_FALSE(Emitter::containsCallOrConstruction(init("lit")));
  EXPECT_TRUE(Emitter::containsCallOrConstruction(init("call")));
  // An allocation counts even for a built-in type without a constructor, as `new int(3)` shows.
  EXPECT_TRUE(Emitter::containsCallOrConstruction(init("made")));
  EXPECT_TRUE(Emitter::containsCallOrConstruction(init("built")));
  EXPECT_FALSE(Emitter::containsCallOrConstruction(nullptr));

  const auto *c = p.definition<CXXRecordDecl>("C");
  // The two queries take their arguments in opposite order: refersToMethodOf wants the class
  // first, refersToMemberTemplateOf the statement.
  EXPECT_TRUE(Emitter::refersToMethodOf(c, p.body("viaPlain")));
  EXPECT_FALSE(Emitter::refersToMemberTemplateOf(p.body("viaPlain"), c));
  EXPECT_TRUE(Emitter::refersToMemberTemplateOf(p.body("viaTemplate"), c));
  // A call of a member template is also a use of a method, so `c.pick(4)` satisfies both queries,
  // while `c.plain()` satisfies just the first.
  EXPECT_TRUE(Emitter::refersToMethodOf(c, p.body("viaTemplate")));
  EXPECT_FALSE(Emitter::refersToMethodOf(c, p.body("viaOther")));
  EXPECT_FALSE(Emitter::refersToMethodOf(c, nullptr));
}

TEST(StatementWalks, MemberTemplateSpecializations) {
  Parsed p(R"(
    struct C {
      template <class T> C(T) {}
      template <class T> T pick(T v) { return v; }
      template <class T> void put(T) {}
    };
    template <> void C::put<char>(char) {}
    template void C::put<long>(long);
    void use(C c) { c.pick(1); c.pick(2.0); C d(3); }
  )");
  // The callback captures nothing and receives this vector through the untyped `data` pointer. The
  // cast inside it must therefore name exactly the type whose address is passed as the last
  // argument.
  std::vector<std::string> seen;
  Emitter::forEachMemberTemplateSpecialization(
      p.definition<CXXRecordDecl>("C"),
      [](void *data, const FunctionDecl *fn) {
        auto *names = static_cast<std::vector<std::string> *>(data);
        std::string text;
        llvm::raw_string_ostream os(text);
        // The false leaves out the enclosing scope but keeps the template arguments, which gives
        // `pick<int>` and not `C::pick<int>`.
        fn->getNameForDiagnostic(os, fn->getASTContext().getPrintingPolicy(),
                                 false);
        names->push_back(text);
      },
      &seen);
  // Sorting keeps the test independent of the order in which the specialisations are visited.
  std::sort(seen.begin(), seen.end());
  // The two uses of `pick` and the explicit specialisation `put<char>` are reported. The explicit
  // instantiation `put<long>` and the constructor template used by `C d(3)` are not.
  EXPECT_EQ(seen, (std::vector<std::string>{"pick<double>", "pick<int>",
                                            "put<char>"}));
}

TEST(StatementWalks, EmittableTypesAndUsedSpecializations) {
  Parsed p(R"(
    template <class T> struct W { T v; int get() { return 0; } };
    auto closure = [] {};
    using Closure = decltype(closure);
    W<Closure> *wc;
    W<int> wi;
    int use(W<int> *a, W<long> b) { return a->get() + b.get(); }
    template <class T> int tf(T) { return 0; }
    int callsTemplate() { return tf(1); }
  )");
  Emitter &e = p.e();
  // The alias gives access to the closure's type, which has no name of its own in the source.
  QualType closureType = p.definition<TypeAliasDecl>("Closure")->getUnderlyingType();
  QualType wcType = p.definition<VarDecl>("wc")->getType();
  // A null type counts as emittable, whereas the null argument to typeArgsAreEmittable below gives
  // false.
  EXPECT_TRUE(e.isEmittableType(QualType()));
  EXPECT_TRUE(e.isEmittableType(p.definition<VarDecl>("wi")->getType()));
  EXPECT_FALSE(e.isEmittableType(closureType));
  // The closure is found through the pointer and the argument list: `W<Closure> *` cannot be
  // written while Closure cannot.
  EXPECT_FALSE(e.isEmittableType(wcType));
  EXPECT_FALSE(e.typeArgsAreEmittable(nullptr));
  // Once the record printer has entered the closure class it can be named.
  e.enteredRecords.insert(closureType->getAsCXXRecordDecl()->getCanonicalDecl());
  EXPECT_TRUE(e.isEmittableType(closureType));
  // The answer follows the current state of `enteredRecords`, so the type that was refused above
  // is accepted without any further step.
  EXPECT_TRUE(e.isEmittableType(wcType));

  // The specialisations a body uses as objects, other than the one printed.
  const auto *wi = cast<ClassTemplateSpecializationDecl>(
      p.definition<VarDecl>("wi")->getType()->getAsCXXRecordDecl());
  llvm::SmallVector<QualType, 4> used;
  // `use` touches `W<int>` through a pointer and `W<long>` as an object. Passing `wi` leaves out
  // the specialisation being printed, so what remains is `W<long>`.
  e.collectUsedSpecializationTypes(p.body("use"), wi, used);
  // Stops the test on an empty result, since the loops below would otherwise pass without checking
  // anything.
  ASSERT_FALSE(used.empty());
  for (QualType type : used)
    EXPECT_EQ(type->getAsCXXRecordDecl()->getName(), "W");
  for (QualType type : used)
    EXPECT_NE(type->getAsCXXRecordDecl(), wi);

  // A called function template that takes the proxy and is not declared
  // yet is collected.
  llvm::SmallVector<const FunctionTemplateDecl *, 2> templates;
  // `tf` was neither printed nor declared early in this test, so the call `tf(1)` has to report
  // its template.
  e.collectUnprintedCalledTemplates(p.body("callsTemplate"), templates);
  ASSERT_FALSE(templates.empty());
  for (const FunctionTemplateDecl *tmpl : templates)
    EXPECT_EQ(tmpl->getName(), "tf");
}

} // namespace
