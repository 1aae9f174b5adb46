// Preprocessor callbacks that decide which files of a translation unit are
// converted and record the #include lines written in converted files; the
// bare "#pragma system_header".
#pragma once

#include "driver/FilterRules.h"

#include "clang/Lex/PPCallbacks.h"
#include "clang/Lex/Pragma.h"

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace clang {
class CompilerInstance;
}

// One #include written in a converted file.
struct IncludeRecord {
  uint32_t line = 0;         // spelling line of the directive's '#'
  std::string spelledName;   // the name as written between the delimiters
  std::string resolvedPath;  // the name under which the file was found
  bool angled = false;       // <...> rather than "..."
};

// Per-source-file tables, cleared when each source file begins and lent to
// the Emitter of that translation unit.
extern std::set<std::string> ConvertedFiles;
extern std::set<std::string> BoundaryHeaders;
extern std::vector<IncludeRecord> IncludeRecords;

class IncludeTracker : public clang::PPCallbacks {
public:
  IncludeTracker(clang::CompilerInstance *compiler, std::list<FilterRule> rules);

  void LexedFileChanged(clang::FileID fid, LexedFileChangeReason reason,
                        clang::SrcMgr::CharacteristicKind fileType,
                        clang::FileID prevFid,
                        clang::SourceLocation loc) override;

  void InclusionDirective(clang::SourceLocation hashLoc,
                          const clang::Token &includeTok,
                          llvm::StringRef fileName, bool isAngled,
                          clang::CharSourceRange filenameRange,
                          clang::OptionalFileEntryRef file,
                          llvm::StringRef searchPath,
                          llvm::StringRef relativePath,
                          const clang::Module *suggestedModule,
                          bool moduleImported,
                          clang::SrcMgr::CharacteristicKind fileType) override;

private:
  clang::CompilerInstance *compiler;
  // Non-converted files currently open, innermost last.
  std::list<std::string> enteredFiles;
  std::list<FilterRule> rules;
  bool hasRules;
};

// "#pragma system_header" without a namespace: the rest of the current file
// is a system header for the front end.
class SystemHeaderPragmaHandler : public clang::PragmaHandler {
public:
  SystemHeaderPragmaHandler() : clang::PragmaHandler("system_header") {}
  void HandlePragma(clang::Preprocessor &pp, clang::PragmaIntroducer introducer,
                    clang::Token &firstToken) override;
};
