// printDecl: the single entry through which declarations reach the output.
// It prints each declaration at most once per pass, walks namespaces and
// linkage specifications, routes specialisations and out-of-class member
// definitions, and hands everything else to printDeclByKind.

#include "decls/KeptAttributes.h"
#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"
#include "emitter/Switches.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

#include <functional>

using namespace clang;

// Goes by the name's prefix, not by Clang's builtin ID: `__builtin_expect` matches, a plain
// declaration of `memcpy` does not. Anything that is not a function gives false.
static bool isBuiltinFunction(const Decl *d) {
  const auto *fn = dyn_cast<FunctionDecl>(d);
  return fn && llvm::StringRef(nameText(fn->getDeclName()))
                   .starts_with("__builtin");
}

// The order of the tests matters. Each routed kind returns on its own path, and what is left goes
// to printDeclByKind under a namespace guard. A declaration is recorded in printedDecls before the
// tests by kind, so one that a later test drops still counts as printed for whoever reads that
// set.
void Emitter::printDecl(const Decl *d) {
  const Decl *savedDecl = currentDecl;
  currentDecl = d;
  // Puts currentDecl back on every return below. The function calls itself for namespace members,
  // so after each member currentDecl is the enclosing namespace again.
  struct Restore {
    Emitter &e;
    const Decl *saved;
    ~Restore() { e.currentDecl = saved; }
  } restore{*this, savedDecl};

  // Runs ahead of the null test, hence the null-tolerant isa.
  if (envIsSet("VULTIX_DEBUG_SPEC") &&
      isa_and_nonnull<ClassTemplateSpecializationDecl>(d))
    *out << "// [printDecl enter CTSD]\n";
  if (!d)
    return;
  // Tested before the insertion below, so a declaration outside the converted code never enters
  // printedDecls from here.
  if (isOutsideConvertedCode(d->getLocation()))
    return;
  // A crash names the declaration being printed.
  PrettyStackTraceDecl trace(d, d->getLocation(), sourceManager(), "printing");
  // Recorded before printing, so a recursive request for the same declaration ends here. It is
  // also what makes demandRecord work: a class printed early on demand is passed over when the
  // normal walk reaches it. The key is the single declaration, so a forward declaration and its
  // definition are two entries.
  if (!printedDecls.insert(d).second)
    return;

  if (isa<CXXDeductionGuideDecl>(d))
    return;
  // A function template that is neither a deduction guide nor an out-of-line member matches none
  // of the tests further down and reaches printDeclByKind.
  if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d)) {
    if (isa<CXXDeductionGuideDecl>(tmpl->getTemplatedDecl()))
      return;
    // A member function template defined outside its class follows the
    // class like the other out-of-class members.
    if (const auto *method =
            dyn_cast<CXXMethodDecl>(tmpl->getTemplatedDecl());
        method && method->isOutOfLine()) {
      queueMemberTemplateDefinition(*this, method);
      return;
    }
  } else {
    if (const auto *fn = dyn_cast<FunctionDecl>(d)) {
      if (isBuiltinFunction(fn))
        return;
      // Implicit and explicit instantiations stop here. Ordinary functions and explicit
      // specialisations go on.
      TemplateSpecializationKind kind = fn->getTemplateSpecializationKind();
      if (kind != TSK_Undeclared && kind != TSK_ExplicitSpecialization)
        return;
    }
    // Writes nothing for the namespace itself: its braces come from the NamespaceScopeGuard set up
    // for the members that get printed.
    if (const auto *ns = dyn_cast<NamespaceDecl>(d)) {
      for (const Decl *member : ns->decls())
        printDecl(member);
      return;
    }
    if (const auto *linkage = dyn_cast<LinkageSpecDecl>(d)) {
      printLinkageSpec(linkage);
      return;
    }
    // Has to come before the test for ClassTemplateSpecializationDecl further down: a partial
    // specialisation derives from that class and would be caught there.
    if (const auto *partial =
            dyn_cast<ClassTemplatePartialSpecializationDecl>(d)) {
      if (!partial->isCompleteDefinition())
        return;
      // Keyed by the canonical declaration, unlike printedDecls, so one entry stands for all
      // redeclarations of the partial specialisation.
      if (!printedPartialSpecs.insert(partial->getCanonicalDecl()).second)
        return;
      NamespaceScopeGuard guard(*this, d);
      printClassTemplate(partial->getSpecializedTemplate(), partial);
      return;
    }
  }

  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(d)) {
    if (envIsSet("VULTIX_DEBUG_SPEC"))
      *out << "// [decl kind=" << unsigned(spec->getSpecializationKind())
           << " sys=" << (isOutsideConvertedCode(spec->getLocation()) ? 1 : 0)
           << " " << spec->getQualifiedNameAsString() << "]\n";
    // Instantiations are dropped here. In instantiation mode printDeclByKind writes the used ones
    // after their template's definition, through printClassSpecs.
    if (spec->getSpecializationKind() == TSK_ExplicitSpecialization)
      printClassSpec(spec);
    return;
  }

  // The class inside a class template is a declaration of its own, but its text is written when
  // the ClassTemplateDecl is printed.
  if (const auto *record = dyn_cast<CXXRecordDecl>(d))
    if (record->getDescribedClassTemplate())
      return;

  // Methods are also FunctionDecls, so they must be taken out before the free-function branch.
  // Only an explicit specialisation of a member function template that has a body, and is no
  // constructor or destructor, is printed in place.
  if (const auto *method = dyn_cast<CXXMethodDecl>(d)) {
    if (method->getTemplateSpecializationKind() == TSK_ExplicitSpecialization &&
        method->getPrimaryTemplate() &&
        !method->getDescribedFunctionTemplate() &&
        !isa<CXXConstructorDecl, CXXDestructorDecl>(method) &&
        method->doesThisDeclarationHaveABody()) {
      NamespaceScopeGuard guard(*this, d);
      printFunctionSpec(method);
      return;
    }
    // The result is ignored, so on this route a method never falls through to printDeclByKind.
    // printLinkageSpec does use the result.
    queueMemberDefinition(method);
    return;
  }

  if (const auto *fn = dyn_cast<FunctionDecl>(d)) {
    // An explicit specialisation of a free function template is printed
    // where it is declared, after what it uses.
    if (fn->getPrimaryTemplate() &&
        fn->getTemplateSpecializationKind() == TSK_ExplicitSpecialization) {
      NamespaceScopeGuard guard(*this, d);
      printFunctionSpec(fn);
      return;
    }
    if (fn->getPrimaryTemplate() || fn->getDescribedFunctionTemplate())
      return;
  }

  // Returns in either case: a specialisation at file scope goes to printVarTemplateSpec, one whose
  // context is a class gets nothing here.
  if (const auto *spec = dyn_cast<VarTemplateSpecializationDecl>(d)) {
    if (spec->getSpecializationKind() == TSK_ExplicitSpecialization &&
        spec->getDeclContext()->isFileContext()) {
      NamespaceScopeGuard guard(*this, d);
      printVarTemplateSpec(spec);
    }
    return;
  }
  if (isa<ParmVarDecl>(d))
    return;
  if (const auto *alias = dyn_cast<TypeAliasDecl>(d))
    if (alias->getDescribedAliasTemplate())
      return;

  NamespaceScopeGuard guard(*this, d);
  printDeclByKind(d);
}

