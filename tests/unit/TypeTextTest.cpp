// Names, type texts and small printers that the output cannot show yet:
// their callers (template, record and body printers) are still to come.
// Each test parses a small translation unit and asks the Emitter.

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


// ---------------------------------------------------------------------------
// Renaming of template parameters in finished text.

TEST(NameSubstitution, RewritesParameterNamesOnly) {
  // An empty unit is enough here: applyNameSubstitutions takes finished text, and the fields it
  // depends on are set by hand below.
  Parsed p("");
  Emitter &e = p.e();
  // Keys are the names as written, values the positional names, depth first and index second: U is
  // parameter 1 at depth 0, hence __TTP_0_1. The key with a dollar sign is there because a name
  // used unescaped in a pattern would not match itself.
  e.templateParamNames = {{"T", "__TTP_0_0"}, {"U", "__TTP_0_1"},
                          {"a$1", "__TTP_1_0"}};
  e.renameTemplateParams = true;
  // The rows pair a text with its expected result. "T::T" changes in front of the "::" but not
  // behind it, since a name after a qualifier belongs to that scope, while "value-parameter-2-3"
  // is renamed from its own digits although the map has no entry for it.
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"T", "__TTP_0_0"},
      {"const T &", "const __TTP_0_0 &"},
      {"std::vector<T, U>", "std::vector<__TTP_0_0, __TTP_0_1>"},
      {"T::value_type", "__TTP_0_0::value_type"},
      {"T::T", "__TTP_0_0::T"},
      {"X::T", "X::T"},
      {"TT + T2 + xT", "TT + T2 + xT"},
      {"type-parameter-0-1 *", "__TTP_0_1 *"},
      {"value-parameter-2-3", "__TTP_2_3"},
      // A name after "." or "->" is a member, not the parameter.
      {"obj.T + p->T + p -> U", "obj.T + p->T + p -> U"},
      // Literals and comments keep their text.
      {"f(\"T is\", 'T', T)", "f(\"T is\", 'T', __TTP_0_0)"},
      {"u8\"T\" L'T' R\"x(T \")x\" T", "u8\"T\" L'T' R\"x(T \")x\" __TTP_0_0"},
      {"1'000 + T /* don't T */ + U", "1'000 + __TTP_0_0 /* don't T */ + __TTP_0_1"},
      {"\"a\\\"T\" T", "\"a\\\"T\" __TTP_0_0"},
      // "$" is part of a name, not pattern syntax.
      {"a$1 + a + a$", "__TTP_1_0 + a + a$"},
  };
  // The input is streamed into the failure message, since the row cannot be told from the line
  // number inside a loop.
  for (const Case &c : cases)
    EXPECT_EQ(e.applyNameSubstitutions(c.in), c.out) << c.in;

  // With the switch off the map is ignored, even though it still holds an entry for T, and the
  // front end's positional spelling stays as well.
  e.renameTemplateParams = false;
  EXPECT_EQ(e.applyNameSubstitutions("T type-parameter-0-0"),
            "T type-parameter-0-0");
  e.renameTemplateParams = true;
  // An empty map also turns the renaming off. The positional spelling would need no entry of its
  // own, so this shows that emptiness is tested before the text is searched.
  e.templateParamNames.clear();
  EXPECT_EQ(e.applyNameSubstitutions("type-parameter-0-0"),
            "type-parameter-0-0");
}

// The class name is replaced in two ways. Followed by "::" it disappears with its qualifier, so
// "ns::Box::value_type" becomes "value_type"; elsewhere classRenameTo takes its place, so
// "sizeof(ns::Box)" becomes "sizeof(Box)". Followed by template arguments it stays as it is.
TEST(NameSubstitution, RenamesTheClassOfAnOutOfClassMember) {
  Parsed p("");
  Emitter &e = p.e();
  e.templateParamNames = {{"T", "__TTP_0_0"}};
  e.renameTemplateParams = true;
  // The old name is the full qualified one and has to match from its beginning: "my_ns::Box::f"
  // ends in the same characters and must not change.
  e.classRenameFrom = "ns::Box";
  e.classRenameTo = "Box";
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"ns::Box::value_type", "value_type"},
      {"sizeof(ns::Box)", "sizeof(Box)"},
      {"ns::Box<int>", "ns::Box<int>"},
      {"::ns::Box::f", "::Box::f"},
      {"\"ns::Box::f\"", "\"ns::Box::f\""},
      // An explicitly qualified member call keeps its qualifier.
      {"this->ns::Box::f()", "this->ns::Box::f()"},
      {"my_ns::Box::f", "my_ns::Box::f"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(e.applyNameSubstitutions(c.in), c.out) << c.in;

  // A class in an anonymous namespace: its name holds pattern characters.
  e.classRenameFrom = "(anonymous namespace)::Box";
  // The parentheses have to be matched as plain characters. Read as a pattern group they would
  // match nothing of themselves in the text, and the prefix would remain.
  EXPECT_EQ(e.applyNameSubstitutions("(anonymous namespace)::Box::v + x"),
            "v + x");
}

