// The statements of converted bodies, one statement class at a time.  Every
// nested block opens its own scope proxy (a switch body does not), `delete`
// becomes an empty statement, and `return` converts its value to the
// function's smart-pointer return type.

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"
#include "policy/StatementSearch.h"
#include "emitter/NodeParents.h"
#include "bodies/FunctionTryBlocks.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "clang/AST/StmtCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

namespace {

// Lowers the indentation raised around a nested statement, never below 0.
void lowerIndent(Emitter &e) {
  if (e.indent > 0)
    --e.indent;
}

// The body of an if, else, while, for or do: a block lines up with the
// statement's head, any other statement goes one level deeper.
void printNested(Emitter &e, const Stmt *body) {
  if (isa_and_nonnull<CompoundStmt>(body)) {
    e.printStmt(body);
    return;
  }
  ++e.indent;
  e.printStmt(body);
  lowerIndent(e);
}

// The sub-statement of case and default: always one level deeper.
void printDeeper(Emitter &e, const Stmt *sub) {
  ++e.indent;
  e.printStmt(sub);
  lowerIndent(e);
}

std::string nameOf(const NamedDecl *d) {
  return nameText(d->getDeclName());
}

// Whether a variable of a declaration statement needs a declaration of its
// own: its type text is not the first variable's.
bool needsOwnDeclaration(Emitter &e, const VarDecl *var) {
  QualType canonical = var->getType().getCanonicalType();
  if (canonical->isArrayType())
    return true;
  if (canonical->isPointerType() && e.isConvertedPointerType(var->getType()))
    return true;
  if (const CXXRecordDecl *record = canonical->getAsCXXRecordDecl())
    if (const CXXRecordDecl *definition = record->getDefinition())
      if (!e.isOutsideConvertedCode(definition->getLocation()))
        return true;
  return false;
}

// The initialiser of a later declarator of a shared declaration as the
// source wrote it: none for a default construction the front end added
// (`struct stat a, b;`), which printed would name the class as a call.
const Expr *writtenInit(const VarDecl *var) {
  const Expr *init = var->getInit();
  if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(init))
    if (construct->getNumArgs() == 0 && !construct->isListInitialization() &&
        construct->getParenOrBraceRange().isInvalid())
      return nullptr;
  return init;
}

// The expressions of a parenthesised initialiser (`T a(x), b(y, z)` with
// arguments that depend on a template parameter), joined with ", "; empty
// for any other initialiser.
std::string parenListArgsText(Emitter &e, const Expr *init) {
  const auto *parens =
      dyn_cast_or_null<ParenListExpr>(init ? init->IgnoreImplicit() : nullptr);
  std::string text;
  if (!parens)
    return text;
  for (unsigned i = 0; i < parens->getNumExprs(); ++i)
    text += (i ? ", " : "") + e.exprText(parens->getExpr(i));
  return text;
}

} // namespace

// Whether a goto label, or a case label of an enclosing switch, lies in
// the statement: a jump to it from outside would pass over the block's
// proxy, which C++ does not allow for an initialised variable. Such blocks
// use the proxy of the block around them.
// The name a declaration of a statement's head declares: a structured
// binding names its bindings (`[it, inserted]`).
static std::string declaredNameText(Emitter &e, const VarDecl *var) {
  const auto *decomposition = dyn_cast<DecompositionDecl>(var);
  if (!decomposition)
    return nameOf(var);
  std::string name = "[";
  bool first = true;
  for (const BindingDecl *binding : decomposition->bindings()) {
    name += (first ? "" : ", ") + nameOf(binding);
    first = false;
  }
  return name + "]";
}

static bool holdsJumpTarget(const Stmt *s, bool inNestedSwitch) {
  if (!s || isa<LambdaExpr, BlockExpr>(s))
    return false;
  if (isa<LabelStmt>(s) || (isa<SwitchCase>(s) && !inNestedSwitch))
    return true;
  bool nested = inNestedSwitch || isa<SwitchStmt>(s);
  for (const Stmt *child : s->children())
    if (holdsJumpTarget(child, nested))
      return true;
  return false;
}

