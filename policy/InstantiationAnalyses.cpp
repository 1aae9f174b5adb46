// What the instantiations of a template do with a construct of its body.
//
// A function template is printed once, as a template, yet a call in its
// body may reach a proxy-taking function for one template argument and a
// library function for another, and a C-style cast may cast a pointer or an
// integer.  Clang has instantiated the template for every argument the
// unit uses, and an instantiated node keeps the source location of the
// template text it came from; so each question below collects the
// instantiations of the function being printed, finds the node written at
// the same location in each instantiated body, and looks at it there.
//
// The questions about operators look the nodes up in an index of the
// operator nodes by place, built once per function (walkOperatorsAt); the
// others rebuild the list and walk the bodies.

#include "emitter/Emitter.h"
#include "policy/ArgumentConversions.h"
#include "policy/BaseInitProxy.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "clang/AST/StmtCXX.h"
#include "clang/Basic/SourceManager.h"
#include "llvm/ADT/STLFunctionalExtras.h"
#include "llvm/Support/raw_ostream.h"

#include <cstdlib>
#include <optional>
#include <vector>

using namespace clang;

namespace {

using Instantiations = std::vector<const FunctionDecl *>;

bool traceInstantiations() { return std::getenv("VULTIX_DEBUG_INST"); }

void appendSpecializations(const FunctionTemplateDecl *tmpl,
                           Instantiations &out) {
  for (const FunctionDecl *spec : tmpl->specializations())
    out.push_back(spec->getMostRecentDecl());
}

// The instantiations of `fn`: the specialisations of the function template
// it is the pattern of, and the members instantiated from it in the
// specialisations of its class template.  The specialisations are shared by
// all declarations of a template, so a template declared twice lists them
// twice; the questions below do not mind.
void collectFunctionInstantiations(const FunctionDecl *fn, Instantiations &out) {
  if (!fn)
    return;
  const FunctionTemplateDecl *ownTemplate = fn->getDescribedFunctionTemplate();
  if (ownTemplate)
    for (const RedeclarableTemplateDecl *redecl : ownTemplate->redecls())
      appendSpecializations(cast<FunctionTemplateDecl>(redecl), out);

  const auto *method = dyn_cast<CXXMethodDecl>(fn);
  if (!method)
    return;
  const CXXRecordDecl *record = method->getParent();
  const ClassTemplateDecl *classTemplate = record->getDescribedClassTemplate();
  if (const auto *partial =
          dyn_cast<ClassTemplatePartialSpecializationDecl>(record))
    classTemplate = partial->getSpecializedTemplate();
  if (!classTemplate)
    return;
  const auto *firstOwn = cast_or_null<FunctionTemplateDecl>(
      ownTemplate ? ownTemplate->getFirstDecl() : nullptr);
  for (ClassTemplateSpecializationDecl *spec :
       classTemplate->specializations()) {
    for (const Decl *member : spec->getMostRecentDecl()->decls()) {
      if (const auto *function = dyn_cast<FunctionDecl>(member)) {
        if (function->getInstantiatedFromMemberFunction() == fn ||
            function->getTemplateInstantiationPattern() == fn)
          out.push_back(function);
      } else if (const auto *memberTemplate =
                     dyn_cast<FunctionTemplateDecl>(member);
                 memberTemplate && firstOwn &&
                 memberTemplate->getInstantiatedFromMemberTemplate() ==
                     firstOwn) {
        appendSpecializations(memberTemplate, out);
      }
    }
  }
}

// The function whose instantiations answer for a body printed as `fn`: a
// lambda's call operator answers through the function it is written in.
const FunctionDecl *climbOutOfLambdas(const FunctionDecl *fn) {
  while (fn) {
    const auto *method = dyn_cast<CXXMethodDecl>(fn);
    if (!method || !method->getParent()->isLambda())
      return fn;
    const DeclContext *dc = method->getParent()->getParent();
    while (dc && !isa<FunctionDecl>(dc))
      dc = dc->getParent();
    fn = cast_or_null<FunctionDecl>(dc);
  }
  return nullptr;
}

enum class Visit { Descend, SkipChildren, Stop };
using Visitor = llvm::function_ref<Visit(const Stmt *)>;

struct WalkOptions {
  // The initialisers of a constructor are walked after its body.
  bool constructorInitializers = false;
  // The specialisations of a generic lambda met in a body are walked
  // before the lambda itself.
  bool genericLambdaBodies = false;
};

// Pre-order walk of `s`; true when the visitor stopped it.  `leave`, when
// given, is handed each node whose children were walked, after them.
bool walkStmt(const Stmt *s, Visitor visit, const WalkOptions &options,
              llvm::function_ref<void(const Stmt *)> leave = {}) {
  if (!s)
    return false;
  switch (visit(s)) {
  case Visit::Stop:
    return true;
  case Visit::SkipChildren:
    return false;
  case Visit::Descend:
    break;
  }
  if (options.genericLambdaBodies)
    if (const auto *lambda = dyn_cast<LambdaExpr>(s))
      if (const FunctionTemplateDecl *generic =
              lambda->getCallOperator()->getDescribedFunctionTemplate())
        for (const FunctionDecl *spec : generic->specializations())
          if (walkStmt(spec->getBody(), visit, options, leave))
            return true;
  // A user-defined conversion calls its conversion function implicitly,
  // at the end of the converted expression: that call was not written, so
  // it answers for nothing written there (`take(wrap(x))` converting the
  // result of wrap(x) is not a call at wrap's parentheses).
  const Stmt *parent = s;
  if (const auto *cast = dyn_cast<ImplicitCastExpr>(s);
      cast && cast->getCastKind() == CK_UserDefinedConversion)
    if (const auto *conversion = dyn_cast<CXXMemberCallExpr>(cast->getSubExpr());
        conversion && isa_and_nonnull<CXXConversionDecl>(conversion->getMethodDecl()))
      parent = conversion;
  for (const Stmt *child : parent->children())
    if (walkStmt(child, visit, options, leave))
      return true;
  if (leave)
    leave(s);
  return false;
}

// Walks every instantiation that has a body, in list order; true when the
// visitor stopped the walk.
bool walkInstantiations(const Instantiations &instantiations, Visitor visit,
                        const WalkOptions &options = {},
                        llvm::function_ref<void(const Stmt *)> leave = {}) {
  for (const FunctionDecl *instantiation : instantiations) {
    const FunctionDecl *definition = nullptr;
    if (!instantiation->hasBody(definition) || !definition)
      continue;
    if (walkStmt(definition->getBody(), visit, options, leave))
      return true;
    if (options.constructorInitializers)
      if (const auto *ctor = dyn_cast<CXXConstructorDecl>(definition))
        for (const CXXCtorInitializer *init : ctor->inits())
          if (walkStmt(init->getInit(), visit, options, leave))
            return true;
  }
  return false;
}

// Walks the instantiations of `fn` (collectFunctionInstantiations); returns
// how many there are.
size_t walkInstantiationsOf(const FunctionDecl *fn, Visitor visit,
                            const WalkOptions &options = {}) {
  Instantiations instantiations;
  collectFunctionInstantiations(fn, instantiations);
  walkInstantiations(instantiations, visit, options);
  return instantiations.size();
}

// The place an operator node answers for: its operator's location, the
// place every operator question below compares.  Invalid for other nodes.
SourceLocation operatorPlace(const Stmt *s) {
  if (const auto *rewritten = dyn_cast<CXXRewrittenBinaryOperator>(s))
    return rewritten->getOperatorLoc();
  if (const auto *call = dyn_cast<CXXOperatorCallExpr>(s))
    return call->getOperatorLoc();
  if (const auto *binary = dyn_cast<BinaryOperator>(s))
    return binary->getOperatorLoc();
  if (const auto *unary = dyn_cast<UnaryOperator>(s))
    return unary->getOperatorLoc();
  return SourceLocation();
}

} // namespace

