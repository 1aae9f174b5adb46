// Policy questions whose answers do not reach the output yet: the record
// queries the record printers will ask, the pointer decision the type
// printers will ask, and the braced proxy initialiser.  Each test parses a
// small translation unit and asks the Emitter about its declarations.

#include "bodies/OperatorTable.h"
#include "ParsedUnit.h"
#include "emitter/Emitter.h"

#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Frontend/ASTUnit.h"
#include "clang/Tooling/Tooling.h"
#include "llvm/ADT/SmallPtrSet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace clang;
using vultix_test::Parsed;

namespace {


using Visited = llvm::SmallPtrSet<const CXXRecordDecl *, 8>;

// --- Shared-node root ------------------------------------------------------

TEST(SharedNodeBase, OnlyTheRootOfASharedNodeHierarchy) {
  // The pointer annotation sits on namespace app and not on the structs in it, so the answers
  // below depend on the enclosing context being consulted: app::B is expected to be a root, while
  // Plain, which has the same shape but stands outside, is not. Raw carries the raw and the
  // pointer annotation together, and the raw one is expected to win.
  Parsed p(R"(
    namespace [[clang::annotate("vultix::pointer=::boost::shared_node_ptr")]] app {
    struct B { int x; };
    struct D : B {};
    struct E : D {};
    struct enable_shared_from_this {};
    struct Self : enable_shared_from_this {};
    struct Declared;
    union U { int a; };
    struct { int z; } unnamed;
    template <class T> struct Base {};
    template <class T> struct FromTemplate : Base<T> {};
    inline auto lambda = [] {};
    }
    struct Plain { int y; };
    struct [[clang::annotate("vultix::raw")]]
        [[clang::annotate("vultix::pointer=::boost::shared_node_ptr")]] Raw {};
  )");
  Emitter &e = p.e();
  EXPECT_TRUE(e.needsSharedNodeBase(p.record("app::B"), 0));
  // D reaches B directly and E reaches it through D. Since B already is the root, neither of them
  // may become a second one.
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("app::D"), 0));
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("app::E"), 0));
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("app::Self"), 0));
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("app::U"), 0));
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("Plain"), 0));
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("Raw"), 0));
  // A null record is a valid question and is answered with false.
  EXPECT_FALSE(e.needsSharedNodeBase(nullptr, 0));
  // A class declared without definition counts as a root.
  EXPECT_TRUE(e.needsSharedNodeBase(
      p.findIf<CXXRecordDecl>([](const CXXRecordDecl *r) {
        // Parsed::record() accepts definitions only, so a class that is merely declared has to be
        // looked up through findIf by its plain name.
        return r->getName() == "Declared";
      }),
      0));
  // A dependent base is followed to its template's pattern.
  EXPECT_TRUE(e.needsSharedNodeBase(p.record("app::Base"), 0));
  EXPECT_FALSE(e.needsSharedNodeBase(p.record("app::FromTemplate"), 0));
  // Closure classes have no identifier either, so the predicate excludes lambdas explicitly;
  // otherwise it could pick the class of app::lambda instead of the unnamed struct.
  const auto *unnamed = p.findIf<CXXRecordDecl>([](const CXXRecordDecl *r) {
    return !r->getIdentifier() && !r->isLambda() && r->isCompleteDefinition();
  });
  EXPECT_FALSE(e.needsSharedNodeBase(unnamed, 0));
  // The closure class also lies inside the annotated namespace, so the false below comes from its
  // being a lambda and not from a missing annotation.
  const auto *closure = p.findIf<CXXRecordDecl>(
      [](const CXXRecordDecl *r) { return r->isLambda(); });
  EXPECT_FALSE(e.needsSharedNodeBase(closure, 0));
}

// A base named shared_node_base at the end of a chain of plain classes: it
// is found up to depth 32 and not beyond, and the start counts as a root
// when it is not found.
TEST(SharedNodeBase, BaseChainIsFollowedToDepth32) {
  // With a chain of 31, shared_node_base is the 32nd class above Start (P1 to P31, then the base)
  // and is still found, so Start is no root. With 32 it is the 33rd, the walk ends before it, and
  // Start counts as a root.
  for (int chain : {31, 32}) {
    std::string code = "struct shared_node_base {};\n";
    std::string base = "shared_node_base";
    // Counting down declares every class after its base, as C++ requires: for 31 the text starts
    // with "struct P31 : shared_node_base" and ends with "struct P1 : P2".
    for (int i = chain; i >= 1; --i) {
      std::string name = "P" + std::to_string(i);
      code += "struct " + name + " : " + base + " {};\n";
      base = name;
    }
    // Only Start is annotated. The classes between carry no annotation, so the walk can end early
    // only at the base's name or at the depth limit.
    code += "struct [[clang::annotate(\"vultix::pointer=::boost::shared_node_ptr\")]]"
            " Start : P1 {};\n";
    Parsed p(code);
    EXPECT_EQ(p.e().needsSharedNodeBase(p.record("Start"), 0), chain == 32)
        << "chain of " << chain;
  }
}

