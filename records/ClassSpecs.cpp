// Class template specialisations printed as explicit specialisations:
// "template <>" and the class named with its converted template arguments,
// its members converted like those of any other class.  Uses of the
// specialisation name it with the same converted arguments, so the
// compiler of the output picks it where the front end did.
//
// Template mode prints the explicit specialisations written in the source.
// Instantiation mode also prints every specialisation the unit uses, from
// the members the front end instantiated, so that each body is converted
// for its concrete arguments:
//
//   template <>
//   struct Box<int>
//   {
//       ::boost::brelm_ptr<int> p;
//       ...
//   };
//
// Before its text, a specialisation asks for the specialisations its bases,
// fields, static members and bodies use as objects; the ones it reaches
// only through pointers or references are declared.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

namespace {
// The specialisation's name as the output spells it: the template's name
// and the converted arguments.
std::string specNameText(Emitter &e, const ClassTemplateSpecializationDecl *spec) {
  std::string name;
  llvm::raw_string_ostream stream(name);
  stream << spec->getName() << "<";
  e.printTemplateArgList(stream, spec->getTemplateArgs());
  stream << ">";
  return name;
}

std::string specKey(Emitter &e, const ClassTemplateSpecializationDecl *spec) {
  std::string key = spec->getQualifiedNameAsString();
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
    std::string text;
    llvm::raw_string_ostream stream(text);
    Emitter::printTemplateArgument(arg, e.context.getPrintingPolicy(), stream);
    key += "_" + text;
  }
  return key;
}

// Whether instantiation mode prints the specialisation: one the front end
// instantiated, or wrote, for a namespace-scope template of the converted
// code.
// The location where a class is defined in the source: for an instantiated
// specialisation, where its template is.
SourceLocation definitionLoc(const CXXRecordDecl *record) {
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record))
    if (spec->getSpecializationKind() == TSK_ImplicitInstantiation)
      if (const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate())
        if (const CXXRecordDecl *pattern = tmpl->getTemplatedDecl())
          if (const CXXRecordDecl *definition = pattern->getDefinition())
            return definition->getLocation();
  const CXXRecordDecl *definition = record->getDefinition();
  return (definition ? definition : record)->getLocation();
}

// Whether a type names (through pointers, references, arrays and the
// arguments of other specialisations) a class nested in a class that the
// source defines after `before`.  Such a class cannot be named before its
// enclosing class is complete, and that class may well need the
// specialisation complete in its own body (a field `Arr<Block *> blocks`
// of the class that defines Block).
bool namesLaterNestedClass(Emitter &e, QualType type, SourceLocation before,
                           int depth) {
  if (type.isNull() || depth > 8)
    return false;
  QualType canonical = type.getCanonicalType();
  if (canonical->isPointerType() || canonical->isReferenceType())
    return namesLaterNestedClass(e, canonical->getPointeeType(), before,
                                 depth + 1);
  if (const ArrayType *array = canonical->getAsArrayTypeUnsafe())
    return namesLaterNestedClass(e, array->getElementType(), before, depth + 1);
  const CXXRecordDecl *record = canonical->getAsCXXRecordDecl();
  if (!record)
    return false;
  const SourceManager &sm = e.sourceManager();
  if (record->getDeclContext()->isRecord()) {
    const CXXRecordDecl *outermost = record;
    while (const auto *parent =
               dyn_cast<CXXRecordDecl>(outermost->getDeclContext()))
      outermost = parent;
    SourceLocation at = definitionLoc(outermost);
    if (at.isValid() && before.isValid() &&
        sm.isBeforeInTranslationUnit(before, at) &&
        !e.isOutsideConvertedCode(at))
      return true;
  }
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record))
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      if (arg.getKind() == TemplateArgument::Type &&
          namesLaterNestedClass(e, arg.getAsType(), before, depth + 1))
        return true;
      if (arg.getKind() == TemplateArgument::Pack)
        for (const TemplateArgument &element : arg.pack_elements())
          if (element.getKind() == TemplateArgument::Type &&
              namesLaterNestedClass(e, element.getAsType(), before, depth + 1))
            return true;
    }
  return false;
}