// The qualifier of a using-declaration or alias, with its final "::".
static std::string qualifierText(NestedNameSpecifier qualifier,
                                 const PrintingPolicy &policy) {
  std::string text;
  // An empty qualifier gives empty text, so `using` and alias lines can prepend the result without
  // a test.
  if (qualifier) {
    llvm::raw_string_ostream stream(text);
    qualifier.print(stream, policy, false, true);
  }
  return text;
}

// The record rule: nested classes, forward declarations, instantiated
// member classes already hoisted, then the record printer.
static void printRecordByKind(Emitter &e, const CXXRecordDecl *record) {
  if (Emitter::flatteningDisabled() && record->getLexicalDeclContext()->isRecord())
    return;
  // A bare declaration such as `class A;` becomes `struct A;` here. Unnamed classes are excluded
  // because there is no name to declare.
  if (!Emitter::forwardDeclarationBlockEnabled() &&
      !record->isCompleteDefinition() &&
      !record->getDeclContext()->isRecord() &&
      !isa<ClassTemplateSpecializationDecl>(record) &&
      !record->isInjectedClassName() && record->getIdentifier() &&
      !record->getName().empty()) {
    NamespaceScopeGuard guard(e, record);
    // Unions are lowered into structs, so "struct" fits every class key.
    *e.out << e.indentText() << "struct " << record->getName() << ";\n";
    return;
  }
  // Looks up the member class of the template pattern, not this instantiation, since the pattern
  // is what hoistedRecords holds.
  if (const CXXRecordDecl *member = record->getInstantiatedFromMemberClass())
    if (e.hoistedRecords.count(member))
      return;
  e.printRecord(record);
}