TEST(NameSubstitution, RegistersParameterLists) {
  // The lists cover a type parameter without a name, a non-type parameter, a template template
  // parameter, a nested template and a template whose two declarations use different parameter
  // names.
  Parsed p(R"(
    template <class, class T, int N, template <class> class TT> struct A {
      template <class T2, int> struct B {};
    };
    template <class U> struct X;
    template <class T> struct X {};
  )");
  Emitter &e = p.e();
  const auto *a = p.find<ClassTemplateDecl>("A");
  // Registering a list also switches the renaming on, so a caller need not set
  // renameTemplateParams itself.
  e.registerTemplateParams(a->getTemplateParameters());
  EXPECT_TRUE(e.renameTemplateParams);
  // The unnamed first parameter is entered under the front end's spelling for it, the only text by
  // which it can appear. It still takes index 0, which makes T number 1 and not 0.
  std::map<std::string, std::string> expected = {{"type-parameter-0-0", "__TTP_0_0"},
                                                 {"T", "__TTP_0_1"},
                                                 {"N", "__TTP_0_2"},
                                                 {"TT", "__TTP_0_3"}};
  EXPECT_EQ(e.templateParamNames, expected);

  // A nested list adds its own depth; an unnamed non-type parameter adds
  // nothing.
  const auto *b = p.find<ClassTemplateDecl>("A::B");
  e.registerTemplateParams(b->getTemplateParameters());
  // The subscript inserts an empty entry when the key is missing, so the size check after it is
  // meaningful only if this one passes: four names from A plus T2 make five.
  EXPECT_EQ(e.templateParamNames["T2"], "__TTP_1_0");
  EXPECT_EQ(e.templateParamNames.size(), 5u);

  // Both declarations of X name its one parameter; an existing key stays.
  e.templateParamNames = {{"U", "kept"}};
  // The forward declaration calls the parameter U and the definition calls it T. Choosing the
  // definition means that U can enter the map only through the other declaration.
  const auto *x = p.find<ClassTemplateDecl>(
      "X", [](const ClassTemplateDecl *t) {
        return t->isThisDeclarationADefinition();
      });
  e.registerEnclosingTemplateParams(x);
  EXPECT_EQ(e.templateParamNames["T"], "__TTP_0_0");
  EXPECT_EQ(e.templateParamNames["U"], "kept");
  // Once the entry is gone the same call adds U, which proves that "kept" survived because the key
  // existed and not because U was overlooked.
  e.templateParamNames.erase("U");
  e.registerEnclosingTemplateParams(x);
  EXPECT_EQ(e.templateParamNames["U"], "__TTP_0_0");
}

TEST(NameSubstitution, TemplateTemplateParameterText) {
  Parsed p(R"(
    template <template <class, int...> class TT> struct A {};
    template <class T, template <class...> class... Ps> struct B {};
    template <template <template <class> class> class Q> struct C {};
  )");
  Emitter &e = p.e();
  // The cast requires the parameter at that index to be a template template parameter; an index
  // that names another kind fails an assertion rather than an expectation.
  auto text = [&](const char *tmpl, unsigned index) {
    const auto *t = p.find<ClassTemplateDecl>(tmpl);
    return e.templateTemplateParamText(cast<TemplateTemplateParmDecl>(
        t->getTemplateParameters()->getParam(index)));
  };
  // Inner parameters print without names and with "typename" for a type, whichever keyword was
  // written. The outer name comes from depth and index alone, as no list has been registered in
  // this test.
  EXPECT_EQ(text("A", 0), "template <typename, int...> class __TTP_0_0");
  EXPECT_EQ(text("B", 1), "template <typename...> class ... __TTP_0_1");
  EXPECT_EQ(text("C", 0), "template <template <typename> class> class __TTP_0_0");
}

// ---------------------------------------------------------------------------
// Generated names.

