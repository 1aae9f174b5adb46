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

// Calls `each` with every type among the template arguments, the elements
// of argument packs included.
template <class Each>
void forEachTypeArgument(llvm::ArrayRef<clang::TemplateArgument> args,
                         Each each) {
  for (const clang::TemplateArgument &arg : args) {
    if (arg.getKind() == clang::TemplateArgument::Type)
      each(arg.getAsType());
    else if (arg.getKind() == clang::TemplateArgument::Pack)
      for (const clang::TemplateArgument &element : arg.pack_elements())
        if (element.getKind() == clang::TemplateArgument::Type)
          each(element.getAsType());
  }
}