// Does no bookkeeping: the caller must already have recorded the declaration in printedDecls and
// opened its namespaces. printDecl and printLinkageSpec both do so first.
void Emitter::printDeclByKind(const Decl *d) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  auto name = [](const NamedDecl *named) {
    return nameText(named->getDeclName());
  };

  switch (d->getKind()) {
  case Decl::ClassTemplate: {
    const auto *tmpl = cast<ClassTemplateDecl>(d);
    printClassTemplate(tmpl, nullptr);
    // Instantiation mode: the specialisations the unit uses follow their
    // namespace-scope template's definition.
    if (!instantiationsDisabled() && !tmpl->getDeclContext()->isRecord() &&
        !namespaceSwitchLock && tmpl->getTemplatedDecl() &&
        tmpl->getTemplatedDecl()->isCompleteDefinition())
      printClassSpecs(*this, tmpl);
    return;
  }
  case Decl::StaticAssert: {
    std::string text = staticAssertText(cast<StaticAssertDecl>(d));
    // Nothing is written after the text, so staticAssertText has to supply the line end itself.
    if (!text.empty())
      *out << indentText() << text;
    return;
  }
  case Decl::CXXRecord:
  case Decl::ClassTemplateSpecialization:
  case Decl::ClassTemplatePartialSpecialization:
    printRecordByKind(*this, cast<CXXRecordDecl>(d));
    return;
  case Decl::Var:
  case Decl::VarTemplateSpecialization:
  case Decl::VarTemplatePartialSpecialization:
  case Decl::ParmVar:
  case Decl::OMPCapturedExpr:
  case Decl::ImplicitParam:
  case Decl::Decomposition:
    printVar(cast<VarDecl>(d), false, false);
    return;
  case Decl::Function:
  case Decl::CXXMethod:
  case Decl::CXXDestructor:
  case Decl::CXXConversion:
  case Decl::CXXConstructor:
  case Decl::CXXDeductionGuide:
    printFunction(cast<FunctionDecl>(d), false);
    return;
  case Decl::UsingDirective:
    printUsingDirective(cast<UsingDirectiveDecl>(d));
    return;
  case Decl::UnresolvedUsingValue: {
    const auto *u = cast<UnresolvedUsingValueDecl>(d);
    *out << indentText() << "using " << qualifierText(u->getQualifier(), policy)
         << name(u) << ";\n";
    return;
  }
  case Decl::TypeAlias: {
    const auto *alias = cast<TypeAliasDecl>(d);
    // getAs looks through sugar, so an alias of a typedef that names an unnamed class takes the
    // typedef path too.
    QualType aliased = alias->getUnderlyingType();
    // `using P = struct { ... };` names the unnamed class as a typedef does.
    if (const auto *record = aliased->getAs<RecordType>();
        record && !record->getDecl()->getIdentifier()) {
      printTypedef(alias);
      return;
    }
    emitLineDirective(alias->getBeginLoc());
    // A raw declaration keeps Clang's own spelling of the type, with the name substitutions
    // applied; any other gets the converted spelling.
    std::string type = isRawDecl(alias)
                           ? applyNameSubstitutions(aliased.getAsString(policy))
                           : typeText(aliased);
    *out << indentText() << "using " << name(alias)
         << aliasAttributesText(*this, alias) << " = " << type << ";\n";
    return;
  }
  case Decl::Typedef:
    printTypedef(cast<TypedefDecl>(d));
    return;
  case Decl::UnresolvedUsingTypename: {
    // The `typename` must stay: in `using typename Base<T>::type;` the name is dependent and would
    // otherwise be taken for a value.
    const auto *u = cast<UnresolvedUsingTypenameDecl>(d);
    *out << indentText() << "using typename "
         << qualifierText(u->getQualifier(), policy) << name(u) << ";\n";
    return;
  }
  case Decl::Enum:
    printEnum(cast<EnumDecl>(d));
    return;
  case Decl::Using: {
    const auto *u = cast<UsingDecl>(d);
    *out << indentText() << "using " << qualifierText(u->getQualifier(), policy)
         << name(u) << ";\n";
    return;
  }
  case Decl::NamespaceAlias: {
    // For `namespace fs = std::filesystem;` the qualifier gives `std::` and the aliased namespace
    // gives `filesystem`.
    const auto *alias = cast<NamespaceAliasDecl>(d);
    *out << indentText() << "namespace " << name(alias) << " = "
         << qualifierText(alias->getQualifier(), policy)
         << alias->getAliasedNamespace()->getNameAsString() << ";\n";
    return;
  }
  case Decl::TypeAliasTemplate:
    printAliasTemplate(cast<TypeAliasTemplateDecl>(d));
    return;
  case Decl::FunctionTemplate:
    printFunctionTemplate(cast<FunctionTemplateDecl>(d), false);
    return;
  case Decl::VarTemplate:
    printVarTemplate(cast<VarTemplateDecl>(d));
    return;
  case Decl::Concept:
    printConcept(cast<ConceptDecl>(d));
    return;
  // Nothing in these converts; they are kept, not lost.
  case Decl::FileScopeAsm:
    emitLineDirective(d->getLocation());
    *out << indentText();
    // Clang's printer leaves off the closing semicolon of a file-scope asm, so it is added
    // afterwards.
    d->print(*out, policy, indent);
    *out << ";\n";
    return;
  case Decl::UsingEnum: {
    // Spelled from the enumeration's canonical type, not from the qualifier as written.
    const auto *u = cast<UsingEnumDecl>(d);
    emitLineDirective(u->getLocation());
    *out << indentText() << "using enum "
         << plainTypeText(context.getCanonicalTagType(u->getEnumDecl()))
         << ";\n";
    return;
  }
  default:
    return;
  }
}

