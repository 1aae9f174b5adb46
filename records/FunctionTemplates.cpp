// Free function templates and their explicit specialisations.
//
// A template is printed where the source declares it, with positional
// parameter names and the function converted like any other:
//
//   template <typename  __TTP_0_0> 
//   __TTP_0_0 sum(::boost::node_proxy const & __y,
//                 ::boost::brelm_ptr<__TTP_0_0> a, int n)
//
// An explicit specialisation is printed where the source declares it too,
// so that everything its signature and body name is declared before it:
//
//   template <>
//   int sum<int>(::boost::node_proxy const & __y,
//                ::boost::brelm_ptr<int> a, int n)
//
// In template mode the implicit instantiations print nothing: the output's
// compiler instantiates the printed template again.

#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"
#include "emitter/Switches.h"
#include "emitter/TemplateArgs.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

#include <functional>

using namespace clang;

namespace {
bool declaresDeducedAuto(const FunctionDecl *fn) {
  const DeducedType *deduced = fn->getReturnType()->getContainedDeducedType();
  return deduced && isa<AutoType>(deduced);
}

// The once-only key of a specialisation: its template and its arguments.
// Overloaded templates of one name (f(T) and f(T *)) have specialisations
// with equal arguments, so the template counts too.
std::string functionSpecKey(Emitter &e, const FunctionDecl *spec) {
  const FunctionTemplateDecl *primary = spec->getPrimaryTemplate();
  std::string key;
  llvm::raw_string_ostream stream(key);
  // A function that is no template specialisation (a friend defined in a
  // class template) is its own key.
  stream << static_cast<const void *>(
      primary ? static_cast<const Decl *>(primary->getCanonicalDecl())
              : static_cast<const Decl *>(spec->getCanonicalDecl()));
  if (const TemplateArgumentList *args = spec->getTemplateSpecializationArgs())
    for (const TemplateArgument &arg : args->asArray()) {
      stream << "_";
      Emitter::printTemplateArgument(arg, e.context.getPrintingPolicy(), stream);
    }
  return key;
}

// Writes `tag` and the specialisation's kind as a comment, for
// VULTIX_DEBUG_SPEC.
void traceSpec(Emitter &e, const FunctionDecl *spec) {
  if (!envIsSet("VULTIX_DEBUG_SPEC"))
    return;
  *e.out << "// [fspec kind=" << unsigned(spec->getTemplateSpecializationKind())
         << " inst=" << (spec->isTemplateInstantiation() ? 1 : 0) << " "
         << spec->getQualifiedNameAsString() << "]\n";
}

// An instantiation over a reference to an array (a forwarding reference
// bound to a string literal): the converted argument is a runtime array
// temporary, from which the output's compiler deduces another argument, so
// an explicit specialisation would never be called.  Instantiation mode
// prints the template with its body for the compiler to instantiate.
bool isDeducedAnew(const FunctionDecl *spec) {
  if (spec->getTemplateSpecializationKind() != TSK_ImplicitInstantiation)
    return false;
  const TemplateArgumentList *args = spec->getTemplateSpecializationArgs();
  if (!args)
    return false;
  auto arrayReference = [](const TemplateArgument &arg) {
    if (arg.getKind() != TemplateArgument::Type)
      return false;
    QualType type = arg.getAsType().getCanonicalType();
    return type->isReferenceType() &&
           type.getNonReferenceType()->isArrayType();
  };
  return anyTemplateArgument(args->asArray(), arrayReference);
}

bool hasSpecDeducedAnew(const FunctionTemplateDecl *tmpl) {
  for (const FunctionDecl *spec : tmpl->specializations())
    if (isDeducedAnew(spec))
      return true;
  return false;
}
} // namespace

// A specialisation that overload resolution made of a template beside a
// constrained overload of the same name, but that no call chose: declared
// explicitly, it would claim the arguments of the overload that was chosen.
static bool unusedBesideConstrainedOverload(const FunctionDecl *spec) {
  if (spec->getTemplateSpecializationKind() != TSK_ImplicitInstantiation ||
      spec->isUsed(false) || spec->isReferenced())
    return false;
  const FunctionTemplateDecl *tmpl = spec->getPrimaryTemplate();
  if (!tmpl)
    return false;
  const DeclContext *dc = tmpl->getDeclContext()->getRedeclContext();
  for (const NamedDecl *d : dc->lookup(tmpl->getDeclName()))
    if (const auto *other = dyn_cast<FunctionTemplateDecl>(d->getUnderlyingDecl()))
      if (hasTemplateConstraints(other->getTemplateParameters(),
                                 other->getTemplatedDecl()))
        return true;
  return false;
}

