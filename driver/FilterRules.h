// Filter rules read from VULTIX_FILTER1, VULTIX_FILTER2, ...: path fragments
// whose files are not converted, and whether their include lines are kept.
#pragma once

#include "llvm/ADT/StringRef.h"

#include <cstdint>
#include <list>
#include <string>

struct FilterRule {
  // 2 when the rule's third field is exactly "INCLUDE", otherwise 0.
  int64_t action = 0;
  // Non-empty path fragments of the second field, in written order.
  std::list<std::string> patterns;
  // 1 when the first field is exactly "SYSTEM", otherwise 0 (kept, unused).
  int64_t kind = 0;
};

enum : int64_t {
  FilterActionIgnore = 0,
  FilterActionInclude = 2,
  // The answer for a file without a name: nothing can match it.
  FilterActionNoName = 3,
};

// Reads prefix + "1", prefix + "2", ... up to the first variable not set.
// A variable without three ';'-separated fields yields no rule.
std::list<FilterRule> readFilterRules(const std::string &prefix);

struct FilterMatch {
  bool matched = false;
  int64_t action = FilterActionIgnore;
};

// Matches a file name against the rules: a rule matches when one of its
// fragments occurs anywhere in the name; the last matching fragment decides
// the action.  An empty name matches nothing and gives FilterActionNoName.
FilterMatch matchFilterRules(const std::list<FilterRule> &rules,
                             llvm::StringRef name);
