// TEMPORARY: stand-ins for printers and policy questions that are not built
// yet.  Declarations print through the front end's own declaration printer,
// unconverted, so that the framing, the namespaces and the ordering can be
// exercised end to end.  Each entry goes when its real printer lands.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

namespace {
// Prints a declaration as written, after its #line directive.
void printAsWritten(Emitter &e, const Decl *d) {
  e.emitLineDirective(d->getLocation());
  *e.out << e.indentText();
  d->print(*e.out, e.context.getPrintingPolicy(), e.indent);
  const auto *fn = dyn_cast<FunctionDecl>(d);
  if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
    fn = tmpl->getTemplatedDecl();
  bool hasBody = fn && fn->doesThisDeclarationHaveABody();
  *e.out << (hasBody ? "\n" : ";\n");
}
} // namespace

// Policy.
int Emitter::lookupAnnotationPair(const FunctionDecl *, const char *,
                                  const char *) const {
  return 0;
}
bool Emitter::isRawDecl(const Decl *) { return false; }
void Emitter::runSeedPrepass() {}
void Emitter::runRawCallbackPrepass() {}
void Emitter::runArrayBoundPrepass() {}

// Names and types.
std::string Emitter::applyNameSubstitutions(const std::string &text) const {
  return text;
}
std::string Emitter::typeText(QualType type, bool) {
  return type.getAsString(context.getPrintingPolicy());
}

// Declarations and ordering.
void Emitter::printVar(const VarDecl *var, bool, bool) {
  printAsWritten(*this, var);
}
void Emitter::printField(const FieldDecl *field) { printAsWritten(*this, field); }
void Emitter::printEnum(const EnumDecl *e) { printAsWritten(*this, e); }
void Emitter::printTypedef(const TypedefNameDecl *td) {
  printAsWritten(*this, td);
}
std::string Emitter::staticAssertText(const StaticAssertDecl *d) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  d->print(stream, context.getPrintingPolicy());
  return text + ";\n";
}
void Emitter::printUsingDirective(const UsingDirectiveDecl *d) {
  printAsWritten(*this, d);
}
bool Emitter::queueMemberDefinition(const FunctionDecl *fd) {
  const auto *method = dyn_cast<CXXMethodDecl>(fd);
  if (!method)
    return false;
  if (emittedOnce.insert(method->getCanonicalDecl()).second)
    deferredMethods.push_back(method);
  return true;
}
void Emitter::flushDeferred() {
  std::vector<const CXXMethodDecl *> methods;
  methods.swap(deferredMethods);
  std::string savedPhase = phase;
  phase = "deferred-flush";
  for (const CXXMethodDecl *method : methods) {
    traceEmit("deferred-method", method);
    switchToNamespacesOf(method);
    printAsWritten(*this, method);
  }
  closeNamespaces();
  phase = savedPhase;
}
void Emitter::printForwardDeclarations() {}

// Function bodies.
void Emitter::printFunction(const FunctionDecl *fd, bool) {
  declaredFunctions.insert(fd->getCanonicalDecl());
  traceEmit("function", fd);
  printAsWritten(*this, fd);
}
std::string Emitter::rewriteExpr(const Expr *e) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  e->printPretty(stream, nullptr, context.getPrintingPolicy());
  return text;
}
std::string Emitter::exprText(const Expr *e) {
  return applyNameSubstitutions(rewriteExpr(e));
}

// Records and templates.
void Emitter::printRecord(const CXXRecordDecl *record) {
  traceEmit("record", record);
  printAsWritten(*this, record);
  if (record->isCompleteDefinition())
    definedRecords.insert(record);
}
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
void Emitter::printFunctionSpec(const FunctionDecl *spec) {
  printAsWritten(*this, spec);
}
void Emitter::printFunctionTemplate(const FunctionTemplateDecl *tmpl, bool) {
  printedFunctionTemplates.insert(tmpl);
  printAsWritten(*this, tmpl);
}
void Emitter::printAliasTemplate(const TypeAliasTemplateDecl *tmpl) {
  printAsWritten(*this, tmpl);
}
void Emitter::printVarTemplate(const VarTemplateDecl *tmpl) {
  printAsWritten(*this, tmpl);
}

// Raw decisions and the proxy decision: nothing is raw, nothing takes the
// proxy yet.
bool Emitter::isRawCallback(const FunctionDecl *) const { return false; }
bool Emitter::isRawRecord(const CXXRecordDecl *) { return false; }
bool Emitter::isStdAtomic(const NamedDecl *) { return false; }
bool Emitter::isRawFunctionOrClass(const FunctionDecl *) { return false; }
bool Emitter::isRawClassTemplate(const ClassTemplateDecl *) { return false; }
bool Emitter::isConstantEvaluated(const FunctionDecl *) const { return false; }
bool Emitter::isConvertedPointerType(QualType) { return false; }
bool Emitter::isFunctionPointerType(QualType) const { return false; }
bool Emitter::isBuiltinRecordPointee(QualType) const { return false; }
bool Emitter::namesFunctionPointerType(QualType) const { return false; }
bool Emitter::templateArgsHoldConvertedPointer(const TemplateSpecializationType *,
                                               int) {
  return false;
}
bool Emitter::takesProxy(const FunctionDecl *) { return false; }
bool Emitter::omitsProxyPrologue(const FunctionDecl *) { return true; }
bool Emitter::isSystemCalledClosure(const CXXRecordDecl *) const { return false; }
bool Emitter::isProxiedAllocationFunction(const FunctionDecl *) { return false; }
bool Emitter::isAlignValType(QualType) { return false; }
bool Emitter::isNothrowTagType(QualType) { return false; }
bool Emitter::isConvertedParam(const FunctionDecl *, unsigned) { return false; }
bool Emitter::canKeepConstexprConstructor(const CXXConstructorDecl *) {
  return true;
}
bool Emitter::isEmptyConvertedRecord(const CXXRecordDecl *) { return false; }
bool Emitter::isDefaultedEmptyClassConstructor(const FunctionDecl *) {
  return false;
}
bool Emitter::constructionTakesProxy(const CXXConstructExpr *) { return false; }
bool Emitter::valueInitTakesProxy(const CXXRecordDecl *) { return false; }
std::string Emitter::proxyBraceInitText(QualType) { return "{}"; }
const FunctionDecl *Emitter::namedFunctionOf(const Expr *) { return nullptr; }
bool Emitter::autoVarBindsProxyFunction(const DeclRefExpr *) { return false; }
std::string Emitter::pointerTemplateFor(const Decl *) {
  return "::boost::brelm_ptr";
}
std::string Emitter::currentPointerTemplate() { return "::boost::brelm_ptr"; }
std::string Emitter::operatorWrapperName(const char *suffix) {
  return std::string("__operator_") + suffix;
}
