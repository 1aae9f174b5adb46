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
static void printFunctionAsWritten(Emitter &e, const FunctionDecl *fd);

// Policy.
void Emitter::runSeedPrepass() {}
void Emitter::runRawCallbackPrepass() {}

// Declarations and ordering.
void Emitter::forwardDeclareUsedVars(const Stmt *, const DeclContext *) {}
const ClassTemplateDecl *Emitter::enclosingTypeParamClassTemplate(
    const CXXRecordDecl *, const ClassTemplateSpecializationDecl **specOut) {
  if (specOut)
    *specOut = nullptr;
  return nullptr;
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
    printFunctionAsWritten(*this, method);
  }
  closeNamespaces();
  phase = savedPhase;
}
void Emitter::printForwardDeclarations() {}

// Function bodies.

// The end of the parameter that starts at `from` in printed text: the next
// "," or ")" outside brackets.
static size_t endOfParameter(const std::string &text, size_t from) {
  int depth = 0;
  for (size_t i = from; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(' || c == '<' || c == '[' || c == '{')
      ++depth;
    else if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0)
      --depth;
    else if ((c == ',' || c == ')') && depth == 0)
      return i;
  }
  return std::string::npos;
}

// Until the function printer lands: prints a function as written, preceded
// by its decision comment, with the proxy parameter in its head (second for
// the proxied allocation functions) and the proxy prologue opening its body.
static void printFunctionAsWritten(Emitter &e, const FunctionDecl *fd) {
  std::string comment = e.decisionCommentText(fd);
  if (!comment.empty())
    *e.out << e.indentText() << comment << "\n";

  std::string text;
  {
    llvm::raw_string_ostream stream(text);
    llvm::raw_ostream *saved = e.out;
    e.out = &stream;
    printAsWritten(e, fd);
    e.out = saved;
  }
  static const std::string proxy = "::boost::node_proxy const & __y";
  std::string name = fd->getDeclName().getAsString();
  size_t open = text.find(name + "(");
  if (open != std::string::npos) {
    // Operators that take the proxy are declared under their wrapper name.
    std::string callee = e.calleeNameText(fd);
    text.replace(open, name.size(), callee);
    open = text.find('(', open + callee.size());
    size_t close = endOfParameter(text, open + 1);
    if (e.takesProxy(fd)) {
      bool none = text.compare(open + 1, 1, ")") == 0;
      text.insert(open + 1, none ? proxy : proxy + ", ");
      close = endOfParameter(text, open + 1);
    } else if (e.isProxiedAllocationFunction(fd) && close != std::string::npos) {
      text.insert(close, ", " + proxy);
    }
    ConstexprSpecKind kind = fd->getConstexprKind();
    bool constantBody =
        kind == ConstexprSpecKind::Consteval ||
        (kind == ConstexprSpecKind::Constexpr &&
         e.constantEvaluatedFunctions.count(fd->getCanonicalDecl()));
    while (close != std::string::npos && text.compare(close, 1, ")") != 0)
      close = endOfParameter(text, close + 1);
    size_t body = close == std::string::npos ? close : text.find("{\n", close);
    if (fd->doesThisDeclarationHaveABody() && !constantBody &&
        body != std::string::npos)
      text.insert(body + 2, e.proxyPrologueText(fd, e.indentText() + "    "));
  }
  *e.out << text;
}

void Emitter::printFunction(const FunctionDecl *fd, bool) {
  declaredFunctions.insert(fd->getCanonicalDecl());
  traceEmit("function", fd);
  printFunctionAsWritten(*this, fd);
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
// Initialisers as the front end prints them, unconverted.
std::string Emitter::varInitText(const VarDecl *var) {
  const Expr *init = var->getInit();
  if (!init)
    return std::string();
  if (const auto *cleanups = dyn_cast<ExprWithCleanups>(init))
    init = cleanups->getSubExpr();
  const auto *construct = dyn_cast<CXXConstructExpr>(init->IgnoreImplicit());
  if (construct && !isa<CXXTemporaryObjectExpr>(construct)) {
    // A constructor call in a declaration prints as its arguments only.
    std::string args;
    for (const Expr *arg : construct->arguments()) {
      if (isa<CXXDefaultArgExpr>(arg))
        break;
      args += (args.empty() ? "" : ", ") + rewriteExpr(arg);
    }
    if (args.empty())
      return std::string();
    if (var->getInitStyle() == VarDecl::ListInit)
      return "{" + args + "}";
    return construct->getNumArgs() == 1 && var->getInitStyle() == VarDecl::CInit
               ? args
               : typeText(var->getType()) + "(" + args + ")";
  }
  return rewriteExpr(init);
}
std::string Emitter::arrayInitText(QualType, const InitListExpr *list, bool,
                                   const StringLiteral *) {
  return list ? rewriteExpr(list) : std::string();
}
std::string Emitter::arrayMemberDefaultInitText(QualType) { return "{}"; }
std::string Emitter::makeCallText(const FieldDecl *, const Expr *) {
  return std::string();
}
void Emitter::forwardDeclareCalledFunction(const Stmt *) {}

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
void Emitter::printUnionWrapper(const RecordDecl *unionDecl,
                                const CXXRecordDecl *, SourceLocation) {
  printAsWritten(*this, unionDecl);
}

