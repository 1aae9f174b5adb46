// A template type argument that is a const pointer (the key of a map's
// pair<Node *const, int>) keeps its const when the pointer becomes a smart
// pointer: the library compares such types exactly.
#pragma once

#include "clang/AST/Type.h"
#include "llvm/ADT/StringRef.h"

#include <string>

inline std::string keepPointerArgConst(clang::QualType type, std::string text) {
  llvm::StringRef t(text);
  if (type.isConstQualified() && type.getCanonicalType()->isPointerType() &&
      t.starts_with("::boost::") && !t.ends_with(" const"))
    text += " const";
  return text;
}