TEST(DeclNames, UnnamedRecordsInClassesAndFunctions) {
  // Both S and R sit two contexts deep, in n and in themselves. Named stands between two unnamed
  // records of S to show that a named record takes no number.
  Parsed p(R"(
    namespace n {
    struct S {
      struct { int x; } a;
      struct Named {} between;
      union { int i; float f; };
    };
    struct R { struct { int y; } b; };
    }
    struct V {};
    bool operator<(V, V) { struct { int z; } local; return local.z; }
  )");
  Emitter &e = p.e();
  // An unnamed record cannot be looked up by name, so it is reached through the type of a variable
  // or field declared with it.
  auto nameOfTypeOf = [&](const char *var) {
    return e.declName(p.typeOf(var)->getAsRecordDecl());
  };
  // The name holds the enclosing declaration, the nesting depth and a counter. The struct of a is
  // the first unnamed record in S, hence 0, and the union below is the second, hence 1; R starts
  // again at 0.
  EXPECT_EQ(nameOfTypeOf("n::S::a"), "__anon_S_2_0");
  // The union declares no field of its own name, so it is found as the parent of its member i.
  EXPECT_EQ(e.declName(p.find<FieldDecl>("i")->getParent()),
            "__anon_S_2_1");
  EXPECT_EQ(nameOfTypeOf("n::R::b"), "__anon_R_2_0");
  // The operator's symbol cannot stand in an identifier and is written as its character code, 60
  // for "<". The function is at file scope, which gives depth 1.
  EXPECT_EQ(nameOfTypeOf("local"), "__anon_operator_60_1_0");
  EXPECT_EQ(e.declName(p.find<CXXRecordDecl>("n::S::Named")), "Named");
}

// Unnamed records at namespace scope count only the unnamed records of
// their own file, and carry the file's hash: a header's types get the same
// names in every translation unit.
TEST(DeclNames, FileLevelNamesCarryTheFileHash) {
  Parsed p(R"(
    typedef struct { int v; } P;
    extern "C" { struct { int w; } c; }
    namespace m { struct { int u; } first; }
    namespace m { struct { int u; } second; }
  )");
  Emitter &e = p.e();
  // The struct has no name of its own and is reached through the typedef that names it.
  std::string pName = e.declName(
      p.find<TypedefNameDecl>("P")->getUnderlyingType()->getAsRecordDecl());
  std::string cName = e.declName(p.typeOf("c")->getAsRecordDecl());
  std::string first = e.declName(p.typeOf("m::first")->getAsRecordDecl());
  std::string second = e.declName(p.typeOf("m::second")->getAsRecordDecl());
  // The groups capture depth, counter and the optional typedef suffix; the eight hexadecimal
  // digits between them are the hash.
  llvm::Regex hashed("^__anon_([0-9]+)_([0-9]+)_[0-9a-f]{8}(_P)?$");
  llvm::SmallVector<llvm::StringRef, 4> parts;
  // The match has to be asserted, not just expected: the parts read below are filled by a
  // successful match only.
  ASSERT_TRUE(hashed.match(pName, &parts)) << pName;
  EXPECT_EQ(parts[1], "0");
  EXPECT_EQ(parts[2], "0");
  EXPECT_EQ(parts[3], "_P");
  ASSERT_TRUE(hashed.match(cName, &parts)) << cName;
  EXPECT_EQ(parts[1], "1"); // the linkage block is a context of its own
  // The counter runs on through the file even though the context differs: the struct of P took 0,
  // so the one of c gets 1.
  EXPECT_EQ(parts[2], "1");
  // Two blocks of one namespace do not hand out the same name.
  EXPECT_NE(first, second);
  // The hash is compared by position. The first name ends in "_P", two characters, so its eight
  // digits start ten from the end, while in the second name they are the last eight.
  EXPECT_EQ(pName.substr(pName.size() - 10, 8), cName.substr(cName.size() - 8));
}

TEST(DeclNames, ClosureTypesOfInstantiationsDiffer) {
  // The calls f(1) and f(2L) are needed to instantiate f for int and for long; without them there
  // would be no bodies to take closures from.
  Parsed p(R"(
    template <class T> int f(T t) { auto l = [](T x) { return int(x); }; return l(t); }
    int g() { auto l = [] { return 1; }; return l() + f(1) + f(2L); }
  )");
  Emitter &e = p.e();
  std::vector<std::string> names;
  // The predicates pick the two instantiations by their parameter type. The template's own
  // function has a parameter of type T and must not be returned, as its closure is a different
  // class.
  for (const auto *fn : {p.find<FunctionDecl>("f", [](const FunctionDecl *f) {
                           return f->isTemplateInstantiation() &&
                                  f->getParamDecl(0)->getType()->isSpecificBuiltinType(
                                      BuiltinType::Int);
                         }),
                         p.find<FunctionDecl>("f", [](const FunctionDecl *f) {
                           return f->isTemplateInstantiation() &&
                                  f->getParamDecl(0)->getType()->isSpecificBuiltinType(
                                      BuiltinType::Long);
                         }),
                         p.find<FunctionDecl>("g")}) {
    // Each body has to begin with the declaration of l, because these casts take the first
    // statement and its single variable without checking. The type of that variable is the closure
    // class.
    const auto *var = cast<VarDecl>(
        cast<DeclStmt>(*cast<CompoundStmt>(fn->getBody())->body_begin())
            ->getSingleDecl());
    names.push_back(e.declName(var->getType()->getAsCXXRecordDecl()));
  }
  // Both closures of f come from the same place in the source, so depth and counter cannot be
  // relied on to tell them apart; the hash at the end has to. The closure in g, which is no
  // template, goes without one.
  llvm::Regex hashed("^__anon_f_1_[0-9]+_[0-9a-f]{8}$");
  EXPECT_TRUE(hashed.match(names[0])) << names[0];
  EXPECT_TRUE(hashed.match(names[1])) << names[1];
  EXPECT_NE(names[0], names[1]);
  EXPECT_TRUE(llvm::Regex("^__anon_g_1_[0-9]+$").match(names[2])) << names[2];
}