// The operator nodes of the instantiations of one function, by operator
// place, in the order a walk of the instantiations meets them.  A question
// about one operator then looks at the few nodes written at its place
// instead of walking every body: a template holding a chain of thousands
// of operators asks once per operator.  Each node keeps the span of walk
// positions its children take, so that a visitor that skips the children
// of a node skips the nodes inside it, as the walk would.
struct Emitter::InstantiationOperatorIndex {
  struct Entry {
    const Stmt *node;
    unsigned position; // in the walk, counting every node
    unsigned end;      // the last position inside the node
  };
  struct ForFunction {
    bool built = false;
    Instantiations instantiations; // the list the index was built from
    llvm::DenseMap<SourceLocation, std::vector<Entry>> at;
  };
  // By function and by walk options (generic lambda bodies, constructor
  // initialisers).
  std::map<std::pair<const FunctionDecl *, unsigned>, ForFunction> functions;
};

namespace {

using OperatorIndex = Emitter::InstantiationOperatorIndex;

// The index for `fn`, built on the first question about it and rebuilt
// when its instantiations are no longer the ones it was built from.
const OperatorIndex::ForFunction &
operatorIndexOf(Emitter &emitter, const FunctionDecl *fn,
                const WalkOptions &options) {
  if (!emitter.instantiationOperatorIndex)
    emitter.instantiationOperatorIndex =
        std::make_shared<OperatorIndex>();
  Instantiations instantiations;
  collectFunctionInstantiations(fn, instantiations);
  // A generic lambda written in an ordinary function: the function's own
  // body holds the lambda, whose specialisations answer.
  if (instantiations.empty() && options.genericLambdaBodies &&
      !fn->isDependentContext() && fn->hasBody())
    instantiations.push_back(fn);
  OperatorIndex::ForFunction &index =
      emitter.instantiationOperatorIndex
          ->functions[{fn, (options.genericLambdaBodies ? 1u : 0u) |
                               (options.constructorInitializers ? 2u : 0u)}];
  if (index.built && index.instantiations == instantiations)
    return index;
  index.built = true;
  index.at.clear();
  index.instantiations = instantiations;
  unsigned position = 0;
  walkInstantiations(
      instantiations,
      [&](const Stmt *s) {
        ++position;
        SourceLocation place = operatorPlace(s);
        if (place.isValid()) {
          std::vector<OperatorIndex::Entry> &entries = index.at[place];
          entries.push_back({s, position, position});
        }
        return Visit::Descend;
      },
      options,
      [&](const Stmt *s) {
        SourceLocation place = operatorPlace(s);
        if (place.isInvalid())
          return;
        // Its entry is the last one of the node at its place: what
        // follows it there was met inside it.
        std::vector<OperatorIndex::Entry> &entries = index.at[place];
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
          if (it->node == s) {
            it->end = position;
            break;
          }
      });
  return index;
}

// Walks the operator nodes of the instantiations of `fn` written at
// `place`, as walkInstantiationsOf would meet them, with the same options.
// The visitor must descend from every node not at `place`.
void walkOperatorsAt(Emitter &emitter, const FunctionDecl *fn,
                     SourceLocation place, Visitor visit,
                     const WalkOptions &options = {}) {
  const OperatorIndex::ForFunction &index =
      operatorIndexOf(emitter, fn, options);
  auto found = index.at.find(place);
  if (found == index.at.end())
    return;
  unsigned skipThrough = 0;
  for (const OperatorIndex::Entry &entry : found->second) {
    if (entry.position <= skipThrough)
      continue;
    switch (visit(entry.node)) {
    case Visit::Stop:
      return;
    case Visit::SkipChildren:
      skipThrough = entry.end;
      break;
    case Visit::Descend:
      break;
    }
  }
}

// Whether the call found in an instantiation stands where `call` stands in
// the template: the same closing parenthesis, or for `f(...)` on an object
// the same operator location or start.
bool sameCallPlace(const CallExpr *node, const CallExpr *call) {
  const auto *op = dyn_cast<CXXOperatorCallExpr>(call);
  SourceLocation place = op ? op->getOperatorLoc() : call->getRParenLoc();
  const auto *nodeOp = dyn_cast<CXXOperatorCallExpr>(node);
  SourceLocation nodePlace =
      nodeOp ? nodeOp->getOperatorLoc() : node->getRParenLoc();
  SourceLocation begin = call->getBeginLoc();
  return nodePlace == place ||
         (begin.isValid() && nodeOp && nodeOp->getOperator() == OO_Call &&
          nodeOp->getBeginLoc() == begin);
}

bool isPlainConstructor(const CXXConstructorDecl *ctor) {
  return ctor->isCopyOrMoveConstructor() || ctor->isDefaultConstructor();
}

// Hands `each` the call that stands where `call` stands in every
// instantiation of `function` (constructor initialisers included); returns
// how many instantiations there are.
size_t forEachCallInInstantiations(
    const FunctionDecl *function, const CallExpr *call,
    llvm::function_ref<void(const CallExpr *)> each) {
  WalkOptions options;
  options.constructorInitializers = true;
  return walkInstantiationsOf(
      function,
      [&](const Stmt *s) {
        if (const auto *node = dyn_cast<CallExpr>(s);
            node && sameCallPlace(node, call))
          each(node);
        return Visit::Descend;
      },
      options);
}

} // namespace

