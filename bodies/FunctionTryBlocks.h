// Bodies written as function-try-blocks, shared by the function printer and
// the deferred constructor and method printers.
#pragma once

#include "emitter/Emitter.h"

#include "clang/AST/StmtCXX.h"

#include <string>

// The statements of a function's body: the try block of a
// function-try-block (then `tryBlock` is set) or the compound body, through
// a coroutine's wrapper.  Null when there is none.
const clang::CompoundStmt *functionBodyBlock(const clang::FunctionDecl *fn,
                                             const clang::CXXTryStmt *&tryBlock);

// The handlers of a function-try-block, after the body's closing brace at
// indentation `ind`; each opens its proxy one block further in.
void printFunctionTryHandlers(Emitter &e, const clang::CXXTryStmt *tryBlock,
                              const std::string &ind, bool omitPrologue);
