// A class or enumeration whose name a function, variable or enumerator of
// the same scope hides ("struct stat" beside the function stat) must be
// written with its keyword.

#include "emitter/Emitter.h"

#include "clang/AST/DeclTemplate.h"

using namespace clang;

const TagDecl *Emitter::hiddenTagDecl(QualType type) {
  if (type.isNull())
    return nullptr;
  QualType inner = stripPointersAndReferences(type);
  const TagDecl *tag = inner.getCanonicalType()->getAsTagDecl();
  if (!tag)
    return nullptr;
  if (const TagDecl *definition = tag->getDefinition())
    tag = definition;
  if (!tag->getIdentifier() || tag->getName().empty())
    return nullptr;
  const DeclContext *scope = tag->getDeclContext()->getPrimaryContext();
  for (const NamedDecl *found : scope->lookup(tag->getDeclName())) {
    if (const auto *shadow = dyn_cast<UsingShadowDecl>(found))
      found = shadow->getTargetDecl();
    if (isa<FunctionDecl, FunctionTemplateDecl, VarDecl, EnumConstantDecl>(found))
      return tag;
  }
  return nullptr;
}