bool printedInInstantiationMode(Emitter &e,
                                const ClassTemplateSpecializationDecl *spec) {
  if (!spec || isa<ClassTemplatePartialSpecializationDecl>(spec))
    return false;
  TemplateSpecializationKind kind = spec->getSpecializationKind();
  if (kind != TSK_Undeclared && kind != TSK_ImplicitInstantiation &&
      kind != TSK_ExplicitSpecialization)
    return false;
  const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate();
  if (!tmpl || tmpl->getDeclContext()->isRecord() ||
      isa<FunctionDecl>(tmpl->getDeclContext()) ||
      e.isOutsideConvertedCode(tmpl->getLocation()) ||
      e.isOutsideConvertedCode(spec->getLocation()))
    return false;
  // An instantiation over a class nested in a class defined after the
  // template is left to the output's compiler, which instantiates it from
  // the printed template where the source did.
  if (kind == TSK_ImplicitInstantiation) {
    SourceLocation templateAt = definitionLoc(spec);
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      if (arg.getKind() == TemplateArgument::Type &&
          namesLaterNestedClass(e, arg.getAsType(), templateAt, 0))
        return false;
      if (arg.getKind() == TemplateArgument::Pack)
        for (const TemplateArgument &element : arg.pack_elements())
          if (element.getKind() == TemplateArgument::Type &&
              namesLaterNestedClass(e, element.getAsType(), templateAt, 0))
            return false;
    }
  }
  return true;
}

// The specialisation behind a type, through pointers, references and
// arrays when `throughIndirection`; null when there is none.
const ClassTemplateSpecializationDecl *specOfType(QualType type,
                                                  bool throughIndirection,
                                                  bool &indirect) {
  indirect = false;
  for (int depth = 0; !type.isNull() && depth < 16; ++depth) {
    QualType canonical = type.getCanonicalType();
    if (canonical->isPointerType() || canonical->isReferenceType()) {
      if (!throughIndirection)
        return nullptr;
      indirect = true;
      type = canonical->getPointeeType();
      continue;
    }
    if (const ArrayType *array = canonical->getAsArrayTypeUnsafe()) {
      type = array->getElementType();
      continue;
    }
    break;
  }
  if (type.isNull())
    return nullptr;
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  if (!record)
    return nullptr;
  const CXXRecordDecl *definition = record->getDefinition();
  return dyn_cast<ClassTemplateSpecializationDecl>(definition ? definition
                                                              : record);
}
} // namespace

bool Emitter::definesSpecExplicitly(const DeclContext *dc) {
  const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(dc);
  return spec && !instantiationsDisabled() &&
         spec->getSpecializationKind() == TSK_ImplicitInstantiation &&
         printedInInstantiationMode(*this, spec);
}

void requestClassSpec(Emitter &e, QualType type, bool forwardOnly) {
  if (Emitter::instantiationsDisabled())
    return;
  bool indirect = false;
  const ClassTemplateSpecializationDecl *spec =
      specOfType(type, true, indirect);
  if (!spec || !printedInInstantiationMode(e, spec))
    return;
  // An explicit specialisation needed complete (the base `tag<0>` of the
  // instantiation `tag<1>`) is printed before it, not at its own place.
  if (spec->getSpecializationKind() == TSK_ExplicitSpecialization) {
    if (!forwardOnly && !indirect && spec->isCompleteDefinition() &&
        !e.isOutsideConvertedCode(spec->getLocation()) &&
        !e.printedDecls.count(spec))
      e.printDecl(spec);
    return;
  }
  // One over a closure class waits for that class (printClassSpecs).
  if (e.firstUnprintedMainFileArgRecord(spec))
    return;
  if (forwardOnly || indirect || !spec->isCompleteDefinition())
    printClassSpecForwardDecl(e, spec);
  else
    e.printClassSpec(spec);
}

