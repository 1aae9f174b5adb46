// TEMPORARY: stand-ins for printers and policy questions that are not built
// yet.  Declarations print through the front end's own declaration printer,
// unconverted, so that the framing, the namespaces and the ordering can be
// exercised end to end.  Each entry goes when its real printer lands.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

#include <algorithm>

using namespace clang;

namespace {
// The front end's printing policy for declarations printed as written.  A
// class template's own name stays as written inside it: with its template
// arguments, a constructor or destructor name is no longer valid C++20.
PrintingPolicy asWrittenPolicy(const ASTContext &context) {
  PrintingPolicy policy = context.getPrintingPolicy();
  policy.PrintInjectedClassNameWithArguments = false;
  return policy;
}

// Prints a declaration as written, after its #line directive.
void printAsWritten(Emitter &e, const Decl *d) {
  e.emitLineDirective(d->getLocation());
  *e.out << e.indentText();
  d->print(*e.out, asWrittenPolicy(e.context), e.indent);
  const auto *fn = dyn_cast<FunctionDecl>(d);
  if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
    fn = tmpl->getTemplatedDecl();
  bool hasBody = fn && fn->doesThisDeclarationHaveABody();
  *e.out << (hasBody ? "\n" : ";\n");
}
} // namespace

// Instantiation analyses: no instantiation is consulted yet.
bool Emitter::returnsConvertingConstructionInInstantiations(const ReturnStmt *) {
  return false;
}
QualType
Emitter::assignedConstructionTypeInInstantiations(const BinaryOperator *) {
  return QualType();
}
std::pair<QualType, QualType>
Emitter::operandConversionsInInstantiations(const CXXOperatorCallExpr *) {
  return {QualType(), QualType()};
}
const FunctionDecl *
Emitter::proxyOperatorCalleeInInstantiations(const CXXOperatorCallExpr *) {
  return nullptr;
}
std::pair<bool, bool> Emitter::callTakesProxyInInstantiations(const CallExpr *call) {
  resolvedCallee = nullptr;
  // Without the instantiations, a member named on a dependent object (a
  // generic lambda's `b.get()`) is settled by the compiler of the output:
  // the adaptive form passes the proxy when the member takes it.
  instantiationsDisagree =
      call && call->getCallee() &&
      isa<CXXDependentScopeMemberExpr>(call->getCallee()->IgnoreParenImpCasts());
  return {false, false};
}
std::optional<bool>
Emitter::castOperandIsPointerInInstantiations(const CStyleCastExpr *) {
  return std::nullopt;
}
// Class templates are printed unconverted for now, so everything in them
// (and their specialisations) is treated by the converted code like code
// outside the conversion: no proxy parameter, no proxy constructors, raw
// pointers in and out.  Function, alias and variable templates are
// converted; member function templates of ordinary classes and generic
// lambdas are printed converted by their class's printer, so they decide
// through their class; constructor templates are printed by
// printCtorTemplateDecl, unconverted.
bool Emitter::printedByTemplateStandIn(const Decl *d) {
  // Templates of code outside the conversion are not printed at all.
  if (!d || isOutsideConvertedCode(d->getLocation()))
    return false;
  for (const Decl *cur = d; cur;) {
    if (isa<TranslationUnitDecl, NamespaceDecl, LinkageSpecDecl, ExportDecl>(
            cur))
      return false;
    if (isa<ClassTemplateDecl, ClassTemplateSpecializationDecl>(cur))
      return true;
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(cur))
      cur = tmpl->getTemplatedDecl();
    if (const auto *fn = dyn_cast<FunctionDecl>(cur)) {
      const FunctionTemplateDecl *tmpl = fn->getDescribedFunctionTemplate();
      if (!tmpl)
        tmpl = fn->getPrimaryTemplate();
      if (tmpl && isa<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
        return true;
    } else if (const auto *record = dyn_cast<CXXRecordDecl>(cur)) {
      if (record->getDescribedClassTemplate())
        return true;
    }
    // Friends and local extern declarations belong to the scope they are
    // written in.
    const DeclContext *parent =
        cur->getFriendObjectKind() || cur->isLocalExternDecl()
            ? cur->getLexicalDeclContext()
            : cur->getDeclContext();
    cur = parent ? Decl::castFromDeclContext(parent) : nullptr;
  }
  return false;
}