std::pair<bool, bool>
Emitter::callTakesProxyInInstantiations(const CallExpr *call) {
  instantiationsDisagree = false;
  resolvedCallee = nullptr;
  const FunctionDecl *function = climbOutOfLambdas(currentFunction);
  if (!function) {
    if (traceInstantiations())
      llvm::errs() << "[inst] no current function\n";
    return {false, false};
  }
  if (!call)
    return {false, false};
  SourceLocation rparen = call->getRParenLoc();
  if (const auto *op = dyn_cast<CXXOperatorCallExpr>(call))
    rparen = op->getOperatorLoc();
  if (rparen.isInvalid())
    return {false, false};

  bool anyTrue = false;
  bool anyFalse = false;
  size_t instantiations = forEachCallInInstantiations(
      function, call, [&](const CallExpr *node) {
        const auto *callee =
            dyn_cast_or_null<FunctionDecl>(node->getCalleeDecl());
        if (!callee)
          return;
        if (!resolvedCallee)
          resolvedCallee = callee;
        const FunctionDecl *pattern = callee->getTemplateInstantiationPattern();
        if (takesProxy(pattern ? pattern : callee)) {
          anyTrue = true;
          return;
        }
        // The standard make functions of a converted class are printed as
        // the runtime's proxy-taking factories.
        const auto *ns = dyn_cast<NamespaceDecl>(callee->getDeclContext());
        const TemplateArgumentList *args = callee->getTemplateSpecializationArgs();
        if (callee->getIdentifier() &&
            (callee->getName() == "make_unique" ||
             callee->getName() == "make_shared") &&
            ns && ns->getIdentifier() && ns->getName() == "std" && args &&
            args->size() > 0 && args->get(0).getKind() == TemplateArgument::Type)
          if (const CXXRecordDecl *record =
                  args->get(0).getAsType()->getAsCXXRecordDecl();
              record && !isOutsideConvertedCode(record->getLocation())) {
            anyTrue = true;
            return;
          }
        anyFalse = true;
      });

  if (traceInstantiations())
    llvm::errs() << "[inst] fn=" << function->getQualifiedNameAsString()
                 << " insts=" << instantiations
                 << " true=" << (anyTrue ? 1 : 0)
                 << " false=" << (anyFalse ? 1 : 0) << " loc="
                 << rparen.printToString(context.getSourceManager()) << "\n";
  if (anyTrue && anyFalse) {
    instantiationsDisagree = true;
    return {false, false};
  }
  if (anyTrue || anyFalse)
    return {true, anyTrue};
  return {false, false};
}

