// Helpers whose inputs are texts the front end prints.

#include "emitter/Emitter.h"

#include <gtest/gtest.h>

namespace {

TEST(StripAnonymousPrefixes, RemovesEveryUnnamedScopeTheFrontEndSpells) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"(anonymous namespace)::X", "X"},
      {"a::(anonymous namespace)::b::(anonymous namespace)::X", "a::b::X"},
      {"(anonymous struct)::f", "f"},
      {"(unnamed struct)::f", "f"},
      {"(anonymous union)::f", "f"},
      {"(unnamed union)::f", "f"},
      {"(anonymous class)::f", "f"},
      {"(unnamed class)::f", "f"},
      {"S::(unnamed struct at /src/a.cpp:3:5)::x", "S::x"},
      {"std::vector<(anonymous namespace)::T *>", "std::vector<T *>"},
      // Not a qualifier, or not one of the front end's spellings: unchanged.
      {"(anonymous struct at /src/a.cpp:3:5)", "(anonymous struct at /src/a.cpp:3:5)"},
      {"f((anonymous))", "f((anonymous))"},
      {"(unnamed thing)::x", "(unnamed thing)::x"},
      {"", ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Emitter::stripAnonymousPrefixes(c.in), c.out) << c.in;
}

} // namespace