TEST(DeclNames, QualifierTexts) {
  Parsed p(R"(
    namespace a { inline namespace abi { namespace { struct X {}; } } }
    namespace n { struct P {}; namespace { struct Q {}; } }
    template <class T> struct A { struct B {}; };
    A<int>::B ab;
  )");
  Emitter &e = p.e();
  // X lies in a, in the inline namespace abi and in an unnamed one. Just a remains, since members
  // of the other two can be named without them.
  EXPECT_EQ(e.namespacePrefixText(p.find<CXXRecordDecl>("X")), "a::");
  // A type that is not a record gives empty braces, without a name or the "__y()" argument.
  EXPECT_EQ(e.recordBraceInitText(p.e().context.IntTy), "{}");
  EXPECT_EQ(e.recordBraceInitText(QualType(
                e.context.getCanonicalTagType(p.find<CXXRecordDecl>("n::P")))),
            "n::P{__y(), }");
  EXPECT_EQ(e.recordBraceInitText(QualType(
                e.context.getCanonicalTagType(p.find<CXXRecordDecl>("Q")))),
            "n::Q{__y(), }");
  // B exists in the template and again in A<int>, which the variable ab instantiates. The
  // predicate drops the instantiated copy and keeps the definition written in the template.
  const auto *pattern = p.find<CXXRecordDecl>(
      "A::B", [](const CXXRecordDecl *r) {
        return !r->getInstantiatedFromMemberClass() &&
               r->isThisDeclarationADefinition();
      });
  // The pattern has no arguments yet, so its owner is spelled with the positional parameter name;
  // the instantiated record below carries the real argument.
  EXPECT_EQ(e.recordPathText(pattern), "A<__TTP_0_0>::B");
  EXPECT_EQ(e.recordPathText(p.typeOf("ab")->getAsCXXRecordDecl()), "A<int>::B");
  EXPECT_EQ(e.recordPathText(nullptr), "");
  EXPECT_EQ(Emitter::operatorWrapperName("plus"), "__operator_plus");
}

// ---------------------------------------------------------------------------
// Template arguments.

TEST(TemplateArgs, ArgumentKinds) {
  // Each template takes one kind of argument, and each variable forces the specialisation that the
  // checks read back by the variable's name.
  Parsed p(R"(
    namespace ns { enum Color { R, G, B }; int obj; }
    template <bool> struct Bo {};
    template <int> struct In {};
    template <unsigned long long> struct Big {};
    template <ns::Color> struct En {};
    template <int *> struct Ptr {};
    template <int &> struct Ref {};
    template <class...> struct Pack {};
    template <decltype(nullptr)> struct Null {};
    Bo<true> b; In<-3> i; Big<0x8000000000000000ull> big; En<ns::B> en;
    Ptr<&ns::obj> ptr; Ref<ns::obj> ref; Null<nullptr> null;
    Pack<int, Pack<>, char> pack;
  )");
  Emitter &e = p.e();
  // The arguments are taken from the specialisation and not from the written type, so they arrive
  // evaluated and converted to the parameter's type.
  auto arg = [&](const char *var, unsigned index = 0) {
    const auto *spec = cast<ClassTemplateSpecializationDecl>(
        p.typeOf(var)->getAsCXXRecordDecl());
    return e.templateArgText(spec->getTemplateArgs()[index], false);
  };
  EXPECT_EQ(arg("b"), "true");
  EXPECT_EQ(arg("i"), "-3");
  // The value is two to the power of 63, one more than a signed 64-bit integer can hold, so a
  // signed printer would show it as negative.
  EXPECT_EQ(arg("big"), "9223372036854775808");
  // An enumerator prints as a cast of its value: R is 0, G is 1 and B is 2.
  EXPECT_EQ(arg("en"), "(ns::Color)2");
  // A pointer argument needs the address operator and a reference argument must not have it,
  // although both refer to the same object.
  EXPECT_EQ(arg("ptr"), "&ns::obj");
  EXPECT_EQ(arg("ref"), "ns::obj");
  EXPECT_EQ(arg("null"), "nullptr");

  std::string list;
  llvm::raw_string_ostream stream(list);
  const auto *pack = cast<ClassTemplateSpecializationDecl>(
      p.typeOf("pack")->getAsCXXRecordDecl());
  // The specialisation holds a single argument of pack kind with three elements. The list printer
  // spreads them out, and the empty inner Pack keeps its brackets.
  e.printTemplateArgList(stream, pack->getTemplateArgs());
  EXPECT_EQ(list, "int, Pack<>, char");
}

