// Questions asked of every argument of a template argument list, the
// elements of a pack taken one by one.
#pragma once

#include "clang/AST/TemplateBase.h"
#include "llvm/ADT/ArrayRef.h"

template <class Pred>
bool anyTemplateArgument(llvm::ArrayRef<clang::TemplateArgument> args,
                         Pred pred) {
  for (const clang::TemplateArgument &arg : args) {
    if (arg.getKind() == clang::TemplateArgument::Pack) {
      if (anyTemplateArgument(arg.pack_elements(), pred))
        return true;
    } else if (pred(arg)) {
      return true;
    }
  }
  return false;
}
