// Small classifications of functions shared by the proxy decision and the
// decision comment.
#pragma once

#include "clang/AST/Decl.h"
#include "clang/Basic/OperatorKinds.h"

namespace policy {

inline bool isNewForm(clang::OverloadedOperatorKind op) {
  return op == clang::OO_New || op == clang::OO_Array_New;
}
inline bool isDeleteForm(clang::OverloadedOperatorKind op) {
  return op == clang::OO_Delete || op == clang::OO_Array_Delete;
}
inline bool isAllocationForm(clang::OverloadedOperatorKind op) {
  return isNewForm(op) || isDeleteForm(op);
}

// Functions that the language or the standard library call by name.
inline bool isCalledByTheLanguage(const clang::FunctionDecl *fn) {
  const clang::IdentifierInfo *id = fn->getDeclName().getAsIdentifierInfo();
  if (!id)
    return false;
  llvm::StringRef name = id->getName();
  return name == "begin" || name == "end" || name == "data" || name == "size";
}

} // namespace policy