// Prints its members without going through printDecl, so it repeats that function's location and
// builtin tests and its recording in printedDecls. It is also called before printDecl creates a
// namespace guard, so it switches namespaces and restores them itself.
void Emitter::printLinkageSpec(const LinkageSpecDecl *d) {
  auto printable = [this](const Decl *member) {
    return !isOutsideConvertedCode(member->getLocation()) &&
           !isBuiltinFunction(member);
  };
  // A header included inside another header's `extern "C" {` brings its
  // own block: its members are those of this one too.
  std::function<void(const LinkageSpecDecl *,
                     const std::function<void(const Decl *)> &)>
      forEachMember = [&](const LinkageSpecDecl *block,
                          const std::function<void(const Decl *)> &f) {
        // Inner blocks are descended into but not handed to `f`, which therefore sees only real
        // members.
        for (const Decl *member : block->decls()) {
          if (const auto *inner = dyn_cast<LinkageSpecDecl>(member)) {
            if (printable(inner))
              forEachMember(inner, f);
          } else {
            f(member);
          }
        }
      };
  // A block whose members are all outside the converted code or builtins is left out whole,
  // instead of leaving an empty pair of braces.
  bool any = false;
  forEachMember(d, [&](const Decl *member) { any = any || printable(member); });
  if (!any)
    return;

  std::vector<std::string> saved = openNamespaces;
  switchToNamespacesOf(d);
  // The variables and functions that the members' bodies use before their
  // definitions are declared ahead of the `extern "C"` block: inside it
  // they would take its language linkage, and ahead of a braceless one
  // they would come between it and its member.
  forEachMember(d, [&](const Decl *member) {
    // What this pass declares is recorded in forwardDeclaredVars and forwardDeclaredFunctions, so
    // meeting the same uses again while a body is printed does not declare them twice. Members
    // already printed are skipped because printBlock will not write them.
    if (const auto *fn = dyn_cast<FunctionDecl>(member))
      if (printable(fn) && !printedDecls.count(fn) &&
          fn->doesThisDeclarationHaveABody() && !fn->isDefaulted())
        forwardDeclareUsedVars(fn->getBody(), fn->getDeclContext());
  });
  auto language = [](const LinkageSpecDecl *block) {
    return block->getLanguage() == LinkageSpecLanguageIDs::C ? "extern \"C\" "
                                                             : "extern \"C++\" ";
  };
  std::function<void(const LinkageSpecDecl *)> printBlock =
      [&](const LinkageSpecDecl *block) {
        *out << indentText() << language(block);
        // Without braces the member follows the language string directly, as in `extern "C" int
        // f();`.
        if (block->hasBraces())
          *out << "{\n";
        for (const Decl *member : block->decls()) {
          if (const auto *inner = dyn_cast<LinkageSpecDecl>(member)) {
            // A nested block is recorded like any member, so reaching it a second time prints
            // nothing.
            if (printable(inner) && printedDecls.insert(inner).second)
              printBlock(inner);
            continue;
          }
          // The printable test comes first so that a rejected member is not recorded as printed.
          if (!printable(member) || !printedDecls.insert(member).second)
            continue;
          const auto *fn = dyn_cast<FunctionDecl>(member);
          // A true result means the definition was queued for later; only otherwise is the
          // function written inside the block.
          if (!fn || !queueMemberDefinition(fn))
            printDeclByKind(member);
        }
        if (block->hasBraces())
          *out << indentText() << "}\n";
      };
  printBlock(d);
  // Closes what switchToNamespacesOf opened; the path saved on entry is then reopened, so the
  // caller goes on in the namespaces it had.
  closeNamespaces();
  if (!namespaceSwitchLock)
    openNamespacePath(saved);
}
