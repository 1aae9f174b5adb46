// Constructor templates: the class body declares them (with their default
// arguments, under positional template parameter names); their definitions
// follow the class as out-of-class definitions, through the deferred
// method queue, which repeats the heads of the enclosing class templates.

#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"

#include "bodies/ParamListFlags.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

void Emitter::printCtorTemplateDecl(const FunctionTemplateDecl *tmpl) {
  const auto *ctor =
      dyn_cast_or_null<CXXConstructorDecl>(tmpl->getTemplatedDecl());
  if (!ctor)
    return;
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedRename, savedNames);
  registerTemplateParams(tmpl->getTemplateParameters());
  emitLineDirective(tmpl->getSourceRange().getBegin());
  std::string indentation = indentText();
  *out << indentation << "template <"
       << templateParamListText(tmpl->getTemplateParameters(), tmpl) << ">"
       << templateConstraintsText(*this, tmpl->getTemplateParameters()) << "\n"
       << indentation << explicitSpecifierText(ctor)
       << (ctor->isConstexpr() && canKeepConstexprConstructor(ctor)
               ? "constexpr "
               : "")
       << flattenedName(ctor->getParent());
  printParameterList(ctor, takesProxy(ctor), SubstituteAlways);
  // The out-of-class definition repeats it: both must agree.
  *out << applyNameSubstitutions(writtenExceptionSpecText(ctor)) << ";\n";
}

void Emitter::printOutOfLineMemberTemplates(const FunctionTemplateDecl *tmpl,
                                            const std::string &) {
  const FunctionDecl *definition = nullptr;
  if (!tmpl->getTemplatedDecl()->hasBody(definition))
    return;
  const auto *ctor = dyn_cast<CXXConstructorDecl>(definition);
  if (!ctor || !emittedOnce.insert(ctor->getCanonicalDecl()).second)
    return;
  deferredMethods.push_back(ctor);
}
