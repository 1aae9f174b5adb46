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
//
// Before any map is built, a node is looked for under the smallest
// statement of a body (or member of a class or namespace) that holds it,
// walked as the maps walk: most questions are about nodes of the statement
// being printed, and a map of a long function or a large class costs more
// than the rest of its printing.  Only declarations whose statements no
// other declaration shares are looked into: no template, no instantiation.

#include "emitter/NodeParents.h"

#include "clang/AST/Decl.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Basic/SourceManager.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace clang;

namespace {

// The first parents of the statements under one root, a statement or a
// declaration, met as the front end's map meets them: the same traversal,
// and the same node kinds on the path.  The expressions of default
// arguments and default member initialisers are shared with the
// declaration that holds them and are left out; a node not met here is
// asked of the maps below.
class LocalParents : public RecursiveASTVisitor<LocalParents> {
public:
  using Base = RecursiveASTVisitor<LocalParents>;
  bool shouldVisitTemplateInstantiations() const { return true; }
  bool shouldVisitImplicitCode() const { return true; }

  void build(const DynTypedNode &root) {
    parents.clear();
    stack.clear();
    if (const auto *d = root.get<Decl>())
      TraverseDecl(const_cast<Decl *>(d));
    else if (const auto *st = root.get<Stmt>())
      TraverseStmt(const_cast<Stmt *>(st));
  }
  const DynTypedNode *parentOf(const Stmt *s) const {
    auto found = parents.find(s);
    return found == parents.end() ? nullptr : &found->second;
  }

  bool TraverseDecl(Decl *d) {
    return around(d, DynTypedNode::create(*d), [&] { return Base::TraverseDecl(d); });
  }
  bool TraverseTypeLoc(TypeLoc loc, bool traverseQualifier = true) {
    return around(!loc.isNull(), DynTypedNode::create(loc), [&] {
      return Base::TraverseTypeLoc(loc, traverseQualifier);
    });
  }
  bool TraverseNestedNameSpecifierLoc(NestedNameSpecifierLoc loc) {
    return around(bool(loc), DynTypedNode::create(loc),
                  [&] { return Base::TraverseNestedNameSpecifierLoc(loc); });
  }
  bool TraverseAttr(Attr *attr) {
    return around(attr, DynTypedNode::create(*attr),
                  [&] { return Base::TraverseAttr(attr); });
  }
  bool TraverseConceptReference(ConceptReference *ref) {
    return around(ref, DynTypedNode::create(*ref),
                  [&] { return Base::TraverseConceptReference(ref); });
  }
  bool dataTraverseStmtPre(Stmt *s) {
    parents.try_emplace(s, stack.empty() ? DynTypedNode() : stack.back());
    stack.push_back(DynTypedNode::create(*s));
    return true;
  }
  bool dataTraverseStmtPost(Stmt *) {
    stack.pop_back();
    return true;
  }
  bool TraverseCXXDefaultArgExpr(CXXDefaultArgExpr *, DataRecursionQueue * = nullptr) {
    return true;
  }
  bool TraverseCXXDefaultInitExpr(CXXDefaultInitExpr *, DataRecursionQueue * = nullptr) {
    return true;
  }

private:
  template <typename F>
  bool around(bool present, const DynTypedNode &node, F traverse) {
    if (!present)
      return true;
    stack.push_back(node);
    bool result = traverse();
    stack.pop_back();
    return result;
  }

  llvm::DenseMap<const Stmt *, DynTypedNode> parents;
  llvm::SmallVector<DynTypedNode, 16> stack;
};

struct UnitParents {
  explicit UnitParents(ASTContext &context);
  DynTypedNodeList parentsOf(const DynTypedNode &node);
  const SourceManager &sm() const { return context.getSourceManager(); }

