// Which smart-pointer template the converted pointers of a declaration use:
// the innermost "vultix::pointer=" annotation around it, else the built-in
// template inside classes, else the -pointer option, else the built-in one.

#include "driver/Options.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

static const char DefaultPointerTemplate[] = "::boost::brelm_ptr";

// Whether the declaration is a class or lies, through its semantic
// contexts, in one.
static bool isInClass(const Decl *d) {
  if (isa<RecordDecl, ClassTemplateDecl>(d))
    return true;
  for (const DeclContext *dc = d->getDeclContext(); dc; dc = dc->getParent())
    if (isa<RecordDecl>(dc))
      return true;
  return false;
}

const std::string &Emitter::pointerTemplateFor(const Decl *d) {
  static const std::string defaultTemplate = DefaultPointerTemplate;
  if (!d)
    return PointerTemplate.empty() ? defaultTemplate : PointerTemplate;
  auto cached = pointerTemplateCache.try_emplace(d, nullptr);
  if (!cached.second)
    return *cached.first->second;

  std::string result = inheritedPointerAnnotation(d);
  if (result.empty()) {
    if (isInClass(d) || PointerTemplate.empty())
      result = DefaultPointerTemplate;
    else
      result = PointerTemplate;
  }
  const std::string &text = *pointerTemplateTexts.insert(std::move(result)).first;
  // Working the answer out may have added entries: find its own again.
  pointerTemplateCache[d] = &text;
  return text;
}

// The annotation of the declaration itself, or else of the nearest scope
// around it that has one; the scopes' answers are kept, as every
// declaration inside them asks the same.
std::string Emitter::inheritedPointerAnnotation(const Decl *d) {
  std::string own = pointerAnnotationValue(d);
  if (!own.empty())
    return own;
  const DeclContext *dc = d->getDeclContext();
  if (!dc)
    return own;
  const Decl *scope = Decl::castFromDeclContext(dc);
  auto known = scopePointerAnnotations.find(scope);
  if (known != scopePointerAnnotations.end())
    return known->second;
  std::string inherited = inheritedPointerAnnotation(scope);
  scopePointerAnnotations.try_emplace(scope, inherited);
  return inherited;
}

const std::string &Emitter::currentPointerTemplate() {
  if (pointerContext)
    return pointerTemplateFor(pointerContext);
  if (currentFunction && currentDecl) {
    const Decl *function = currentFunction->getCanonicalDecl();
    for (const DeclContext *dc = currentDecl->getDeclContext(); dc;
         dc = dc->getParent())
      if (const auto *fn = dyn_cast<FunctionDecl>(dc))
        if (fn->getCanonicalDecl() == function)
          return pointerTemplateFor(currentDecl);
    return pointerTemplateFor(currentFunction);
  }
  return pointerTemplateFor(currentFunction ? currentFunction : currentDecl);
}
