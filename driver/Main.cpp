// vultix-convert: converts C++ translation units into code written against
// the smart-pointer runtime.  Runs like a compiler: sources on the command
// line, flags from a compilation database or after "--", output to standard
// output or to the file named with -o.

#include "driver/ConvertAction.h"
#include "driver/Options.h"

#include "clang/Basic/DiagnosticOptions.h"
#include "clang/Frontend/TextDiagnosticPrinter.h"
#include "clang/Tooling/ArgumentsAdjusters.h"
#include "clang/Tooling/CommonOptionsParser.h"
#include "clang/Tooling/JSONCompilationDatabase.h"
#include "clang/Tooling/Tooling.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/PrettyStackTrace.h"
#include "llvm/Support/VirtualFileSystem.h"
#include "llvm/Support/raw_ostream.h"
#include "llvm/Support/thread.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

#ifndef VULTIX_RESOURCE_DIR
#error "VULTIX_RESOURCE_DIR must name the Clang resource directory"
#endif

using namespace clang::tooling;

// The front end and the printers recurse over expressions: a chain of a
// few thousand `+` or `<<` operands is a few thousand frames deep.  The
// sources are converted on a thread whose stack is large enough for chains
// far longer than code is written with; the memory is only reserved.
static constexpr unsigned ConversionStackSize = 1024u << 20;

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

// The value of the tooling layer's -p option, empty when it was not given.
static std::string buildPathOption() {
  auto &options = llvm::cl::getRegisteredOptions();
  auto found = options.find("p");
  if (found == options.end())
    return "";
  return static_cast<llvm::cl::opt<std::string> *>(found->second)->getValue();
}

// The option parser falls back to "no flags at all" when the database
// named with -p cannot be loaded; converting with no flags is not what the
// user asked for.  Returns the reason, or an empty string when it loads.
static std::string checkBuildPath(const std::string &path) {
  std::string error;
  if (!llvm::sys::fs::exists(path))
    return "no such file or directory";
  llvm::SmallString<256> json(path);
  if (llvm::sys::fs::is_directory(path))
    llvm::sys::path::append(json, "compile_commands.json");
  if (llvm::sys::fs::exists(json)) {
    if (!JSONCompilationDatabase::loadFromFile(json, error,
                                               JSONCommandLineSyntax::AutoDetect))
      return error.empty() ? "it cannot be read" : error;
    return "";
  }
  if (!CompilationDatabase::autoDetectFromDirectory(path, error))
    return error.empty() ? "no compilation database found" : error;
  return "";
}

// A compile command runs in its directory; the tooling layer aborts the
// process when it cannot change into it.  Returns the first missing one.
static std::optional<std::string>
missingCommandDirectory(const CompilationDatabase &database,
                        const std::string &source) {
  std::string absolute = source;
  if (auto made = getAbsolutePath(*llvm::vfs::getRealFileSystem(), source))
    absolute = *made;
  else
    llvm::consumeError(made.takeError());
  for (const CompileCommand &command : database.getCompileCommands(absolute))
    if (!llvm::sys::fs::is_directory(command.Directory))
      return command.Directory;
  return std::nullopt;
}

// A crash in the conversion thread, a stack overflow above all, needs a
// stack of its own for the handler that prints what was being converted.
// Installed for the life of the thread unless the thread already has one
// (a sanitizer runtime installs its own).
class SignalStack {
public:
  SignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
      return;
    memory = std::make_unique<char[]>(Size);
    stack_t stack{};
    stack.ss_sp = memory.get();
    stack.ss_size = Size;
    if (sigaltstack(&stack, nullptr) != 0)
      memory.reset();
  }
  ~SignalStack() {
    if (!memory)
      return;
    stack_t disable{};
    disable.ss_flags = SS_DISABLE;
    sigaltstack(&disable, nullptr);
  }

private:
  static constexpr size_t Size = 256 * 1024;
  std::unique_ptr<char[]> memory;
};

// The run's status from one source's: a failure (1) outweighs a skipped
// source (2), which outweighs success (0).
static int combineStatus(int sofar, int one) {
  if (sofar == 1 || one == 1)
    return 1;
  return std::max(sofar, one);
}

// Converts the sources one after the other into `out`.  Each source gets a
// tool of its own, so that the errors counted for one (the driver's
// included) say nothing about the next.
static int convertSources(CompilationDatabase &database,
                          const std::vector<std::string> &sources,
                          ConvertActionFactory &factory) {
  clang::DiagnosticOptions diagnosticOptions;
  diagnosticOptions.ShowOptionNames = true;
  clang::TextDiagnosticPrinter diagnostics(llvm::errs(), diagnosticOptions);

  int result = 0;
  for (const std::string &source : sources) {
    if (llvm::sys::fs::is_directory(source)) {
      llvm::errs() << "Error: '" << source
                   << "' is a directory, not a source file\n";
      result = 1;
      continue;
    }
    if (std::optional<std::string> missing =
            missingCommandDirectory(database, source)) {
      llvm::errs() << "Error: '" << source
                   << "' is not converted: the directory of its compile "
                      "command, '"
                   << *missing << "', does not exist\n";
      result = 1;
      continue;
    }
    ClangTool tool(database, {source},
                   std::make_shared<clang::PCHContainerOperations>(),
                   llvm::vfs::getRealFileSystem(), nullptr);
    tool.appendArgumentsAdjuster(getInsertArgumentAdjuster(
        "-resource-dir=" VULTIX_RESOURCE_DIR, ArgumentInsertPosition::BEGIN));
    diagnostics.clear();
    tool.setDiagnosticConsumer(&diagnostics);
    result = combineStatus(result, tool.run(&factory));
  }
  return result;
}

