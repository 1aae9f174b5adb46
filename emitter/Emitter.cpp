/*
 * Sets up and resets the Emitter and manages the AnswerCaches attached to it. During the capture
 * pass, askedOfUnions notes questions that found nothing, and answeredByUnions raises a flag when
 * one of them gets an answer later, which unionAnswersChanged reports. resetPassState leaves these
 * caches alone, so their contents carry over from one pass to the next.
 */
#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

using namespace clang;

Emitter::Emitter(ASTContext &context, llvm::raw_ostream &out,
                 Preprocessor *preprocessor,
                 const std::set<std::string> *convertedFiles,
                 const std::set<std::string> *boundaryHeaders,
                 const std::vector<IncludeRecord> *includeRecords)
    : context(context), out(&out), preprocessor(preprocessor),
      convertedFiles(convertedFiles), boundaryHeaders(boundaryHeaders),
      includeRecords(includeRecords) {
  // Every type and template argument printed through the context's policy
  // carries its default template arguments in full.
  PrintingPolicy policy = context.getPrintingPolicy();
  // With this off, std::vector<int> prints as std::vector<int, std::allocator<int>>.
  policy.SuppressDefaultTemplateArgs = false;
  // The policy above is a copy, so it has to be stored back. It then belongs to the context and
  // stays in force after the emitter is gone.
  context.setPrintingPolicy(policy);
}

// Allocates the caches on the first request, even through a const Emitter, and returns the same
// object afterwards. The reference is valid until the Emitter is destroyed.
AnswerCaches &answerCachesOf(const Emitter &emitter) {
  if (!emitter.answerCaches)
    emitter.answerCaches = new AnswerCaches();
  return *emitter.answerCaches;
}

bool askedOfUnions(const Emitter &emitter, UnionQuestion question,
                   const Decl *member, bool found) {
  if (!found && emitter.capturePass) {
    AnswerCaches &caches = answerCachesOf(emitter);
    (question == UnionQuestion::MemberKey ? caches.capturedKeyMisses
                                          : caches.capturedWrapperMisses)
        .insert(member);
  }
  // Handed back unchanged, so a caller can wrap its lookup in this call.
  return found;
}

bool askedOfUnions(const Emitter &emitter, llvm::StringRef wrapper,
                   bool found) {
  if (!found && emitter.capturePass)
    answerCachesOf(emitter).capturedValueInitMisses.insert(wrapper);
  return found;
}

void answeredByUnions(const Emitter &emitter, UnionQuestion question,
                      const Decl *member) {
  if (!emitter.capturePass)
    return;
  AnswerCaches &caches = answerCachesOf(emitter);
  // Order matters: a member asked about first and answered later is in the miss set and raises the
  // flag, while one answered before it was asked about never became a miss. Keys and wrappers have
  // separate sets, so storing a key does not count for a missed wrapper.
  if ((question == UnionQuestion::MemberKey ? caches.capturedKeyMisses
                                            : caches.capturedWrapperMisses)
          .count(member))
    caches.capturedMissAnswered = true;
}

void answeredByUnions(const Emitter &emitter, llvm::StringRef wrapper) {
  if (!emitter.capturePass)
    return;
  AnswerCaches &caches = answerCachesOf(emitter);
  if (caches.capturedValueInitMisses.count(wrapper))
    caches.capturedMissAnswered = true;
}

bool unionAnswersChanged(const Emitter &emitter) {
  return answerCachesOf(emitter).capturedMissAnswered;
}

bool outputDiscarded(const Emitter &emitter) {
  const AnswerCaches &caches = answerCachesOf(emitter);
  // The null test is needed because discardedOutput starts as null: without it, an emitter with no
  // stream would compare equal and count as discarded.
  return emitter.out && emitter.out == caches.discardedOutput;
}

Emitter::~Emitter() { delete answerCaches; }

// Empties the per-pass containers. A new container of that kind needs a line here, or the next
// pass starts with the previous one's entries. The stream and the capturePass flag are not
// touched.
void Emitter::resetPassState() {
  openNamespaces.clear();
  printedDecls.clear();
  forwardDeclaredSpecKeys.clear();
  functionSpecKeys.clear();
  printedSignatures.clear();
  forwardDeclaredClassTemplates.clear();
  forwardDeclaredRecords.clear();
  demandedTypeKeys.clear();
  demandedDecls.clear();
  forwardDeclaredVarNames.clear();
  forwardDeclaredVars.clear();
  forwardDeclaredFunctions.clear();
  definedRecords.clear();
  deferredMethods.clear();
  deferredCtors.clear();
  deferredFunctionSpecs.clear();
  methodsAwaitingClasses.clear();
  functionSpecsAwaitingClasses.clear();
  paramListFunctions.clear();
  emittedOnce.clear();
  printedPartialSpecs.clear();
  printedClassTemplates.clear();
  mainPreludeDecls.clear();
  recordMemberOrder.clear();
  fieldPaths.clear();
  heldUnionInitializers.clear();
  unionWrapperNames.clear();
  unionWrappersByRecord.clear();
  declaredFunctionTemplates.clear();
  definedFunctionSpecs.clear();
  declaredFunctions.clear();
  printedFunctionTemplates.clear();
  printedNestedRecords.clear();
  hoistedRecords.clear();
  printedBaseWalks.clear();

  declaredTemplateNames.clear();
  defaultArgsPrinted.clear();
  printedTemplateBodies.clear();
  templateDefaultsPrinted.clear();
  printedFunctionSpecKeys.clear();
  printedSpecKeys.clear();
  classTemplatesWithDefaults.clear();
  baseSpecsPrinted.clear();
  flattenedNestedRecords.clear();
  specsAwaitingClosure.clear();
}