bool Emitter::callsOnlyGenericLambdasInInstantiations(const CallExpr *call) {
  const FunctionDecl *function = climbOutOfLambdas(currentFunction);
  if (!function || !call)
    return false;
  SourceLocation place = isa<CXXOperatorCallExpr>(call)
                             ? cast<CXXOperatorCallExpr>(call)->getOperatorLoc()
                             : call->getRParenLoc();
  if (place.isInvalid())
    return false;
  bool lambdas = false;
  bool others = false;
  forEachCallInInstantiations(function, call, [&](const CallExpr *node) {
    const auto *callee = dyn_cast_or_null<CXXMethodDecl>(node->getCalleeDecl());
    if (callee && callee->getParent()->isGenericLambda())
      lambdas = true;
    else
      others = true;
  });
  return lambdas && !others;
}

std::optional<bool>
Emitter::castOperandIsPointerInInstantiations(const CStyleCastExpr *cast) {
  if (!cast || !currentFunction || cast->getLParenLoc().isInvalid())
    return std::nullopt;
  SourceLocation lparen = cast->getLParenLoc();
  std::optional<bool> answer;
  WalkOptions options;
  options.constructorInitializers = true;
  walkInstantiationsOf(currentFunction,
      [&](const Stmt *s) {
        const auto *node = dyn_cast<CStyleCastExpr>(s);
        if (!node || node->getLParenLoc() != lparen)
          return Visit::Descend;
        QualType operand = node->getSubExpr()->getType();
        if (operand.isNull() || operand->isDependentType())
          return Visit::Descend;
        const Type *canonical = operand.getCanonicalType().getTypePtr();
        answer = canonical->isPointerType() || canonical->isArrayType();
        return Visit::Stop;
      },
      options);
  return answer;
}

QualType
Emitter::assignedConstructionTypeInInstantiations(const BinaryOperator *assign) {
  if (!assign || !currentFunction || assign->getOperatorLoc().isInvalid())
    return QualType();
  SourceLocation loc = assign->getOperatorLoc();
  QualType answer;
  walkInstantiationsOf(currentFunction, [&](const Stmt *s) {
    const Expr *assigned = nullptr;
    if (const auto *binary = dyn_cast<BinaryOperator>(s);
        binary && binary->getOpcode() == BO_Assign &&
        binary->getOperatorLoc() == loc)
      assigned = binary->getRHS();
    else if (const auto *op = dyn_cast<CXXOperatorCallExpr>(s);
             op && op->getOperator() == OO_Equal && op->getNumArgs() == 2 &&
             op->getOperatorLoc() == loc)
      assigned = op->getArg(1);
    if (!assigned)
      return Visit::Descend;
    const auto *construct = dyn_cast<CXXConstructExpr>(assigned->IgnoreImplicit());
    if (!construct)
      return Visit::Descend;
    const CXXConstructorDecl *ctor = construct->getConstructor();
    if (!ctor || isPlainConstructor(ctor) ||
        isOutsideConvertedCode(ctor->getLocation()))
      return Visit::Descend;
    answer = construct->getType();
    return Visit::Stop;
  });
  return answer;
}

