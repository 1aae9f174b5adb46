// The template arguments of standard class templates that the library
// calls from its own code: a deleter, a hash, an equality or a comparison.
#pragma once

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/Type.h"

#include <string>
#include <vector>

// The zero-based positions of those arguments of the template of the given
// qualified name (`std::unique_ptr` -> {1}); null when it has none.
const std::vector<int> *stdFunctorArgPositions(const std::string &name);

// Whether `type`, the argument at `position` of a specialisation of
// `tmpl`, is a function pointer the library calls (`std::unique_ptr<int,
// void (*)(int *)>`, `std::set<int, bool (*)(int, int)>`): the library
// calls it with the values it holds, so it keeps its written type.
inline bool isLibraryCalledFunctionPointer(const clang::TemplateDecl *tmpl,
                                           size_t position,
                                           clang::QualType type) {
  if (!tmpl || type.isNull())
    return false;
  const auto *pointer = type.getCanonicalType()->getAs<clang::PointerType>();
  if (!pointer || !pointer->getPointeeType()->isFunctionType())
    return false;
  const std::vector<int> *positions =
      stdFunctorArgPositions(tmpl->getQualifiedNameAsString());
  if (!positions)
    return false;
  for (int p : *positions)
    if (p >= 0 && static_cast<size_t>(p) == position)
      return true;
  return false;
}