void printClassSpecForwardDecl(Emitter &e,
                               const ClassTemplateSpecializationDecl *spec) {
  if (Emitter::instantiationsDisabled() || !printedInInstantiationMode(e, spec))
    return;
  std::string key = specKey(e, spec);
  if (e.printedSpecKeys.count(key) || !e.printedSpecKeys.insert("fwd_" + key).second)
    return;
  e.printClassTemplateForwardDecl(spec->getSpecializedTemplate());
  // Its arguments, the class templates among them, are declared first.
  e.demandType(QualType(e.context.getCanonicalTagType(spec)));
  NamespaceScopeGuard guard(e, spec);
  llvm::SaveAndRestore<bool> restoreRaw(e.rawOutsideBody);
  if (e.isRawRecord(spec))
    e.rawOutsideBody = true;
  std::string ind = e.indentText();
  *e.out << ind << "template <>\n"
       << ind << "struct " << specNameText(e, spec) << ";\n";
}

// A class of the converted code, at namespace scope, that a type argument
// of the specialisation names by value and that is not defined in the
// output yet: the specialisation's members may need it complete (a
// `std::vector<T>` member, a method taking `T`), so the specialisation is
// defined after it.  Null when there is none.
static const CXXRecordDecl *
laterArgRecord(Emitter &e, const ClassTemplateSpecializationDecl *spec) {
  auto examine = [&](const TemplateArgument &arg) -> const CXXRecordDecl * {
    if (arg.getKind() != TemplateArgument::Type)
      return nullptr;
    QualType type = arg.getAsType().getCanonicalType().getUnqualifiedType();
    const CXXRecordDecl *record = type->getAsCXXRecordDecl();
    const CXXRecordDecl *definition = record ? record->getDefinition() : nullptr;
    if (!definition || definition->isLambda() ||
        isa<ClassTemplateSpecializationDecl>(definition) ||
        !definition->getDeclContext()->getRedeclContext()->isFileContext() ||
        e.definedRecords.count(definition) ||
        e.isOutsideConvertedCode(definition->getLocation()))
      return nullptr;
    // A class deriving from the specialisation (CRTP) needs it first.
    if (spec->getDefinition() && definition->isDerivedFrom(spec))
      return nullptr;
    // So does a class holding the specialisation as a member.
    for (const FieldDecl *field : definition->fields()) {
      QualType held = field->getType();
      while (const ArrayType *array = e.context.getAsArrayType(held))
        held = array->getElementType();
      if (const CXXRecordDecl *member = held->getAsCXXRecordDecl();
          member && member->getCanonicalDecl() == spec->getCanonicalDecl())
        return nullptr;
    }
    return definition->getCanonicalDecl();
  };
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
    if (arg.getKind() == TemplateArgument::Pack) {
      for (const TemplateArgument &element : arg.pack_elements())
        if (const CXXRecordDecl *found = examine(element))
          return found;
    } else if (const CXXRecordDecl *found = examine(arg)) {
      return found;
    }
  }
  return nullptr;
}

void printClassSpecs(Emitter &e, const ClassTemplateDecl *tmpl) {
  // Every specialisation is declared first, so that none is instantiated
  // from the template before its own definition; then they are defined in
  // the front end's order (the order of first use), each after the
  // specialisations it needs.
  std::vector<const ClassTemplateSpecializationDecl *> specs;
  for (ClassTemplateSpecializationDecl *found : tmpl->specializations()) {
    const auto *spec =
        cast<ClassTemplateSpecializationDecl>(found->getMostRecentDecl());
    if (printedInInstantiationMode(e, spec))
      specs.push_back(spec);
  }
  for (const ClassTemplateSpecializationDecl *spec : specs)
    printClassSpecForwardDecl(e, spec);
  // Explicit specialisations are defined where the source writes them, after
  // what they use.
  for (const ClassTemplateSpecializationDecl *spec : specs) {
    if (spec->getSpecializationKind() == TSK_ExplicitSpecialization)
      continue;
    if (const CXXRecordDecl *closure = e.firstUnprintedMainFileArgRecord(spec)) {
      e.specsAwaitingClosure[closure].push_back(spec);
      continue;
    }
    // The same wait for a class the source defines after the template (the
    // record printer releases both kinds).
    if (const CXXRecordDecl *later = laterArgRecord(e, spec)) {
      e.specsAwaitingClosure[later].push_back(spec);
      continue;
    }
    e.printClassSpec(spec);
  }
}

