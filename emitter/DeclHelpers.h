// Small questions about declarations that several printers ask.
#pragma once

#include "clang/AST/Decl.h"
#include "clang/AST/DeclTemplate.h"

// The function a name stands for: the declaration itself, or the pattern of
// a function template, after looking through using-declarations.
inline const clang::FunctionDecl *functionOf(const clang::NamedDecl *d) {
  if (!d)
    return nullptr;
  d = d->getUnderlyingDecl();
  if (const auto *tmpl = llvm::dyn_cast<clang::FunctionTemplateDecl>(d))
    return tmpl->getTemplatedDecl();
  return llvm::dyn_cast<clang::FunctionDecl>(d);
}
