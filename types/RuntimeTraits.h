// Standard type traits that the output names by the runtime's replacement:
// the pointer questions (`std::is_pointer`, `std::remove_pointer` and their
// `_v` / `_t` forms), which must answer for the runtime's pointer class as
// for the raw pointer it stands for.
#pragma once

#include "llvm/ADT/StringRef.h"

#include <string>

namespace clang {
class NamedDecl;
class TemplateName;
} // namespace clang

// The runtime's name for the trait template `tmpl` (a class, alias or
// variable template), or empty when the trait is printed as written.
llvm::StringRef runtimePointerTraitName(const clang::NamedDecl *tmpl);
llvm::StringRef runtimePointerTraitName(clang::TemplateName name);

// `text`, Clang's spelling of a template argument with fully qualified
// names, with those traits renamed to the runtime's.
std::string renamePointerTraits(std::string text);