// A hierarchy of shared-node classes, each deriving from the two before
// it, has exponentially many paths to its roots; it must still be answered
// promptly.
TEST(SharedNodeBase, DiamondHierarchyIsAnsweredPromptly) {
  // The number of upward paths follows the Fibonacci numbers: C0 and C1 have one each, and every
  // later class has the sum of the two before it, which makes 832040 for C29.
  std::string code = "namespace [[clang::annotate(\"vultix::pointer=::boost::"
                     "shared_node_ptr\")]] n {\nstruct C0 {};\nstruct C1 {};\n";
  // Virtual inheritance keeps one subobject of each class. Without it C(i-2), being both a direct
  // base and a base of C(i-1), would occur several times and the object would grow as fast as the
  // number of paths.
  for (int i = 2; i < 30; ++i)
    code += "struct C" + std::to_string(i) + " : virtual C" +
            std::to_string(i - 1) + ", virtual C" + std::to_string(i - 2) +
            " {};\n";
  code += "}\n";
  Parsed p(code);
  // The clock starts after parsing, so the limit below measures the two queries alone and not the
  // time clang needs for the hierarchy.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(p.e().needsSharedNodeBase(p.record("n::C29"), 0));
  EXPECT_TRUE(p.e().needsSharedNodeBase(p.record("n::C0"), 0));
  // Walking every path takes about a minute; a shared walk, milliseconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// --- Special members that cannot be synthesised ---------------------------

TEST(DeletedMembers, ReferenceAndConstMembers) {
  // The mapping in the second argument places sys.h under /sys, which Parsed passes as -isystem.
  // OnlyWithArgs and SystemDefault are therefore system classes, while the structs written here
  // belong to the converted code; the two kinds are judged by different rules below.
  Parsed p(R"(
    #include <sys.h>
    struct Ref { int &r; };
    struct Const { const int c; };
    struct ConstInit { const int c = 1; };
    struct ConstArray { const int a[2]; };
    struct Plain { int x; };
    struct HoldsRef { Ref inner[2]; };
    struct DerivesConst : Const {};
    struct NoDefault { NoDefault(int); };
    struct HoldsNoDefault { NoDefault n; };
    struct HoldsSystem { OnlyWithArgs s; };
    struct NoAssign { NoAssign &operator=(const NoAssign &) = delete; };
    struct HoldsNoAssign { NoAssign n; };
  )",
           {{"/sys/sys.h", "struct OnlyWithArgs { OnlyWithArgs(int); };\n"
                           "struct SystemDefault { int x; };\n"}});
  Emitter &e = p.e();
  // The two answers are independent. ConstInit can be default constructed because its initialiser
  // supplies c, yet its const member still rules out assignment. OnlyWithArgs is the reverse: it
  // has no default constructor, but it can be assigned.
  struct Case {
    const char *name;
    bool noDefault, noCopyAssign;
  } cases[] = {
      {"Ref", true, true},
      {"Const", true, true},
      {"ConstInit", false, true},
      {"ConstArray", true, true},
      {"Plain", false, false},
      {"HoldsRef", true, true},
      {"DerivesConst", true, true},
      // A converted class is judged by its members, not by what it
      // declares: NoDefault's own constructor is not deleted.
      {"NoDefault", false, false},
      {"HoldsNoDefault", false, false},
      {"OnlyWithArgs", true, false},
      {"SystemDefault", false, false},
      {"HoldsSystem", true, false},
      {"NoAssign", false, true},
      {"HoldsNoAssign", false, true},
  };
  for (const Case &c : cases) {
    // Each query starts with an empty set of its own. Cases share classes, such as Const and
    // DerivesConst, so a set kept between queries could already hold a class that the next one has
    // to examine.
    Visited first, second;
    EXPECT_EQ(e.hasDeletedDefaultConstructorInHierarchy(p.record(c.name), first),
              c.noDefault)
        << c.name;
    EXPECT_EQ(e.hasDeletedCopyAssignmentInMembers(p.record(c.name), second),
              c.noCopyAssign)
        << c.name;
  }
  Visited none;
  EXPECT_FALSE(e.hasDeletedDefaultConstructorInHierarchy(nullptr, none));
}

// The queries cover different ground: hasDeletedCopyInHierarchy descends through fields held by
// value, hasBaseWithDeletedCopyConstructor looks at bases, and declaresDeletedCopyAssignment at
// the class's own declarations. A caller that needs the full answer has to combine them.
TEST(DeletedMembers, CopyInHierarchyAndBases) {
  // MoveOnly never writes "= delete": declaring a move constructor is enough to make the implicit
  // copy constructor deleted. NoAssign can still be copy constructed, so C shows that a deleted
  // assignment alone closes the copy. Fine holds A only through a pointer, and copying a pointer
  // does not copy A.
  Parsed p(R"(
    struct NoCopy { NoCopy() = default; NoCopy(const NoCopy &) = delete; };
    struct MoveOnly { MoveOnly() = default; MoveOnly(MoveOnly &&) {} };
    struct NoAssign { NoAssign &operator=(const NoAssign &) = delete; };
    struct A { NoCopy n; };
    struct B { MoveOnly m; };
    struct C { NoAssign n; };
    struct Deep { A a; };
    struct Fine { int x; A *pointer; };
    struct FromNoCopy : NoCopy {};
    struct FromFine : Fine {};
  )");
  Emitter &e = p.e();
  // A, B and C hold the offending class directly; Deep reaches NoCopy through two levels of
  // fields, Deep::a and then A::n.
  for (const char *name : {"A", "B", "C", "Deep"}) {
    Visited visited;
    EXPECT_TRUE(e.hasDeletedCopyInHierarchy(p.record(name), 0, visited)) << name;
  }
  Visited visited;
  EXPECT_FALSE(e.hasDeletedCopyInHierarchy(p.record("Fine"), 0, visited));
  // Only fields are looked at, not bases.
  Visited again;
  EXPECT_FALSE(e.hasDeletedCopyInHierarchy(p.record("FromNoCopy"), 0, again));
  // The same A is reported as closed when asked from depth 0 above. From depth 5 the search gives
  // up, and giving up is answered with false, so a false can also mean that the nesting was too
  // deep to tell.
  Visited tooDeep;
  EXPECT_FALSE(e.hasDeletedCopyInHierarchy(p.record("A"), 5, tooDeep));

  // These helpers are static and need no Emitter state. FromNoCopy, which the field search above
  // lets pass, is caught here through its base.
  EXPECT_TRUE(Emitter::hasBaseWithDeletedCopyConstructor(p.record("FromNoCopy")));
  EXPECT_FALSE(Emitter::hasBaseWithDeletedCopyConstructor(p.record("FromFine")));
  EXPECT_TRUE(Emitter::declaresDeletedCopyAssignment(p.record("NoAssign")));
  EXPECT_FALSE(Emitter::declaresDeletedCopyAssignment(p.record("Fine")));
}

