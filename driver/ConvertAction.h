// The front-end extension classes through which the tooling layer hands each
// source file to the converter.
#pragma once

#include "clang/AST/ASTConsumer.h"
#include "clang/Frontend/FrontendAction.h"
#include "clang/Tooling/Tooling.h"
#include "llvm/Support/FileSystem/UniqueID.h"
#include "llvm/Support/raw_ostream.h"

#include <memory>
#include <set>

namespace clang {
class Preprocessor;
}

class ConvertActionFactory : public clang::tooling::FrontendActionFactory {
public:
  explicit ConvertActionFactory(llvm::raw_ostream *out) : out(out) {}
  std::unique_ptr<clang::FrontendAction> create() override;

  // Refuses a unit whose compile command the driver reported errors for
  // (`diags` counts them; the caller clears it before each source) or that
  // asks for less than a full parse (-E, -M); otherwise runs the front end
  // and remembers every file it opened.
  bool runInvocation(std::shared_ptr<clang::CompilerInvocation> invocation,
                     clang::FileManager *files,
                     std::shared_ptr<clang::PCHContainerOperations> pch,
                     clang::DiagnosticConsumer *diags) override;

  // The files that the front end opened for any unit so far (sources and
  // the headers they include).
  const std::set<llvm::sys::fs::UniqueID> &filesRead() const { return read; }

private:
  llvm::raw_ostream *out;
  std::set<llvm::sys::fs::UniqueID> read;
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
