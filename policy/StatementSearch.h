// Whether any statement of a tree, the root included, satisfies a
// predicate: the search under most statement walks.

#ifndef VULTIX_POLICY_STATEMENTSEARCH_H
#define VULTIX_POLICY_STATEMENTSEARCH_H

#include "clang/AST/Stmt.h"
#include "llvm/ADT/STLFunctionalExtras.h"

inline bool anyStatementUnder(const clang::Stmt *s,
                              llvm::function_ref<bool(const clang::Stmt *)> pred) {
  if (!s)
    return false;
  if (pred(s))
    return true;
  for (const clang::Stmt *child : s->children())
    if (anyStatementUnder(child, pred))
      return true;
  return false;
}

#endif
