// Class templates: the primary template or one of its partial
// specialisations printed as a template head under positional parameter
// names followed by the class, converted like any other class (the body is
// the record printer's).  Default template arguments are written once per
// template, in the first head that may carry them.

#include "emitter/Emitter.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

std::string withHeadAfterLineDirective(std::string text,
                                       const std::string &head) {
  size_t at = text.find_first_not_of('\n');
  if (at != std::string::npos && text.compare(at, 5, "#line") == 0) {
    at = text.find('\n', at);
    at = at == std::string::npos ? text.size() : at + 1;
  } else {
    at = 0;
  }
  text.insert(at, head);
  return text;
}

// Whether a type argument names a dependent member ("typename" needed).
static bool namesDependentMember(QualType type) {
  if (type.isNull())
    return false;
  // An alias template is spelt as itself, and `typename` cannot stand
  // before it.
  if (const auto *spec = dyn_cast<TemplateSpecializationType>(type.getTypePtr());
      spec && spec->isTypeAlias())
    return false;
  // True for `typename T::type`, also when reached through sugar, but false for `T` or `T::type
  // *`, whose outermost type is something else.
  return isa<DependentNameType>(type.getTypePtr()) ||
         (type->isDependentType() && type->getAs<DependentNameType>());
}

// Builds the text between the angle brackets of a partial specialisation, still under the source's
// parameter names; printClassTemplate applies the substitutions to the result.
std::string partialSpecArgsText(
    Emitter &e, const ClassTemplatePartialSpecializationDecl *partial) {
  const TemplateArgumentList &args = partial->getTemplateArgs();
  const ASTTemplateArgumentListInfo *written =
      partial->getTemplateArgsAsWritten();
  // Written and converted arguments are paired by index, which holds only when the counts agree.
  // For `<int, A, B>` against parameters `<T, Ts...>` three are written but two converted, the
  // second being a pack, so the converted ones are used throughout.
  bool useWritten = written && written->NumTemplateArgs == args.size();
  std::string items;
  auto addItem = [&](const TemplateArgument &arg) {
    std::string item = e.templateArgText(arg, true);
    if (arg.getKind() == TemplateArgument::Type &&
        namesDependentMember(arg.getAsType()) &&
        !llvm::StringRef(item).starts_with("typename "))
      item = "typename " + item;
    items += (items.empty() ? "" : ", ") + item;
  };
  for (unsigned i = 0; i < args.size(); ++i) {
    TemplateArgument arg = args[i];
    if (useWritten && arg.getKind() == TemplateArgument::Type)
      arg = written->getTemplateArgs()[i].getArgument();
    // A pack is flattened into the list; an empty one adds neither an item nor a comma.
    if (arg.getKind() == TemplateArgument::Pack) {
      for (const TemplateArgument &element : arg.pack_elements())
        addItem(element);
    } else {
      addItem(arg);
    }
  }
  return items;
}

// Whether some declaration of the template writes a default argument.
static bool hasDefaultArgument(const ClassTemplateDecl *tmpl) {
  // Looks at every redeclaration, since the default may be written on a different one from the
  // declaration being printed.
  for (const RedeclarableTemplateDecl *redecl : tmpl->redecls())
    for (const NamedDecl *param : *redecl->getTemplateParameters()) {
      if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param);
          type && type->hasDefaultArgument())
        return true;
      if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param);
          value && value->hasDefaultArgument())
        return true;
    }
  return false;
}

