#include "driver/ConvertAction.h"

#include "driver/IncludeTracker.h"
#include "emitter/Emitter.h"

#include "clang/Frontend/CompilerInstance.h"
#include "clang/Lex/Preprocessor.h"

using namespace clang;

std::unique_ptr<FrontendAction> ConvertActionFactory::create() {
  return std::make_unique<ConvertAction>(out);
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

void ConvertConsumer::HandleTranslationUnit(ASTContext &context) {
  Emitter emitter(context, *out, preprocessor, &ConvertedFiles,
                  &BoundaryHeaders, &IncludeRecords);
  emitter.emitTranslationUnit();
}
