// vultix-convert: converts C++ translation units into code written against
// the smart-pointer runtime.  Runs like a compiler: sources on the command
// line, flags from a compilation database or after "--", output to standard
// output or to the file named with -o.

#include "driver/ConvertAction.h"
#include "driver/Options.h"

#include "clang/Tooling/ArgumentsAdjusters.h"
#include "clang/Tooling/CommonOptionsParser.h"
#include "clang/Tooling/Tooling.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/VirtualFileSystem.h"
#include "llvm/Support/raw_ostream.h"

#include <cctype>
#include <memory>

#ifndef VULTIX_RESOURCE_DIR
#error "VULTIX_RESOURCE_DIR must name the Clang resource directory"
#endif

using namespace clang::tooling;

// Opening the -o file truncates it: refuse when it is one of the sources,
// which would otherwise be destroyed before the front end reads it.
static bool outputIsAnInput(const std::string &output,
                            const std::vector<std::string> &sources) {
  for (const std::string &source : sources) {
    bool same = false;
    if (!llvm::sys::fs::equivalent(output, source, same) && same)
      return true;
  }
  return false;
}

// "name", "ns::name" or "::ns::name": identifiers joined by "::".
static bool isQualifiedTemplateName(llvm::StringRef text) {
  if (text.starts_with("::"))
    text = text.drop_front(2);
  do {
    auto [part, rest] = text.split("::");
    if (part.empty() || !(isalpha((unsigned char)part[0]) || part[0] == '_'))
      return false;
    for (char c : part)
      if (!(isalnum((unsigned char)c) || c == '_'))
        return false;
    if (rest.empty() && text.size() > part.size())
      return false; // a trailing "::"
    text = rest;
  } while (!text.empty());
  return true;
}

int main(int argc, const char **argv) {
  auto parser = CommonOptionsParser::create(argc, argv, ToolCategory,
                                            llvm::cl::ZeroOrMore, nullptr);
  if (!parser) {
    llvm::errs() << parser.takeError();
    return 1;
  }

  // The template name is written into every converted pointer type and
  // into comments: only a plain qualified name is accepted.
  if (!PointerTemplate.empty() && !isQualifiedTemplateName(PointerTemplate)) {
    llvm::errs() << "Error: -pointer expects a qualified template name such "
                    "as ::boost::brelm_ptr, not '"
                 << PointerTemplate << "'\n";
    return 1;
  }

  const std::vector<std::string> &sources = parser->getSourcePathList();
  if (sources.empty()) {
    llvm::errs() << "Error: no input files.\n";
    return 1;
  }

  auto tool = std::make_unique<ClangTool>(
      parser->getCompilations(), sources,
      std::make_shared<clang::PCHContainerOperations>(),
      llvm::vfs::getRealFileSystem(), nullptr);
  tool->appendArgumentsAdjuster(getInsertArgumentAdjuster(
      "-resource-dir=" VULTIX_RESOURCE_DIR, ArgumentInsertPosition::BEGIN));

  llvm::raw_ostream *out = &llvm::outs();
  std::unique_ptr<llvm::raw_fd_ostream> file;
  if (!OutputFilename.empty()) {
    if (OutputFilename != "-" && outputIsAnInput(OutputFilename, sources)) {
      llvm::errs() << "Error opening output file: '" << OutputFilename
                   << "' is one of the input files\n";
      return 1;
    }
    std::error_code error;
    file = std::make_unique<llvm::raw_fd_ostream>(OutputFilename, error,
                                                  llvm::sys::fs::OF_None);
    if (error) {
      llvm::errs() << "Error opening output file\n";
      return 1;
    }
    out = file.get();
  }

  int result;
  {
    ConvertActionFactory factory(out);
    result = tool->run(&factory);
  }
  file.reset();
  tool.reset();
  return result;
}