bool Emitter::returnsConvertingConstructionInInstantiations(
    const ReturnStmt *ret) {
  if (!ret || !currentFunction || !ret->getRetValue() ||
      ret->getRetValue()->getBeginLoc().isInvalid())
    return false;
  SourceLocation loc = ret->getRetValue()->getBeginLoc();
  bool answer = false;
  walkInstantiationsOf(currentFunction, [&](const Stmt *s) {
    const auto *node = dyn_cast<ReturnStmt>(s);
    if (!node || !node->getRetValue() ||
        node->getRetValue()->getBeginLoc() != loc)
      return Visit::Descend;
    const Expr *value = node->getRetValue()->IgnoreParenImpCasts();
    if (const auto *cleanups = dyn_cast<ExprWithCleanups>(value))
      value = cleanups->getSubExpr()->IgnoreParenImpCasts();
    if (const auto *temporary = dyn_cast<MaterializeTemporaryExpr>(value))
      value = temporary->getSubExpr()->IgnoreParenImpCasts();
    const auto *construct = dyn_cast<CXXConstructExpr>(value);
    if (!construct || construct->getNumArgs() == 0)
      return Visit::Descend;
    const CXXConstructorDecl *ctor = construct->getConstructor();
    if (!ctor || isPlainConstructor(ctor) ||
        isOutsideConvertedCode(ctor->getLocation()))
      return Visit::Descend;
    answer = true;
    return Visit::Stop;
  });
  return answer;
}

const FunctionDecl *
Emitter::proxyOperatorCalleeInInstantiations(const CXXOperatorCallExpr *call) {
  return call ? proxyOperatorCalleeInInstantiations(call->getOperatorLoc())
              : nullptr;
}

// Also for a built-in operator node of a template whose instantiations
// call an overload.
const FunctionDecl *
Emitter::proxyOperatorCalleeInInstantiations(SourceLocation loc) {
  if (!currentFunction || loc.isInvalid())
    return nullptr;
  const FunctionDecl *answer = nullptr;
  walkOperatorsAt(*this, currentFunction, loc, [&](const Stmt *s) {
    const auto *node = dyn_cast<CXXOperatorCallExpr>(s);
    if (!node || node->getOperatorLoc() != loc)
      return Visit::Descend;
    const auto *callee =
        dyn_cast_or_null<FunctionDecl>(node->getCalleeDecl());
    if (!callee)
      return Visit::Descend;
    const FunctionDecl *pattern = callee->getTemplateInstantiationPattern();
    if (!pattern)
      pattern = callee;
    if (!takesProxy(pattern))
      return Visit::Descend;
    answer = pattern;
    return Visit::Stop;
  });
  return answer;
}

bool Emitter::plainOperatorInInstantiations(SourceLocation loc) {
  if (!currentFunction || loc.isInvalid())
    return false;
  bool answer = false;
  walkOperatorsAt(*this, currentFunction, loc, [&](const Stmt *s) {
    if (const auto *binary = dyn_cast<BinaryOperator>(s))
      answer = binary->getOperatorLoc() == loc;
    else if (const auto *unary = dyn_cast<UnaryOperator>(s))
      answer = unary->getOperatorLoc() == loc;
    else if (const auto *node = dyn_cast<CXXOperatorCallExpr>(s);
             node && node->getOperatorLoc() == loc)
      if (const auto *callee =
              dyn_cast_or_null<FunctionDecl>(node->getCalleeDecl())) {
        const FunctionDecl *pattern = callee->getTemplateInstantiationPattern();
        answer = !takesProxy(pattern ? pattern : callee);
      }
    return answer ? Visit::Stop : Visit::Descend;
  });
  return answer;
}

bool Emitter::listBuildsConvertedAggregateInInstantiations(
    const InitListExpr *list) {
  const FunctionDecl *function = climbOutOfLambdas(currentFunction);
  if (!list || !function || list->getLBraceLoc().isInvalid())
    return false;
  SourceLocation loc = list->getLBraceLoc();
  bool aggregates = false;
  bool others = false;
  WalkOptions options;
  options.constructorInitializers = true;
  walkInstantiationsOf(function,
      [&](const Stmt *s) {
        const Expr *node = nullptr;
        if (const auto *built = dyn_cast<InitListExpr>(s))
          node = built;
        else if (const auto *construct = dyn_cast<CXXConstructExpr>(s);
                 construct && construct->isListInitialization() &&
                 !isa<CXXTemporaryObjectExpr>(construct))
          node = construct;
        if (!node || node->getBeginLoc() != loc)
          return Visit::Descend;
        const auto *built = dyn_cast<InitListExpr>(node);
        if (built && built->getSyntacticForm())
          built = built->getSyntacticForm();
        const CXXRecordDecl *record =
            built ? built->getType()->getAsCXXRecordDecl() : nullptr;
        if (record)
          record = record->getDefinition();
        bool plainMembers = record && record->isAggregate() &&
                            !record->isUnion() && !record->getNumBases() &&
                            !record->isLambda() && record->getIdentifier() &&
                            !isOutsideConvertedCode(record->getLocation());
        unsigned fields = 0;
        if (plainMembers)
          for (const FieldDecl *field : record->fields()) {
            ++fields;
            if (field->isUnnamedBitField() || field->isAnonymousStructOrUnion())
              plainMembers = false;
          }
        if (plainMembers && built->getNumInits() <= fields)
          aggregates = true;
        else
          others = true;
        return Visit::Descend;
      },
      options);
  return aggregates && !others;
}

