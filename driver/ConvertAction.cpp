#include "driver/ConvertAction.h"

#include "driver/IncludeTracker.h"
#include "emitter/Emitter.h"

#include "clang/Basic/Diagnostic.h"
#include "clang/Basic/FileManager.h"
#include "clang/Frontend/CompilerInstance.h"
#include "clang/Frontend/CompilerInvocation.h"
#include "clang/Lex/Preprocessor.h"
#include "llvm/Support/PrettyStackTrace.h"

using namespace clang;

std::unique_ptr<FrontendAction> ConvertActionFactory::create() {
  return std::make_unique<ConvertAction>(out);
}

bool ConvertActionFactory::runInvocation(
    std::shared_ptr<CompilerInvocation> invocation, FileManager *files,
    std::shared_ptr<PCHContainerOperations> pch, DiagnosticConsumer *diags) {
  const FrontendOptions &options = invocation->getFrontendOpts();
  std::string source =
      options.Inputs.empty() ? std::string() : options.Inputs[0].getFile().str();
  // The driver has already printed its errors (an unknown flag, an invalid
  // -std=...); converting with the flags it could make sense of would hide
  // them.
  if (diags && diags->getNumErrors() != 0)
    return false;
  if (options.ProgramAction != frontend::ParseSyntaxOnly) {
    llvm::errs() << "error: " << source
                 << ": the compile command asks for preprocessing only "
                    "(-E, -M or the like); it is not converted\n";
    return false;
  }
  llvm::PrettyStackTraceFormat trace("converting '%s'", source.c_str());
  bool ok = FrontendActionFactory::runInvocation(std::move(invocation), files,
                                                 std::move(pch), diags);
  if (files) {
    llvm::SmallVector<OptionalFileEntryRef, 64> known;
    files->GetUniqueIDMapping(known);
    for (OptionalFileEntryRef file : known)
      if (file)
        read.insert(file->getUniqueID());
  }
  return ok;
}

std::unique_ptr<ASTConsumer>
ConvertAction::CreateASTConsumer(CompilerInstance &ci, llvm::StringRef) {
  return std::make_unique<ConvertConsumer>(out, &ci.getPreprocessor());
}

bool ConvertAction::BeginSourceFileAction(CompilerInstance &ci) {
  Preprocessor &pp = ci.getPreprocessor();
  pp.AddPragmaHandler(new SystemHeaderPragmaHandler());
  ConvertedFiles.clear();
  BoundaryHeaders.clear();
  IncludeRecords.clear();
  std::list<FilterRule> rules = readFilterRules("VULTIX_FILTER");
  pp.addPPCallbacks(std::make_unique<IncludeTracker>(&ci, std::move(rules)));
  return true;
}

// A unit that the front end reported errors for is not printed: error
// recovery drops declarations and leaves holes in the ones it keeps.  One
// #error line stands in for it, so that the output of a run that went on
// with other sources cannot be compiled as if it were complete.
static void writeNotConverted(ASTContext &context, llvm::raw_ostream &out) {
  const SourceManager &sm = context.getSourceManager();
  std::string name = "<unknown>";
  if (OptionalFileEntryRef main = sm.getFileEntryRefForID(sm.getMainFileID()))
    name = main->getName().str();
  std::string quoted;
  for (char c : name) {
    if (c == '\\' || c == '"')
      quoted += '\\';
    if (c == '\n' || c == '\r')
      c = ' ';
    quoted += c;
  }
  out << "#error \"vultix-convert: " << quoted
      << " was not converted: the front end reported errors\"\n";
}

void ConvertConsumer::HandleTranslationUnit(ASTContext &context) {
  if (context.getDiagnostics().hasErrorOccurred()) {
    writeNotConverted(context, *out);
    return;
  }
  Emitter emitter(context, *out, preprocessor, &ConvertedFiles,
                  &BoundaryHeaders, &IncludeRecords);
  emitter.emitTranslationUnit();
}