void Emitter::printFunctionTemplate(const FunctionTemplateDecl *tmpl,
                                    bool fromPrelude) {
  const FunctionDecl *fn = tmpl ? tmpl->getTemplatedDecl() : nullptr;
  if (!fn || isa<CXXDeductionGuideDecl>(fn))
    return;
  printedFunctionTemplates.insert(tmpl);
  // Member templates belong to their class's printers.
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (method->getParent() &&
        !isOutsideConvertedCode(method->getParent()->getLocation())) {
      queueMemberTemplateDefinition(*this, tmpl);
      return;
    }
  traceEmit("function-template", tmpl);
  bool templateMode = instantiationsDisabled();

  // Instantiation mode prints the specialisations after the template: what
  // their signatures and bodies name comes first.
  if (!templateMode)
    for (const FunctionDecl *spec : tmpl->specializations())
      demandFunctionTypes(*this, spec);

  declaredTemplateNames.insert(tmpl->getQualifiedNameAsString());
  {
    std::map<std::string, std::string> savedNames = templateParamNames;
    bool savedRename = renameTemplateParams;
    RestoreNameSubstitutions restore(*this, savedRename, savedNames);
    registerTemplateParams(tmpl->getTemplateParameters());
    // Default arguments are written once, on the first declaration printed.
    bool defaults = templateMode &&
                    templateDefaultsPrinted.insert(tmpl->getCanonicalDecl()).second;
    emitLineDirective(declLineLoc(tmpl, tmpl->getBeginLoc()));
    std::string head = indentText() + "template <" +
                       templateParamListText(tmpl->getTemplateParameters(),
                                             defaults ? tmpl : nullptr) +
                       ">" +
                       templateConstraintsText(*this,
                                               tmpl->getTemplateParameters()) +
                       " \n";
    bool withBody = fn->doesThisDeclarationHaveABody() &&
                    (declaresDeducedAuto(fn) || fromPrelude || templateMode ||
                     hasSpecDeducedAnew(tmpl));
    if (withBody)
      printedTemplateBodies.insert(tmpl->getCanonicalDecl());
    printFunctionPrefixed(head, fn, !withBody);
  }

  // Every specialisation is declared right after the template: a
  // specialisation used (instantiated) before its explicit specialisation
  // is printed would make that one ill-formed.  Template mode declares
  // none; the trace still shows each one considered.
  for (const FunctionDecl *spec : tmpl->specializations()) {
    traceSpec(*this, spec);
    if (!templateMode && !declaresDeducedAuto(fn)) {
      TemplateSpecializationKind kind = spec->getTemplateSpecializationKind();
      if ((kind != TSK_ImplicitInstantiation &&
           kind != TSK_ExplicitSpecialization) ||
          isa<CXXConstructorDecl, CXXDestructorDecl>(spec) ||
          specializationUsesLateType(spec) || isDeducedAnew(spec) ||
          unusedBesideConstrainedOverload(spec))
        continue;
      if (const TemplateArgumentList *args =
              spec->getTemplateSpecializationArgs())
        if (!typeArgsAreEmittable(args))
          continue;
      std::string key = functionSpecKey(*this, spec);
      if (printedFunctionSpecKeys.count(key) ||
          !printedFunctionSpecKeys.insert(key + ";").second)
        continue;
      printFunction(spec, true);
    }
  }
  if (templateMode)
    return;

  // Instantiation mode: the specialisations, unless another declaration
  // of the template carries the body that will print them.
  if (!fn->doesThisDeclarationHaveABody())
    for (const RedeclarableTemplateDecl *redecl : tmpl->redecls())
      if (cast<FunctionTemplateDecl>(redecl)
              ->getTemplatedDecl()
              ->doesThisDeclarationHaveABody() &&
          !isOutsideConvertedCode(redecl->getLocation()))
        return;
  for (const FunctionDecl *spec : tmpl->specializations()) {
    TemplateSpecializationKind kind = spec->getTemplateSpecializationKind();
    if ((kind != TSK_ImplicitInstantiation &&
         kind != TSK_ExplicitSpecialization) ||
        isDeducedAnew(spec) || unusedBesideConstrainedOverload(spec))
      continue;
    if (spec->hasBody() && refersToUnprintedGlobal(spec->getBody()))
      deferredFunctionSpecs.push_back(spec);
    else
      printFunctionSpec(spec);
  }
}