TEST(TemplateArgs, DependentAndTemplateArguments) {
  Parsed p(R"(
    template <class T> struct Id {};
    template <template <class> class TT, class T> struct W {
      Id<typename T::type> a;
      Id<typename T::type &> b;
      Id<const typename T::type> c;
      TT<int> d;
    };
  )");
  Emitter &e = p.e();
  // The written specialisation is read here, since a field of a dependent type has no instantiated
  // record to ask.
  auto argOf = [&](const char *field) {
    const auto *tst = p.typeOf(field)->getAs<TemplateSpecializationType>();
    return e.templateArgText(tst->template_arguments()[0], false);
  };
  // The substitution switch is off: the texts keep the written names.
  EXPECT_EQ(argOf("W::a"), "typename T::type");
  EXPECT_EQ(argOf("W::b"), "typename T::type &");
  EXPECT_EQ(argOf("W::c"), "const typename T::type");
  const auto *w = p.find<ClassTemplateDecl>("W");
  // The template template parameter is passed as an argument in its own right. It prints under its
  // positional name although the switch is off, unlike T in the texts above.
  TemplateArgument tt(TemplateName(cast<TemplateDecl>(
      w->getTemplateParameters()->getParam(0))));
  EXPECT_EQ(e.templateArgText(tt, false), "__TTP_0_0");
}

// ---------------------------------------------------------------------------
// Plain and converted type text.

