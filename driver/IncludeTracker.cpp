/*
 * Sorts the files the preprocessor enters into converted files and boundary headers, and records
 * the #include directives written in converted ones. LexedFileChanged makes the choice when a file
 * is entered; InclusionDirective later looks the including file up in ConvertedFiles. A file must
 * therefore be in that set before its own directives are lexed. The three tables are globals and
 * outlast the tracker.
 */
#include "driver/IncludeTracker.h"

#include "clang/Basic/SourceManager.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Lex/Preprocessor.h"

#include <algorithm>

std::set<std::string> ConvertedFiles;
std::set<std::string> BoundaryHeaders;
std::vector<IncludeRecord> IncludeRecords;

using namespace clang;

IncludeTracker::IncludeTracker(CompilerInstance *compiler,
                               std::list<FilterRule> rules)
    : compiler(compiler), rules(std::move(rules)) {
  // The parameter `rules` has already been moved from, so the member must be asked.
  hasRules = !this->rules.empty();
}

// The name of the file entry behind a file ID, if there is one.
static OptionalFileEntryRef fileEntryOf(const SourceManager &sm, FileID fid) {
  if (fid.isInvalid())
    return std::nullopt;
  bool invalid = false;
  const SrcMgr::SLocEntry &entry = sm.getSLocEntry(fid, &invalid);
  if (invalid || !entry.isFile())
    return std::nullopt;
  // Empty for a buffer with no file behind it, such as the predefines, so callers still have to
  // test the result.
  return entry.getFile().getContentCache().OrigEntry;
}

void IncludeTracker::LexedFileChanged(FileID fid, LexedFileChangeReason reason,
                                      SrcMgr::CharacteristicKind fileType,
                                      FileID prevFid, SourceLocation loc) {
  const SourceManager &sm = compiler->getSourceManager();
  bool entering = reason == LexedFileChangeReason::EnterFile;
  OptionalFileEntryRef entry = fileEntryOf(sm, fid);

  // The main file is settled before the rules are consulted, so no rule can exclude it.
  if (fid == sm.getMainFileID()) {
    if (entering && entry)
      ConvertedFiles.insert(std::string(entry->getName()));
    return;
  }

  if (!hasRules) {
    if (entering && fileType == SrcMgr::C_User && entry)
      ConvertedFiles.insert(std::string(entry->getName()));
    return;
  }

  bool exists = bool(entry);
  std::string name = exists ? std::string(entry->getName())
                            : std::string(sm.getFilename(loc));
  FilterMatch match = matchFilterRules(rules, name);

  if (!entering) {
    // The lexer returns into this file: close what was opened after it.
    auto found = std::find(enteredFiles.rbegin(), enteredFiles.rend(), name);
    if (found != enteredFiles.rend() && match.action == FilterActionInclude)
      enteredFiles.erase(std::prev(found.base()), enteredFiles.end());
    return;
  }

  // Only the push that makes the list one long records a boundary: with the list empty, a.h is
  // recorded, and a b.h entered while a.h is still listed makes the size 2 and is not.
  auto enterNonConverted = [&] {
    enteredFiles.push_back(name);
    if (exists && enteredFiles.size() == 1)
      BoundaryHeaders.insert(name);
  };
  // Rules come before the file kind: FilterActionInclude makes even a user header non-converted,
  // while another match leaves the file out of both tables.
  if (match.action == FilterActionInclude)
    enterNonConverted();
  else if (match.matched || match.action == FilterActionNoName)
    return;
  else if (fileType == SrcMgr::C_User) {
    if (exists)
      ConvertedFiles.insert(name);
  } else
    enterNonConverted();
}

void IncludeTracker::InclusionDirective(
    SourceLocation hashLoc, const Token &, StringRef fileName, bool isAngled,
    CharSourceRange, OptionalFileEntryRef file, StringRef, StringRef,
    const Module *, bool, SrcMgr::CharacteristicKind) {
  if (!file)
    return;
  const SourceManager &sm = compiler->getSourceManager();
  FileID including = sm.getFileID(hashLoc);
  if (including != sm.getMainFileID()) {
    OptionalFileEntryRef entry = fileEntryOf(sm, including);
    // The lookup works because LexedFileChanged stored the same kind of name, the one from the
    // file entry.
    if (!entry || !ConvertedFiles.count(std::string(entry->getName())))
      return;
  }
  SourceLocation spelling =
      hashLoc.isMacroID() ? sm.getSpellingLoc(hashLoc) : hashLoc;
  IncludeRecord record;
  // The physical line, which a #line directive does not shift.
  record.line = sm.getSpellingLineNumber(spelling);
  record.spelledName = std::string(fileName);
  record.resolvedPath = std::string(file->getName());
  record.angled = isAngled;
  IncludeRecords.push_back(std::move(record));
}

void SystemHeaderPragmaHandler::HandlePragma(Preprocessor &pp,
                                             PragmaIntroducer,
                                             Token &firstToken) {
  pp.HandlePragmaSystemHeader(firstToken);
  pp.CheckEndOfDirective("pragma");
}
