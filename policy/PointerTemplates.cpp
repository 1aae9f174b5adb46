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

std::string Emitter::pointerTemplateFor(const Decl *d) {
  if (!d)
    return PointerTemplate.empty() ? DefaultPointerTemplate : PointerTemplate;
  auto cached = pointerTemplateCache.find(d);
  if (cached != pointerTemplateCache.end())
    return cached->second;

  std::string result;
  for (const Decl *scope = d; scope;) {
    result = pointerAnnotationValue(scope);
    if (!result.empty())
      break;
    const DeclContext *dc = scope->getDeclContext();
    scope = dc ? Decl::castFromDeclContext(dc) : nullptr;
  }
  if (result.empty()) {
    if (isInClass(d) || PointerTemplate.empty())
      result = DefaultPointerTemplate;
    else
      result = PointerTemplate;
  }
  pointerTemplateCache[d] = result;
  return result;
}

std::string Emitter::currentPointerTemplate() {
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
