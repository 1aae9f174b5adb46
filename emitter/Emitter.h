// The Emitter prints one translation unit as converted C++.
//
// One Emitter is built per translation unit, after the front end has parsed
// the whole file; it is driven through the capture pass and the printing
// phases by emitTranslationUnit and destroyed before the next file.  Every
// printer, policy question and pre-pass is a member, so this header is also
// the map of the converter: the members of each folder are declared in a
// piece of the class body kept in that folder (<folder>/Emitter*.inc), and
// each block of member functions there names the file that implements it.
#pragma once

#include "driver/IncludeTracker.h"

#include "clang/AST/ASTContext.h"
#include "clang/AST/Decl.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/Mangle.h"
#include "clang/Basic/SourceLocation.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clang {
class Preprocessor;
}
struct AnswerCaches;

class Emitter {
public:
  Emitter(clang::ASTContext &context, llvm::raw_ostream &out,
          clang::Preprocessor *preprocessor,
          const std::set<std::string> *convertedFiles,
          const std::set<std::string> *boundaryHeaders,
          const std::vector<IncludeRecord> *includeRecords);
  ~Emitter();
  Emitter(const Emitter &) = delete;
  Emitter &operator=(const Emitter &) = delete;

private:
  // Answers that depend on the AST alone (emitter/AnswerCaches.h), made at
  // first use.
  friend AnswerCaches &answerCachesOf(const Emitter &emitter);
  mutable AnswerCaches *answerCaches = nullptr;

public:
  // ---------------------------------------------------------------------
  // Lifetime (emitter/Emitter.cpp)
  // ---------------------------------------------------------------------

  // Empties the once-only tables after the capture pass, so that the real
  // printing starts from scratch while keeping what the capture learnt.
  void resetPassState();

  // ---------------------------------------------------------------------
  // Top-level pass and framing (emitter/TranslationUnit.cpp,
  // emitter/IncludeBlock.cpp)
  // ---------------------------------------------------------------------

  // Banner, include block, helpers, pre-passes, capture pass, then the
  // "prelude", "tu" and "main-prelude" phases.
  void emitTranslationUnit();
  void emitTranslationUnitText();
  // The #include lines through which converted files reach headers that are
  // not converted.
  void emitIncludeBlock();
  void collectInlineNamespaces();

  // ---------------------------------------------------------------------
  // Location filter, switches and shared helpers (emitter/LocationFilter.cpp,
  // emitter/Switches.cpp, emitter/SharedHelpers.cpp)
  // ---------------------------------------------------------------------

  // True when the location does not lie in converted code.
  bool isOutsideConvertedCode(clang::SourceLocation loc) const;
  // Process-wide switches; each answers true when its feature is OFF.
  static bool flatteningDisabled();
  static bool instantiationsDisabled();
  // Whether the forward-declaration block is written.
  static bool forwardDeclarationBlockEnabled();

  // #line directives (emitter/LineDirectives.cpp).
  // Writes "\n#line N \"file\"\n" for the spelling location, or nothing.
  void emitLineDirective(clang::SourceLocation loc);
  // While a translation unit
  // is printed, each statement is preceded by a mark of its source line;
  // the written text keeps a #line directive from a mark only where the
  // printed line has drifted from that source line.
  void markStatementLine(const clang::Stmt *s);
  // One "[emit] " line on stderr when VULTIX_DEBUG_ORDER is set.
  void traceEmit(const char *tag, const clang::Decl *d) const;
  // Whether the body being printed stays raw.
  bool hasRawBody();
  // The text after "vultix::pointer=" on the declaration (or its
  // redeclarations, pattern or origin), empty when there is none.
  std::string pointerAnnotationValue(const clang::Decl *d) const;
  // The type as the front end spells it under the context's policy.
  std::function<std::string(clang::QualType)> policyTypeTextFn() const;

  static const clang::Expr *skipExprWrappers(const clang::Expr *e);
  // The type under every reference and pointer level, sugar kept.
  static clang::QualType stripPointersAndReferences(clang::QualType type);
  static std::string stripAnonymousPrefixes(std::string text);
  bool isExpandedFromMacro(clang::SourceLocation loc,
                           llvm::StringRef macroName) const;
  const clang::CXXRecordDecl *currentMethodRecord() const;
  const clang::Expr *pointerArithmeticOperand(const clang::Expr *e) const;
  bool isZeroInitializer(const clang::Expr *e) const;
  bool isRawVariable(const clang::VarDecl *v) const;
  std::string uniqueParamName(const clang::ParmVarDecl *p) const;
  bool usesUnprintedRecord(const clang::FunctionDecl *fd);

  // ---------------------------------------------------------------------
  // Namespace stack (emitter/Namespaces.cpp)
  // ---------------------------------------------------------------------

