// Small services that nearly every printer and policy question calls.

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"
#include "decls/AlignasText.h"
#include "emitter/Switches.h"

#include "clang/AST/Attr.h"
#include "clang/AST/ExprCXX.h"
#include "clang/Basic/SourceManager.h"
#include "clang/Lex/Lexer.h"

using namespace clang;

// Answers questions that printers ask about declarations, types, expressions and macro locations,
// and builds small pieces of output text such as parameter names and alignment specifiers. The
// helpers mostly stand alone and work by walking the syntax tree or editing a string. Raw-body
// verdicts and the pointer annotations of namespaces are cached, and hasRawBody also depends on
// which function and statement are being printed.
void Emitter::traceEmit(const char *tag, const Decl *d) const {
  if (!orderTraceEnabled() || !d)
    return;
  std::string name;
  if (const auto *named = dyn_cast<NamedDecl>(d))
    name = named->getQualifiedNameAsString();
  // The presumed location follows #line directives, so the trace can name another file than the
  // one read; an invalid location prints as "?:0".
  PresumedLoc presumed = sourceManager().getPresumedLoc(d->getLocation());
  llvm::errs() << "[emit] " << (tag ? tag : "") << "\t" << name << "\t"
               << (presumed.isValid() ? presumed.getFilename() : "?") << ":"
               << (presumed.isValid() ? presumed.getLine() : 0)
               << "\tvia=" << phase << "\n";
}

// The annotation verdict has three values: positive means raw, negative means converted, and zero
// leaves the choice to rawOutsideBody, which also answers outside any statement. The verdict is
// cached rather than the final answer, so a zero still follows the current value of
// rawOutsideBody.
bool Emitter::hasRawBody() {
  if (statementDepth == 0 || !currentFunction)
    return rawOutsideBody;
  auto found = rawBodyCache.find(currentFunction);
  int verdict;
  if (found != rawBodyCache.end())
    verdict = found->second;
  else {
    verdict = lookupAnnotationPair(currentFunction, "vultix::raw_body",
                                   "vultix::converted_body");
    rawBodyCache[currentFunction] = verdict;
  }
  if (verdict > 0)
    return true;
  if (verdict < 0)
    return false;
  return rawOutsideBody;
}

// Returns what follows the prefix in a matching annotation, or an empty string. A later match
// overwrites an earlier one, so the order of the lookups below is the order of precedence: what is
// looked at last wins, and a template's annotation beats the one on its instantiation.
std::string Emitter::pointerAnnotationValue(const Decl *d) const {
  static const StringRef prefix = "vultix::pointer=";
  std::string value;
  auto lookAt = [&](const Decl *one) {
    for (const Attr *attr : one->attrs())
      if (const auto *annotate = dyn_cast<AnnotateAttr>(attr)) {
        StringRef text = annotate->getAnnotation();
        if (text.size() >= prefix.size() && text.starts_with(prefix))
          value = std::string(text.drop_front(prefix.size()));
      }
  };
  auto lookAtAll = [&](const Decl *first) {
    // The lookups of patterns and member classes below give null for a declaration that is not an
    // instantiation.
    if (!first)
      return;
    for (const Decl *redecl : first->redecls())
      lookAt(redecl);
  };
  if (!d)
    return value;

  if (const auto *fn = dyn_cast<FunctionDecl>(d)) {
    lookAtAll(fn);
    lookAtAll(fn->getTemplateInstantiationPattern(true));
  } else if (const auto *record = dyn_cast<CXXRecordDecl>(d)) {
    lookAtAll(record);
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record)) {
      if (const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate())
        lookAtAll(tmpl->getTemplatedDecl());
      // A specialisation made from a partial one has that as its pattern, not the primary
      // template, so the partial one is looked at later and its annotation wins.
      auto from = spec->getInstantiatedFrom();
      if (auto *partial =
              from.dyn_cast<ClassTemplatePartialSpecializationDecl *>())
        lookAtAll(partial);
    }
    lookAtAll(record->getInstantiatedFromMemberClass());
  } else if (const auto *ns = dyn_cast<NamespaceDecl>(d)) {
    // A namespace reopened many times is asked once per declaration inside
    // it: its answer, the same for all its declarations, is kept.
    auto &known = answerCachesOf(*this).namespacePointerAnnotations;
    auto found = known.find(ns->getCanonicalDecl());
    if (found != known.end())
      return found->second;
    lookAtAll(ns);
    // An empty answer is kept too, so a namespace without the annotation is not walked again.
    known[ns->getCanonicalDecl()] = value;
  } else {
    lookAt(d);
  }
  return value;
}

