// printRecord: one class definition of the input printed as a struct of the
// output.  The classes it needs come first (demanded definitions, nested
// classes flattened ahead of it), then the head with the shared-node base
// and the bases, the members in their fixed order, the synthesised special
// members and "};", and after the class what waited for it: class template
// specialisations over a closure class, nested classes flattened behind it
// and the out-of-class definitions of its constructor templates.

#include "decls/AlignasText.h"
#include "decls/KeptAttributes.h"
#include "emitter/Emitter.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

// The head's base list: the shared-node base first when the class is the
// root of a shared-node hierarchy, then every written base, all public.
static std::string baseListText(Emitter &e, const CXXRecordDecl *record) {
  std::string text;
  bool sharedNode = e.needsSharedNodeBase(record, false);
  if (sharedNode) {
    text += " : public ::boost::shared_node_base";
    if (record->getNumBases())
      text += ", ";
  }
  if (!record->getNumBases())
    return text;
  if (!sharedNode)
    text += " : ";
  bool first = true;
  for (const CXXBaseSpecifier &base : record->bases()) {
    if (!first)
      text += ", ";
    first = false;
    if (base.isVirtual())
      text += "virtual ";
    text += "public ";
    QualType type = base.getType();
    if (type.getCanonicalType()->isDependentType())
      text += e.applyNameSubstitutions(e.typeText(type, false));
    else if (type->getAsCXXRecordDecl())
      text += e.recordTypeText(type.getUnqualifiedType());
    else
      text += e.applyNameSubstitutions(e.plainTypeText(type.getUnqualifiedType()));
    // `struct Overloaded : Fs...` derives from every class of the pack.
    if (base.isPackExpansion())
      text += "...";
  }
  return text;
}

// Asks for the types the class's fields and member signatures spell, so
// that whatever they need is printed before the class.
static void demandMemberTypes(Emitter &e, const CXXRecordDecl *record) {
  auto demandSignature = [&e](const FunctionDecl *fn) {
    QualType type = fn->getType();
    const auto *proto = type->getAs<FunctionProtoType>();
    if (!proto)
      proto = type.getCanonicalType()->getAs<FunctionProtoType>();
    if (proto)
      e.demandType(proto->getReturnType());
    else
      e.demandType(fn->getReturnType());
    for (const ParmVarDecl *param : fn->parameters())
      e.demandType(param->getType());
  };
  for (const FieldDecl *field : record->fields())
    e.demandType(field->getType());
  for (const Decl *member : record->decls()) {
    if (const auto *method = dyn_cast<CXXMethodDecl>(member)) {
      demandSignature(method);
      continue;
    }
    const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member);
    if (!tmpl)
      continue;
    for (const NamedDecl *param : *tmpl->getTemplateParameters())
      if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
        e.demandType(value->getType());
    demandSignature(tmpl->getTemplatedDecl());
  }
}

// Defines, before the class, the classes its bases and fields hold as
// objects, and those that the bases and fields of its nested classes hold:
// a nested class is printed inside its enclosing one, where no other class
// can be defined at namespace scope (the nested Node of a specialisation
// Tree<Point> holds a Point that the source defines after the template).
static void demandObjectRecords(Emitter &e, const CXXRecordDecl *record,
                                const CXXRecordDecl *outermost) {
  auto demand = [&](QualType type) {
    const CXXRecordDecl *held = e.arrayElementRecord(type);
    if (held && record != outermost &&
        (held->getCanonicalDecl() == outermost->getCanonicalDecl() ||
         outermost->Encloses(held)))
      return;
    e.demandRecord(held);
  };
  for (const CXXBaseSpecifier &base : record->bases())
    demand(base.getType().getUnqualifiedType());
  for (const FieldDecl *field : record->fields())
    demand(field->getType());
  for (const Decl *member : record->decls()) {
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (!nested || !nested->isThisDeclarationADefinition() ||
        nested->isLambda() || nested->getDescribedClassTemplate())
      continue;
    demandObjectRecords(e, nested, outermost);
  }
}