// A copy constructor declared private (and never defined) closes the copy
// of the classes holding or deriving from it, except for its friends; a
// protected one closes it for holders only.
TEST(DeletedMembers, PrivateCopyConstructors) {
  // Friend and Stranger have the same single field and differ only in the friend declaration
  // inside Shared, so their opposite answers depend on access alone. The public default
  // constructors are written out because declaring a copy constructor suppresses the implicit one.
  Parsed p(R"(
    class Closed { Closed(const Closed &); public: Closed() {} };
    class Guarded { protected: Guarded(const Guarded &) = default; public: Guarded() {} };
    class Shared { friend struct Friend; Shared(const Shared &); public: Shared() {} };
    struct Holds { Closed c; };
    struct HoldsGuarded { Guarded g; };
    struct Friend { Shared s; };
    struct Stranger { Shared s; };
    struct FromClosed : Closed {};
    struct FromGuarded : Guarded {};
  )");
  Emitter &e = p.e();
  // Only the first entry spells out std::pair. It fixes the element type of the list, and the
  // braced entries after it are converted to that type, so the first entry has to keep the
  // spelling.
  for (auto [name, closed] : {std::pair{"Holds", true}, {"HoldsGuarded", true},
                              {"Friend", false}, {"Stranger", true}}) {
    Visited visited;
    EXPECT_EQ(e.hasDeletedCopyInHierarchy(p.record(name), 0, visited), closed)
        << name;
  }
  // Deriving gives access to protected members but not to private ones. FromGuarded can therefore
  // copy its base, although HoldsGuarded above cannot copy its field of the same class.
  EXPECT_TRUE(Emitter::hasBaseWithDeletedCopyConstructor(p.record("FromClosed")));
  EXPECT_FALSE(Emitter::hasBaseWithDeletedCopyConstructor(p.record("FromGuarded")));
}

// W stores only a pointer, so W<Later> is itself complete and valid as a field although Later is
// not. The query has to look at the template arguments and cannot rely on the completeness of the
// field's type.
TEST(DeletedMembers, FieldWithIncompleteTemplateArgument) {
  Parsed p(R"(
    template <class T> struct W { T *p; };
    struct Later;
    struct Done {};
    struct HoldsLater { W<Later> w; };
    struct HoldsNested { W<W<Later>> w; };
    struct HoldsDone { W<Done> w; };
    struct DerivesHoldsLater : HoldsLater {};
  )");
  Emitter &e = p.e();
  // HoldsNested hides Later one template deeper, as an argument of an argument. DerivesHoldsLater
  // has no field of its own, so this query, unlike hasDeletedCopyInHierarchy, must follow bases
  // too.
  for (const char *name : {"HoldsLater", "HoldsNested", "DerivesHoldsLater"}) {
    Visited visited;
    EXPECT_TRUE(e.hasFieldWithIncompleteTemplateArg(p.record(name), 0, visited))
        << name;
  }
  Visited visited;
  EXPECT_FALSE(e.hasFieldWithIncompleteTemplateArg(p.record("HoldsDone"), 0, visited));
}

// --- Simple record and declaration predicates ------------------------------

TEST(RecordQueries, PlainScalarRecord) {
  // Plain covers the accepted field types: integer, floating point and enumeration. Each other
  // record departs from it in one main respect, such as an initialiser, a constructor, a base or a
  // virtual function. WithPointer is refused although isScalarType, tested further down, accepts
  // pointers.
  Parsed p(R"(
    enum Colour { Red };
    struct Plain { int a; double b; Colour c; };
    struct WithInit { int a = 1; };
    struct Empty {};
    struct WithPointer { int *p; };
    struct WithCtor { WithCtor() {} int a; };
    struct WithDtor { ~WithDtor() {} int a; };
    struct Derived : Plain {};
    struct Virtual { virtual void f(); int a; };
    template <class T> struct Tmpl { int a; };
    Tmpl<int> instance;
    union Both { int a; float b; };
  )");
  struct Case {
    const char *name;
    bool plain;
  } cases[] = {{"Plain", true},         {"WithInit", false}, {"Empty", false},
               {"WithPointer", false},  {"WithCtor", false}, {"WithDtor", false},
               {"Derived", false},      {"Virtual", false},  {"Both", false}};
  for (const Case &c : cases)
    EXPECT_EQ(Emitter::isPlainScalarRecord(p.record(c.name)), c.plain) << c.name;
  // Tmpl<int> is the only class template specialisation in the source, so a predicate that accepts
  // everything is enough to find it.
  const auto *spec = p.findIf<ClassTemplateSpecializationDecl>(
      [](const ClassTemplateSpecializationDecl *) { return true; });
  EXPECT_FALSE(Emitter::isPlainScalarRecord(spec));
  EXPECT_FALSE(Emitter::isPlainScalarRecord(p.record("Tmpl")));
}

// The returned text ends in a space so that it can be put straight in front of the declaration,
// and it is empty where the keyword must not or need not appear.
TEST(RecordQueries, ExplicitSpecifier) {
  Parsed p(R"(
    struct S {
      explicit S(int);
      explicit(false) S(double);
      explicit operator bool() const;
      S(char);
    };
    S::S(int) {}
  )");
  // S(int) occurs twice, as the declaration in the class and as the definition outside it. The
  // flag selects one of them, and the parameter's type separates the overloads from each other and
  // from the implicit copy and move constructors.
  auto ctor = [&](const char *type, bool definition) {
    return p.findIf<CXXConstructorDecl>([&](const CXXConstructorDecl *c) {
      return c->getNumParams() == 1 &&
             c->getParamDecl(0)->getType().getAsString() == type &&
             c->isThisDeclarationADefinition() == definition;
    });
  };
  EXPECT_EQ(Emitter::explicitSpecifierText(ctor("int", false)), "explicit ");
  // C++ allows the keyword only on the declaration inside the class, so the definition outside it
  // must yield no text although it belongs to the same constructor.
  EXPECT_EQ(Emitter::explicitSpecifierText(ctor("int", true)), "");
  EXPECT_EQ(Emitter::explicitSpecifierText(ctor("double", false)), "");
  EXPECT_EQ(Emitter::explicitSpecifierText(ctor("char", false)), "");
  // Parsed::definition demands a real definition only for classes. For other kinds the first
  // declaration with the qualified name is returned, so the conversion operator is found although
  // it has no body.
  EXPECT_EQ(Emitter::explicitSpecifierText(p.definition<CXXConversionDecl>(
                "S::operator bool")),
            "explicit ");
  EXPECT_EQ(Emitter::explicitSpecifierText(nullptr), "");
}