// Whether the function jumps through label addresses (`goto *p`, GNU): such
// a jump may not leave a scope whose objects have destructors, so no block
// of the function holds a proxy of its own.  Each block asks: the answer is
// kept, a walk of the whole body per block would grow with the square of
// its length.
static bool usesIndirectGoto(const Emitter &e, const FunctionDecl *fn) {
  if (!fn || !fn->getBody())
    return false;
  auto known = answerCachesOf(e).indirectGotoFunctions.try_emplace(fn, false);
  if (known.second)
    known.first->second = anyStatementUnder(fn->getBody(), [](const Stmt *s) {
      return isa<IndirectGotoStmt>(s);
    });
  return known.first->second;
}

void Emitter::printStmt(const Stmt *s) {
  if (!s)
    return;
  ++statementDepth;
  struct Depth {
    Emitter &e;
    ~Depth() { --e.statementDepth; }
  } depth{*this};
  markStatementLine(s);
  std::string I = indentText();

  // A delete used as a statement, possibly inside its full-expression.
  const Stmt *deleteCandidate = s;
  if (const auto *cleanups = dyn_cast<ExprWithCleanups>(s))
    deleteCandidate = cleanups->getSubExpr();
  if (const auto *del = dyn_cast<CXXDeleteExpr>(deleteCandidate)) {
    if (hasRawBody())
      *out << I << "delete " << (del->isArrayForm() ? "[] " : "")
           << exprText(del->getArgument()) << ";\n";
    else if (del->getArgument()->HasSideEffects(context))
      // The runtime frees nothing, but the operand is still evaluated:
      // `delete stack.pop();` pops.
      *out << I << exprText(del) << "; // delete is a no-op for brelm_ptr\n";
    else
      *out << I << "; // delete is a no-op for brelm_ptr\n";
    return;
  }

  switch (s->getStmtClass()) {
  case Stmt::WhileStmtClass:
    printWhileStmt(cast<WhileStmt>(s));
    return;
  case Stmt::LabelStmtClass: {
    const auto *label = cast<LabelStmt>(s);
    *out << label->getName() << ":\n";
    printStmt(label->getSubStmt());
    return;
  }
  case Stmt::SwitchStmtClass: {
    const auto *sw = cast<SwitchStmt>(s);
    *out << I << "switch (" << declGroupText(sw->getInit())
         << (sw->getConditionVariable()
                 ? conditionVarText(sw->getConditionVariable())
                 : exprText(sw->getCond()))
         << ")\n";
    if (const auto *block = dyn_cast_or_null<CompoundStmt>(sw->getBody()))
      printCompoundStmt(block, true);
    else
      printDeeper(*this, sw->getBody());
    return;
  }
  case Stmt::DefaultStmtClass:
    *out << I << "default:\n";
    printDeeper(*this, cast<DefaultStmt>(s)->getSubStmt());
    return;
  case Stmt::CaseStmtClass: {
    const auto *c = cast<CaseStmt>(s);
    *out << I << "case " << exprText(c->getLHS());
    // A GNU case range keeps its upper bound.
    if (c->caseStmtIsGNURange())
      *out << " ... " << exprText(c->getRHS());
    *out << ":\n";
    printDeeper(*this, c->getSubStmt());
    return;
  }
  case Stmt::ReturnStmtClass:
    printReturnStmt(cast<ReturnStmt>(s));
    return;
  case Stmt::NullStmtClass:
    *out << I << ";\n";
    return;
  case Stmt::ContinueStmtClass:
    *out << I << "continue;\n";
    return;
  case Stmt::BreakStmtClass:
    *out << I << "break;\n";
    return;
  case Stmt::IfStmtClass:
    printIfStmt(cast<IfStmt>(s));
    return;
  case Stmt::GotoStmtClass:
    *out << I << "goto " << cast<GotoStmt>(s)->getLabel()->getName() << ";\n";
    return;
  case Stmt::IndirectGotoStmtClass: {
    const Expr *target = cast<IndirectGotoStmt>(s)->getTarget();
    std::string text = exprText(target);
    // g++ takes `goto *` of a `void *` only: a smart pointer to const void
    // (`static const void *const table[]`) converts to none by itself.
    QualType written = target->IgnoreParenImpCasts()->getType();
    if (!written.isNull() && written->isPointerType() &&
        written->getPointeeType().isConstQualified() &&
        yieldsConvertedPointer(target->IgnoreParenImpCasts()))
      text = "const_cast<void *>(static_cast<const void *>(" + text + "))";
    *out << I << "goto *" << text << ";\n";
    return;
  }
  case Stmt::ForStmtClass:
    printForStmt(cast<ForStmt>(s));
    return;
  case Stmt::DoStmtClass: {
    const auto *loop = cast<DoStmt>(s);
    *out << I << "do\n";
    printNested(*this, loop->getBody());
    *out << I << "while (" << exprText(loop->getCond()) << ");\n";
    return;
  }
  case Stmt::DeclStmtClass:
    printDeclStmt(cast<DeclStmt>(s));
    return;
  case Stmt::CompoundStmtClass:
    printCompoundStmt(cast<CompoundStmt>(s),
                      holdsJumpTarget(cast<CompoundStmt>(s), false) ||
                          usesIndirectGoto(*this, currentFunction));
    return;
  case Stmt::CXXTryStmtClass:
    printTryStmt(cast<CXXTryStmt>(s));
    return;
  case Stmt::CXXForRangeStmtClass:
    printRangeForStmt(cast<CXXForRangeStmt>(s));
    return;
  case Stmt::CoreturnStmtClass: {
    const Expr *operand = cast<CoreturnStmt>(s)->getOperand();
    *out << I << "co_return";
    if (operand)
      *out << " " << exprText(operand);
    *out << ";\n";
    return;
  }
  default:
    printOtherStmt(s);
    return;
  }
}

