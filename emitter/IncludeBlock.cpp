// The #include lines through which the converted files bring in headers that
// are not converted, written at the top of each translation unit's output.

#include "emitter/Emitter.h"

#include "driver/FilterRules.h"

#include "clang/Basic/SourceManager.h"
#include "clang/Lex/HeaderSearch.h"
#include "clang/Lex/Preprocessor.h"

#include <algorithm>

using namespace clang;

// Entries are "<line>|<directive>"; they sort by line number.
bool compareIncludeLines(const std::string &a, const std::string &b) {
  return std::stoi(a.substr(0, a.find('|'))) <
         std::stoi(b.substr(0, b.find('|')));
}

static bool isUserCharacteristic(SrcMgr::CharacteristicKind kind) {
  return kind == SrcMgr::C_User || kind == SrcMgr::C_User_ModuleMap;
}

void Emitter::emitIncludeBlock() {
  static const std::list<FilterRule> rules = readFilterRules("VULTIX_FILTER");
  std::vector<std::string> entries;
  std::set<std::string> seen;
  bool haveConverted = convertedFiles && !convertedFiles->empty();

  if (includeRecords && !includeRecords->empty()) {
    for (const IncludeRecord &record : *includeRecords) {
      if (!seen.insert(record.spelledName).second)
        continue;
      if (haveConverted && convertedFiles->count(record.resolvedPath))
        continue;
      if (!rules.empty()) {
        FilterMatch match = matchFilterRules(rules, record.resolvedPath);
        if (match.matched && match.action == FilterActionIgnore)
          continue;
      }
      std::string entry = std::to_string(record.line) + "|#include ";
      if (record.angled)
        entry += "<" + record.spelledName + ">";
      else
        entry += "\"" + record.spelledName + "\"";
      entries.push_back(std::move(entry));
    }
  } else if (haveConverted) {
    const SourceManager &sm = sourceManager();
    for (auto it = sm.fileinfo_begin(), end = sm.fileinfo_end(); it != end;
         ++it) {
      FileEntryRef file = it->first;
      FileID fid = sm.translateFile(file);
      if (fid.isInvalid() || fid == sm.getMainFileID())
        continue;
      bool invalid = false;
      const SrcMgr::SLocEntry &entry = sm.getSLocEntry(fid, &invalid);
      if (invalid || !entry.isFile())
        continue;
      SourceLocation includeLoc = entry.getFile().getIncludeLoc();
      if (includeLoc.isInvalid())
        continue;
      FileID includer = sm.getFileID(includeLoc);
      if (includer != sm.getMainFileID()) {
        OptionalFileEntryRef includerFile = sm.getFileEntryRefForID(includer);
        if (!includerFile ||
            !convertedFiles->count(std::string(includerFile->getName())))
          continue;
      }
      std::string name(file.getName());
      if (!seen.insert(name).second)
        continue;
      unsigned line = sm.getSpellingLineNumber(sm.getSpellingLoc(includeLoc));
      if (convertedFiles->count(name))
        continue;
      if (!rules.empty()) {
        FilterMatch match = matchFilterRules(rules, name);
        if ((match.matched && match.action == FilterActionIgnore) ||
            match.action == FilterActionNoName)
          continue;
      }
      SourceLocation first = sm.getLocForStartOfFile(fid);
      SourceLocation last = sm.getLocForEndOfFile(fid);
      if (isUserCharacteristic(sm.getFileCharacteristic(first)) &&
          !isUserCharacteristic(sm.getFileCharacteristic(last))) {
        size_t slash = name.rfind('/');
        std::string base =
            slash == std::string::npos ? name : name.substr(slash + 1);
        entries.push_back(std::to_string(line) + "|#include \"" + base + "\"");
        continue;
      }
      std::string header;
      if (preprocessor)
        header = preprocessor->getHeaderSearchInfo()
                     .suggestPathToFileForDiagnostics(file, "", nullptr);
      if (header.empty())
        header = name;
      entries.push_back(std::to_string(line) + "|#include <" + header + ">");
    }
  }

  // The walk over known files follows a hash table; order its entries by
  // text first so that lines of equal number come out the same every run.
  if (!(includeRecords && !includeRecords->empty()))
    std::sort(entries.begin(), entries.end());
  std::stable_sort(entries.begin(), entries.end(), compareIncludeLines);
  for (const std::string &entry : entries)
    *out << entry.substr(entry.find('|') + 1) << "\n";
  *out << "\n";
}