void Emitter::printFunctionSpec(const FunctionDecl *spec) {
  traceEmit("fn-spec", spec);
  if (!spec || isa<CXXDeductionGuideDecl>(spec))
    return;
  traceSpec(*this, spec);
  const FunctionTemplateDecl *primary = spec->getPrimaryTemplate();
  // Explicit specialisations of member templates stay with their class.
  if (const auto *method = dyn_cast<CXXMethodDecl>(spec))
    if (!isOutsideConvertedCode(method->getParent()->getLocation())) {
      queueMemberTemplateDefinition(*this, spec);
      return;
    }
  if (instantiationsDisabled() && spec->isTemplateInstantiation())
    return;
  if (primary && declaresDeducedAuto(primary->getTemplatedDecl()))
    return;
  if (specializationUsesLateType(spec) ||
      (!instantiationsDisabled() && isDeducedAnew(spec)))
    return;

  // Once per specialisation; a declaration is not printed after the
  // definition.
  std::string key = functionSpecKey(*this, spec);
  const FunctionDecl *definition = spec;
  bool defines = spec->doesThisDeclarationHaveABody();
  if (!defines && spec->isTemplateInstantiation() && spec->hasBody(definition))
    defines = true;
  if (printedFunctionSpecKeys.count(key))
    return;
  if (!defines && !printedFunctionSpecKeys.insert(key + ";").second)
    return;
  if (defines)
    printedFunctionSpecKeys.insert(key);
  if (primary)
    declaredTemplateNames.insert(primary->getQualifiedNameAsString());
  // The class specialisations its signature and body use come first, even
  // when their template is defined after this one.
  if (!instantiationsDisabled()) {
    demandFunctionTypes(*this, definition);
    // A body that uses a class the output defines later (a class written
    // after the template, an explicit specialisation written after it)
    // waits for that class; the specialisation is declared already.  One
    // kept constexpr waits too: a constant expression that calls it comes
    // after that class, which the call needs complete.
    if (defines && !releasingAwaitingSpecs &&
        undefinedClassUsedBy(definition)) {
      printedFunctionSpecKeys.erase(key);
      functionSpecsAwaitingClasses.push_back(spec);
      return;
    }
  }
  // A specialisation is defined in its template's namespaces, wherever the
  // output reaches it.
  bool switched = !namespaceSwitchLock && !definition->isCXXClassMember();
  if (switched)
    switchToNamespacesOf(definition);
  printFunction(definition, !defines);
  if (switched)
    closeNamespaces();
}

// Instantiation mode: the specialisations of free function templates that
// the bodies of a class specialisation call are declared before the class.
// Its methods are defined in the class; a call there instantiates the
// specialisation from the template, and an explicit specialisation printed
// after that is ill-formed.  Only templates already declared in the output
// (printed, or declared early) are concerned: the others are printed before
// their callers anyway.
void declareCalledFunctionSpecs(Emitter &e,
                                const ClassTemplateSpecializationDecl *spec) {
  if (Emitter::instantiationsDisabled())
    return;
  std::vector<const FunctionDecl *> called;
  std::function<void(const Stmt *)> walk = [&](const Stmt *s) {
    if (!s)
      return;
    if (const auto *call = dyn_cast<CallExpr>(s))
      if (const auto *fn = dyn_cast_or_null<FunctionDecl>(
              call->getCallee() ? call->getCallee()->getReferencedDeclOfCallee()
                                : nullptr))
        if (fn->getPrimaryTemplate() && !isa<CXXMethodDecl>(fn))
          called.push_back(fn);
    // A lambda's body belongs to its closure class, printed with it.
    if (isa<LambdaExpr>(s))
      return;
    for (const Stmt *child : s->children())
      walk(child);
  };
  for (const Decl *member : spec->decls()) {
    const auto *method = dyn_cast<CXXMethodDecl>(member);
    if (!method || !method->doesThisDeclarationHaveABody())
      continue;
    walk(method->getBody());
    if (const auto *ctor = dyn_cast<CXXConstructorDecl>(method))
      for (const CXXCtorInitializer *init : ctor->inits())
        if (init->isWritten())
          walk(init->getInit());
  }
  for (const FunctionDecl *fn : called) {
    const FunctionTemplateDecl *primary = fn->getPrimaryTemplate();
    const auto *first = cast<FunctionTemplateDecl>(primary->getFirstDecl());
    if (!primary->getDeclContext()->isFileContext() ||
        e.isOutsideConvertedCode(primary->getLocation()) ||
        (!e.printedFunctionTemplates.count(primary) &&
         !e.printedFunctionTemplates.count(first) &&
         !e.earlyDeclaredTemplates.count(first)))
      continue;
    if (fn->getTemplateSpecializationKind() != TSK_ImplicitInstantiation ||
        isDeducedAnew(fn) || declaresDeducedAuto(primary->getTemplatedDecl()) ||
        e.specializationUsesLateType(fn))
      continue;
    if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs())
      if (!e.typeArgsAreEmittable(args))
        continue;
    std::string key = functionSpecKey(e, fn);
    if (e.printedFunctionSpecKeys.count(key) ||
        e.printedFunctionSpecKeys.count(key + ";"))
      continue;
    // Its signature names the class specialisations it takes and returns.
    requestClassSpec(e, fn->getReturnType(), true);
    for (const ParmVarDecl *param : fn->parameters())
      requestClassSpec(e, param->getType(), true);
    e.printedFunctionSpecKeys.insert(key + ";");
    NamespaceScopeGuard guard(e, fn);
    e.printFunction(fn, true);
  }
}