TEST(PlainTypes, Spellings) {
  // Besides plain declarations the unit has types local to a function, an unnamed enumeration and
  // a function template whose second parameter, a plain auto, adds a template parameter of its
  // own.
  Parsed p(R"(
    typedef const int CI;
    struct C { int m(int) const; };
    template <class T> struct Tpl { typedef T type; };
    namespace outer { struct N {}; }
    const int *a; int *const b = nullptr; volatile const int c = 0; CI d = 0;
    int (*fp)(char); int (&fr)(char) = *fp;
    void (*fv)(int, ...) noexcept; void (*fe)(...);
    int (C::*mp)(int) const;
    int (C::*mv)(int, ...) & noexcept;
    Tpl<int>::type t;
    outer::N n;
    void local() {
      struct L { struct In {}; };
      L l; L::In in; const L cl{};
      typedef int I; I i = 0;
      enum { LA } le;
    }
    template <class T> void tmpl(typename T::type x, auto y);
  )");
  Emitter &e = p.e();
  // In these rows fp keeps its written parameters while mp gains the proxy in front of int, so
  // even the plain text converts pointers to member functions. Variable d prints as "const CI"
  // because the const inside the typedef is reported for the variable too. Local types carry no
  // function name, and y is the second template parameter after T, hence __TTP_0_1.
  struct Case {
    const char *var, *text;
  } cases[] = {
      {"a", "const int *"},
      {"b", "int * const"},
      {"c", "volatile const int"},
      {"d", "const CI"},
      {"fp", "int (*)(char)"},
      {"fr", "int (&)(char)"},
      {"fv", "void (*)(int, ...) noexcept"},
      {"fe", "void (*)(...)"},
      {"mp", "int (C::*)(::boost::node_proxy const &, int) const"},
      // The variadic part and noexcept are part of the member's type.
      {"mv", "int (C::*)(::boost::node_proxy const &, int, ...) & noexcept"},
      {"t", "Tpl<int>::type"},
      {"n", "outer::N"},
      {"l", "L"},
      {"in", "In"},
      {"cl", "const L"},
      {"i", "I"},
      // An enumeration without any name is named through an enumerator.
      {"le", "decltype(LA)"},
      {"x", "typename T::type"},
      {"y", "__TTP_0_1"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(e.plainTypeText(p.typeOf(c.var)), c.text) << c.var;
}

TEST(ConvertedTypes, DeclaratorsAndReferences) {
  Parsed p(R"(
    int x3[3]; const int cx3[3] = {};
    void (*fp)(int); void (* const &rfp)(int) = fp;
    struct C { int m(int); };
    int (C::*mp)(int);
    int (&ra)[3] = x3; const int (&rc)[3] = cx3; const int (&&rr)[3] = static_cast<const int (&&)[3]>(cx3);
    int *p; int *const &rp = p; int *ip[] = {p};
  )");
  Emitter &e = p.e();
  // The array template is an ordinary type name, so the declarator follows it and the parentheses
  // of the written form disappear.
  EXPECT_EQ(e.valueDeclaratorText(p.typeOf("ra"), "a"),
            "::boost::brelm_array<int , 3> & a");
  EXPECT_EQ(e.valueDeclaratorText(p.typeOf("fp"), "a"),
            "void (*a)(::boost::node_proxy const &, int)");
  // While rawParamDepth is above zero a function pointer stays as written. It has to go back to
  // zero, or the later checks would run in the raw state too.
  e.rawParamDepth = 1;
  EXPECT_EQ(e.valueDeclaratorText(p.typeOf("fp"), "a"), "void (*a)(int)");
  e.rawParamDepth = 0;
  // A reference to a function pointer gets no proxy, even now that the depth is zero again and fp
  // itself would get one.
  EXPECT_EQ(e.valueDeclaratorText(p.typeOf("rfp"), "a"), "void (* const &a)(int)");
  EXPECT_EQ(e.valueDeclaratorText(p.typeOf("mp"), "m"),
            "int (C::*m)(::boost::node_proxy const &, int)");
  // An empty name must leave no blank behind the type.
  EXPECT_EQ(e.valueDeclaratorText(p.typeOf("p"), ""), "::boost::brelm_ptr<int>");

  // The const of the elements moves to the reference, so "const int (&)[3]" refers to an array of
  // plain int that is itself const. With the second argument true the element keeps its const as
  // well, and an rvalue reference gets neither.
  EXPECT_EQ(e.typeText(p.typeOf("rc")), "::boost::brelm_array<int , 3> const &");
  EXPECT_EQ(e.typeText(p.typeOf("rc"), true),
            "::boost::brelm_array<const int , 3> const &");
  EXPECT_EQ(e.typeText(p.typeOf("rr")), "::boost::brelm_array<int , 3> &&");
  EXPECT_EQ(e.typeText(p.typeOf("rp")), "const ::boost::brelm_ptr<int> &");
  // The bound is not written and comes from the initialiser, which has one element.
  EXPECT_EQ(e.typeText(p.find<VarDecl>("ip")->getType()),
            "::boost::brelm_array<::boost::brelm_ptr<int> , 1>");

  std::string element, dims;
  // The return value tells whether the type is an array; the two strings are outputs, and the
  // callback decides how the element is spelled. For the pointer p the answer is false.
  EXPECT_TRUE(e.arrayDimensionsText(p.typeOf("x3"), element, dims,
                                    e.plainTypeTextFn()));
  EXPECT_EQ(element + dims, "int[3]");
  EXPECT_FALSE(e.arrayDimensionsText(p.typeOf("p"), element, dims,
                                     e.plainTypeTextFn()));
}

TEST(ConvertedTypes, AutoVariablesKeepTheirWrittenForm) {
  Parsed p(R"(
    struct S {};
    void f(int *q, S s) {
      auto *p = q; auto *&r = p; auto *&&rr = static_cast<int *&&>(p);
      const auto &cs = s; auto n = 1;
    }
  )");
  Emitter &e = p.e();
  // A written "auto *" loses its star because the initialiser is now a smart pointer object, from
  // which "auto *" cannot be deduced. The reference marks stay, and cs shows that a leading const
  // is kept.
  struct Case {
    const char *var, *text;
  } cases[] = {{"p", "auto"},
               {"r", "auto &"},
               {"rr", "auto &&"},
               {"cs", "const auto &"},
               {"n", "auto"}};
  for (const Case &c : cases)
    EXPECT_EQ(e.autoTypeText(p.find<VarDecl>(c.var)), c.text) << c.var;
}

// The texts the allocation, special-member and template-head printers use.
TEST(ConvertedTypes, HelperTexts) {
  Parsed p(R"(
    enum Color { Red };
    template <class T> struct A { struct B {}; };
    union U { int i; };
    typedef int Int;
    struct S { U u; union U w; };
    int *ip; int arr[3]; Int ti; A<int> spec; A<int>::B nested; const A<int>::B cnested{};
    template <int N, Color C, A<int> *P, auto... Vs> struct X {};
  )");
  Emitter &e = p.e();
  EXPECT_EQ(e.allocatedTypeText(p.typeOf("ip")), "::boost::brelm_ptr<int>");
  EXPECT_EQ(e.allocatedTypeText(p.typeOf("arr")), "::boost::brelm_array<int , 3>");
  EXPECT_EQ(e.allocatedTypeText(p.typeOf("ti")), "Int");
  EXPECT_EQ(e.allocatedTypeText(p.typeOf("spec")), "A<int>");
  // A record nested in a specialisation is spelled with the arguments of its owner, and const is
  // kept. For another type, such as the pointer here, the result is empty, which tells the caller
  // to spell it in a different way.
  EXPECT_EQ(e.nestedSpecMemberTypeText(p.typeOf("nested")), "A<int>::B");
  EXPECT_EQ(e.nestedSpecMemberTypeText(p.typeOf("cnested")), "const A<int>::B");
  EXPECT_EQ(e.nestedSpecMemberTypeText(p.typeOf("ip")), "");
  // A union of the converted code is printed as a struct: the keyword
  // written with it follows.
  EXPECT_EQ(e.memberTypeText(p.typeOf("S::w")), "struct U");
  // Field w was written with the "union" keyword and u without it, so w has a keyword to turn into
  // "struct" and u stays a bare name.
  EXPECT_EQ(e.memberTypeTextWithoutUnion(p.typeOf("S::w")), "struct U");
  EXPECT_EQ(e.memberTypeTextWithoutUnion(p.typeOf("S::u")), "U");

  const auto *x = p.find<ClassTemplateDecl>("X");
  std::vector<std::string> params;
  // The parameters are taken in order, so their index is their position. The pointer parameter
  // stays a raw pointer, and the dots of the pack go in front of the name.
  for (const NamedDecl *param : *x->getTemplateParameters())
    params.push_back(
        e.templateParamText(cast<NonTypeTemplateParmDecl>(param)));
  std::vector<std::string> expected = {"int __TTP_0_0", "Color __TTP_0_1",
                                       "A<int> *__TTP_0_2",
                                       "auto ...__TTP_0_3"};
  EXPECT_EQ(params, expected);

  // The declared name is never renamed, even when it spells a parameter.
  e.templateParamNames = {{"T", "__TTP_0_0"}};
  // The typedef is called T like the registered parameter. Without special care it would come out
  // as __TTP_0_0 and define the wrong name.
  e.renameTemplateParams = true;
  EXPECT_EQ(e.typedefDeclaratorText(p.typeOf("ip"), "T"),
            "::boost::brelm_ptr<int> T");
}

// Dependent specialisations spell their defaults in terms of the written
// arguments.
TEST(SpecializationTypes, DependentSpellings) {
  // In Dollar the parameter's name contains "$1", which a regular expression replacement would
  // take for a captured group and so lose from the default argument.
  Parsed p(R"(
    template <class T> struct Alloc {};
    template <class T, class A = Alloc<T>> struct Vec {};
    enum Color { Red, Green };
    template <int N, Color C = Green> struct Arr {};
    template <class T> struct Rebinder { template <class U> struct rebind { typedef U other; }; };
    template <class T, class U, template <class> class TT, int N> struct User {
      Vec<T> v;
      Vec<T, int> w;
      TT<int> tt;
      typename T::template rebind<U>::other r;
      Arr<2 * 3> a;
      Arr<N + 1> an;
    };
    template <class A$1> struct Dollar { Vec<A$1> v; };
  )");
  Emitter &e = p.e();
  // The default argument is filled in with the written ones: Vec<T> gives Alloc<T>. Constant
  // expressions are folded, 2 * 3 to 6, and the default Green becomes a cast of its value 1, while
  // N + 1 depends on a parameter and stays an expression.
  struct Case {
    const char *field, *text;
  } cases[] = {
      {"User::v", "Vec<T, Alloc<T>>"},
      {"User::w", "Vec<T, int>"},
      {"User::tt", "__TTP_0_2<int>"},
      {"User::r", "typename T::template rebind<U>::other"},
      {"User::a", "Arr<6, (Color)1>"},
      // A non-type template parameter in an expression prints under its
      // positional name.
      {"User::an", "Arr<__TTP_0_3 + 1, (Color)1>"},
      // The written argument is a replacement text, not a pattern.
      {"Dollar::v", "Vec<A$1, Alloc<A$1>>"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(e.plainTypeText(p.typeOf(c.field)), c.text) << c.field;
}

// ---------------------------------------------------------------------------
// Small printers.

TEST(SimpleDecls, FieldsKeepBitWidthsAndInitialisers) {
  Parsed p(R"(
    struct S {
      int n : 3;
      unsigned : 0;
      mutable int m = 4;
      int b{5};
      int *p;
      struct { int x; struct { int y; }; } inner;
      struct { int ax; struct { int ay; }; };
    };
  )");
  Emitter &e = p.e();
  const auto *s = p.find<CXXRecordDecl>("S");
  // The fields are printed one after another into one output, so the checks search it for whole
  // lines and do not depend on the text between them.
  for (const FieldDecl *field : s->fields())
    e.printField(field);
  std::string text = p.printed();
  EXPECT_NE(text.find("int n : 3;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("unsigned int : 0;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("mutable int m = 4;\n"), std::string::npos) << text;
  // Brace initialisation is printed in its "= {5}" form, and the unnamed bit-field above keeps its
  // zero width without a name.
  EXPECT_NE(text.find("int b = {5};\n"), std::string::npos) << text;
  EXPECT_NE(text.find("::boost::brelm_ptr<int> p;\n"), std::string::npos) << text;
  // The members of an anonymous struct, nested ones too, appear in place.
  EXPECT_NE(text.find("int ax;\n"), std::string::npos) << text;
  EXPECT_NE(text.find("int ay;\n"), std::string::npos) << text;
}

TEST(SimpleDecls, SpecifierAndUsingTexts) {
  Parsed p(R"(
    struct B { B(int); };
    template <class T> struct TB { TB(int); };
    struct D : B, TB<int> { using B::B; using TB<int>::TB; };
    template <class T> struct U : T { using typename T::type; using T::value; };
    namespace n { template <class T> struct W {}; }
    template <class T> struct V : TB<n::W<T>> { using TB<n::W<T>>::TB; };
    struct M { int f() const &; int g() volatile &&; int h(); };
    consteval int ce() { return 1; }
    constexpr int cx() { return 2; }
  )");
  Emitter &e = p.e();
  std::vector<std::string> usings;
  // The records are visited in a fixed order and the texts collected in that order, so the
  // expected list can be compared as a whole.
  for (const auto *name : {"D", "U", "V"})
    for (const Decl *member : p.find<CXXRecordDecl>(name)->decls())
      if (const auto *named = dyn_cast<NamedDecl>(member)) {
        // Members that are not using declarations, such as the class's own injected name, give an
        // empty text and are dropped. Each written declaration must therefore show up once, even
        // where it brings in several constructors.
        std::string text = Emitter::usingDeclText(named, e.context);
        if (!text.empty())
          usings.push_back(text);
      }
  std::vector<std::string> expected = {"using B::B;\n", "using TB<int>::TB;\n",
                                       "using typename T::type;\n",
                                       "using T::value;\n",
                                       "using TB<n::W<T>>::TB;\n"};
  EXPECT_EQ(usings, expected);

  // The text begins with a blank so that it can be appended straight after a parameter list;
  // without qualifiers it is empty.
  EXPECT_EQ(Emitter::methodQualifiersText(p.find<FunctionDecl>("M::f")),
            " const &");
  EXPECT_EQ(Emitter::methodQualifiersText(p.find<FunctionDecl>("M::g")),
            " volatile &&");
  EXPECT_EQ(Emitter::methodQualifiersText(p.find<FunctionDecl>("M::h")), "");
  EXPECT_EQ(e.constexprSpecifierText(p.find<FunctionDecl>("ce")), "consteval ");
  // constexpr stays only for functions the constant-evaluation pass kept.
  const auto *cx = p.find<FunctionDecl>("cx");
  EXPECT_EQ(e.constexprSpecifierText(cx), "");
  // The set holds canonical declarations, so it has to be filled with one for the lookup to
  // succeed.
  e.constantEvaluatedFunctions.insert(cx->getCanonicalDecl());
  EXPECT_EQ(e.constexprSpecifierText(cx), "constexpr ");

  // One level of indentation is four blanks, which the expected text below counts on.
  e.indent = 1;
  // The forwarder declares the conversion to the raw type and returns the conversion to the
  // converted one. The qualifiers come from the function passed in, here those of M::f.
  e.printConversionForwarder("int *", e.indentText(),
                             p.find<FunctionDecl>("M::f"),
                             "::boost::brelm_ptr<int>");
  EXPECT_EQ(p.printed(), "    operator int * () const &\n"
                         "    {\n"
                         "        return this->operator ::boost::brelm_ptr<int>();\n"
                         "    }\n");
  // A null function prints nothing. The check after it also needs the earlier call of printed() to
  // have emptied the output.
  e.printConversionForwarder("", "", nullptr, "int");
  EXPECT_EQ(p.printed(), "");
}

// Friend functions print through the function printer with "friend " in
// front of the declaration itself, after any #line directive or comment;
// declarations the class alone cannot carry are left out.
TEST(SimpleDecls, Friends) {
  // Function defaulted has its default argument on a declaration outside the class, and templated
  // is a template: these are the two friends that must be left out.
  Parsed p(R"(
    void defaulted(int = 1);
    struct R {
      friend void declared(int);
      friend void defaulted(int);
      friend int defined(R) { return 1; }
      template <class T> friend void templated(T);
    };
  )");
  Emitter &e = p.e();
  e.printFriends(p.find<CXXRecordDecl>("R"));
  std::string text = p.printed();
  // The line break in the searched text requires "friend" to open its line.
  EXPECT_NE(text.find("\nfriend void declared("), std::string::npos) << text;
  // A function defined in its class is inline.
  EXPECT_NE(text.find("\nfriend inline int defined("), std::string::npos) << text;
  EXPECT_EQ(text.find("friend void defaulted"), std::string::npos) << text;
  EXPECT_EQ(text.find("templated"), std::string::npos) << text;
  EXPECT_EQ(text.find("friend #"), std::string::npos) << text;
  EXPECT_EQ(text.find("friend /*"), std::string::npos) << text;
}

} // namespace