  std::vector<std::string> namespacePathOf(const clang::Decl *d) const;
  bool isInlineNamespacePrefix(const std::vector<std::string> &path,
                               size_t i) const;
  void openNamespace(const std::vector<std::string> &path, size_t i);
  void openNamespacePath(const std::vector<std::string> &path);
  void closeNamespaces();
  // closeNamespaces, then the declaration's namespaces unless locked.
  void switchToNamespacesOf(const clang::Decl *d);

  // The members of each folder, in the order the conversion runs.
#include "policy/EmitterPolicy.inc"   // conversion policy (policy/)
#include "types/EmitterTypes.inc"     // names and types (types/)
#include "decls/EmitterDecls.inc"     // declarations and ordering (decls/)
#include "bodies/EmitterBodies.inc"   // function bodies (bodies/)
#include "records/EmitterRecords.inc" // records, unions, templates (records/)

  // ---------------------------------------------------------------------
  // Small text helpers shared by the printers
  // ---------------------------------------------------------------------

  // Four blanks per indentation level, up to 32 levels: deeper nesting (a
  // long else-if chain nests one level per branch) is written at that
  // depth, so the output stays linear in the size of the input.
  std::string indentText() const {
    return std::string(std::clamp(indent, 0, 32) * 4, ' ');
  }
  clang::SourceManager &sourceManager() const {
    return context.getSourceManager();
  }

#include "emitter/EmitterState.inc"   // state; "cleared" members are emptied
                                      // by resetPassState
};

// Puts the template-parameter map and its switch back when a scope that
// registered parameters ends.
class RestoreNameSubstitutions {
public:
  RestoreNameSubstitutions(Emitter &emitter, const bool &savedSwitch,
                           const std::map<std::string, std::string> &savedMap)
      : emitter(emitter), savedSwitch(savedSwitch), savedMap(savedMap) {}
  ~RestoreNameSubstitutions();
  RestoreNameSubstitutions(const RestoreNameSubstitutions &) = delete;
  RestoreNameSubstitutions &operator=(const RestoreNameSubstitutions &) = delete;

private:
  Emitter &emitter;
  const bool &savedSwitch;
  const std::map<std::string, std::string> &savedMap;
};

// The last step of a deferred method printed into a capture stream
// (bodies/RequalifyMethodText.cpp): rewrites the captured definition with
// requalifyMethodText, makes `saved` the output again and writes the text
// to it.  Does nothing when no capture was started.
struct RequalifyDeferredMethodText {
  Emitter &emitter;
  llvm::raw_string_ostream *capture = nullptr;
  std::string *captured = nullptr;
  llvm::raw_ostream *saved = nullptr;
  std::string oldQualifier;
  std::string newQualifier;
  std::vector<std::pair<std::string, std::string>> extraRenames;
  void operator()() const;
};

// The rewrite itself: qualifiers naming the class (and the listed
// enclosing classes) get their output spelling, unqualified uses of the
// class in the head get its scope, and dependent member types in the head
// get "typename ".
std::string
requalifyMethodText(std::string text, const std::string &oldQualifier,
                    const std::string &newQualifier,
                    const std::vector<std::pair<std::string, std::string>>
                        &extraRenames);

// The text with every template argument list removed; only brackets that
// open or close a template argument list count.
std::string withoutTemplateArgs(const std::string &text);
// The index of the ">" that closes the template argument list opened by the
// "<" at `open`, or npos.
size_t matchingTemplateClose(const std::string &text, size_t open);

// Writes, for a member function printed later, the usual-form overload of
// a proxied operator new (bodies/SystemAllocation.cpp).
struct PrintSystemAllocationOverload {
  Emitter &emitter;
  const clang::FunctionDecl *fn;
  std::string indentation;
  void operator()() const;
};

// Writes the explicit template arguments of a call one by one: ", " between
// them, each as templateArgText with the captured flag.
struct AppendTemplateArgText {
  bool &first;
  llvm::raw_ostream &os;
  bool &convertTypes;
  Emitter &emitter;
  void operator()(const clang::TemplateArgument &arg) const;
};

// Orders include-block entries ("<line>|<directive>") by their line number.
bool compareIncludeLines(const std::string &a, const std::string &b);

// Prints one declaration inside its own namespaces and restores what was
// open before (nothing happens while the namespace lock is raised).
class NamespaceScopeGuard {
public:
  NamespaceScopeGuard(Emitter &emitter, const clang::Decl *d);
  ~NamespaceScopeGuard();
  NamespaceScopeGuard(const NamespaceScopeGuard &) = delete;
  NamespaceScopeGuard &operator=(const NamespaceScopeGuard &) = delete;

private:
  Emitter *emitter;
  std::vector<std::string> saved;
};
