// The #include lines through which the converted files bring in headers that
// are not converted, written at the top of each translation unit's output.

#include "emitter/Emitter.h"

#include "driver/FilterRules.h"

#include "clang/Basic/SourceManager.h"
#include "clang/Lex/HeaderSearch.h"
#include "clang/Lex/Lexer.h"
#include "clang/Lex/MacroInfo.h"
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

namespace {

// The names that headers which are not converted declare inside a namespace
// of the converted code (`namespace app {` ... `#include <sys/time.h>`),
// gathered per namespace path.
struct EnclosedHeaderNames {
  const Emitter &emitter;
  std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>
      groups;

  void addName(std::vector<std::string> &names, std::set<std::string> &seen,
               const NamedDecl *named) {
    if (!named->getIdentifier() || named->getName().empty() ||
        isa<NamespaceDecl, NamespaceAliasDecl, UsingDirectiveDecl>(named))
      return;
    std::string name = named->getName().str();
    if (!seen.insert(name).second)
      return;
    // A class that nothing else of its name accompanies in the namespace is
    // named through an alias: a using-declaration would also bring along
    // what another header declares globally under the name (the variable
    // `timezone` beside `struct timezone`), which hides the class.
    bool alone = isa<TagDecl>(named);
    if (alone)
      for (const NamedDecl *found :
           named->getDeclContext()->getPrimaryContext()->lookup(
               named->getDeclName()))
        if (!isa<TagDecl>(found))
          alone = false;
    if (alone)
      names.push_back("using " + name + " = " +
                      cast<TagDecl>(named)->getKindName().str() + " ::" + name +
                      ";");
    else
      names.push_back("using ::" + name + ";");
    if (const auto *enumeration = dyn_cast<EnumDecl>(named))
      if (!enumeration->isScoped())
        for (const EnumConstantDecl *constant : enumeration->enumerators())
          addName(names, seen, constant);
  }

  // Declarations of headers that are not converted, directly in this block
  // or in its linkage specifications.
  void collectHeaderDecls(const DeclContext *dc, std::vector<std::string> &names,
                          std::set<std::string> &seen) {
    for (const Decl *d : dc->decls()) {
      if (const auto *linkage = dyn_cast<LinkageSpecDecl>(d)) {
        collectHeaderDecls(linkage, names, seen);
        continue;
      }
      if (d->isImplicit() || !emitter.isOutsideConvertedCode(d->getLocation()))
        continue;
      if (const auto *named = dyn_cast<NamedDecl>(d))
        addName(names, seen, named);
    }
  }

  void walk(const DeclContext *dc, std::vector<std::string> &path) {
    for (const Decl *d : dc->decls()) {
      if (const auto *linkage = dyn_cast<LinkageSpecDecl>(d)) {
        walk(linkage, path);
        continue;
      }
      const auto *ns = dyn_cast<NamespaceDecl>(d);
      if (!ns || ns->isAnonymousNamespace() || ns->isInline() ||
          emitter.isOutsideConvertedCode(ns->getLocation()))
        continue;
      path.push_back(ns->getName().str());
      std::vector<std::string> names;
      std::set<std::string> seen;
      collectHeaderDecls(ns, names, seen);
      if (!names.empty())
        groups.emplace_back(path, std::move(names));
      walk(ns, path);
      path.pop_back();
    }
  }
};

} // namespace

// A header that is not converted is included at the top of the output, so
// what it declares lands in the global namespace even where the source
// included it inside a namespace; the converted code still names those
// declarations through that namespace, which using-declarations serve.
static void emitEnclosedHeaderNames(const Emitter &emitter,
                                    const TranslationUnitDecl *unit,
                                    llvm::raw_ostream &out) {
  EnclosedHeaderNames collector{emitter, {}};
  std::vector<std::string> path;
  collector.walk(unit, path);
  for (const auto &[namespaces, names] : collector.groups) {
    for (const std::string &name : namespaces)
      out << "namespace " << name << " { ";
    for (const std::string &name : names)
      out << name << " ";
    for (size_t i = 0; i < namespaces.size(); ++i)
      out << "}";
    out << "\n";
  }
  if (!collector.groups.empty())
    out << "\n";
}

// The macros that the main file defines or undefines ahead of one of its
// #include lines configure the headers that are not converted
// (`#define NDEBUG` before <cassert>, a test framework's "implement main"
// switch): they are written again among the #include lines, at their
// place. The printed declarations have their macros expanded already, so
// each one is undefined again after the last #include line.
static void addConfigurationMacros(const Preprocessor &pp,
                                   std::vector<std::string> &entries,
                                   std::vector<std::string> &undefs) {
  if (entries.empty())
    return;
  int lastInclude = 0;
  for (const std::string &entry : entries)
    lastInclude = std::max(lastInclude, std::stoi(entry.substr(0, entry.find('|'))));
  const SourceManager &sm = pp.getSourceManager();
  const LangOptions &lang = pp.getLangOpts();
  std::set<std::string> defined;
  for (const auto &macro : pp.macros(false)) {
    const IdentifierInfo *name = macro.first;
    std::vector<const MacroDirective *> history;
    for (const MacroDirective *d = pp.getLocalMacroDirectiveHistory(name); d;
         d = d->getPrevious())
      history.push_back(d);
    for (const MacroDirective *d : history) {
      SourceLocation loc = d->getLocation();
      if (loc.isInvalid() || loc.isMacroID() ||
          sm.getFileID(loc) != sm.getMainFileID())
        continue;
      int line = static_cast<int>(sm.getSpellingLineNumber(loc));
      if (line >= lastInclude)
        continue;
      std::string spelled = name->getName().str();
      if (const auto *def = dyn_cast<DefMacroDirective>(d)) {
        const MacroInfo *info = def->getInfo();
        CharSourceRange range = CharSourceRange::getTokenRange(
            loc, info->isObjectLike() && info->getNumTokens() == 0
                     ? loc
                     : info->getDefinitionEndLoc());
        std::string text =
            Lexer::getSourceText(range, sm, lang).str();
        if (text.empty())
          continue;
        entries.push_back(std::to_string(line) + "|#define " + text);
        defined.insert(spelled);
      } else if (isa<UndefMacroDirective>(d)) {
        entries.push_back(std::to_string(line) + "|#undef " + spelled);
      }
    }
  }
  undefs.assign(defined.begin(), defined.end());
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
  std::vector<std::string> undefs;
  if (preprocessor)
    addConfigurationMacros(*preprocessor, entries, undefs);
  std::stable_sort(entries.begin(), entries.end(), compareIncludeLines);
  for (const std::string &entry : entries)
    *out << entry.substr(entry.find('|') + 1) << "\n";
  for (const std::string &name : undefs)
    *out << "#undef " << name << "\n";
  *out << "\n";
  emitEnclosedHeaderNames(*this, context.getTranslationUnitDecl(), *out);
}
