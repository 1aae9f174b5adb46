// Explicit specialisations of class templates written in the source:
// "template <>" and the class named with its converted template arguments,
// its members converted like those of any other class.  Uses of the
// specialisation name it with the same converted arguments, so the
// compiler of the output picks it where the front end did.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

void Emitter::printClassSpec(const ClassTemplateSpecializationDecl *spec) {
  if (!spec)
    return;
  traceEmit("spec", spec);
  if (envIsSet("VULTIX_DEBUG_SPEC"))
    *out << "// [cspec kind=" << unsigned(spec->getSpecializationKind()) << " "
         << spec->getQualifiedNameAsString() << "]\n";
  if (spec->getSpecializationKind() != TSK_ExplicitSpecialization &&
      !isa<ClassTemplatePartialSpecializationDecl>(spec))
    return;
  if (!spec->isCompleteDefinition())
    return;

  std::string key = spec->getQualifiedNameAsString();
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
    std::string text;
    llvm::raw_string_ostream stream(text);
    printTemplateArgument(arg, context.getPrintingPolicy(), stream);
    key += "_" + text;
  }
  if (!printedSpecKeys.insert(key).second)
    return;

  llvm::SaveAndRestore<const Decl *> restoreDecl(currentDecl, spec);
  llvm::SaveAndRestore<bool> restoreRaw(rawOutsideBody);
  if (isRawRecord(spec))
    rawOutsideBody = true;
  if (const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate())
    printClassTemplateForwardDecl(tmpl);

  NamespaceScopeGuard guard(*this, spec);
  std::string name;
  {
    llvm::raw_string_ostream stream(name);
    stream << spec->getName() << "<";
    printTemplateArgList(stream, spec->getTemplateArgs());
    stream << ">";
  }
  llvm::SaveAndRestore<std::string> renameFrom(classRenameFrom, "");
  llvm::SaveAndRestore<std::string> renameTo(classRenameTo, "");
  printRecordDefinition(*this, spec, indentText() + "template <>\n", name);
}