TEST(RecordQueries, DelegatingInitializer) {
  Parsed p(R"(
    struct Base { Base(int); };
    struct S : Base {
      int m;
      S() : S(1) {}
      S(int x) : Base(x), m(x) {}
    };
    template <class T> struct Tmpl {
      Tmpl() : Tmpl(0) {}
      Tmpl(int) {}
    };
  )");
  const CXXRecordDecl *s = p.record("S");
  // Comparing the parent keeps the constructors of S and Tmpl apart, since both classes have one
  // without parameters and one with a single int.
  auto initsOf = [&](const CXXRecordDecl *record, unsigned params) {
    const auto *ctor = p.findIf<CXXConstructorDecl>([&](const CXXConstructorDecl *c) {
      return c->getParent() == record && c->getNumParams() == params &&
             c->isThisDeclarationADefinition();
    });
    return std::vector<const CXXCtorInitializer *>(ctor->init_begin(),
                                                   ctor->init_end());
  };
  EXPECT_TRUE(Emitter::isDelegatingInitializer(initsOf(s, 0)[0], s));
  std::vector<const CXXCtorInitializer *> inits = initsOf(s, 1);
  // The count has to be fatal when it fails, because the next lines index both elements.
  ASSERT_EQ(inits.size(), 2u);
  EXPECT_FALSE(Emitter::isDelegatingInitializer(inits[0], s)); // base
  EXPECT_FALSE(Emitter::isDelegatingInitializer(inits[1], s)); // member
  EXPECT_FALSE(Emitter::isDelegatingInitializer(nullptr, s));
  // Inside a template the delegation names the injected class.
  const CXXRecordDecl *pattern = p.record("Tmpl");
  // Nothing instantiates Tmpl, so this initialiser comes from the template's own constructor,
  // where the type it names is still dependent.
  const CXXCtorInitializer *dependent = initsOf(pattern, 0)[0];
  EXPECT_TRUE(Emitter::isDelegatingInitializer(dependent, pattern));
  // The same initialiser is asked about with a different class and with none. It counts as
  // delegating only for the class whose constructor it belongs to.
  EXPECT_FALSE(Emitter::isDelegatingInitializer(dependent, s));
  EXPECT_FALSE(Emitter::isDelegatingInitializer(dependent, nullptr));
}

TEST(RecordQueries, LateSpecialization) {
  Parsed p(R"(
    template <class F> void run(F f);
    struct Late {};
    inline auto closure = [] {};
    template <> void run(decltype(closure));
    template <> void run(int);
    template <> void run(Late);
  )");
  Emitter &e = p.e();
  // Specialisations of run are told apart by their first template argument. The three predicates
  // below do not overlap: a closure class, an integer, and a class that is no closure.
  auto spec = [&](std::function<bool(QualType)> argument) {
    return p.findIf<FunctionDecl>([&](const FunctionDecl *f) {
      return f->getName() == "run" && f->isFunctionTemplateSpecialization() &&
             argument(f->getTemplateSpecializationArgs()->get(0).getAsType());
    });
  };
  const FunctionDecl *withLambda = spec([](QualType t) {
    return t->getAsCXXRecordDecl() && t->getAsCXXRecordDecl()->isLambda();
  });
  const FunctionDecl *withInt = spec([](QualType t) { return t->isIntegerType(); });
  const FunctionDecl *withLate = spec([](QualType t) {
    return t->getAsCXXRecordDecl() && !t->getAsCXXRecordDecl()->isLambda();
  });
  EXPECT_FALSE(e.specializationUsesLateType(withLambda)); // no early declaration
  // The query depends on state that is filled in beforehand: a specialisation matters only once
  // its primary template is entered in earlyDeclaredTemplates. The entry is the canonical
  // declaration, which is the same for all redeclarations of the template.
  e.earlyDeclaredTemplates.insert(withLambda->getPrimaryTemplate()->getCanonicalDecl());
  EXPECT_TRUE(e.specializationUsesLateType(withLambda));
  EXPECT_FALSE(e.specializationUsesLateType(withInt));
  // With the template registered, a closure type counts as late without further entries, while a
  // named class such as Late counts only after it has been put into latePrintedRecords, as the
  // next step does.
  EXPECT_FALSE(e.specializationUsesLateType(withLate));
  e.latePrintedRecords.insert(p.record("Late")->getCanonicalDecl());
  EXPECT_TRUE(e.specializationUsesLateType(withLate));
}

