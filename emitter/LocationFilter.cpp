// The location filter: which source locations lie in converted code.

#include "emitter/Emitter.h"

#include "driver/FilterRules.h"

#include "clang/Basic/SourceManager.h"

using namespace clang;

// Judges a location by the file it lies in. With no list of converted files, whether the file is
// user or system code settles it. With a list, the main file and the listed files are inside, then
// boundary headers are outside, and the filter rules are asked last.
static bool isUserCharacteristic(SrcMgr::CharacteristicKind kind) {
  return kind == SrcMgr::C_User || kind == SrcMgr::C_User_ModuleMap;
}

bool Emitter::isOutsideConvertedCode(SourceLocation loc) const {
  static const std::list<FilterRule> rules = readFilterRules("VULTIX_FILTER");

  if (loc.isInvalid())
    return true;
  const SourceManager &sm = sourceManager();
  if (!convertedFiles || convertedFiles->empty())
    return !isUserCharacteristic(sm.getFileCharacteristic(loc));

  // A macro location is judged by where the macro is expanded, so a header's macro used in the
  // main file counts as the main file.
  if (loc.isMacroID())
    loc = sm.getExpansionLoc(loc);
  FileID fid = sm.getFileID(loc);
  if (fid == sm.getMainFileID())
    return false;
  if (fid.isInvalid())
    return true;
  bool invalid = false;
  const SrcMgr::SLocEntry &entry = sm.getSLocEntry(fid, &invalid);
  if (invalid || !entry.isFile())
    return true;
  OptionalFileEntryRef file = entry.getFile().getContentCache().OrigEntry;
  if (!file)
    return true;

  std::string name(file->getName());
  if (convertedFiles->count(name))
    return false;
  if (boundaryHeaders && boundaryHeaders->count(name))
    return true;
  // Without rules a header in neither set is outside; with rules, one that none of them matches is
  // inside if it is user code.
  if (rules.empty())
    return true;
  if (name.empty() || matchFilterRules(rules, name).matched)
    return true;
  SourceLocation start = sm.getLocForStartOfFile(fid);
  if (start.isInvalid())
    return false;
  return !isUserCharacteristic(sm.getFileCharacteristic(start));
}
