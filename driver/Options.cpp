/*
 * Registers the tool's options with LLVM's command-line parser; two of them write through
 * cl::location into plain globals.
 */
#include "driver/Options.h"

// Registered during static initialisation, in this order.
llvm::cl::OptionCategory ToolCategory("vultix-convert options", "");

llvm::cl::opt<std::string> OutputFilename("o", llvm::cl::desc("Output file"),
                                          llvm::cl::value_desc("filename"),
                                          llvm::cl::cat(ToolCategory));

bool NoStaticAssert = false;
static llvm::cl::opt<bool, true> NoStaticAssertOption(
    "no-static-assert",
    llvm::cl::desc("Emit static_assert declarations as no-ops"),
    llvm::cl::location(NoStaticAssert), llvm::cl::init(false),
    llvm::cl::cat(ToolCategory));

// Must stand above its option, so that the string is constructed before the option binds to it. It
// stays empty without -pointer: the default in the help text is not stored here.
std::string PointerTemplate;
static llvm::cl::opt<std::string, true> PointerTemplateOption(
    "pointer",
    llvm::cl::desc(
        "Smart pointer template for converted pointers (default ::boost::brelm_ptr)"),
    llvm::cl::value_desc("template"), llvm::cl::location(PointerTemplate),
    llvm::cl::cat(ToolCategory));
