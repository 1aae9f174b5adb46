// The tool's own command-line options.
#pragma once

#include "llvm/Support/CommandLine.h"

#include <string>

extern llvm::cl::OptionCategory ToolCategory;
extern llvm::cl::opt<std::string> OutputFilename;

// Set by -no-static-assert: static_assert declarations print as no-ops.
extern bool NoStaticAssert;

// Set by -pointer: the smart-pointer template for declarations outside
// classes; empty when the option was not given.
extern std::string PointerTemplate;
