// Pointers to member functions that point to members with a plain
// signature.

#include "policy/MemberPointers.h"

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

using namespace clang;

// Looks up the pair of class and canonical function type in a set built from the raw callbacks,
// first for `cls` itself, then for its bases.
bool policy::plainMemberFunctionType(Emitter &e, const CXXRecordDecl *cls,
                                     QualType pointee) {
  if (!cls || pointee.isNull() || !pointee->isFunctionProtoType())
    return false;
  AnswerCaches &caches = answerCachesOf(e);
  // The size of rawCallbacks serves as the cache's version, so the set is rebuilt whenever that
  // size changes.
  if (caches.plainMemberFunctionTypesFor != e.rawCallbacks.size()) {
    caches.plainMemberFunctionTypes.clear();
    caches.plainMemberFunctionTypesFor = e.rawCallbacks.size();
    for (const FunctionDecl *fn : e.rawCallbacks) {
      const auto *method = dyn_cast<CXXMethodDecl>(fn);
      if (!method || method->isStatic() || isa<CXXConstructorDecl>(method) ||
          isa<CXXDestructorDecl>(method) || isa<CXXConversionDecl>(method))
        continue;
      // Class and type are stored in canonical form, as the queries below are, so typedefs and
      // redeclarations compare equal.
      caches.plainMemberFunctionTypes.insert(
          {method->getParent()->getCanonicalDecl(),
           e.context.getCanonicalType(method->getType()).getTypePtr()});
    }
  }
  if (caches.plainMemberFunctionTypes.empty())
    return false;
  const Type *type = e.context.getCanonicalType(pointee).getTypePtr();
  auto plainIn = [&](const CXXRecordDecl *record) {
    return caches.plainMemberFunctionTypes.count(
               {record->getCanonicalDecl(), type}) != 0;
  };
  if (plainIn(cls))
    return true;
  const CXXRecordDecl *definition = cls->getDefinition();
  // The bases of a dependent class cannot be walked reliably.
  if (!definition || definition->isDependentContext())
    return false;
  // A pointer to a member of a derived class may hold a base's member.
  bool found = false;
  // Returning false stops the walk at the first match. forallBases also returns false for a base
  // it cannot resolve, so `found` carries the answer.
  definition->forallBases([&](const CXXRecordDecl *base) {
    if (plainIn(base))
      found = true;
    return !found;
  });
  return found;
}