void Emitter::printRecord(const CXXRecordDecl *record) {
  if (!record)
    return;
  llvm::SaveAndRestore<const Decl *> restoreDecl(currentDecl, record);
  traceEmit("record", record);
  if (record->isAnonymousStructOrUnion())
    return;

  if (record->isLambda()) {
    nameThisCaptureField(record);
    knownClosureClasses.insert(record->getCanonicalDecl());
  }
  llvm::SaveAndRestore<bool> restoreClosure(inClosureClass, record->isLambda());
  llvm::SaveAndRestore<bool> restoreRaw(rawOutsideBody);
  if (isRawRecord(record))
    rawOutsideBody = true;

  if (!record->isCompleteDefinition() || record->getDescribedClassTemplate() ||
      isa<ClassTemplateSpecializationDecl>(record))
    return;
  printRecordDefinition(*this, record, std::string(), std::string());
}

void printRecordDefinition(Emitter &e, const CXXRecordDecl *record,
                           const std::string &head,
                           const std::string &headName) {

  // The enclosing class's signature keys survive a class printed in the
  // middle of it (a nested class, a local class in a method body, a
  // demanded class): each class body starts from an empty set and the
  // caller's set comes back afterwards.
  llvm::SaveAndRestore<std::set<std::string>> restoreSignatures(
      e.printedSignatures);

  bool flattening = !e.flatteningDisabled();
  if (flattening) {
    e.printFlattenedNestedRecords(record, true);
    // The aliases in the body name the nested classes printed after it.
    e.printFlattenedForwardDecls(record);
  }

  demandObjectRecords(e, record, record);

  e.forwardDeclaredRecords.insert(record->getQualifiedNameAsString());

  e.printedSignatures.clear();
  std::vector<std::string> savedWrappers;
  savedWrappers.swap(e.unionWrapperNames);
  struct RestoreWrappers {
    Emitter &e;
    std::vector<std::string> &saved;
    ~RestoreWrappers() { e.unionWrapperNames = std::move(saved); }
  } restoreWrappers{e, savedWrappers};

  demandMemberTypes(e, record);

  std::string name = headName.empty() ? e.flattenedName(record) : headName;
  const DeclContext *semantic = record->getDeclContext();
  if (headName.empty() && !flattening &&
      semantic != record->getLexicalDeclContext() && semantic->isRecord())
    name = e.recordPathText(record);

  // A `#pragma pack` in force where the class was written caps the
  // alignment of its members: it is in force for the printed class too.
  unsigned packBits = 0;
  if (const auto *pack = record->getAttr<MaxFieldAlignmentAttr>())
    packBits = pack->getAlignment();
  if (packBits)
    *e.out << "#pragma pack(push, "
           << packBits / e.context.getCharWidth() << ")\n";

  const ClassTemplateDecl *described = record->getDescribedClassTemplate();
  e.emitLineDirective(
      described ? described->getSourceRange().getBegin()
      : isa<ClassTemplatePartialSpecializationDecl>(record)
          ? record->getOuterLocStart()
          : e.declLineLoc(record, record->getBeginLoc()));
  llvm::SaveAndRestore<bool> restoreBody(e.inRecordBody, true);

  std::string indentation = e.indentText();
  *e.out << head;
  // Attributes and alignas of the class itself: its diagnostics and layout.
  // g++ takes no GNU attribute next to a bracketed one or alignas in the
  // head: then they follow the closing brace.
  std::string bracketed = keptAttributesText(e, record);
  std::string gnu = gnuAttributesText(e, record);
  std::string alignment = alignasText(e, record, std::string());
  if (llvm::StringRef(alignment).starts_with("alignas"))
    bracketed += alignment;
  else
    gnu = alignment + gnu;
  std::string trailing;
  if (!bracketed.empty() && !gnu.empty()) {
    trailing = " " + llvm::StringRef(gnu).rtrim().str();
    gnu.clear();
  }
  *e.out << indentation << "struct " << bracketed << gnu << name
         << baseListText(e, record)
       << "\n"
       << indentation << "{\n";
  ++e.indent;
  std::vector<const FunctionTemplateDecl *> ctorTemplates;
  e.printRecordMembers(record, ctorTemplates);
  if (e.indent > 0)
    --e.indent;
  *e.out << indentation << "}" << trailing << ";\n";
  if (packBits)
    *e.out << "#pragma pack(pop)\n";

  e.definedRecords.insert(record);
  if (e.printingPrelude)
    e.latePrintedRecords.insert(record->getCanonicalDecl());

  // What waits for the class (specialisations over a closure class, or
  // over a class defined after their template) is printed at namespace
  // scope: not from inside a body or another class, where namespaces stay
  // as they are.
  if (!e.namespaceSwitchLock && !e.specsAwaitingClosure.empty()) {
    auto waiting = e.specsAwaitingClosure.find(record->getCanonicalDecl());
    if (waiting != e.specsAwaitingClosure.end()) {
      std::vector<const ClassTemplateSpecializationDecl *> specs;
      specs.swap(waiting->second);
      llvm::SaveAndRestore<bool> outsideClosure(e.inClosureClass, false);
      for (const ClassTemplateSpecializationDecl *spec : specs)
        e.printClassSpec(spec);
    }
  }

  if (flattening)
    e.printFlattenedNestedRecords(record, false);

  // Constructor templates are defined after their class; those of a nested
  // class wait until the outermost class is finished.
  const ClassTemplateSpecializationDecl *ownerSpec = nullptr;
  const Decl *owner = e.enclosingClassTemplateOf(record, &ownerSpec);
  if (ownerSpec)
    owner = nullptr;
  // A class template's own constructor templates repeat its head.
  const Decl *ownTemplate = described;
  if (const auto *partial =
          dyn_cast<ClassTemplatePartialSpecializationDecl>(record))
    ownTemplate = partial;
  bool nested = semantic->isRecord();
  bool atNamespaceScope = !nested && !e.namespaceSwitchLock;
  for (const FunctionTemplateDecl *tmpl : ctorTemplates) {
    std::string classText = name;
    if (ownTemplate) {
      e.outOfLineTemplateOwners[tmpl] = ownTemplate;
    } else if (owner) {
      e.outOfLineTemplateOwners[tmpl] = owner;
      classText += e.flattenedTemplateArgsText(record);
    }
    if (!flattening && nested)
      classText = e.recordPathText(record);
    if (!atNamespaceScope)
      e.pendingMemberTemplates.emplace_back(tmpl, classText);
    else
      e.printOutOfLineMemberTemplates(tmpl, classText);
  }
  if (atNamespaceScope && !e.pendingMemberTemplates.empty()) {
    std::vector<std::pair<const Decl *, std::string>> pending;
    pending.swap(e.pendingMemberTemplates);
    for (const auto &entry : pending)
      e.printOutOfLineMemberTemplates(cast<FunctionTemplateDecl>(entry.first),
                                    entry.second);
  }
}

