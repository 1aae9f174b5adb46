// The namespaces open in the output.  Printers never keep namespaces open
// across unrelated declarations: each declaration closes what is open and
// opens its own path.

#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"

using namespace clang;

// Keeps the namespaces open in the output in step with the declaration being printed: its path is
// read from its enclosing contexts, the open blocks are closed and the new path is opened from the
// outside in. openNamespaces and indent grow together, one level for each name. While
// namespaceSwitchLock is set, closing and switching leave the output as it is.
std::vector<std::string> Emitter::namespacePathOf(const Decl *d) const {
  std::vector<std::string> path;
  if (!d)
    return path;
  // The walk runs outwards and skips classes; an unnamed namespace stays as an empty entry. For b
  // inside an unnamed namespace inside a, it collects b, "", a, and the reversal gives the opening
  // order.
  for (const DeclContext *dc = d->getDeclContext(); dc && !dc->isTranslationUnit();
       dc = dc->getParent())
    if (const auto *ns = dyn_cast<NamespaceDecl>(dc))
      path.push_back(ns->getDeclName().isIdentifier() ? nameText(ns->getDeclName())
                                                      : std::string());
  std::reverse(path.begin(), path.end());
  return path;
}

// The set is asked for the whole path up to i: for {a, v1} and i = 1 the key is "a::v1". An
// unnamed part at or before i gives false.
bool Emitter::isInlineNamespacePrefix(const std::vector<std::string> &path,
                                      size_t i) const {
  if (i >= path.size() || path[i].empty())
    return false;
  std::string joined;
  for (size_t k = 0; k <= i; ++k) {
    if (path[k].empty())
      return false;
    if (k)
      joined += "::";
    joined += path[k];
  }
  return inlineNamespaces.count(joined) != 0;
}

void Emitter::openNamespace(const std::vector<std::string> &path, size_t i) {
  std::string blanks = indentText();
  *out << blanks
       << (isInlineNamespacePrefix(path, i) ? "inline namespace " : "namespace ")
       << path[i] << "\n"
       << blanks << "{\n";
}

void Emitter::openNamespacePath(const std::vector<std::string> &path) {
  for (size_t i = 0; i < path.size(); ++i) {
    openNamespace(path, i);
    openNamespaces.push_back(path[i]);
    ++indent;
  }
}

void Emitter::closeNamespaces() {
  if (namespaceSwitchLock)
    return;
  for (auto it = openNamespaces.rbegin(); it != openNamespaces.rend(); ++it) {
    if (indent > 0)
      --indent;
    *out << indentText() << "} // namespace " << *it << "\n";
  }
  openNamespaces.clear();
  indent = 0;
}

void Emitter::switchToNamespacesOf(const Decl *d) {
  closeNamespaces();
  if (!namespaceSwitchLock)
    openNamespacePath(namespacePathOf(d));
}

// The open path is saved before the switch clears it, so that the destructor can reopen it.
NamespaceScopeGuard::NamespaceScopeGuard(Emitter &emitter, const Decl *d)
    : emitter(&emitter), saved(emitter.openNamespaces) {
  emitter.switchToNamespacesOf(d);
}

NamespaceScopeGuard::~NamespaceScopeGuard() {
  emitter->closeNamespaces();
  // Under the lock nothing was closed, so reopening the saved path would nest it a second time.
  if (!emitter->namespaceSwitchLock)
    emitter->openNamespacePath(saved);
}