  ASTContext &context;
  // Top-level declarations outside system headers, in the unit's order.
  std::vector<Decl *> topLevel;
  std::unique_ptr<ParentMapContext> whole;
  // The map of the last top-level declaration asked about.
  const Decl *singleDecl = nullptr;
  std::unique_ptr<ParentMapContext> single;
  // The parents under the last root asked about.
  DynTypedNode localRoot;
  LocalParents local;

private:
  std::unique_ptr<ParentMapContext> build(const std::vector<Decl *> &scope,
                                          const DynTypedNode &node);
  const Decl *topLevelDeclOf(const DynTypedNode &node) const;
  DynTypedNode rootOf(const Decl *top, SourceLocation loc);
  const std::vector<const Decl *> &membersOf(const DeclContext *dc);
  bool shares(const Decl *top);
  DynTypedNodeList mapParentsOf(const DynTypedNode &node, const Decl *top);
  // The members, in the unit's order, of the classes and namespaces
  // looked into, and whether the last top-level declaration asked about
  // shares its nodes.
  llvm::DenseMap<const DeclContext *, std::vector<const Decl *>> members;
  const Decl *sharesFor = nullptr;
  bool sharesAnswer = false;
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

// Whether the statements of a declaration are its own: not those of a
// template, whose instantiations share its leaves (literals, above all),
// nor of an instantiation.
static bool ownsItsStatements(const Decl *d) {
  if (d->isTemplated())
    return false;
  if (const auto *fn = dyn_cast<FunctionDecl>(d))
    return !fn->getTemplateInstantiationPattern();
  if (const auto *record = dyn_cast<CXXRecordDecl>(d))
    return !isa<ClassTemplateSpecializationDecl>(record) &&
           !record->getTemplateInstantiationPattern();
  if (const auto *var = dyn_cast<VarDecl>(d))
    return !isa<VarTemplateSpecializationDecl>(var) &&
           !var->getTemplateInstantiationPattern();
  return true;
}

const std::vector<const Decl *> &UnitParents::membersOf(const DeclContext *dc) {
  auto [entry, added] = members.try_emplace(dc);
  if (added)
    for (const Decl *member : dc->decls())
      if (!member->isImplicit() && member->getBeginLoc().isValid())
        entry->second.push_back(member);
  return entry->second;
}

bool UnitParents::shares(const Decl *top) {
  if (top != sharesFor) {
    sharesFor = top;
    sharesAnswer = sharesWithOtherDecls(top);
  }
  return sharesAnswer;
}

// The smallest statement of a body, or member of a class or namespace,
// whose text holds the location, under the top-level declaration; null
// where there is none or where its statements may be shared.
DynTypedNode UnitParents::rootOf(const Decl *top, SourceLocation loc) {
  const SourceManager &sm = context.getSourceManager();
  auto holds = [&](SourceRange range) {
    if (range.isInvalid())
      return false;
    SourceLocation begin = sm.getExpansionLoc(range.getBegin());
    SourceLocation end = sm.getExpansionLoc(range.getEnd());
    return begin.isValid() && end.isValid() &&
           !sm.isBeforeInTranslationUnit(loc, begin) &&
           !sm.isBeforeInTranslationUnit(end, loc);
  };
  const Decl *d = top;
  for (int depth = 0; depth < 32; ++depth) {
    if (!d || d->isImplicit() || !ownsItsStatements(d) || !holds(d->getSourceRange()))
      return DynTypedNode();
    if (isa<NamespaceDecl, LinkageSpecDecl, CXXRecordDecl>(d)) {
      // The last member that begins at or before the location.
      const std::vector<const Decl *> &members = membersOf(cast<DeclContext>(d));
      auto after = std::upper_bound(
          members.begin(), members.end(), loc, [&](SourceLocation l, const Decl *m) {
            return sm.isBeforeInTranslationUnit(l, sm.getExpansionLoc(m->getBeginLoc()));
          });
      d = after == members.begin() ? nullptr : *(after - 1);
      continue;
    }
    if (isa<FieldDecl>(d) || (isa<VarDecl>(d) && !isa<ParmVarDecl>(d)))
      return DynTypedNode::create(*d);
    const auto *fn = dyn_cast<FunctionDecl>(d);
    if (!fn || !fn->doesThisDeclarationHaveABody())
      return DynTypedNode();
    const auto *block = dyn_cast_or_null<CompoundStmt>(fn->getBody());
    while (block) {
      llvm::ArrayRef<Stmt *> items(block->body_begin(), block->body_end());
      // The last item that begins at or before the location.
      auto after = std::upper_bound(
          items.begin(), items.end(), loc, [&](SourceLocation l, const Stmt *s) {
            return sm.isBeforeInTranslationUnit(l, sm.getExpansionLoc(s->getBeginLoc()));
          });
      if (after == items.begin() || !holds((*(after - 1))->getSourceRange()))
        return DynTypedNode();
      const Stmt *item = *(after - 1);
      if (const auto *inner = dyn_cast<CompoundStmt>(item)) {
        block = inner;
        continue;
      }
      return DynTypedNode::create(*item);
    }
    return DynTypedNode();
  }
  return DynTypedNode();
}

DynTypedNodeList UnitParents::parentsOf(const DynTypedNode &node) {
  const Decl *top = topLevelDeclOf(node);
  if (const Stmt *s = node.get<Stmt>(); s && top && !shares(top)) {
    SourceLocation loc = sm().getExpansionLoc(node.getSourceRange().getBegin());
    DynTypedNode root = rootOf(top, loc);
    if (!root.getNodeKind().isNone()) {
      if (!(root == localRoot)) {
        local.build(root);
        localRoot = root;
      }
      const DynTypedNode *parent = local.parentOf(s);
      // The initialiser of a member is shared with the constructors that
      // leave the member to it, which may be met first.
      if (parent && !parent->getNodeKind().isNone() &&
          !(root.get<FieldDecl>() && *parent == root))
        return DynTypedNodeList(*parent);
    }
  }
  return mapParentsOf(node, top);
}

DynTypedNodeList UnitParents::mapParentsOf(const DynTypedNode &node, const Decl *top) {
  if (top && top != singleDecl && !shares(top)) {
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
