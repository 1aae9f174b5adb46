// Which type texts follow from the type alone, so that the printers keep
// them once spelled (Emitter::keptRecordTexts, Emitter::keptPointerTexts).
#pragma once

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/Type.h"

// A class written as itself (no typedef or other sugar around it) whose
// plain text is its name under its namespaces: declared at namespace
// scope, with a name, and no template, specialisation or closure.
inline const clang::CXXRecordDecl *selfSpelledClass(const clang::Type *type) {
  const auto *recordType = llvm::dyn_cast<clang::RecordType>(type);
  if (!recordType)
    return nullptr;
  const auto *record =
      llvm::dyn_cast_or_null<clang::CXXRecordDecl>(recordType->getDecl());
  if (!record)
    return nullptr;
  if (const clang::CXXRecordDecl *definition = record->getDefinition())
    record = definition;
  if (!record->getIdentifier() || record->getName().empty() ||
      llvm::isa<clang::ClassTemplateSpecializationDecl>(record) ||
      record->getDescribedClassTemplate() || record->isLambda() ||
      record->isDependentType() ||
      !record->getDeclContext()->getRedeclContext()->isFileContext())
    return nullptr;
  return record;
}
