// Members that move but do not copy (a std::unique_ptr, a class of the
// program holding one): an aggregate of them is still built from its
// members' values, each moved into place.
#pragma once

#include "clang/AST/ASTContext.h"
#include "clang/AST/DeclCXX.h"

// Whether the class's copy constructor is deleted, declared so or as the
// language defines it.
inline bool copyConstructorIsDeleted(const clang::CXXRecordDecl *record) {
  if (!record->hasUserDeclaredCopyConstructor() &&
      record->defaultedCopyConstructorIsDeleted())
    return true;
  for (const clang::CXXConstructorDecl *ctor : record->ctors())
    if (ctor->isCopyConstructor() && ctor->isDeleted())
      return true;
  return false;
}

// Whether the field's type is a class whose copy constructor is deleted
// and whose move constructor is not.
inline bool isMoveOnlyField(const clang::FieldDecl *field) {
  clang::QualType type = field->getType();
  if (type->isReferenceType() || type->isArrayType() || type->isDependentType())
    return false;
  const clang::CXXRecordDecl *record = type->getAsCXXRecordDecl();
  if (!record || !record->hasDefinition())
    return false;
  record = record->getDefinition();
  bool moves = !record->hasUserDeclaredMoveConstructor() &&
               !record->hasUserDeclaredCopyConstructor() &&
               !record->defaultedMoveConstructorIsDeleted();
  for (const clang::CXXConstructorDecl *ctor : record->ctors())
    if (ctor->isMoveConstructor() && !ctor->isDeleted())
      moves = true;
  return moves && copyConstructorIsDeleted(record);
}

// Whether every field of the aggregate copies or moves, and one at least
// only moves (the others are left to the copying form).
inline bool aggregateOfMovableMembers(const clang::CXXRecordDecl *record) {
  if (!record->isAggregate() || record->isUnion() || record->getNumBases() > 0)
    return false;
  bool moveOnly = false;
  for (const clang::FieldDecl *field : record->fields()) {
    if (field->getType()->isRValueReferenceType() ||
        field->isAnonymousStructOrUnion())
      return false;
    if (isMoveOnlyField(field)) {
      moveOnly = true;
      continue;
    }
    const clang::CXXRecordDecl *member =
        field->getASTContext()
            .getBaseElementType(field->getType())
            ->getAsCXXRecordDecl();
    if (!member || !member->hasDefinition())
      continue;
    if (copyConstructorIsDeleted(member->getDefinition()))
      return false;
  }
  return moveOnly;
}
