// Per-unit memory of answers that depend on the AST alone, kept for both
// the capture pass and the printing pass, and the capture pass's discarded
// stream.  Owned by the Emitter it belongs to and freed with it.
#pragma once

#include "clang/AST/Decl.h"
#include "clang/AST/Expr.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/StringSet.h"
#include "llvm/Support/raw_ostream.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class Emitter;

struct AnswerCaches {
  // Which of the texts that annotation pairs ask about each function's
  // declarations carry, one bit per text (Emitter::lookupAnnotationPair).
  llvm::DenseMap<const clang::FunctionDecl *, uint8_t> pairTextsCarried;
  // Whether a new-expression is owned by a standard smart pointer, and
  // whether the unit spells the name of such an owner at all (unknown until
  // first asked).
  std::optional<bool> ownerNamesSpelled;
  llvm::DenseMap<const clang::Expr *, bool> smartPointerOwned;
  // What the annotations and the raw namespaces around it say of each
  // declaration (parameters have more to ask: Emitter::isRawDecl).
  llvm::DenseMap<const clang::Decl *, bool> annotatedRawAnswers;
  // Raw-callback answers, valid for the raw-callback set of the given size.
  llvm::DenseMap<const clang::FunctionDecl *, bool> rawCallbackAnswers;
  size_t rawCallbackAnswersFor = 0;
  // Canonical templated functions (patterns) of the raw callbacks that are
  // template instantiations, kept with the answers above.
  llvm::DenseSet<const clang::FunctionDecl *> rawCallbackPatterns;
  // Whether each function jumps through a label address (`goto *p`), asked
  // for every block of its body.
  llvm::DenseMap<const clang::FunctionDecl *, bool> indirectGotoFunctions;
  // Whether each function takes the proxy, valid for the raw-callback and
  // system-called closure sets of the given sizes.
  llvm::DenseMap<const clang::FunctionDecl *, bool> proxyAnswers;
  std::pair<size_t, size_t> proxyAnswersFor{0, 0};
  // The "vultix::pointer=" annotation of each namespace, over all its
  // declarations (empty where there is none).
  llvm::DenseMap<const clang::NamespaceDecl *, std::string>
      namespacePointerAnnotations;
  // The file the last #line directive named, and its name as written
  // between the directive's quotes (empty for a location in no file).
  clang::FileID directiveFile;
  std::string directiveFileName;
  // The capture pass's stream, which nobody reads: text that would only be
  // written straight into it need not be formatted.
  llvm::raw_ostream *discardedOutput = nullptr;
  // The union lowering's state is not reset between the capture pass and
  // the real printing.  Questions that the capture pass asked of it and
  // that found nothing: members without an activation key, members not
  // reached through a wrapper, wrappers without value-initialising lines;
  // and whether one of them has been answered since.
  llvm::DenseSet<const clang::Decl *> capturedKeyMisses;
  llvm::DenseSet<const clang::Decl *> capturedWrapperMisses;
  llvm::StringSet<> capturedValueInitMisses;
  bool capturedMissAnswered = false;
  // Where the lambdas are written whose closure classes some class derives
  // from (an overload set of lambdas), found on first question.
  std::optional<llvm::DenseSet<clang::SourceLocation>> inheritedClosureSites;
  // (class, canonical function type) of the members with a plain signature
  // whose address is taken (raw callbacks), valid for the raw-callback set
  // of the given size.
  llvm::DenseSet<std::pair<const clang::Decl *, const clang::Type *>>
      plainMemberFunctionTypes;
  size_t plainMemberFunctionTypesFor = 0;
};

AnswerCaches &answerCachesOf(const Emitter &emitter);

// The union lowering's questions, which return `found` and remember, in
// the capture pass, the ones that found nothing; and its answers, told
// as they are stored.
enum class UnionQuestion { MemberKey, MemberWrapper };
bool askedOfUnions(const Emitter &emitter, UnionQuestion question,
                   const clang::Decl *member, bool found);
bool askedOfUnions(const Emitter &emitter, llvm::StringRef wrapper, bool found);
void answeredByUnions(const Emitter &emitter, UnionQuestion question,
                      const clang::Decl *member);
void answeredByUnions(const Emitter &emitter, llvm::StringRef wrapper);
// Whether the union lowering's state would answer a question that the
// capture pass asked otherwise than it did: the real printing, which
// starts with that state, would then print something else.
bool unionAnswersChanged(const Emitter &emitter);
// Whether the emitter's current stream is the capture pass's discarded one.
bool outputDiscarded(const Emitter &emitter);