// The returned function keeps the address of the context and reads the printing policy at each
// call: it must not be called once the context is gone, and later policy changes show in its text.
std::function<std::string(QualType)> Emitter::policyTypeTextFn() const {
  ASTContext *ctx = &context;
  return [ctx](QualType type) {
    return type.getAsString(ctx->getPrintingPolicy());
  };
}

// getAs looks through typedefs, so an alias of a pointer is stripped as well. Qualifiers of the
// removed levels go with them, those of the innermost type stay: const char *const & gives const
// char. Arrays and member pointers end the loop.
QualType Emitter::stripPointersAndReferences(QualType type) {
  for (;;) {
    if (const auto *ref = type->getAs<ReferenceType>())
      type = ref->getPointeeType();
    else if (const auto *pointer = type->getAs<PointerType>())
      type = pointer->getPointeeType();
    else
      return type;
  }
}

// Removing one wrapper can uncover another, so the steps repeat until a round changes nothing. Of
// the explicit casts only the functional form T(x) is looked through here; null gives null.
const Expr *Emitter::skipExprWrappers(const Expr *e) {
  while (e) {
    const Expr *before = e;
    e = e->IgnoreImplicit()->IgnoreParenImpCasts();
    if (const auto *cleanups = dyn_cast<ExprWithCleanups>(e))
      e = cleanups->getSubExpr();
    else if (const auto *cast = dyn_cast<CXXFunctionalCastExpr>(e))
      e = cast->getSubExpr();
    else if (const auto *init = dyn_cast<CXXDefaultInitExpr>(e))
      e = init->getExpr();
    if (e == before)
      break;
  }
  return e;
}

// The front end spells enclosing scopes without a name as
// "(anonymous namespace)::", "(anonymous struct)::", "(unnamed union)::" and,
// when it adds locations, "(unnamed struct at file:line:col)::"; none of them
// is valid C++, so every such qualifier is removed.
static size_t anonymousPrefixLength(const std::string &text, size_t at) {
  static const char *const heads[] = {"(anonymous ", "(unnamed "};
  static const char *const kinds[] = {"namespace", "struct", "union", "class",
                                      "enum"};
  for (const char *head : heads) {
    if (text.compare(at, strlen(head), head) != 0)
      continue;
    size_t kindAt = at + strlen(head);
    for (const char *kind : kinds) {
      size_t kindLength = strlen(kind);
      if (text.compare(kindAt, kindLength, kind) != 0)
        continue;
      size_t end = kindAt + kindLength;
      // With a location the end moves to the closing parenthesis. In "(unnamed struct at
      // a.h:3:1)::S" the head and the kind take 15 characters, the parenthesis is at 26, and the
      // length returned is 29, which leaves "S".
      if (text.compare(end, 4, " at ") == 0) {
        end = text.find(')', end);
        if (end == std::string::npos)
          return 0;
      } else if (text.compare(end, 1, ")") != 0)
        continue;
      // Without "::" after it, the text names the type itself rather than a scope around
      // something, and it is kept.
      if (text.compare(end, 3, ")::") != 0)
        return 0;
      return end + 3 - at;
    }
  }
  return 0;
}