void Emitter::printCompoundStmt(const CompoundStmt *block, bool omitPrologue) {
  std::string I = indentText();
  *out << I << "{\n";
  ++indent;
  if (!omitPrologue && !constexprBody)
    *out << proxyPrologueText(currentFunction, indentText());
  for (const Stmt *statement : block->body())
    printStmt(statement);
  lowerIndent(*this);
  *out << I << "}\n";
}

void Emitter::printDeclStmt(const DeclStmt *s) {
  std::string I = indentText();
  const PrintingPolicy &policy = context.getPrintingPolicy();

  // 1. using-declarations and using-directives.
  for (const Decl *d : s->decls()) {
    if (const auto *u = dyn_cast<UsingDecl>(d)) {
      std::string qualifier;
      if (NestedNameSpecifier nns = u->getQualifier()) {
        llvm::raw_string_ostream stream(qualifier);
        nns.print(stream, policy);
      }
      *out << I << "using " << applyNameSubstitutions(qualifier) << nameOf(u)
           << ";\n";
    } else if (const auto *directive = dyn_cast<UsingDirectiveDecl>(d)) {
      if (const NamespaceDecl *ns = directive->getNominatedNamespace())
        *out << I << "using namespace " << ns->getQualifiedNameAsString()
             << ";\n";
    }
  }
  // 2. Local enumerations and 3. local classes, with the namespaces left
  // alone meanwhile.
  for (const Decl *d : s->decls())
    if (const auto *e = dyn_cast<EnumDecl>(d); e && e->isCompleteDefinition()) {
      ++namespaceSwitchLock;
      printEnum(e);
      --namespaceSwitchLock;
    }
  for (const Decl *d : s->decls())
    if (const auto *record = dyn_cast<CXXRecordDecl>(d);
        record && record->isCompleteDefinition() && !record->isLambda() &&
        !record->isImplicit()) {
      ++namespaceSwitchLock;
      printRecord(record);
      --namespaceSwitchLock;
    }
  // 4. static_assert.
  for (const Decl *d : s->decls())
    if (const auto *assertion = dyn_cast<StaticAssertDecl>(d)) {
      std::string text = staticAssertText(assertion);
      if (!text.empty())
        *out << I << text;
    }
  // 5. typedef and alias declarations.
  for (const Decl *d : s->decls()) {
    const auto *td = dyn_cast<TypedefNameDecl>(d);
    if (!td || !td->getIdentifier() || td->getName().empty())
      continue;
    emitLineDirective(td->getBeginLoc());
    if (isa<TypeAliasDecl>(td))
      *out << I << "using " << nameOf(td) << " = "
           << applyNameSubstitutions(typeText(td->getUnderlyingType()))
           << ";\n";
    else
      *out << I << "typedef "
           << typedefDeclaratorText(td->getUnderlyingType(), nameOf(td))
           << ";\n";
  }
  // 6. Variables.  Declarators of one type share a declaration; one whose
  // type differs from the first's (`int x, &r = x;`) or whose type is
  // converted is declared on its own, so that nothing of its declarator is
  // lost.
  std::vector<const VarDecl *> vars;
  for (const Decl *d : s->decls())
    if (const auto *var = dyn_cast<VarDecl>(d))
      vars.push_back(var);
  if (vars.empty())
    return;
  bool separate = vars.size() == 1;
  for (const VarDecl *var : vars)
    if (needsOwnDeclaration(*this, var) ||
        !context.hasSameType(var->getType(), vars.front()->getType()) ||
        isa<DecompositionDecl>(var))
      separate = true;
  if (separate) {
    for (const VarDecl *var : vars)
      printVar(var, true, false);
    return;
  }
  printVar(vars.front(), true, true);
  for (size_t i = 1; i < vars.size(); ++i) {
    *out << ", " << nameOf(vars[i]);
    if (const Expr *init = writtenInit(vars[i])) {
      if (std::string args = parenListArgsText(*this, init); !args.empty())
        *out << "(" << args << ")";
      else
        *out << " = " << exprText(init);
    }
  }
  *out << ";\n";
}