void Emitter::printClassSpec(const ClassTemplateSpecializationDecl *spec) {
  if (!spec)
    return;
  traceEmit("spec", spec);
  if (envIsSet("VULTIX_DEBUG_SPEC"))
    *out << "// [cspec kind=" << unsigned(spec->getSpecializationKind()) << " "
         << spec->getQualifiedNameAsString() << "]\n";
  bool templateMode = instantiationsDisabled();
  bool written = spec->getSpecializationKind() == TSK_ExplicitSpecialization ||
                 isa<ClassTemplatePartialSpecializationDecl>(spec);
  if (!written && (templateMode || !printedInInstantiationMode(*this, spec)))
    return;
  if (!spec->isCompleteDefinition()) {
    printClassSpecForwardDecl(*this, spec);
    return;
  }

  std::string key = specKey(*this, spec);
  if (!printedSpecKeys.insert(key).second)
    return;

  llvm::SaveAndRestore<const Decl *> restoreDecl(currentDecl, spec);
  llvm::SaveAndRestore<bool> restoreRaw(rawOutsideBody);
  if (isRawRecord(spec))
    rawOutsideBody = true;
  if (const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate())
    printClassTemplateForwardDecl(tmpl);
  if (!templateMode)
    demandType(QualType(context.getCanonicalTagType(spec)));

  if (!templateMode) {
    // What the class needs complete comes first: the specialisations of its
    // bases and fields, and those its static members and bodies use as
    // objects; what it reaches through pointers is declared.
    for (const CXXBaseSpecifier &base : spec->bases())
      requestClassSpec(*this, base.getType(), false);
    for (const FieldDecl *field : spec->fields())
      requestClassSpec(*this, field->getType(), false);
    llvm::SmallVector<QualType, 8> used;
    for (const Decl *member : spec->decls()) {
      if (const auto *var = dyn_cast<VarDecl>(member)) {
        const VarDecl *definition = var->getDefinition();
        const VarDecl *initialised =
            definition && definition->hasInit() ? definition : var;
        if (initialised->hasInit())
          collectUsedSpecializationTypes(initialised->getInit(), spec, used);
      }
      const auto *method = dyn_cast<CXXMethodDecl>(member);
      if (!method || !method->doesThisDeclarationHaveABody())
        continue;
      collectUsedSpecializationTypes(method->getBody(), spec, used);
      if (const auto *ctor = dyn_cast<CXXConstructorDecl>(method))
        for (const CXXCtorInitializer *init : ctor->inits())
          if (init->getInit())
            collectUsedSpecializationTypes(init->getInit(), spec, used);
    }
    for (QualType type : used)
      requestClassSpec(*this, type, false);
    // Member typedefs named through another specialisation's typedef
    // (typedef typename Box<T>::value_type V) need that one complete; the
    // signatures of member template specialisations need their types.
    for (const Decl *member : spec->decls())
      if (const auto *alias = dyn_cast<TypedefNameDecl>(member))
        printSpecChain(*this, alias->getUnderlyingType());
    forEachMemberTemplateSpecialization(spec, demandSignatureTypes, this);
    declareCalledFunctionSpecs(*this, spec);
  }

  NamespaceScopeGuard guard(*this, spec);
  llvm::SaveAndRestore<std::string> renameFrom(classRenameFrom, "");
  llvm::SaveAndRestore<std::string> renameTo(classRenameTo, "");
  printRecordDefinition(*this, spec, indentText() + "template <>\n",
                        specNameText(*this, spec));
}