// After an erasure the search resumes at the same position, since another prefix may now start
// there: "(anonymous namespace)::(unnamed struct)::x" becomes "x". A parenthesis that starts no
// prefix must be stepped over, or the loop would find it again for ever.
std::string Emitter::stripAnonymousPrefixes(std::string text) {
  for (size_t at = text.find('('); at != std::string::npos;
       at = text.find('(', at)) {
    if (size_t length = anonymousPrefixLength(text, at))
      text.erase(at, length);
    else
      ++at;
  }
  return text;
}

bool Emitter::isExpandedFromMacro(SourceLocation loc,
                                  llvm::StringRef macroName) const {
  if (loc.isFileID())
    return false;
  const SourceManager &sm = sourceManager();
  const LangOptions &lang = context.getLangOpts();
  while (loc.isMacroID()) {
    if (Lexer::getImmediateMacroName(loc, sm, lang) == macroName)
      return true;
    // A macro argument leads back to where it was written, any other token to where its macro was
    // used. Each step leaves one level of expansion, so outer macros are compared too and the loop
    // ends at a file location.
    loc = sm.isMacroArgExpansion(loc)
              ? sm.getImmediateSpellingLoc(loc)
              : sm.getImmediateExpansionRange(loc).getBegin();
  }
  return false;
}

const CXXRecordDecl *Emitter::currentMethodRecord() const {
  if (const auto *method = dyn_cast_or_null<CXXMethodDecl>(currentFunction))
    return method->getParent();
  return nullptr;
}

// Returns the pointer side of a binary + or -, built in or overloaded. The left side is tried
// first, so p - q gives p. Compound assignments such as += do not match.
const Expr *Emitter::pointerArithmeticOperand(const Expr *e) const {
  const Expr *lhs = nullptr, *rhs = nullptr;
  if (const auto *binary = dyn_cast_or_null<BinaryOperator>(e)) {
    if (binary->getOpcode() != BO_Add && binary->getOpcode() != BO_Sub)
      return nullptr;
    lhs = binary->getLHS();
    rhs = binary->getRHS();
  } else if (const auto *call = dyn_cast_or_null<CXXOperatorCallExpr>(e)) {
    OverloadedOperatorKind op = call->getOperator();
    // Unary plus and minus have the same operator kinds, and the argument count tells them apart.
    if ((op != OO_Plus && op != OO_Minus) || call->getNumArgs() != 2)
      return nullptr;
    lhs = call->getArg(0);
    rhs = call->getArg(1);
  } else
    return nullptr;
  if (lhs->getType().getCanonicalType()->isPointerType())
    return lhs;
  if (rhs->getType().getCanonicalType()->isPointerType())
    return rhs;
  return nullptr;
}

// Peels casts and single-element braces until something decides. A null expression, {} and {0}
// count as zero; {0, 0} does not, nor does a floating literal such as 0.0, which reaches the final
// false.
bool Emitter::isZeroInitializer(const Expr *e) const {
  while (e) {
    e = e->IgnoreParenImpCasts();
    if (const auto *literal = dyn_cast<IntegerLiteral>(e))
      return literal->getValue() == 0;
    if (const auto *list = dyn_cast<InitListExpr>(e)) {
      if (list->getNumInits() == 0)
        return true;
      if (list->getNumInits() > 1)
        return false;
      e = list->getInit(0);
      continue;
    }
    if (isa<ImplicitValueInitExpr, GNUNullExpr, CXXNullPtrLiteralExpr>(e))
      return true;
    if (const auto *cleanups = dyn_cast<ExprWithCleanups>(e)) {
      e = cleanups->getSubExpr();
      continue;
    }
    if (const auto *cast = dyn_cast<CXXFunctionalCastExpr>(e)) {
      e = cast->getSubExpr();
      continue;
    }
    if (const auto *cast = dyn_cast<CStyleCastExpr>(e)) {
      e = cast->getSubExpr();
      continue;
    }
    if (const auto *construct = dyn_cast<CXXConstructExpr>(e)) {
      // Each argument must be zero by the same test, so a construction without arguments counts as
      // zero.
      for (const Expr *arg : construct->arguments())
        if (!isZeroInitializer(arg))
          return false;
      return true;
    }
    return false;
  }
  return true;
}

