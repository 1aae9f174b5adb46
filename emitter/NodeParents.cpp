// Parents of AST nodes, from maps over the code outside system headers.
//
// A map is built under a narrowed traversal scope of the context and has
// the front end's own traversal, so it gives a node the parents that the
// whole unit's map gives, as long as the node is met in that scope before
// anywhere else.  The smallest scope is the top-level declaration whose
// text holds the node.  Template instantiations are walked under the first
// declaration of their template, so a top-level declaration that holds a
// later declaration of a template, a partial specialisation or an
// out-of-line member of a template shares nodes with other declarations:
// for those the scope is every top-level declaration outside system
// headers.

#include "emitter/NodeParents.h"

#include "clang/AST/Decl.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/Basic/SourceManager.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace clang;

namespace {

struct UnitParents {
  explicit UnitParents(ASTContext &context);
  DynTypedNodeList parentsOf(const DynTypedNode &node);

  ASTContext &context;
  // Top-level declarations outside system headers, in the unit's order.
  std::vector<Decl *> topLevel;
  std::unique_ptr<ParentMapContext> whole;
  // The map of the last top-level declaration asked about.
  const Decl *singleDecl = nullptr;
  std::unique_ptr<ParentMapContext> single;

private:
  std::unique_ptr<ParentMapContext> build(const std::vector<Decl *> &scope,
                                          const DynTypedNode &node);
  const Decl *topLevelDeclOf(const DynTypedNode &node) const;
};

// Whether a declaration, or one inside it, shares its nodes with
// instantiations walked under another declaration.
bool sharesWithOtherDecls(const Decl *d) {
  if (isa<ClassTemplatePartialSpecializationDecl,
          VarTemplatePartialSpecializationDecl>(d))
    return true;
  if (const auto *tmpl = dyn_cast<RedeclarableTemplateDecl>(d);
      tmpl && !tmpl->isCanonicalDecl())
    return true;
  if (d->getLexicalDeclContext() != d->getDeclContext() &&
      d->getDeclContext()->isDependentContext())
    return true;
  if (const auto *tmpl = dyn_cast<TemplateDecl>(d))
    if (const NamedDecl *templated = tmpl->getTemplatedDecl())
      if (sharesWithOtherDecls(templated))
        return true;
  if (const auto *dc = dyn_cast<DeclContext>(d))
    if (!isa<FunctionDecl>(d))
      for (const Decl *member : dc->decls())
        if (sharesWithOtherDecls(member))
          return true;
  return false;
}

UnitParents::UnitParents(ASTContext &context) : context(context) {
  const SourceManager &sm = context.getSourceManager();
  for (Decl *d : context.getTranslationUnitDecl()->decls()) {
    SourceLocation loc = d->getLocation();
    if (loc.isValid() && !sm.isInSystemHeader(sm.getExpansionLoc(loc)))
      topLevel.push_back(d);
  }
}

std::unique_ptr<ParentMapContext>
UnitParents::build(const std::vector<Decl *> &scope, const DynTypedNode &node) {
  auto map = std::make_unique<ParentMapContext>(context);
  // The map is built by its first question, under the narrowed traversal
  // scope, which is put back at once for every other traversal.
  std::vector<Decl *> saved = context.getTraversalScope();
  context.setTraversalScope(scope);
  map->getParents(node);
  context.setTraversalScope(saved);
  return map;
}

// The top-level declaration whose text holds the node, or null.
const Decl *UnitParents::topLevelDeclOf(const DynTypedNode &node) const {
  const SourceManager &sm = context.getSourceManager();
  SourceRange range = node.getSourceRange();
  if (range.isInvalid())
    return nullptr;
  SourceLocation loc = sm.getExpansionLoc(range.getBegin());
  // The last declaration that begins at or before the node.
  auto after = std::upper_bound(
      topLevel.begin(), topLevel.end(), loc, [&](SourceLocation l, const Decl *d) {
        return sm.isBeforeInTranslationUnit(l, sm.getExpansionLoc(d->getBeginLoc()));
      });
  if (after == topLevel.begin())
    return nullptr;
  const Decl *d = *(after - 1);
  SourceLocation end = sm.getExpansionLoc(d->getEndLoc());
  if (end.isInvalid() || sm.isBeforeInTranslationUnit(end, loc))
    return nullptr;
  return d;
}

DynTypedNodeList UnitParents::parentsOf(const DynTypedNode &node) {
  const Decl *top = topLevelDeclOf(node);
  if (top && top != singleDecl && !sharesWithOtherDecls(top)) {
    single.reset();
    single = build({const_cast<Decl *>(top)}, node);
    singleDecl = top;
  }
  if (top && top == singleDecl) {
    DynTypedNodeList parents = single->getParents(node);
    if (!parents.empty())
      return parents;
  }
  if (!whole)
    whole = build(topLevel, node);
  DynTypedNodeList parents = whole->getParents(node);
  if (!parents.empty())
    return parents;
  return context.getParents(node);
}

llvm::DenseMap<const ASTContext *, UnitParents *> &unitMaps() {
  static llvm::DenseMap<const ASTContext *, UnitParents *> maps;
  return maps;
}

// The maps of one translation unit; the unit's context frees them with
// itself.
UnitParents &unitParentsOf(ASTContext &context) {
  if (UnitParents *known = unitMaps().lookup(&context))
    return *known;
  auto *unit = new UnitParents(context);
  unitMaps()[&context] = unit;
  context.AddDeallocation(
      [](void *p) {
        auto *owned = static_cast<UnitParents *>(p);
        unitMaps().erase(&owned->context);
        delete owned;
      },
      unit);
  return *unit;
}

} // namespace

DynTypedNodeList parentsOutsideSystemHeaders(ASTContext &context,
                                             const DynTypedNode &node) {
  return unitParentsOf(context).parentsOf(node);
}
