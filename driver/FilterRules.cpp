#include "driver/FilterRules.h"

#include <cstdlib>
#include <sstream>

std::list<FilterRule> readFilterRules(const std::string &prefix) {
  std::list<FilterRule> rules;
  for (unsigned n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    const char *value = std::getenv(name.c_str());
    if (!value)
      break;

    std::istringstream in{std::string(value)};
    std::string kind, patternField, action;
    if (!std::getline(in, kind, ';') || !std::getline(in, patternField, ';') ||
        !std::getline(in, action, ';'))
      continue;

    FilterRule rule;
    rule.kind = kind == "SYSTEM" ? 1 : 0;
    rule.action = action == "INCLUDE" ? FilterActionInclude : FilterActionIgnore;
    std::istringstream patterns(patternField);
    std::string piece;
    while (std::getline(patterns, piece, ':'))
      if (!piece.empty())
        rule.patterns.push_back(piece);
    rules.push_back(std::move(rule));
  }
  return rules;
}

FilterMatch matchFilterRules(const std::list<FilterRule> &rules,
                             llvm::StringRef name) {
  FilterMatch match;
  if (name.empty()) {
    match.action = FilterActionNoName;
    return match;
  }
  for (const FilterRule &rule : rules)
    for (const std::string &pattern : rule.patterns)
      if (name.contains(pattern)) {
        match.matched = true;
        match.action = rule.action;
      }
  return match;
}