void Emitter::printReturnStmt(const ReturnStmt *s) {
  std::string I = indentText();
  *out << I << "return";
  const Expr *value = s->getRetValue();
  if (!value) {
    *out << ";\n";
    return;
  }
  std::string text = exprText(value);
  const Expr *stripped = value->IgnoreParenImpCasts();
  if (envIsSet("VULTIX_DEBUG_RET")) {
    const PrintingPolicy &policy = context.getPrintingPolicy();
    QualType returnType;
    if (currentFunction)
      if (const auto *type = currentFunction->getType()->getAs<FunctionType>())
        returnType = type->getReturnType();
    llvm::errs() << "[ret] fn="
                 << (currentFunction ? currentFunction->getNameAsString() : "-")
                 << " rt="
                 << (returnType.isNull() ? "-" : returnType.getAsString(policy))
                 << " rv=" << value->getType().getAsString(policy)
                 << " lambda=0 cxbody=" << (constexprBody ? 1 : 0) << " conv="
                 << (!returnType.isNull() && isConvertedPointerType(returnType)
                         ? 1
                         : 0)
                 << " oracle=" << (yieldsConvertedPointer(value) ? 1 : 0)
                 << "\n";
  }

  if (currentFunction && !constexprBody) {
    QualType R;
    if (const auto *type = currentFunction->getType()->getAs<FunctionType>())
      R = type->getReturnType();
    bool convertedPointer = !R.isNull() &&
                            R.getCanonicalType()->isPointerType() &&
                            isConvertedPointerType(R);
    QualType valueType = value->getType();
    auto isArrayType = [](QualType type) {
      return !type.isNull() && type.getCanonicalType()->isArrayType();
    };
    std::string untyped =
        R.isNull() ? std::string()
                   : untypedListText(dyn_cast<InitListExpr>(stripped), R);
    if (!untyped.empty()) {
      text = untyped;
    } else if (convertedPointer && !valueType->isPointerType() &&
        !valueType->isDependentType() &&
        value->isNullPointerConstant(context,
                                     Expr::NPC_ValueDependentIsNotNull)) {
      text = applyNameSubstitutions(pointerTypeText(R)) + "{__y()}";
    } else if (convertedPointer &&
               (valueType->isPointerType() || valueType->isDependentType() ||
                isArrayType(stripped->getType()))) {
      if (!(yieldsConvertedPointer(value) && !isArrayType(stripped->getType())))
        text = "::boost::make<" + applyNameSubstitutions(pointerTypeText(R)) +
               ">()(__y(), " + text + ")";
    } else if (!R.isNull() && !R->isPointerType() && !R->isReferenceType() &&
               !llvm::StringRef(text).starts_with("::boost::make<") &&
               returnsConvertingConstructionInInstantiations(s)) {
      const Expr *e = stripped;
      if (const auto *functional = dyn_cast<CXXFunctionalCastExpr>(e))
        e = functional->getSubExpr()->IgnoreParenImpCasts();
      else if (const auto *unresolved = dyn_cast<CXXUnresolvedConstructExpr>(e);
               unresolved && unresolved->getNumArgs() == 1)
        e = unresolved->getArg(0)->IgnoreParenImpCasts();
      std::string args;
      auto append = [&](const Expr *arg) {
        args += (args.empty() ? "" : ", ") + pointerSourceText(arg, false);
      };
      if (const auto *list = dyn_cast<InitListExpr>(e)) {
        for (const Expr *element : list->inits())
          append(element);
      } else if (const auto *temporary = dyn_cast<CXXTemporaryObjectExpr>(e);
                 temporary && temporary->isListInitialization()) {
        for (const Expr *arg : temporary->arguments())
          append(arg);
      } else {
        args = text;
      }
      text = "::boost::make<" + applyNameSubstitutions(typeText(R)) +
             ">()(__y()" + (args.empty() ? "" : ", " + args) + ")";
    }
  }
  *out << " " << text << ";\n";
}

