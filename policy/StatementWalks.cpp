// Searches through statements, types and template arguments.

#include "emitter/Emitter.h"

#include "clang/AST/Expr.h"
#include "clang/Basic/SourceManager.h"

using namespace clang;

bool Emitter::typeUsesUnprintedClosure(QualType type) const {
  if (type.isNull())
    return false;
  type = type.getNonReferenceType();
  if (const auto *pointer = type->getAs<PointerType>())
    return typeUsesUnprintedClosure(pointer->getPointeeType());
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  if (!record)
    return false;
  if (record->isLambda()) {
    const CXXRecordDecl *definition = record->getDefinition();
    if (!definition || definedRecords.count(definition))
      return false;
    return sourceManager().isInMainFile(definition->getLocation());
  }
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record)) {
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      if (arg.getKind() == TemplateArgument::Type &&
          typeUsesUnprintedClosure(arg.getAsType()))
        return true;
      if (arg.getKind() == TemplateArgument::Pack)
        for (const TemplateArgument &element : arg.pack_elements())
          if (element.getKind() == TemplateArgument::Type &&
              typeUsesUnprintedClosure(element.getAsType()))
            return true;
    }
  }
  return false;
}

bool Emitter::statementUsesType(
    const Stmt *s, const std::function<bool(QualType)> &test) const {
  if (!s)
    return false;
  if (const auto *e = dyn_cast<Expr>(s))
    if (test(e->getType()))
      return true;
  for (const Stmt *child : s->children())
    if (statementUsesType(child, test))
      return true;
  return false;
}
