// Parents of AST nodes, from a map over the code outside system headers.

#include "emitter/NodeParents.h"

#include "clang/AST/Decl.h"
#include "clang/Basic/SourceManager.h"

#include <vector>

using namespace clang;

namespace {

struct UnitParents {
  explicit UnitParents(ASTContext &context) : context(context), map(context) {}
  ASTContext &context;
  ParentMapContext map;
};

llvm::DenseMap<const ASTContext *, UnitParents *> &unitMaps() {
  static llvm::DenseMap<const ASTContext *, UnitParents *> maps;
  return maps;
}

// The map of one translation unit; the unit's context frees it with itself.
ParentMapContext &parentMapOf(ASTContext &context, const DynTypedNode &node) {
  if (UnitParents *known = unitMaps().lookup(&context))
    return known->map;

  const SourceManager &sm = context.getSourceManager();
  std::vector<Decl *> scope;
  for (Decl *d : context.getTranslationUnitDecl()->decls()) {
    SourceLocation loc = d->getLocation();
    if (loc.isValid() && !sm.isInSystemHeader(sm.getExpansionLoc(loc)))
      scope.push_back(d);
  }
  auto *unit = new UnitParents(context);
  unitMaps()[&context] = unit;
  context.AddDeallocation(
      [](void *p) {
        auto *owned = static_cast<UnitParents *>(p);
        unitMaps().erase(&owned->context);
        delete owned;
      },
      unit);
  // The map is built by its first question, under the narrowed traversal
  // scope, which is put back at once for every other traversal.
  std::vector<Decl *> saved = context.getTraversalScope();
  context.setTraversalScope(scope);
  unit->map.getParents(node);
  context.setTraversalScope(saved);
  return unit->map;
}

} // namespace

DynTypedNodeList parentsOutsideSystemHeaders(ASTContext &context,
                                             const DynTypedNode &node) {
  DynTypedNodeList parents = parentMapOf(context, node).getParents(node);
  if (!parents.empty())
    return parents;
  return context.getParents(node);
}