std::string Emitter::conditionVarText(const VarDecl *var) {
  if (!var)
    return std::string();
  // `if (auto [it, inserted] = m.insert(v); inserted)` names its bindings.
  std::string text = autoTypeText(var) + " " + declaredNameText(*this, var);
  if (var->getInit())
    text += " = " + varInitText(var);
  return text;
}

std::string Emitter::declGroupText(const Stmt *init) {
  if (!init)
    return std::string();
  std::string text;
  if (const auto *group = dyn_cast<DeclStmt>(init)) {
    bool first = true;
    for (const Decl *d : group->decls()) {
      const auto *var = dyn_cast<VarDecl>(d);
      if (!var)
        continue;
      if (first) {
        text += conditionVarText(var);
        first = false;
        continue;
      }
      text += ", " + nameOf(var);
      if (std::string args = parenListArgsText(*this, var->getInit());
          !args.empty() && !var->getType()->isDependentType())
        text += "(" + args + ")";
      else if (writtenInit(var))
        text += " = " + varInitText(var);
    }
  } else if (const auto *e = dyn_cast<Expr>(init)) {
    text = exprText(e);
  }
  if (!text.empty())
    text += "; ";
  return text;
}

void Emitter::printIfStmt(const IfStmt *s) {
  std::string I = indentText();
  *out << I << "if ";
  if (s->isConsteval()) {
    // `if consteval` has no condition to print.
    *out << (s->isNegatedConsteval() ? "!consteval\n" : "consteval\n");
  } else {
    if (s->isConstexpr())
      *out << "constexpr ";
    *out << "(" << declGroupText(s->getInit())
         << (s->getConditionVariable()
                 ? conditionVarText(s->getConditionVariable())
                 : exprText(s->getCond()))
         << ")\n";
  }
  printNested(*this, s->getThen());
  if (const Stmt *otherwise = s->getElse()) {
    *out << I << "else\n";
    printNested(*this, otherwise);
  }
}

