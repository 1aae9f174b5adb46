// The functions that must stay evaluable at compile time.  A constant
// expression that calls a function of the converted code (the initialiser
// of a constexpr variable, an enumerator's value, a static_assert, a case
// label, an array bound, a template argument, ...) needs that function, and
// everything it calls, kept constexpr with raw parameters and no proxy.
// The seeds are gathered by the walk before printing
// (policy/UserCodePrepass.cpp); the set is closed here.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "policy/UserCodeCollectors.h"
#include "llvm/Support/raw_ostream.h"

#include <vector>

using namespace clang;

void SeedCollector::visitVarDecl(const VarDecl *var) {
  if (!isa<ParmVarDecl>(var) && var->isConstexpr() && var->getInit())
    collectReferencedFunctions(var->getInit());
}

void SeedCollector::visitEnumConstantDecl(const EnumConstantDecl *e) {
  if (e->getInitExpr())
    collectReferencedFunctions(e->getInitExpr());
}

// The other places the language evaluates at compile time: the front end
// marks most of them (case labels, array bounds, template arguments,
// `if constexpr`, noexcept and explicit operands, bit-field widths) with a
// constant-expression node; a static_assert's condition is one too.
void SeedCollector::visitConstantExpr(const ConstantExpr *e) {
  collectReferencedFunctions(e->getSubExpr());
}

void SeedCollector::visitStaticAssertDecl(const StaticAssertDecl *d) {
  collectReferencedFunctions(d->getAssertExpr());
}

void SeedCollector::addFunction(const FunctionDecl *fn) {
  if (fn)
    seeds.push_back(fn->getCanonicalDecl());
}

void SeedCollector::addInstantiatedFrom(const FunctionDecl *fn) {
  if (fn)
    if (const FunctionDecl *from = fn->getInstantiatedFromMemberFunction())
      seeds.push_back(from->getCanonicalDecl());
}

void SeedCollector::collectReferencedFunctions(const Stmt *s) {
  if (!s)
    return;
  bool templatesFollowed = Emitter::instantiationsDisabled();
  if (const auto *member = dyn_cast<MemberExpr>(s)) {
    if (const auto *method = dyn_cast<CXXMethodDecl>(member->getMemberDecl())) {
      addFunction(method);
      if (templatesFollowed)
        addInstantiatedFrom(method);
    }
  } else if (const auto *construct = dyn_cast<CXXConstructExpr>(s)) {
    if (const CXXConstructorDecl *ctor = construct->getConstructor()) {
      addFunction(ctor);
      if (templatesFollowed)
        addInstantiatedFrom(ctor);
    }
  } else if (const auto *ref = dyn_cast<DeclRefExpr>(s)) {
    if (const auto *fn = dyn_cast<FunctionDecl>(ref->getDecl())) {
      addFunction(fn);
      if (templatesFollowed) {
        if (const FunctionTemplateDecl *primary = fn->getPrimaryTemplate())
          addFunction(primary->getTemplatedDecl());
        addInstantiatedFrom(fn);
      }
    }
  } else if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(s)) {
    if (templatesFollowed)
      for (const NamedDecl *found : lookup->decls()) {
        const NamedDecl *d = found->getUnderlyingDecl();
        if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
          addFunction(tmpl->getTemplatedDecl());
        else if (const auto *fn = dyn_cast<FunctionDecl>(d))
          addFunction(fn);
      }
  }
  // Default member initialisers and default arguments are evaluated where
  // they are used.
  if (const auto *defaultInit = dyn_cast<CXXDefaultInitExpr>(s))
    collectReferencedFunctions(defaultInit->getExpr());
  else if (const auto *defaultArg = dyn_cast<CXXDefaultArgExpr>(s))
    collectReferencedFunctions(defaultArg->getExpr());
  for (const Stmt *child : s->children())
    collectReferencedFunctions(child);
}

void Emitter::closeConstantEvaluatedSet(
    const std::vector<const FunctionDecl *> &seeds) {
  static const bool debug = envIsSet("VULTIX_DEBUG_SEED");
  if (debug)
    for (const FunctionDecl *fn : seeds)
      llvm::errs() << "[seed] " << fn->getQualifiedNameAsString() << "\n";
  if (seeds.empty())
    return;

  // Close the set over the bodies of its members; each body is read once.
  std::vector<const FunctionDecl *> work = seeds;
  while (!work.empty()) {
    const FunctionDecl *fn = work.back();
    work.pop_back();
    if (!constantEvaluatedFunctions.insert(fn).second)
      continue;
    const FunctionDecl *definition = nullptr;
    if (fn->hasBody(definition) && definition) {
      SeedCollector body;
      body.collectReferencedFunctions(definition->getBody());
      // A constructor's member and base initialisers run as part of it
      // (a library's checker class fills a table of the program's
      // callbacks there).
      if (const auto *ctor = dyn_cast<CXXConstructorDecl>(definition))
        for (const CXXCtorInitializer *init : ctor->inits())
          body.collectReferencedFunctions(init->getInit());
      work.insert(work.end(), body.seeds.begin(), body.seeds.end());
    }
  }
}
