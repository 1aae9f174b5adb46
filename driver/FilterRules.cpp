/*
 * Turns numbered environment variables into an ordered rule list and looks file names up in it.
 * The reader splits each value into fields and path fragments, and the matcher scans the list it
 * returns, where order decides between competing fragments. The state kept between calls is the
 * mutex-guarded set of variables already warned about.
 */
#include "driver/FilterRules.h"

#include "llvm/Support/raw_ostream.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <sstream>

// The rules are read several times per run; each variable is warned about
// once.  Any action but INCLUDE keeps working as IGNORE.
static void warnUnknownAction(const std::string &variable,
                              const std::string &action) {
  static std::mutex lock;
  static std::set<std::string> warned;
  std::lock_guard<std::mutex> guard(lock);
  if (!warned.insert(variable).second)
    return;
  llvm::errs() << "warning: " << variable << ": unknown action '" << action
               << "' (expected INCLUDE or IGNORE); the rule is taken as "
                  "IGNORE\n";
}

std::list<FilterRule> readFilterRules(const std::string &prefix) {
  std::list<FilterRule> rules;
  for (unsigned n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    const char *value = std::getenv(name.c_str());
    if (!value)
      break;

    std::istringstream in{std::string(value)};
    std::string kind, patternField, action;
    // The last read fails when nothing follows the second ';', so "SYSTEM;/a:/b;" yields no rule,
    // while text after a third ';' is ignored. A skipped variable does not end the numbering.
    if (!std::getline(in, kind, ';') || !std::getline(in, patternField, ';') ||
        !std::getline(in, action, ';'))
      continue;

    FilterRule rule;
    rule.kind = kind == "SYSTEM" ? 1 : 0;
    rule.action = action == "INCLUDE" ? FilterActionInclude : FilterActionIgnore;
    if (action != "INCLUDE" && action != "IGNORE")
      warnUnknownAction(name, action);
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
  // No early exit: with "/lib" IGNORE before "/lib/x" INCLUDE, "/lib/x/a.h" gets INCLUDE; in
  // reverse order it gets IGNORE.
  for (const FilterRule &rule : rules)
    for (const std::string &pattern : rule.patterns)
      if (name.contains(pattern)) {
        match.matched = true;
        match.action = rule.action;
      }
  return match;
}