int main(int argc, const char **argv) {
  // Crashes print a stack trace and what was being converted and printed.
  llvm::InitLLVM init(argc, argv);

  bool flagsGiven = false;
  for (int i = 1; i < argc; ++i)
    if (llvm::StringRef(argv[i]) == "--")
      flagsGiven = true;

  // Flags after "--" that make no compilation (-E, -M) are dropped by the
  // option parser, which then runs without them: refuse them here.
  if (flagsGiven) {
    int count = argc;
    std::string why;
    if (!FixedCompilationDatabase::loadFromCommandLine(count, argv, why)) {
      llvm::errs() << "Error: the compiler flags after '--' make no "
                      "compilation (preprocessing only, as with -E or -M?): "
                      "nothing is converted\n";
      return 1;
    }
  }

  // A database named with -p that cannot be loaded: the option parser would
  // print its own "Running without flags." and go on, so the database is
  // checked first.  The command line is parsed once with an empty "--"
  // added, which keeps the parser from loading any database; the parse
  // below starts afresh.
  if (!flagsGiven) {
    std::vector<const char *> probe(argv, argv + argc);
    probe.push_back("--");
    int probeCount = static_cast<int>(probe.size());
    auto probed = CommonOptionsParser::create(probeCount, probe.data(),
                                              ToolCategory,
                                              llvm::cl::ZeroOrMore, nullptr);
    if (!probed) {
      llvm::errs() << probed.takeError();
      return 1;
    }
    if (std::string buildPath = buildPathOption(); !buildPath.empty()) {
      std::string reason = checkBuildPath(buildPath);
      if (!reason.empty()) {
        llvm::StringRef text = llvm::StringRef(reason).rtrim();
        llvm::errs() << "Error: cannot use the compilation database given "
                        "with -p '"
                     << buildPath << "': " << text << "\n";
        return 1;
      }
    }
  }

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

  // -o: the text goes to a temporary file beside the target, which replaces
  // the target only when every source was converted.  A run that fails
  // leaves the previous output as it was.
  llvm::raw_ostream *out = &llvm::outs();
  std::string target;
  std::optional<llvm::sys::fs::TempFile> temp;
  std::unique_ptr<llvm::raw_fd_ostream> file;
  if (!OutputFilename.empty() && OutputFilename != "-") {
    target = OutputFilename;
    if (outputIsAnInput(target, sources)) {
      llvm::errs() << "Error opening output file: '" << target
                   << "' is one of the input files\n";
      return 1;
    }
    if (llvm::sys::fs::is_directory(target)) {
      llvm::errs() << "Error opening output file '" << target
                   << "': it is a directory\n";
      return 1;
    }
    // Replace what a symbolic link points to, not the link.
    llvm::SmallString<256> real;
    if (llvm::sys::fs::is_symlink_file(target) &&
        !llvm::sys::fs::real_path(target, real))
      target = std::string(real);
    auto created = llvm::sys::fs::TempFile::create(target + ".tmp-%%%%%%");
    if (!created) {
      llvm::errs() << "Error opening output file '" << OutputFilename
                   << "': " << llvm::toString(created.takeError()) << "\n";
      return 1;
    }
    temp.emplace(std::move(*created));
    llvm::sys::fs::file_status previous;
    if (!llvm::sys::fs::status(target, previous))
      llvm::sys::fs::setPermissions(temp->FD, previous.permissions());
    file = std::make_unique<llvm::raw_fd_ostream>(temp->FD,
                                                  /*shouldClose=*/false);
    out = file.get();
  }

  ConvertActionFactory factory(out);
  int result = 0;
  {
    llvm::thread worker(std::optional<unsigned>(ConversionStackSize), [&] {
      SignalStack signalStack;
      result = convertSources(parser->getCompilations(), sources, factory);
    });
    worker.join();
  }

  if (!temp) {
    llvm::outs().flush();
    if (llvm::outs().has_error()) {
      llvm::errs() << "Error writing to standard output: "
                   << llvm::outs().error().message() << "\n";
      llvm::outs().clear_error();
      return 1;
    }
    return result;
  }

  file->flush();
  std::string failure;
  if (file->has_error()) {
    failure = file->error().message();
    file->clear_error();
  } else if (result != 0) {
    failure = "not every source was converted";
  } else {
    // The front end may have read the target as a header of a source.
    llvm::sys::fs::UniqueID id;
    if (!llvm::sys::fs::getUniqueID(target, id) &&
        factory.filesRead().count(id))
      failure = "it is a file that the sources include";
  }
  file.reset();
  if (failure.empty()) {
    if (llvm::Error error = temp->keep(target)) {
      llvm::errs() << "Error writing output file '" << OutputFilename
                   << "': " << llvm::toString(std::move(error)) << "\n";
      return 1;
    }
    return 0;
  }
  llvm::consumeError(temp->discard());
  llvm::errs() << "Error: output file '" << OutputFilename
               << "' left unchanged: " << failure << "\n";
  return result != 0 ? result : 1;
}
