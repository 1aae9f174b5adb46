// A class or enumeration whose name a function, variable or enumerator of
// the same scope hides ("struct stat" beside the function stat) must be
// written with its keyword.

#include "emitter/Emitter.h"

#include "clang/AST/DeclTemplate.h"
#include "llvm/ADT/StringSet.h"

using namespace clang;

namespace {

void collectMemberNames(Emitter &e, const DeclContext *dc,
                        llvm::StringSet<> &names, int depth) {
  if (depth > 64)
    return;
  for (const Decl *d : dc->decls()) {
    if (const auto *tmpl = dyn_cast<ClassTemplateDecl>(d))
      d = tmpl->getTemplatedDecl();
    if (isa<NamespaceDecl, LinkageSpecDecl, ExportDecl>(d)) {
      collectMemberNames(e, cast<DeclContext>(d), names, depth + 1);
      continue;
    }
    const auto *record = dyn_cast<CXXRecordDecl>(d);
    if (!record || !record->isThisDeclarationADefinition() ||
        e.isOutsideConvertedCode(record->getLocation()))
      continue;
    for (const Decl *member : record->decls()) {
      const auto *named = dyn_cast<NamedDecl>(member);
      if (named && named->getIdentifier() && !named->getName().empty() &&
          isa<FieldDecl, CXXMethodDecl, FunctionTemplateDecl, VarDecl>(named) &&
          !isa<CXXConstructorDecl>(named))
        names.insert(named->getName());
    }
    collectMemberNames(e, record, names, depth + 1);
  }
}

// The names of the data members and member functions of the converted
// code's classes, once per unit.
const llvm::StringSet<> &memberNames(Emitter &e) {
  static const ASTContext *unit = nullptr;
  static llvm::StringSet<> names;
  if (unit != &e.context) {
    unit = &e.context;
    names.clear();
    collectMemberNames(e, e.context.getTranslationUnitDecl(), names, 0);
  }
  return names;
}

} // namespace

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
  // With instantiations, a specialisation's members spell the template's
  // arguments inside the class, where a member of the same name hides a
  // namespace-scope enumeration (`enum class err` beside a member function
  // err()).  Classes are left alone: their temporaries are written by name
  // in expressions, where a keyword cannot stand.
  if (!instantiationsDisabled() && isa<EnumDecl>(tag) &&
      scope->isFileContext() &&
      memberNames(*this).contains(tag->getName()))
    return tag;
  return nullptr;
}