namespace {
// A static data member defined outside its class template: the front end's
// printer leaves out the template heads and the class qualifier, so the
// head is put together here and only the initialiser is taken from it.
std::string outOfLineStaticMemberText(const VarDecl *var,
                                      const PrintingPolicy &policy,
                                      const ASTContext &context) {
  std::string head;
  llvm::raw_string_ostream os(head);
  for (unsigned i = 0; i < var->getNumTemplateParameterLists(); ++i) {
    std::string params;
    llvm::raw_string_ostream paramStream(params);
    var->getTemplateParameterList(i)->print(paramStream, context, policy);
    os << llvm::StringRef(params).rtrim() << " ";
  }
  if (var->isInlineSpecified())
    os << "inline ";
  if (var->isConstexpr())
    os << "constexpr ";
  if (var->getTSCSpec() == TSCS_thread_local)
    os << "thread_local ";
  std::string name;
  {
    llvm::raw_string_ostream nameStream(name);
    if (NestedNameSpecifier qualifier = var->getQualifier())
      qualifier.print(nameStream, policy);
    nameStream << var->getName();
  }
  var->getType().print(os, policy, name);

  std::string declared, initialised;
  {
    PrintingPolicy withoutInit = policy;
    withoutInit.SuppressInitializers = true;
    llvm::raw_string_ostream stream(declared);
    var->print(stream, withoutInit);
  }
  {
    llvm::raw_string_ostream stream(initialised);
    var->print(stream, policy);
  }
  if (llvm::StringRef(initialised).starts_with(declared))
    os << initialised.substr(declared.size());
  return head;
}
} // namespace

void Emitter::printTemplateMemberDefinition(const Decl *d) {
  traceEmit("template-member", d);
  // Deferred definitions are printed at namespace scope: the definition
  // goes into the namespaces it was written in, where its qualifier as
  // written names the class.
  std::vector<std::string> path;
  for (const DeclContext *dc = d->getLexicalDeclContext();
       dc && !dc->isTranslationUnit(); dc = dc->getParent())
    if (const auto *ns = dyn_cast<NamespaceDecl>(dc))
      path.push_back(ns->getDeclName().isIdentifier() ? ns->getNameAsString()
                                                      : std::string());
  std::reverse(path.begin(), path.end());
  std::vector<std::string> saved = openNamespaces;
  bool switchNamespaces = saved != path && !namespaceSwitchLock;
  if (switchNamespaces) {
    closeNamespaces();
    openNamespacePath(path);
  }
  SourceLocation start = d->getLocation();
  if (const auto *declarator = dyn_cast<DeclaratorDecl>(d))
    start = declLineLoc(d, declarator->getOuterLocStart());
  emitLineDirective(start);
  *out << indentText();
  const auto *var = dyn_cast<VarDecl>(d);
  if (var && var->isOutOfLine() && var->getDeclContext()->isRecord())
    *out << outOfLineStaticMemberText(var, asWrittenPolicy(context), context);
  else
    d->print(*out, asWrittenPolicy(context), indent);
  const auto *fn = dyn_cast<FunctionDecl>(d);
  *out << (fn && fn->doesThisDeclarationHaveABody() ? "\n" : ";\n");
  if (switchNamespaces) {
    closeNamespaces();
    openNamespacePath(saved);
  }
}

// Records and templates.
void Emitter::printClassTemplate(
    const ClassTemplateDecl *tmpl,
    const ClassTemplatePartialSpecializationDecl *partial) {
  traceEmit("class-template", tmpl);
  printAsWritten(*this, partial ? static_cast<const Decl *>(partial) : tmpl);
}
void Emitter::printClassSpec(const ClassTemplateSpecializationDecl *spec) {
  NamespaceScopeGuard guard(*this, spec);
  printAsWritten(*this, spec);
}
// Member function templates defined out of their class, and the explicit
// specialisations of member templates, print as written like the rest of
// the member templates' out-of-class text.
void Emitter::printMemberTemplateAsWritten(const Decl *d) {
  printAsWritten(*this, d);
}
// A concept names no pointer and no function of its own: it stays as
// written (its constraints apply to the unconverted templates).
void Emitter::printConcept(const ConceptDecl *concept_) {
  printAsWritten(*this, concept_);
}
// Constructor templates print in their class as written; their
// definitions are part of that text.
void Emitter::printCtorTemplateDecl(const FunctionTemplateDecl *tmpl) {
  printAsWritten(*this, tmpl);
}
void Emitter::printOutOfLineMemberTemplates(const FunctionTemplateDecl *,
                                            const std::string &) {}