void Emitter::printWhileStmt(const WhileStmt *s) {
  *out << indentText() << "while ("
       << (s->getConditionVariable()
               ? conditionVarText(s->getConditionVariable())
               : exprText(s->getCond()))
       << ")\n";
  printNested(*this, s->getBody());
}

void Emitter::printForStmt(const ForStmt *s) {
  std::string init;
  if (const auto *group = dyn_cast_or_null<DeclStmt>(s->getInit())) {
    bool first = true;
    for (const Decl *d : group->decls()) {
      const auto *var = dyn_cast<VarDecl>(d);
      if (!var)
        continue;
      init += first ? autoTypeText(var) + " " + declaredNameText(*this, var)
                    : ", " + nameOf(var);
      first = false;
      if (var->getInit()) {
        std::string value = varInitText(var);
        if (!value.empty())
          init += " = " + value;
      }
    }
  } else if (const auto *e = dyn_cast_or_null<Expr>(s->getInit())) {
    init = exprText(e);
  }
  // A condition that declares a variable keeps the declaration.
  std::string condition;
  if (const VarDecl *var = s->getConditionVariable())
    condition = conditionVarText(var);
  else if (s->getCond())
    condition = exprText(s->getCond());
  *out << indentText() << "for (" << init << "; " << condition << "; "
       << (s->getInc() ? exprText(s->getInc()) : std::string()) << ")\n";
  printNested(*this, s->getBody());
}

// A braced list of string literals that a range-for makes library
// classes of, one per element (`for (std::string s : {"ab", "cd"})`): the
// literals stay raw, since the library class is built from the raw
// pointer only.  Empty for any other loop.
static std::string rawLiteralListText(Emitter &e, const CXXForRangeStmt *s) {
  const Expr *init = s->getRangeInit();
  if (!init)
    return std::string();
  init = init->IgnoreImplicit();
  if (const auto *std = dyn_cast<CXXStdInitializerListExpr>(init))
    init = std->getSubExpr()->IgnoreImplicit();
  const auto *list = dyn_cast<InitListExpr>(init);
  if (!list || list->getNumInits() == 0)
    return std::string();
  QualType type = s->getLoopVariable()->getType().getNonReferenceType();
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  if (!record || type->isDependentType() ||
      !e.isOutsideConvertedCode(record->getLocation()))
    return std::string();
  std::string text = "{";
  for (unsigned i = 0; i < list->getNumInits(); ++i) {
    const auto *literal =
        dyn_cast<StringLiteral>(list->getInit(i)->IgnoreParenImpCasts());
    if (!literal)
      return std::string();
    text += (i ? ", " : "") + e.stringLiteralText(literal);
  }
  return text + "}";
}