bool Emitter::isRawVariable(const VarDecl *v) const {
  // The set is asked by canonical declaration, so every redeclaration of a variable gets the same
  // answer; entries must be added by that key.
  return v && rawVariables.count(v->getCanonicalDecl());
}

// An expanded parameter pack gives several parameters one name. They are numbered from 0 among
// themselves: for (a, args, args) the results are a, args0 and args1. A name used once stays bare,
// and an unnamed parameter gives an empty string.
std::string Emitter::uniqueParamName(const ParmVarDecl *p) const {
  if (!p || p->getName().empty())
    return std::string();
  std::string name = nameText(p->getDeclName());
  const auto *fn = dyn_cast_or_null<FunctionDecl>(p->getDeclContext());
  if (!fn)
    return name;
  unsigned same = 0, position = 0;
  for (const ParmVarDecl *other : fn->parameters())
    if (other->getName() == p->getName()) {
      if (other == p)
        position = same;
      ++same;
    }
  if (same >= 2)
    return name + std::to_string(position);
  return name;
}

bool Emitter::usesUnprintedRecord(const FunctionDecl *fd) {
  if (!fd)
    return false;
  auto test = [this](QualType type) { return typeUsesUnprintedClosure(type); };
  for (const ParmVarDecl *param : fd->parameters())
    if (typeUsesUnprintedClosure(param->getType()))
      return true;
  // Constructor initialisers are not part of the body statement, so the walk of the body would
  // miss a type used only there.
  if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fd))
    for (const CXXCtorInitializer *init : ctor->inits())
      if (init->getInit() && statementUsesType(init->getInit(), test))
        return true;
  if (const Stmt *body = fd->getBody())
    return statementUsesType(body, test);
  return false;
}

std::string alignasText(Emitter &e, const Decl *d,
                        const std::string &convertedType) {
  const auto *aligned = d ? d->getAttr<AlignedAttr>() : nullptr;
  if (!aligned)
    return std::string();
  // The GNU form (`__attribute__((aligned(N)))`, `[[gnu::aligned]]`,
  // `__declspec(align(N))`) only ever raises alignment, and together with
  // packed sets it: written as alignas, a value below the type's own
  // alignment would not compile, and in a packed class it would mean
  // something else.  Kept in that form unless alignas was written too.
  bool gnuOnly = true;
  for (const AlignedAttr *one : d->specific_attrs<AlignedAttr>())
    if (one->isAlignas())
      gnuOnly = false;
  std::string open = gnuOnly ? "__attribute__((aligned(" : "alignas(";
  std::string close = gnuOnly ? "))) " : ") ";
  // In a template: the alignment as written, in the template's names.
  if (aligned->isAlignmentDependent()) {
    std::string written;
    // alignas(T) holds a type instead of an expression, so its text comes from the type printer.
    if (aligned->isAlignmentExpr()) {
      if (const Expr *alignment = aligned->getAlignmentExpr())
        written = e.exprText(alignment);
    } else if (const TypeSourceInfo *type = aligned->getAlignmentType()) {
      written = e.typeText(type->getType());
    }
    if (written.empty())
      return std::string();
    return open + e.applyNameSubstitutions(written) + close;
  }
  // This is the largest of all the alignment attributes, in bits: alignas(8) alignas(16) gives
  // 128, written as 16 where a char has 8 bits.
  unsigned bits = d->getMaxAlignment();
  if (bits == 0)
    return std::string();
  std::string text =
      open + std::to_string(bits / e.context.getCharWidth()) + close;
  if (gnuOnly)
    return text;
  // The strictest of several alignas specifiers applies, so the second one keeps the declared
  // number from falling below the alignment that the converted type itself needs.
  if (llvm::StringRef(convertedType).starts_with("::boost::"))
    text += "alignas(" + convertedType + ") ";
  return text;
}