const CXXRecordDecl *Emitter::firstUnprintedMainFileArgRecord(
    const ClassTemplateSpecializationDecl *spec) {
  if (!spec)
    return nullptr;
  const SourceManager &sm = sourceManager();
  auto examine = [&](QualType type) -> const CXXRecordDecl * {
    if (type.isNull())
      return nullptr;
    type = type.getNonReferenceType();
    type = type.getCanonicalType().getUnqualifiedType();
    const CXXRecordDecl *record = type->getAsCXXRecordDecl();
    if (!record)
      return nullptr;
    const CXXRecordDecl *definition = record->getDefinition();
    if (!definition || !definition->isLambda())
      return nullptr;
    if (definedRecords.count(definition))
      return nullptr;
    if (!sm.isInMainFile(definition->getLocation()))
      return nullptr;
    return definition->getCanonicalDecl();
  };
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
    if (arg.getKind() == TemplateArgument::Type) {
      if (const CXXRecordDecl *found = examine(arg.getAsType()))
        return found;
    } else if (arg.getKind() == TemplateArgument::Pack) {
      for (const TemplateArgument &element : arg.pack_elements())
        if (element.getKind() == TemplateArgument::Type)
          if (const CXXRecordDecl *found = examine(element.getAsType()))
            return found;
    }
  }
  return nullptr;
}