std::pair<QualType, QualType>
Emitter::rawOperandTypesInInstantiations(SourceLocation loc) {
  const FunctionDecl *function = climbOutOfLambdas(currentFunction);
  if (!function || loc.isInvalid())
    return {};
  QualType types[2];
  bool differ[2] = {false, false};
  bool seen = false;
  WalkOptions options;
  options.genericLambdaBodies = true;
  walkOperatorsAt(*this, function, loc,
      [&](const Stmt *s) {
        // The operands as written, and the call the operator stands for: a
        // comparison rewritten from another (`a == b` as `b == a`) takes
        // them in its own order.
        const Expr *written[2];
        const CXXOperatorCallExpr *node = nullptr;
        bool reversed = false;
        if (const auto *rewritten = dyn_cast<CXXRewrittenBinaryOperator>(s)) {
          if (rewritten->getOperatorLoc() != loc)
            return Visit::Descend;
          CXXRewrittenBinaryOperator::DecomposedForm form =
              rewritten->getDecomposedForm();
          written[0] = form.LHS;
          written[1] = form.RHS;
          node = dyn_cast<CXXOperatorCallExpr>(form.InnerBinOp);
          reversed = rewritten->isReversed();
        } else {
          node = dyn_cast<CXXOperatorCallExpr>(s);
          if (!node || node->getNumArgs() != 2 ||
              node->getOperatorLoc() != loc)
            return Visit::Descend;
          written[0] = node->getArg(0);
          written[1] = node->getArg(1);
        }
        const FunctionDecl *callee = node ? node->getDirectCallee() : nullptr;
        bool member = isa_and_nonnull<CXXMethodDecl>(callee);
        for (unsigned i = 0; i < 2; ++i) {
          QualType type;
          unsigned place = reversed ? 1 - i : i;
          if (callee && (!member || place > 0))
            type = systemRawPointerArgumentType(
                callee, member ? place - 1 : place, written[i]);
          if (!seen)
            types[i] = type;
          else if (types[i].isNull() != type.isNull() ||
                   (!type.isNull() && !context.hasSameType(types[i], type)))
            differ[i] = true;
        }
        seen = true;
        return Visit::SkipChildren;
      },
      options);
  return {differ[0] ? QualType() : types[0], differ[1] ? QualType() : types[1]};
}

std::pair<QualType, QualType>
Emitter::operandConversionsInInstantiations(const CXXOperatorCallExpr *call) {
  std::pair<QualType, QualType> answer;
  const FunctionDecl *function = climbOutOfLambdas(currentFunction);
  if (!call || !function || call->getNumArgs() != 2 ||
      call->getOperatorLoc().isInvalid())
    return answer;
  SourceLocation loc = call->getOperatorLoc();
  // An operand written as a construction is printed as one already.
  auto writtenAsConstruction = [](const Expr *operand) {
    operand = operand->IgnoreImplicit();
    return isa<InitListExpr, CXXFunctionalCastExpr, CXXUnresolvedConstructExpr,
               CXXTemporaryObjectExpr>(operand);
  };
  bool written[2] = {writtenAsConstruction(call->getArg(0)),
                     writtenAsConstruction(call->getArg(1))};
  auto conversionOf = [&](const Expr *operand) {
    const Expr *stripped = operand->IgnoreImplicit();
    const auto *construct = dyn_cast<CXXConstructExpr>(stripped);
    if (!construct || isa<CXXTemporaryObjectExpr>(construct))
      return QualType();
    const CXXConstructorDecl *ctor = construct->getConstructor();
    if (!ctor || isPlainConstructor(ctor) ||
        isOutsideConvertedCode(ctor->getLocation()) || !takesProxy(ctor) ||
        isa<ClassTemplateSpecializationDecl>(ctor->getParent()))
      return QualType();
    return construct->getType();
  };

  WalkOptions options;
  options.genericLambdaBodies = true;
  walkOperatorsAt(*this, function, loc,
      [&](const Stmt *s) {
        const auto *node = dyn_cast<CXXOperatorCallExpr>(s);
        if (!node || node->getNumArgs() != 2 || node->getOperatorLoc() != loc)
          return Visit::Descend;
        if (!written[0])
          answer.first = conversionOf(node->getArg(0));
        if (!written[1])
          answer.second = conversionOf(node->getArg(1));
        if (!answer.first.isNull() || !answer.second.isNull())
          return Visit::Stop;
        return Visit::SkipChildren;
      },
      options);
  return answer;
}