TEST(RecordQueries, ContextsAndSmallPredicates) {
  // Local and the closure are both classes inside a function, whereas Outer::Inner is nested but
  // stands at namespace scope. The enclosingLocalRecord checks below have to separate these three
  // situations.
  Parsed p(R"(
    struct Outer { int field; struct Inner { void method(); }; };
    int free_function(int *a) {
      struct Local { struct Nested { int n; }; void method() {} };
      auto lambda = [] { return 1; };
      return lambda();
    }
    int array[2][3];
    Outer grid[2][2];
    inline int declared_inline() { return 0; }
    int later_inline();
    inline int later_inline() { return 1; }
    constexpr int implicit_inline() { return 2; }
    int not_inline() { return 3; }
    int main() { return 0; }
  )");
  EXPECT_TRUE(Emitter::isRecordMember(p.find("Outer::field")));
  EXPECT_TRUE(Emitter::isRecordMember(p.find("Outer::Inner")));
  EXPECT_FALSE(Emitter::isRecordMember(p.find("free_function")));

  const CXXRecordDecl *local = p.findIf<CXXRecordDecl>(
      [](const CXXRecordDecl *r) { return r->getName() == "Local"; });
  const NamedDecl *nested = p.findIf<FieldDecl>(
      [](const FieldDecl *f) { return f->getName() == "n"; });
  // The nearest enclosing record is wanted: n lies in Nested, which lies in Local, and the answer
  // is Nested.
  EXPECT_EQ(Emitter::enclosingLocalRecord(nested)->getName(), "Nested");
  const auto *localMethod = p.findIf<CXXMethodDecl>([&](const CXXMethodDecl *m) {
    return m->getParent() == local && m->getName() == "method";
  });
  EXPECT_EQ(Emitter::enclosingLocalRecord(localMethod), local);
  EXPECT_EQ(Emitter::enclosingLocalRecord(p.find("Outer::Inner::method")), nullptr);
  const auto *callOperator = p.findIf<CXXMethodDecl>(
      [](const CXXMethodDecl *m) { return m->getParent()->isLambda(); });
  // The closure is written inside free_function, yet it is not reported as a local record; its
  // call operator is recognised by isOutsideLambdaClass instead.
  EXPECT_EQ(Emitter::enclosingLocalRecord(callOperator), nullptr);
  EXPECT_FALSE(Emitter::isOutsideLambdaClass(callOperator));
  EXPECT_TRUE(Emitter::isOutsideLambdaClass(localMethod));

  // Both dimensions of grid are stripped before the element is examined. The elements of array are
  // plain int, so there is no record to return.
  EXPECT_EQ(p.e().arrayElementRecord(p.typeOf("grid")), p.record("Outer"));
  EXPECT_EQ(p.e().arrayElementRecord(p.typeOf("array")), nullptr);

  EXPECT_TRUE(Emitter::isDeclaredInline(p.definition<FunctionDecl>("declared_inline")));
  // The lookup returns the first declaration of later_inline, which lacks the keyword; only the
  // later definition has it. The query must therefore look beyond the declaration it is handed.
  EXPECT_TRUE(Emitter::isDeclaredInline(p.definition<FunctionDecl>("later_inline")));
  // A constexpr function is implicitly inline in C++, so it counts although the word is not
  // written.
  EXPECT_TRUE(Emitter::isDeclaredInline(p.definition<FunctionDecl>("implicit_inline")));
  EXPECT_FALSE(Emitter::isDeclaredInline(p.definition<FunctionDecl>("not_inline")));
  EXPECT_FALSE(Emitter::isDeclaredInline(p.definition<FunctionDecl>("main")));

  QualType pointer = p.find<ParmVarDecl>("a")->getType();
  EXPECT_TRUE(Emitter::isScalarType(pointer));
  EXPECT_TRUE(Emitter::isScalarType(p.e().context.IntTy));
  // Neither the array nor its element type is scalar: getBaseElementType removes both dimensions
  // of grid and leaves Outer.
  EXPECT_FALSE(Emitter::isScalarType(p.typeOf("grid")));
  EXPECT_FALSE(Emitter::isScalarType(
      p.e().context.getBaseElementType(p.typeOf("grid"))));
}

// --- Pointer decision --------------------------------------------------------

