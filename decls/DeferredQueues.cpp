// The deferred queues.  A member function defined outside its class, a
// method whose class is printed without bodies, a constructor of a class
// template specialisation and a function template specialisation whose
// body needs later declarations cannot always be printed where they are
// met; they wait on one of three queues and are printed as out-of-class
// definitions by the flush that follows each top-level declaration.

#include "bodies/FunctionTryBlocks.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

bool Emitter::queueMemberDefinition(const FunctionDecl *fd) {
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(fd);
  if (!method)
    return false;
  if (!method->getDeclContext() || !method->doesThisDeclarationHaveABody() ||
      method->getDescribedFunctionTemplate() || method->getPrimaryTemplate())
    return true;
  // The members of class templates are defined after the template in both
  // modes: a specialisation the output does not spell out is instantiated
  // from them.
  const CXXRecordDecl *record = method->getParent();
  if (isOutsideConvertedCode(record->getLocation()))
    return true;
  if (!emittedOnce.insert(method->getCanonicalDecl()).second)
    return true;
  deferredMethods.push_back(method);
  return true;
}

bool Emitter::refersToUnprintedGlobal(const Stmt *s) {
  if (!s)
    return false;
  if (const auto *ref = dyn_cast<DeclRefExpr>(s))
    if (const auto *var = dyn_cast<VarDecl>(ref->getDecl()))
      if (!isa<VarTemplateSpecializationDecl, ParmVarDecl>(var) &&
          var->getDeclContext()->getRedeclContext()->isFileContext() &&
          !isOutsideConvertedCode(var->getLocation()) &&
          !isVarDeclaredInOutput(var))
        return true;
  for (const Stmt *child : s->children())
    if (refersToUnprintedGlobal(child))
      return true;
  return false;
}

void Emitter::flushDeferred(bool last) {
  llvm::SaveAndRestore<std::string> restorePhase(phase, "deferred-flush");

  // Members waiting for the classes their bodies use join the queues once
  // those are defined, and at the end of the unit in any case.
  std::vector<const CXXMethodDecl *> waiting;
  for (const CXXMethodDecl *method : methodsAwaitingClasses) {
    if (!last && undefinedClassUsedBy(method))
      waiting.push_back(method);
    else if (const auto *ctor = dyn_cast<CXXConstructorDecl>(method))
      deferredCtors.emplace_back(ctor, method->getParent());
    else
      deferredMethods.push_back(method);
  }
  methodsAwaitingClasses.swap(waiting);
  std::vector<const FunctionDecl *> waitingSpecs;
  for (const FunctionDecl *spec : functionSpecsAwaitingClasses) {
    if (!last && undefinedClassUsedBy(spec))
      waitingSpecs.push_back(spec);
    else
      deferredFunctionSpecs.push_back(spec);
  }
  functionSpecsAwaitingClasses.swap(waitingSpecs);

  // Entries appended while the queue is walked are printed in the same
  // walk: the size is read again after every entry.
  for (size_t i = 0; i < deferredCtors.size(); ++i) {
    auto entry = deferredCtors[i];
    printDeferredCtor(entry.first, entry.second);
  }
  deferredCtors.clear();

  for (size_t i = 0; i < deferredMethods.size(); ++i) {
    std::map<std::string, std::string> savedNames = templateParamNames;
    bool savedSwitch = renameTemplateParams;
    printDeferredMethod(deferredMethods[i]);
    templateParamNames = savedNames;
    renameTemplateParams = savedSwitch;
  }
  deferredMethods.clear();

  openNamespaces.clear();
  indent = 0;

  // Class specialisations still waiting for a class the output never
  // defined at namespace scope are defined at the end all the same.
  if (last) {
    std::vector<const ClassTemplateSpecializationDecl *> leftover;
    for (auto &[record, specs] : specsAwaitingClosure)
      if (!record->isLambda())
        leftover.insert(leftover.end(), specs.begin(), specs.end()),
            specs.clear();
    for (const ClassTemplateSpecializationDecl *spec : leftover)
      printClassSpec(spec);
  }

  llvm::SaveAndRestore<bool> release(releasingAwaitingSpecs, last);
  for (size_t i = 0; i < deferredFunctionSpecs.size(); ++i)
    printFunctionSpec(deferredFunctionSpecs[i]);
  deferredFunctionSpecs.clear();
}

void Emitter::printDeferredCtor(const CXXConstructorDecl *ctor,
                                const CXXRecordDecl *record) {
  if (!ctor || !record)
    return;
  traceEmit("deferred-ctor", ctor);
  llvm::SaveAndRestore<const FunctionDecl *> restoreFunction(currentFunction,
                                                             ctor);

  std::string classText =
      recordTypeText(QualType(context.getCanonicalTagType(record)));
  if (renameTemplateParams)
    classText = applyNameSubstitutions(classText);
  std::string name = flattenedName(record);
  bool proxy = takesProxy(ctor);

  openNamespaces.clear();
  indent = 0;

  std::string comment = decisionCommentText(ctor);
  if (!comment.empty())
    *out << indentText() << comment << "\n";
  emitLineDirective(declLineLoc(ctor, ctor->getOuterLocStart()));

  bool inlined = false;
  if (!ctor->isMain())
    for (const FunctionDecl *redecl : ctor->redecls())
      if (redecl->isInlined())
        inlined = true;
  if (inlined)
    *out << "inline ";
  // The declaration in the class and the definition agree on constexpr.
  if (ctor->isConstexpr() && canKeepConstexprConstructor(ctor))
    *out << "constexpr ";

  *out << classText << "::" << name;
  printParameterList(ctor, proxy, renameTemplateParams ? 1u : 0u);
  // The definition repeats the exception specification of the declaration
  // in the class.
  *out << writtenExceptionSpecText(ctor);
  const CXXTryStmt *tryBlock = nullptr;
  const CompoundStmt *body = functionBodyBlock(ctor, tryBlock);
  if (tryBlock)
    *out << " try";
  printCtorInitializers(ctor, "", record);

  *out << "\n{\n";
  ++indent;
  *out << indentText() << "{\n";
  ++indent;
  *out << proxyPrologueText(ctor, indentText());
  printUnionActivations();
  if (body)
    for (const Stmt *statement : body->body())
      printStmt(statement);
  --indent;
  *out << indentText() << "}\n";
  --indent;
  *out << "}\n";
  printFunctionTryHandlers(*this, tryBlock, "", false);
  *out << "\n";
}
