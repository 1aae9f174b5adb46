// The filter-rule reader and matcher: the environment is their input, which
// lit tests can only reach through whole conversions.

#include "driver/FilterRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Sets VULTIX_TESTFILTER<n> for the duration of one test.
class FilterEnv : public ::testing::Test {
protected:
  // The name is recorded so that TearDown can remove it. The final 1 lets a second call for the
  // same number replace the earlier value.
  void set(int n, const char *value) {
    std::string name = "VULTIX_TESTFILTER" + std::to_string(n);
    setenv(name.c_str(), value, 1);
    names.push_back(name);
  }
  // The environment belongs to the whole process, so a variable left behind would be read as a
  // rule by the next test here.
  void TearDown() override {
    for (const std::string &name : names)
      unsetenv(name.c_str());
  }
  std::list<FilterRule> read() { return readFilterRules("VULTIX_TESTFILTER"); }
  std::vector<std::string> names;
};

// Copies the patterns into a vector, so that a failed comparison lists them in order.
std::vector<std::string> patternsOf(const FilterRule &rule) {
  return {rule.patterns.begin(), rule.patterns.end()};
}

// The first rule's trailing colon adds no empty pattern, and the second rule's text after the
// third field is ignored.
TEST_F(FilterEnv, ReadsKindPatternsAndAction) {
  set(1, "USER;/opt/lib:;IGNORE");
  set(2, "SYSTEM;a::b:c;INCLUDE;trailing;text");
  std::list<FilterRule> rules = read();
  ASSERT_EQ(rules.size(), 2u);
  const FilterRule &first = rules.front(), &second = rules.back();
  EXPECT_EQ(first.kind, 0);
  EXPECT_EQ(first.action, FilterActionIgnore);
  EXPECT_EQ(patternsOf(first), std::vector<std::string>{"/opt/lib"});
  EXPECT_EQ(second.kind, 1);
  EXPECT_EQ(second.action, FilterActionInclude);
  EXPECT_EQ(patternsOf(second), (std::vector<std::string>{"a", "b", "c"}));
}

// Wrong case and a trailing blank both make a word unknown. Unknown words do not drop the rule:
// the kind falls back to 0 and the action to ignore.
TEST_F(FilterEnv, WordsAreExactAndCaseSensitive) {
  set(1, "system;x;include");
  set(2, "SYSTEM ;y;INCLUDE ");
  for (const FilterRule &rule : read()) {
    EXPECT_EQ(rule.kind, 0);
    EXPECT_EQ(rule.action, FilterActionIgnore);
  }
}

// Variable 1 has no action field, 2 has an empty one and 3 is empty. All three are set, though, so
// the numbering has no gap and variable 4 is still reached.
TEST_F(FilterEnv, IncompleteVariablesYieldNoRuleButReadingGoesOn) {
  set(1, "USER;/only/two");
  set(2, "USER;/x;");
  set(3, "");
  set(4, "USER;/kept;IGNORE");
  std::list<FilterRule> rules = read();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(patternsOf(rules.front()), std::vector<std::string>{"/kept"});
}

TEST_F(FilterEnv, StopsAtTheFirstMissingNumber) {
  set(2, "USER;/never;IGNORE");
  // Number 1 is unset, so number 2 is not reached. Below, 1 and 2 are read and the gap at 3 hides
  // 4, which gives two rules.
  EXPECT_TRUE(read().empty());
  set(1, "USER;/one;IGNORE");
  set(4, "USER;/four;IGNORE");
  EXPECT_EQ(read().size(), 2u);
}

TEST_F(FilterEnv, RuleWithoutPatternsIsKeptAndMatchesNothing) {
  set(1, "USER;::;INCLUDE");
  std::list<FilterRule> rules = read();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_TRUE(rules.front().patterns.empty());
  EXPECT_FALSE(matchFilterRules(rules, "/any/file.h").matched);
}

// Patterns match as case-sensitive substrings. The zlib path contains both patterns and the later
// rule wins. A name without a match also reports the ignore action, so `matched` is what tells
// that default from a rule's decision.
TEST(FilterMatch, LastMatchingRuleDecides) {
  FilterRule include, ignore;
  include.action = FilterActionInclude;
  include.patterns = {"/vendor/"};
  ignore.action = FilterActionIgnore;
  ignore.patterns = {"zlib"};
  std::list<FilterRule> rules{include, ignore};

  struct Case {
    const char *name;
    bool matched;
    int64_t action;
  } cases[] = {
      {"/src/vendor/zlib/zlib.h", true, FilterActionIgnore},
      {"/src/vendor/png/png.h", true, FilterActionInclude},
      {"/src/app/main.h", false, FilterActionIgnore},
      {"/src/VENDOR/x.h", false, FilterActionIgnore},
      {"", false, FilterActionNoName},
  };
  for (const Case &c : cases) {
    FilterMatch match = matchFilterRules(rules, c.name);
    EXPECT_EQ(match.matched, c.matched) << c.name;
    EXPECT_EQ(match.action, c.action) << c.name;
  }
}

} // namespace