TEST(ConvertedPointer, WhichPointersBecomeSmartPointers) {
  Parsed p(R"(
    typedef int *IntPtr;
    typedef int *RawInner __attribute__((annotate("vultix::raw")));
    typedef RawInner RawOuter;
    struct S { int x; };
    int *plain;
    const int *to_const;
    int *const const_pointer = nullptr;
    volatile int *to_volatile;
    IntPtr through_typedef;
    RawOuter through_raw_typedef;
    int *__restrict restricted;
    void (*function)(int);
    __builtin_va_list *args;
    S **to_pointer;
    int value;
  )");
  Emitter &e = p.e();
  // Qualifiers on the pointee or on the pointer itself make no difference, but __restrict keeps a
  // pointer raw, as does pointing to a function or a va_list. The raw annotation is found through
  // two typedefs, from RawOuter to RawInner.
  struct Case {
    const char *name;
    bool converted;
  } cases[] = {
      {"plain", true},           {"to_const", true},
      {"const_pointer", true},   {"to_volatile", true},
      {"through_typedef", true}, {"through_raw_typedef", false},
      {"restricted", false},     {"function", false},
      {"args", false},           {"to_pointer", true},
      {"value", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(e.isConvertedPointerType(p.typeOf(c.name)), c.converted) << c.name;

  // Raw outside bodies, and in a body annotated raw.
  e.rawOutsideBody = true;
  EXPECT_FALSE(e.isConvertedPointerType(p.typeOf("plain")));
  e.rawOutsideBody = false;
}

TEST(ConvertedPointer, RawBodyFollowsTheFunctionAnnotation) {
  Parsed p(R"(
    [[clang::annotate("vultix::raw_body")]] void raw() {}
    [[clang::annotate("vultix::converted_body")]] void converted() {}
    void plain() {}
    int *pointer;
  )");
  Emitter &e = p.e();
  QualType pointer = p.typeOf("pointer");
  // The test sets by hand the state of printing a body: a statement depth above zero and a current
  // function. The annotation of that function then takes part in the decision.
  e.statementDepth = 1;
  e.currentFunction = p.definition<FunctionDecl>("raw");
  EXPECT_FALSE(e.isConvertedPointerType(pointer));
  e.currentFunction = p.definition<FunctionDecl>("converted");
  // Turning the flag on here shows that converted_body overrides it. The unannotated function
  // below has nothing to override it with, so its pointers follow the flag both ways.
  e.rawOutsideBody = true;
  EXPECT_TRUE(e.isConvertedPointerType(pointer));
  e.currentFunction = p.definition<FunctionDecl>("plain");
  EXPECT_FALSE(e.isConvertedPointerType(pointer));
  e.rawOutsideBody = false;
  EXPECT_TRUE(e.isConvertedPointerType(pointer));
}

TEST(ConvertedPointer, TemplateArgumentsHoldingPointers) {
  // The loop wraps the pointer in eight Boxes from the inside out. The source below also spells
  // out seven, so the pair marks the limit of the search: seven levels are followed and eight are
  // answered with false.
  std::string nest = "int *";
  for (int i = 0; i < 8; ++i)
    nest = "Box<" + nest + ">";
  // The search stops at templates that are raw themselves, which covers std::atomic without any
  // annotation as well as the annotated Kept. A function pointer is no converted pointer, so
  // holding one does not count.
  Parsed p(R"(
    namespace std { template <class T> struct atomic { T value; }; }
    template <class T> struct Box { T value; };
    template <class T> struct [[clang::annotate("vultix::raw")]] Kept { T value; };
    Box<int *> direct;
    Box<int> none;
    Box<Box<const char *>> nested;
    Box<std::atomic<int *>> atomic;
    Box<Kept<int *>> kept;
    Box<void (*)(int)> function;
    Box<Box<Box<Box<Box<Box<Box<int *>>>>>>> seven;
    )" + nest + " eight;\n");
  Emitter &e = p.e();
  struct Case {
    const char *name;
    bool holds;
  } cases[] = {{"direct", true},  {"none", false},     {"nested", true},
               {"atomic", false}, {"kept", false},     {"function", false},
               {"seven", true},   {"eight", false}};
  for (const Case &c : cases)
    EXPECT_EQ(e.templateArgsHoldConvertedPointer(
                  p.typeOf(c.name)->getAs<TemplateSpecializationType>(), 0),
              c.holds)
        << c.name;
}

TEST(RawDecisions, RecordsTemplatesAndCallbacks) {
  // The two atomic templates have the same plain name and differ only in their namespace. Neither
  // is annotated, so the raw answer for the one in std rests on its qualified name.
  Parsed p(R"(
    namespace std { template <class T> struct atomic { T value; }; }
    std::atomic<int> counter;
    template <class T> struct atomic { T value; };
    atomic<int> mine;
    template <class T> struct [[clang::annotate("vultix::raw")]] Kept { T value; };
    Kept<int> kept;
    struct [[clang::annotate("vultix::raw")]] Raw { void method(); };
    void Raw::method() {}
    void callback(int *p) {}
    void operator delete(void *p, unsigned long n) noexcept {}
  )");
  Emitter &e = p.e();
  auto spec = [&](const char *name) {
    return p.findIf<ClassTemplateSpecializationDecl>(
        [&](const ClassTemplateSpecializationDecl *s) {
          // The qualified name of a specialisation does not include its arguments, so
          // std::atomic<int> is found as "std::atomic" and is not confused with the global one.
          return s->getQualifiedNameAsString() == name;
        });
  };
  EXPECT_TRUE(e.isRawRecord(spec("std::atomic")));
  EXPECT_FALSE(e.isRawRecord(spec("atomic")));
  EXPECT_TRUE(e.isRawRecord(spec("Kept")));
  EXPECT_TRUE(e.isRawClassTemplate(p.definition<ClassTemplateDecl>("Kept")));
  EXPECT_TRUE(e.isRawClassTemplate(p.definition<ClassTemplateDecl>("std::atomic")));
  EXPECT_FALSE(e.isRawClassTemplate(p.definition<ClassTemplateDecl>("atomic")));
  // A raw class is not itself a raw declaration for its members.
  const auto *method = p.findIf<CXXMethodDecl>([](const CXXMethodDecl *m) {
    return m->getName() == "method" && m->isThisDeclarationADefinition();
  });
  EXPECT_FALSE(e.isRawDecl(method));
  // This wider query does take the enclosing class into account, so the two give opposite answers
  // for the same method. Choosing the wrong one changes whether members of raw classes count as
  // raw.
  EXPECT_TRUE(e.isRawFunctionOrClass(method));

  const auto *callback = p.definition<FunctionDecl>("callback");
  EXPECT_FALSE(e.isRawCallback(callback));
  EXPECT_TRUE(e.isConvertedParam(callback, 0));
  // Entering the function in rawCallbacks changes three answers at once: it becomes a raw
  // callback, takes no proxy, and its parameter, converted a line earlier, stays raw.
  e.rawCallbacks.insert(callback->getCanonicalDecl());
  EXPECT_TRUE(e.isRawCallback(callback));
  EXPECT_FALSE(e.takesProxy(callback));
  EXPECT_FALSE(e.isConvertedParam(callback, 0));

  // Clang declares global deallocation functions implicitly, and the collector visits implicit
  // code, so those have to be filtered out to reach the one written in the source.
  const auto *deleter = p.findIf<FunctionDecl>([](const FunctionDecl *f) {
    return f->getOverloadedOperator() == OO_Delete && f->getNumParams() == 2 &&
           !f->isImplicit();
  });
  // The pointer handed to operator delete is raw without any annotation. This applies to the first
  // parameter only and not to the size.
  EXPECT_TRUE(e.isRawDecl(deleter->getParamDecl(0)));
  EXPECT_FALSE(e.isRawDecl(deleter->getParamDecl(1)));
}

TEST(RawDecisions, AnnotationsReachInstantiationsFromThePattern) {
  // The three instances differ in where the annotation can come from: quiet<int> has it from its
  // template, loud<int> is an explicit specialisation with its own, and loud<double> has none at
  // all.
  Parsed p(R"(
    template <class T> [[clang::annotate("vultix::no_proxy")]] T quiet(T t) { return t; }
    template <class T> T loud(T t) { return t; }
    template <> [[clang::annotate("vultix::no_proxy")]] int loud<int>(int t) { return t; }
    int use() { return quiet(1) + loud(2) + int(loud(3.0)); }
  )");
  Emitter &e = p.e();
  auto instance = [&](const char *name, const char *arg) {
    return p.findIf<FunctionDecl>([&](const FunctionDecl *f) {
      return f->getName() == name && f->isFunctionTemplateSpecialization() &&
             f->getTemplateSpecializationArgs()->get(0).getAsType().getAsString() == arg;
    });
  };
  // The result is -1 when the second annotation of the pair applies and 0 when neither does.
  EXPECT_EQ(e.lookupAnnotationPair(instance("quiet", "int"), "vultix::proxy",
                                   "vultix::no_proxy"),
            -1);
  EXPECT_FALSE(e.takesProxy(instance("quiet", "int")));
  EXPECT_FALSE(e.takesProxy(instance("loud", "int")));
  // An instantiation without annotation decides like its pattern.
  EXPECT_TRUE(e.takesProxy(instance("loud", "double")));
  // The annotation on loud<int> must not leak back to the template it specialises, or loud<double>
  // would lose its proxy as well.
  EXPECT_EQ(e.lookupAnnotationPair(p.findIf<FunctionTemplateDecl>(
                                       [](const FunctionTemplateDecl *t) {
                                         return t->getName() == "loud";
                                       })->getTemplatedDecl(),
                                   "vultix::proxy", "vultix::no_proxy"),
            0);
}

// What the seed pre-pass finds reaches a template through its
// specialisations and a specialisation through its template's pattern.
TEST(ProxyDecision, ConstantEvaluatedFunctions) {
  Parsed p(R"(
    template <class T> constexpr T square(T t) { return t * t; }
    constexpr int plain(int x) { return x; }
    constexpr int unused(int x) { return x; }
    int use() { return square(2) + int(square(2.0)); }
  )");
  Emitter &e = p.e();
  const FunctionDecl *pattern =
      p.definition<FunctionTemplateDecl>("square")->getTemplatedDecl();
  // The pattern has the same name but is no specialisation, and the return type tells the int and
  // double instances apart.
  const FunctionDecl *ofInt = p.findIf<FunctionDecl>([](const FunctionDecl *f) {
    return f->getName() == "square" && f->isFunctionTemplateSpecialization() &&
           f->getReturnType()->isIntegerType();
  });
  const FunctionDecl *ofDouble = p.findIf<FunctionDecl>([](const FunctionDecl *f) {
    return f->getName() == "square" && f->isFunctionTemplateSpecialization() &&
           f->getReturnType()->isFloatingType();
  });
  EXPECT_FALSE(e.isConstantEvaluated(pattern));
  e.constantEvaluatedFunctions.insert(ofInt->getCanonicalDecl());
  EXPECT_TRUE(e.isConstantEvaluated(pattern));
  // The mark travels from a specialisation up to the pattern, but not on to its siblings:
  // square<int> is marked and square<double> stays unmarked.
  EXPECT_FALSE(e.isConstantEvaluated(ofDouble));
  // The set is emptied so that the next answer can come only from the pattern's own entry and not
  // from the one left for square<int>.
  e.constantEvaluatedFunctions.clear();
  e.constantEvaluatedFunctions.insert(pattern->getCanonicalDecl());
  EXPECT_TRUE(e.isConstantEvaluated(ofDouble));

  const FunctionDecl *plain = p.definition<FunctionDecl>("plain");
  e.constantEvaluatedFunctions.insert(plain->getCanonicalDecl());
  EXPECT_FALSE(e.isConvertedParam(plain, 0));
  // Being constexpr is not enough to keep parameters raw. This function is declared like plain but
  // is not in the set, so its parameter is converted.
  EXPECT_TRUE(e.isConvertedParam(p.definition<FunctionDecl>("unused"), 0));
  EXPECT_EQ(e.decisionCommentText(plain),
            "/* vultix: VULTIX_NO_PROXY (constexpr), VULTIX_RAW_PARAMS (constexpr "
            "used in a constant expression), VULTIX_CONVERTED_BODY */");
}

TEST(ProxyDecision, ClosuresCalledBySystemCode) {
  // The two lambdas are written alike, so any difference in the answers below comes from the
  // systemCalledClosures set alone.
  Parsed p(R"(
    void take(int (*)(int));
    auto handler = [](int x) { return x; };
    auto other = [](int x) { return x; };
  )");
  Emitter &e = p.e();
  auto callOperator = [&](const char *var) {
    const CXXRecordDecl *closure = p.typeOf(var)->getAsCXXRecordDecl();
    return p.findIf<CXXMethodDecl>([closure](const CXXMethodDecl *m) {
      // A lambda without captures also has a conversion to a function pointer among its methods,
      // so the parent class alone does not identify the call operator. Comparing the parent is
      // still needed, because each lambda has a closure class of its own.
      return m->getParent() == closure && m->getOverloadedOperator() == OO_Call;
    });
  };
  EXPECT_TRUE(e.takesProxy(callOperator("handler")));
  e.systemCalledClosures.insert(
      p.typeOf("handler")->getAsCXXRecordDecl()->getCanonicalDecl());
  EXPECT_FALSE(e.takesProxy(callOperator("handler")));
  EXPECT_TRUE(e.takesProxy(callOperator("other")));
  // A lambda's body opens its proxy even without taking one.
  EXPECT_FALSE(e.omitsProxyPrologue(callOperator("handler")));
  EXPECT_EQ(e.decisionCommentText(callOperator("handler")),
            "/* vultix: VULTIX_NO_PROXY (closure called by system code), "
            "VULTIX_RAW_PARAMS (called by system code), VULTIX_CONVERTED_BODY */");
}

// --- Operator wrapper names ------------------------------------------------

TEST(OperatorTable, TableFollowsTheOperandCount) {
  // The same operator kind can lead to different entries: OO_Minus gives "minus" with precedence
  // 13 as a binary operator and "unary_minus" with 16 as a unary one, and the postfix flag
  // separates the two increments. OO_Tilde is asked for as a binary operator, a form C++ does not
  // have.
  struct Case {
    OverloadedOperatorKind kind;
    bool unary, postfix;
    const char *name; // null: no wrapper
    int precedence;
  } cases[] = {
      {OO_Minus, false, false, "minus", 13},
      {OO_Minus, true, false, "unary_minus", 16},
      {OO_PlusPlus, true, false, "increment", 16},
      {OO_PlusPlus, false, true, "post_increment", 17},
      {OO_Subscript, false, false, "subscript", 17},
      {OO_ArrowStar, false, false, "member_pointer", 15},
      {OO_Comma, false, false, "comma", 1},
      {OO_PipeEqual, false, false, "bitor_assign", 3},
      {OO_Star, true, false, nullptr, 0},
      {OO_Amp, true, false, nullptr, 0},
      {OO_Arrow, false, false, nullptr, 0},
      {OO_Spaceship, false, false, nullptr, 0},
      {OO_Coawait, true, false, nullptr, 0},
      {OO_Call, false, false, nullptr, 0},
      {OO_New, false, false, nullptr, 0},
      {OO_Tilde, false, false, nullptr, 0},
  };
  for (const Case &c : cases) {
    const OperatorInfo *info = lookupOperatorInfo(c.kind, c.unary, c.postfix);
    if (!c.name) {
      EXPECT_EQ(info, nullptr) << getOperatorSpelling(c.kind);
      continue;
    }
    // A missing entry must end the test here, since the following checks read through the pointer.
    ASSERT_NE(info, nullptr) << getOperatorSpelling(c.kind);
    EXPECT_STREQ(info->name, c.name);
    EXPECT_EQ(info->precedence, c.precedence) << c.name;
  }
}

// The object of a member operator is an operand, whether implicit or
// written as an explicit object parameter.
TEST(OperatorTable, DeclaredOperatorsCountTheirObject) {
  // C++23 is needed for the explicit object parameters and the static operator[]. An explicit
  // object appears in getNumParams and an implicit one does not, so the binary minus has two
  // parameters here while the unary minus has none.
  Parsed p(R"(
    struct V {
      [[clang::annotate("vultix::proxy")]] V operator-() const;
      [[clang::annotate("vultix::proxy")]] V operator-(this const V &self, int);
      [[clang::annotate("vultix::proxy")]] V operator++(int);
      [[clang::annotate("vultix::proxy")]] V operator++(this V &self);
      [[clang::annotate("vultix::proxy")]] static V operator[](int);
    };
  )",
           {}, "-std=c++23");
  auto named = [&](OverloadedOperatorKind kind, unsigned params) {
    return p.findIf<CXXMethodDecl>([&](const CXXMethodDecl *m) {
      return m->getOverloadedOperator() == kind && m->getNumParams() == params;
    });
  };
  Emitter &e = p.e();
  EXPECT_EQ(e.calleeNameText(named(OO_Minus, 0)), "__operator_unary_minus");
  EXPECT_EQ(e.calleeNameText(named(OO_Minus, 2)), "__operator_minus");
  // Both increments have exactly one parameter, the int of the postfix form and the explicit
  // object of the prefix form, so the count cannot separate them. The kind of object parameter
  // does.
  const CXXMethodDecl *postfix = p.findIf<CXXMethodDecl>([](const CXXMethodDecl *m) {
    return m->getOverloadedOperator() == OO_PlusPlus &&
           m->isImplicitObjectMemberFunction();
  });
  const CXXMethodDecl *prefix = p.findIf<CXXMethodDecl>([](const CXXMethodDecl *m) {
    return m->getOverloadedOperator() == OO_PlusPlus &&
           m->isExplicitObjectMemberFunction();
  });
  // Counted with its object, the postfix form has two operands and the prefix form one, although
  // both declare a single parameter.
  EXPECT_EQ(e.calleeNameText(postfix), "__operator_post_increment");
  EXPECT_EQ(e.calleeNameText(prefix), "__operator_increment");
  // A static member has no object operand: one operand finds no wrapper.
  EXPECT_EQ(e.calleeNameText(named(OO_Subscript, 1)), "operator[]");
}

// --- Braced proxy initialiser ----------------------------------------------

// Only a class can be built from the proxy: "int x{__y()}" does not compile.
TEST(ProxyBraceInit, OnlyClassesAndSmartPointersGetTheProxy) {
  Parsed p(R"(
    enum E { A };
    struct Defaulted { Defaulted() = default; int *p; };
    struct Implicit { int *p; };
    struct UserWritten { UserWritten() {} };
    struct Refusing { [[clang::annotate("vultix::no_proxy")]] Refusing() {} };
    template <class T> struct Box {
      [[clang::annotate("vultix::no_proxy")]] Box() {}
    };
    int number;
    E enumeration;
    int *pointer;
    void (*function)();
    int array[3];
    int Defaulted::*member;
    Defaulted defaulted;
    Implicit implicit;
    UserWritten user_written;
    Refusing refusing;
    template <class T> void f() { T value; Box<T> box; }
  )");
  Emitter &e = p.e();
  // Among the built-in types only the pointer that becomes a smart pointer gets the proxy;
  // function pointers and member pointers do not. For classes, a defaulted, implicit or
  // user-written constructor takes it unless it is annotated against it, as in Refusing.
  struct Case {
    const char *name;
    const char *text;
  } cases[] = {
      {"number", "{}"},          {"enumeration", "{}"},
      {"pointer", "{__y()}"},    {"function", "{}"},
      {"array", "{}"},           {"member", "{}"},
      {"defaulted", "{__y()}"},  {"implicit", "{__y()}"},
      {"user_written", "{__y()}"}, {"refusing", "{}"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(e.proxyBraceInitText(p.typeOf(c.name)), c.text) << c.name;
  EXPECT_EQ(e.proxyBraceInitText(p.e().context.DoubleTy), "{}");
  // Inside a template: a parameter may still be a class; a specialisation
  // of a class template is judged by its pattern.
  EXPECT_EQ(e.proxyBraceInitText(p.typeOf("value")), "{__y()}");
  // Box<T> is still dependent here, so the annotation has to be read from the constructor in the
  // template itself.
  EXPECT_EQ(e.proxyBraceInitText(p.typeOf("box")), "{}");
  // A pointer printed raw is no smart pointer either.
  e.rawOutsideBody = true;
  // This is the same variable that gave "{__y()}" in the table above, so the text follows the
  // current pointer decision and not the type alone.
  EXPECT_EQ(e.proxyBraceInitText(p.typeOf("pointer")), "{}");
}

} // namespace