// A constructor inherited from a further base answers through the one it
// inherits.
BaseInitProxy baseInitTakesProxyInInstantiations(
    Emitter &e, const CXXConstructorDecl *ctor, const CXXCtorInitializer *init) {
  Instantiations instantiations;
  collectFunctionInstantiations(ctor, instantiations);
  bool decided = false, proxy = false, disagree = false;
  for (const FunctionDecl *instantiation : instantiations) {
    const FunctionDecl *definition = nullptr;
    if (!instantiation->hasBody(definition) || !definition)
      continue;
    const auto *instantiated = dyn_cast<CXXConstructorDecl>(definition);
    if (!instantiated)
      continue;
    for (const CXXCtorInitializer *other : instantiated->inits()) {
      if (!other->isWritten() || !other->isBaseInitializer() ||
          other->getSourceLocation() != init->getSourceLocation())
        continue;
      const Expr *x = other->getInit();
      if (const auto *cleanups = dyn_cast_or_null<ExprWithCleanups>(x))
        x = cleanups->getSubExpr();
      const auto *construct =
          dyn_cast_or_null<CXXConstructExpr>(x ? x->IgnoreImplicit() : nullptr);
      const CXXConstructorDecl *called =
          construct ? construct->getConstructor() : nullptr;
      while (called && called->isInheritingConstructor())
        called = called->getInheritedConstructor().getConstructor();
      if (!called)
        continue;
      bool takes = e.takesProxy(called);
      if (decided && takes != proxy)
        disagree = true;
      decided = true;
      proxy = takes;
    }
  }
  if (!decided)
    return BaseInitProxy::Unknown;
  if (disagree)
    return BaseInitProxy::Disagree;
  return proxy ? BaseInitProxy::Proxy : BaseInitProxy::NoProxy;
}

QualType argumentClassBuiltInInstantiations(Emitter &e, const CallExpr *call,
                                            unsigned index) {
  const FunctionDecl *function = climbOutOfLambdas(e.currentFunction);
  if (!function || !call || isa<CXXOperatorCallExpr>(call))
    return QualType();
  QualType answer;
  bool differ = false;
  forEachCallInInstantiations(function, call, [&](const CallExpr *node) {
    // A call of an object's operator() counts its object as an argument.
    if (isa<CXXOperatorCallExpr>(node) || index >= node->getNumArgs())
      return;
    const FunctionDecl *callee = node->getDirectCallee();
    if (!callee || index >= callee->getNumParams())
      return;
    QualType param = callee->getParamDecl(index)->getType().getNonReferenceType();
    const CXXRecordDecl *target = param->getAsCXXRecordDecl();
    if (!target || param->isDependentType())
      return;
    // The value as written: the conversions the call adds are stripped,
    // the constructor that makes the parameter's class among them.
    const Expr *value = node->getArg(index);
    while (true) {
      value = value->IgnoreImplicit();
      const auto *construct = dyn_cast<CXXConstructExpr>(value);
      if (!construct || isa<CXXTemporaryObjectExpr>(construct) ||
          construct->getNumArgs() == 0 ||
          construct->getParenOrBraceRange().isValid())
        break;
      value = construct->getArg(0);
    }
    QualType source = value->getType().getNonReferenceType();
    // A closure makes its std::function in the output as in the source.
    if (const CXXRecordDecl *from = source->getAsCXXRecordDecl())
      if (from->isLambda() ||
          from->getCanonicalDecl() == target->getCanonicalDecl() ||
          (from->hasDefinition() && target->hasDefinition() &&
           from->isDerivedFrom(target)))
        return;
    QualType built = param.getUnqualifiedType();
    if (answer.isNull())
      answer = built;
    else if (!e.context.hasSameType(answer, built))
      differ = true;
  });
  return differ ? QualType() : answer;
}

namespace {

// Whether every node that `answer` recognises in the instantiations of the
// function being printed, constructor initialisers included, answers yes,
// and at least one does.  `answer` has no answer for the nodes it does not
// recognise; the walk does not look under the ones it answers for.
bool everyInstantiationAgrees(
    Emitter &e, llvm::function_ref<std::optional<bool>(const Stmt *)> answer) {
  const FunctionDecl *function = climbOutOfLambdas(e.currentFunction);
  if (!function)
    return false;
  bool yes = false, no = false;
  WalkOptions options;
  options.constructorInitializers = true;
  walkInstantiationsOf(function,
      [&](const Stmt *s) {
        std::optional<bool> here = answer(s);
        if (!here)
          return Visit::Descend;
        (*here ? yes : no) = true;
        return Visit::SkipChildren;
      },
      options);
  return yes && !no;
}

} // namespace