// Prints the primary template when `partial` is null, otherwise that partial specialisation.
// Whatever must precede the class is printed before the head is written, and the guards put the
// emitter's state back on each return.
void Emitter::printClassTemplate(
    const ClassTemplateDecl *tmpl,
    const ClassTemplatePartialSpecializationDecl *partial) {
  if (!tmpl)
    return;
  traceEmit("class-template", tmpl);
  const CXXRecordDecl *pattern =
      partial ? partial : tmpl->getTemplatedDecl();
  llvm::SaveAndRestore<const Decl *> restoreDecl(currentDecl, pattern);
  llvm::SaveAndRestore<bool> restoreRaw(rawOutsideBody);
  // The flag is only raised here, so a template printed while it is already set keeps it.
  if (isRawClassTemplate(tmpl))
    rawOutsideBody = true;

  bool complete = pattern && pattern->isCompleteDefinition();
  if (!partial) {
    printHoistedNestedRecords(tmpl);
    // Explicit and partial specialisations the class derives from come
    // first: the class names them as complete types.
    if (complete && baseSpecsPrinted.insert(tmpl).second)
      for (const CXXBaseSpecifier &base : pattern->bases()) {
        // A base with no class declaration behind it, such as one that is a template parameter,
        // gives null and is skipped.
        const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
            base.getType()->getAsCXXRecordDecl());
        if (spec && spec->isCompleteDefinition() &&
            spec->getSpecializationKind() == TSK_ExplicitSpecialization &&
            !isOutsideConvertedCode(spec->getLocation()))
          printClassSpec(spec);
      }
    declaredTemplateNames.insert(tmpl->getQualifiedNameAsString());
  }

  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedRename, savedNames);
  const TemplateParameterList *params =
      partial ? partial->getTemplateParameters() : tmpl->getTemplateParameters();
  // A partial specialisation has parameters of its own, which can differ in number and name from
  // the primary's.
  if (partial)
    registerTemplateParams(params);
  else
    registerEnclosingTemplateParams(tmpl);
  renameTemplateParams = true;

  // A template's defaults go into the first head of it that is printed
  // (the front end rejects them when repeated).
  bool defaults =
      !partial &&
      (complete || hasDefaultArgument(tmpl) ||
       !tmpl->getTemplatedDecl()->getDefinition()) &&
      classTemplatesWithDefaults.insert(tmpl->getCanonicalDecl()).second;
  std::string indentation = indentText();
  // Passing the template asks for its defaults, passing null leaves them out. The insertion into
  // classTemplatesWithDefaults is the last condition tested, so a head that doesn't qualify leaves
  // the defaults for a later one.
  std::string head = indentation + "template <" +
                     templateParamListText(params, defaults ? tmpl : nullptr) +
                     "> \n";

  if (!complete) {
    emitLineDirective(tmpl->getSourceRange().getBegin());
    *out << head << indentation << "struct " << tmpl->getName() << ";\n";
    return;
  }

  std::string name = pattern->getName().str();
  if (partial)
    name += "<" + applyNameSubstitutions(partialSpecArgsText(*this, partial)) +
            ">";

  // Pairs the qualified name with the bare one, such as `ns::Box` with `Box`, while the class is
  // printed; printClassSpec blanks both instead.
  llvm::SaveAndRestore<std::string> renameFrom(
      classRenameFrom, pattern->getQualifiedNameAsString());
  llvm::SaveAndRestore<std::string> renameTo(classRenameTo,
                                             pattern->getName().str());
  llvm::SaveAndRestore<const CXXRecordDecl *> bareTypedefs(bareTypedefRecord,
                                                           pattern);
  // Starts from the signatures already recorded and drops those added by this class on return.
  llvm::SaveAndRestore<std::set<std::string>> signatures(printedSignatures);
  printRecordDefinition(*this, pattern, head, name);
}

// Prints the member as an ordinary static data member into a string, then adds the template head
// to that text.
void printMemberVarTemplate(Emitter &e, const VarTemplateDecl *tmpl) {
  const VarDecl *var = tmpl->getTemplatedDecl();
  if (!var)
    return;
  std::map<std::string, std::string> savedNames = e.templateParamNames;
  bool savedRename = e.renameTemplateParams;
  RestoreNameSubstitutions restore(e, savedRename, savedNames);
  e.registerTemplateParams(tmpl->getTemplateParameters());
  std::string text;
  {
    llvm::raw_string_ostream stream(text);
    // The inner scope must end before the text is used: it restores `e.out`, which would otherwise
    // point at a destroyed stream.
    llvm::SaveAndRestore<llvm::raw_ostream *> capture(e.out, &stream);
    e.printStaticDataMember(var);
  }
  std::string head = e.indentText() + "template <" +
                     e.templateParamListText(tmpl->getTemplateParameters(), tmpl) +
                     "> \n";
  // The head is inserted before the substitutions run, so they cover it as well as the
  // declaration.
  text = withHeadAfterLineDirective(std::move(text), head);
  *e.out << e.applyNameSubstitutions(text);
}