void Emitter::printRangeForStmt(const CXXForRangeStmt *s) {
  const VarDecl *var = s->getLoopVariable();
  std::string loopVar;
  QualType type = var->getType();
  bool deduced = false;
  if (const TypeSourceInfo *written = var->getTypeSourceInfo())
    deduced = isa_and_nonnull<AutoType>(
        written->getType()->getContainedDeducedType());
  if (isa<DecompositionDecl>(var)) {
    loopVar = autoTypeText(var) + " " + declaredNameText(*this, var);
  } else if (deduced && !type->isPointerType()) {
    loopVar = autoTypeText(var) + " " + nameOf(var);
  } else if (type->isReferenceType()) {
    QualType referenced = type.getNonReferenceType();
    loopVar = typeText(referenced.getUnqualifiedType()) +
              (referenced.isConstQualified() ? " const" : "") +
              (type->isRValueReferenceType() ? " &&" : " &") + " " +
              nameOf(var);
  } else if (type.getCanonicalType()->isPointerType() &&
             !type->isFunctionPointerType() && !type->isDependentType() &&
             (isRawVariable(var) || isRawDecl(var))) {
    // A pointer that stays raw (it is handed to code outside the
    // conversion that deduces from it) takes each converted element as the
    // raw pointer it holds.
    loopVar = type.getAsString(context.getPrintingPolicy()) + " " + nameOf(var);
  } else {
    // A pointer to a function or member names the variable inside its
    // declarator.
    loopVar = type->isFunctionPointerType() || type->isMemberPointerType()
                  ? valueDeclaratorText(type, nameOf(var))
                  : typeText(type) + " " + nameOf(var);
  }
  std::string range = s->getRangeInit() ? exprText(s->getRangeInit()) : "";
  if (std::string raw = rawLiteralListText(*this, s); !raw.empty())
    range = raw;
  // The C++20 init-statement stays in front of the loop variable.
  *out << indentText() << "for (" << declGroupText(s->getInit()) << loopVar
       << " : " << range << ")\n";
  printNested(*this, s->getBody());
}

std::string Emitter::catchDeclText(const CXXCatchStmt *handler) {
  const VarDecl *decl = handler->getExceptionDecl();
  if (!decl)
    return "...";
  std::string text = typeText(handler->getCaughtType());
  if (decl->getIdentifier() && !decl->getName().empty())
    text += " " + nameOf(decl);
  return text;
}

void Emitter::printTryStmt(const CXXTryStmt *s) {
  std::string I = indentText();
  *out << I << "try\n";
  printStmt(s->getTryBlock());
  for (unsigned i = 0; i < s->getNumHandlers(); ++i) {
    const CXXCatchStmt *handler = s->getHandler(i);
    *out << I << "catch (" << catchDeclText(handler) << ")\n";
    printStmt(handler->getHandlerBlock());
  }
}

const CompoundStmt *functionBodyBlock(const FunctionDecl *fn,
                                      const CXXTryStmt *&tryBlock) {
  tryBlock = nullptr;
  const Stmt *body = fn ? fn->getBody() : nullptr;
  if (const auto *coroutine = dyn_cast_or_null<CoroutineBodyStmt>(body))
    body = coroutine->getBody();
  if ((tryBlock = dyn_cast_or_null<CXXTryStmt>(body)))
    body = tryBlock->getTryBlock();
  return dyn_cast_or_null<CompoundStmt>(body);
}

void printFunctionTryHandlers(Emitter &e, const CXXTryStmt *tryBlock,
                              const std::string &ind, bool omitPrologue) {
  if (!tryBlock)
    return;
  // A handler's outermost block may not redeclare a parameter: its own
  // proxy opens one block further in, as in the body.
  llvm::SaveAndRestore<int> restoreIndent(e.indent);
  for (unsigned i = 0; i < tryBlock->getNumHandlers(); ++i) {
    const CXXCatchStmt *handler = tryBlock->getHandler(i);
    *e.out << ind << "catch (" << e.catchDeclText(handler) << ")\n"
           << ind << "{\n";
    e.indent = static_cast<int>(ind.size() / 4) + 1;
    if (const auto *block =
            dyn_cast_or_null<CompoundStmt>(handler->getHandlerBlock()))
      e.printCompoundStmt(block, omitPrologue);
    *e.out << ind << "}\n";
  }
}

void Emitter::printOtherStmt(const Stmt *s) {
  if (const auto *e = dyn_cast<Expr>(s)) {
    *out << indentText() << exprText(e) << ";\n";
    return;
  }
  for (const Stmt *child : s->children())
    if (child)
      printStmt(child);
}