bool zeroIsNullPointerInInstantiations(Emitter &e, const Expr *literal) {
  const auto *zero = dyn_cast<IntegerLiteral>(literal->IgnoreParens());
  if (!zero || zero->getLocation().isInvalid())
    return false;
  SourceLocation place = zero->getLocation();
  auto isHere = [&](const Expr *node) {
    const auto *found = dyn_cast<IntegerLiteral>(node->IgnoreParens());
    return found && found->getLocation() == place;
  };
  return everyInstantiationAgrees(e, [&](const Stmt *s) -> std::optional<bool> {
    if (const auto *cast = dyn_cast<ImplicitCastExpr>(s);
        cast && isHere(cast->getSubExpr()))
      return cast->getCastKind() == CK_NullToPointer;
    // The literal itself, not under a conversion to a pointer.
    if (const auto *node = dyn_cast<IntegerLiteral>(s); node && isHere(node))
      return false;
    return std::nullopt;
  });
}

bool functionalCastOperandIsNumberInInstantiations(
    Emitter &e, const CXXUnresolvedConstructExpr *cast) {
  if (!cast || cast->getLParenLoc().isInvalid())
    return false;
  SourceLocation lparen = cast->getLParenLoc();
  return everyInstantiationAgrees(e, [&](const Stmt *s) -> std::optional<bool> {
    const auto *node = dyn_cast<CXXFunctionalCastExpr>(s);
    if (!node || node->getLParenLoc() != lparen)
      return std::nullopt;
    QualType operand = node->getSubExpr()->IgnoreParenImpCasts()->getType();
    return !operand.isNull() && !operand->isDependentType() &&
           (operand->isArithmeticType() || operand->isEnumeralType());
  });
}

LiteralConditional literalConditionalInInstantiations(
    Emitter &e, const ConditionalOperator *conditional) {
  LiteralConditional none;
  const FunctionDecl *function = climbOutOfLambdas(e.currentFunction);
  if (!function || !conditional || conditional->getQuestionLoc().isInvalid())
    return none;
  SourceLocation loc = conditional->getQuestionLoc();
  auto isHere = [&](const Expr *value) {
    const auto *node =
        value ? dyn_cast<ConditionalOperator>(value->IgnoreParenImpCasts())
              : nullptr;
    return node && node->getQuestionLoc() == loc &&
           !node->getType()->isDependentType();
  };
  // A library class the value becomes, or no class.
  auto libraryClass = [&](QualType type) -> QualType {
    const CXXRecordDecl *record = type->getAsCXXRecordDecl();
    if (!record || type->isDependentType() ||
        !e.isOutsideConvertedCode(record->getLocation()))
      return QualType();
    return type.getUnqualifiedType();
  };
  LiteralConditional answer;
  bool decided = false, differ = false;
  auto record = [&](LiteralConditional::Kind kind, QualType klass) {
    if (!decided) {
      answer.kind = kind;
      answer.klass = klass;
      decided = true;
    } else if (answer.kind != kind ||
               (!klass.isNull() &&
                (answer.klass.isNull() ||
                 !e.context.hasSameType(answer.klass, klass)))) {
      differ = true;
    }
  };
  // The pointer-valued conditionals that a library class is built from.
  std::vector<std::pair<const Expr *, QualType>> builtFrom;
  std::vector<const ConditionalOperator *> found;
  Instantiations instantiations;
  collectFunctionInstantiations(function, instantiations);
  // A generic lambda in a plain function is instantiated where it is.
  if (instantiations.empty() && !function->isTemplated())
    instantiations.push_back(function);
  WalkOptions options;
  options.genericLambdaBodies = true;
  walkInstantiations(
      instantiations,
      [&](const Stmt *s) {
        if (const auto *construct = dyn_cast<CXXConstructExpr>(s);
            construct && construct->getNumArgs() >= 1 &&
            isHere(construct->getArg(0)))
          builtFrom.emplace_back(
              construct->getArg(0)->IgnoreParenImpCasts(),
              libraryClass(construct->getType()));
        if (const auto *node = dyn_cast<ConditionalOperator>(s);
            node && isHere(node))
          found.push_back(node);
        return Visit::Descend;
      },
      options);
  for (const ConditionalOperator *node : found) {
    QualType type = node->getType();
    if (!type->isPointerType()) {
      QualType klass = libraryClass(type);
      if (klass.isNull())
        return none;
      record(LiteralConditional::ClassValue, klass);
      continue;
    }
    QualType into;
    bool built = false;
    for (const auto &[value, klass] : builtFrom)
      if (value == node) {
        built = true;
        into = klass;
      }
    if (built && into.isNull())
      return none;
    if (built)
      record(LiteralConditional::PointerIntoClass, into);
    else
      record(LiteralConditional::Pointer, QualType());
  }
  if (!decided || differ)
    return none;
  return answer;
}
