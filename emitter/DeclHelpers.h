// Small questions about declarations that several printers ask.
#pragma once

#include "clang/AST/Decl.h"
#include "clang/AST/DeclCXX.h"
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

// The definitions instantiated from a local class of a function template, or
// of a member function of a class template, in the specialisations of the
// function that the translation unit makes.  Empty for any other class.
inline llvm::SmallVector<const clang::CXXRecordDecl *, 4>
localClassInstantiations(const clang::CXXRecordDecl *record) {
  llvm::SmallVector<const clang::CXXRecordDecl *, 4> result;
  if (!record || !record->isDependentContext())
    return result;
  const clang::FunctionDecl *fn = record->isLocalClass();
  if (!fn)
    return result;
  llvm::SmallVector<const clang::FunctionDecl *, 4> specs;
  if (const clang::FunctionTemplateDecl *tmpl =
          fn->getDescribedFunctionTemplate()) {
    for (const clang::FunctionDecl *spec : tmpl->specializations())
      specs.push_back(spec);
  } else if (const auto *owner =
                 llvm::dyn_cast<clang::CXXRecordDecl>(fn->getDeclContext());
             owner && owner->getDescribedClassTemplate()) {
    for (const clang::ClassTemplateSpecializationDecl *spec :
         owner->getDescribedClassTemplate()->specializations())
      for (const clang::Decl *member : spec->decls())
        if (const auto *method = llvm::dyn_cast<clang::FunctionDecl>(member);
            method && method->getInstantiatedFromMemberFunction() &&
            method->getInstantiatedFromMemberFunction()->getCanonicalDecl() ==
                fn->getCanonicalDecl())
          specs.push_back(method);
  }
  for (const clang::FunctionDecl *spec : specs)
    for (const clang::Decl *local : spec->decls())
      if (const auto *inst = llvm::dyn_cast<clang::CXXRecordDecl>(local))
        if (const clang::CXXRecordDecl *from =
                inst->getInstantiatedFromMemberClass();
            from && from->getCanonicalDecl() == record->getCanonicalDecl() &&
            inst->getDefinition())
          result.push_back(inst->getDefinition());
  return result;
}

// The member of a lowered union, among those of the class being printed
// (`paths`, keyed by field), that `field` names: the field itself, or, for
// a member of an anonymous union of the template a printed specialisation
// was instantiated from (a constructor template's initialiser), the
// specialisation's member of the same name.
template <class Paths>
const clang::FieldDecl *loweredUnionField(const Paths &paths,
                                          const clang::FieldDecl *field) {
  if (!field || paths.count(field) || !field->getIdentifier())
    return field;
  const auto *parent =
      llvm::dyn_cast<clang::RecordDecl>(field->getDeclContext());
  if (!parent || !parent->isAnonymousStructOrUnion())
    return field;
  for (const auto &entry : paths) {
    const clang::FieldDecl *candidate = entry.first;
    const auto *candidateParent =
        llvm::dyn_cast<clang::RecordDecl>(candidate->getDeclContext());
    if (candidate->getIdentifier() == field->getIdentifier() &&
        candidateParent && candidateParent->isAnonymousStructOrUnion())
      return candidate;
  }
  return field;
}
