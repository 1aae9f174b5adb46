// The front-end extension classes through which the tooling layer hands each
// source file to the converter.
#pragma once

#include "clang/AST/ASTConsumer.h"
#include "clang/Frontend/FrontendAction.h"
#include "clang/Tooling/Tooling.h"
#include "llvm/Support/raw_ostream.h"

#include <memory>

namespace clang {
class Preprocessor;
}

class ConvertActionFactory : public clang::tooling::FrontendActionFactory {
public:
  explicit ConvertActionFactory(llvm::raw_ostream *out) : out(out) {}
  std::unique_ptr<clang::FrontendAction> create() override;

private:
  llvm::raw_ostream *out;
};

class ConvertAction : public clang::ASTFrontendAction {
public:
  explicit ConvertAction(llvm::raw_ostream *out) : out(out) {}

protected:
  std::unique_ptr<clang::ASTConsumer>
  CreateASTConsumer(clang::CompilerInstance &ci, llvm::StringRef file) override;
  bool BeginSourceFileAction(clang::CompilerInstance &ci) override;

private:
  llvm::raw_ostream *out;
};

class ConvertConsumer : public clang::ASTConsumer {
public:
  ConvertConsumer(llvm::raw_ostream *out, clang::Preprocessor *preprocessor)
      : out(out), preprocessor(preprocessor) {}
  void HandleTranslationUnit(clang::ASTContext &context) override;

private:
  llvm::raw_ostream *out;
  clang::Preprocessor *preprocessor;
};
