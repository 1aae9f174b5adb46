// The fixed tables of overloaded operators that can be reached through a
// wrapper function: each entry gives the word that follows "__operator_" in
// the wrapper's name and the operator's precedence.
#pragma once

#include "clang/Basic/OperatorKinds.h"

namespace clang {
class FunctionDecl;
}

struct OperatorInfo {
  // The word after "__operator_", e.g. "plus" or "post_increment".
  const char *name;
  // 17 postfix and subscript, 16 prefix, 15 pointer-to-member, 14 down to 5
  // the binary operators, 3 assignments, 1 comma.
  int precedence;
};

// The entry of `kind` in the postfix table when `postfix` is set, else in
// the unary table when `unary` is set, else in the binary table; null when
// that table has no entry.  The tables are built on first use.
const OperatorInfo *lookupOperatorInfo(clang::OverloadedOperatorKind kind,
                                       bool unary, bool postfix);

// The entry for a declared operator function, with the table chosen from
// its operand count (parameters, plus the implicit object of a member);
// null for functions that are no operator or have no entry.
const OperatorInfo *operatorInfoOfDecl(const clang::FunctionDecl *fn);
