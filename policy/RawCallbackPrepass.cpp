// What code outside the conversion calls back or writes through.
//
// System headers and filtered files are printed as they are: they cannot
// pass the proxy, hold a smart pointer or call a converted call operator.
// Before anything is printed, one walk over the translation unit (template
// instantiations included) learns
//  - which converted functions are handed to such code as callbacks: they
//    keep their written signature (no proxy, raw parameters);
//  - which converted variables such code writes through a pointer to them:
//    they stay raw pointers;
//  - which lambda closures and function-object classes such code invokes
//    (or converted code turns into function pointers): their call operator
//    takes no proxy;
//  - which parameters of converted functions receive a raw pointer from it.
// The visitor only gathers; the findings become the Emitter's sets after
// the walk and are read-only from then on.
//
// Code in system headers can only meet converted code through template
// instantiations whose arguments come from outside those headers: the walk
// enters system headers only for such instantiations and for the
// declarations that may hold them (namespaces, classes, templates), and
// leaves the rest of the headers unvisited.

#include "emitter/Emitter.h"
#include "policy/MemberPointers.h"
#include "policy/StdFunctorArgs.h"
#include "policy/UserCodeCollectors.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/Expr.h"
#include "clang/AST/ExprCXX.h"
#include "clang/AST/RecursiveASTVisitor.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace clang;

namespace {

// Whether the type is, or has among its type template arguments (up to
// `depth` levels down), one of the function pointer types in `wanted`.
bool mentionsFunctionPointer(QualType type, const std::vector<QualType> &wanted,
                             int depth) {
  if (type.isNull())
    return false;
  QualType canonical = type.getCanonicalType();
  if (const auto *pointer = canonical->getAs<PointerType>();
      pointer && pointer->getPointeeType()->isFunctionType())
    return std::find(wanted.begin(), wanted.end(), canonical) != wanted.end();
  if (depth <= 0)
    return false;
  const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
      canonical->getAsCXXRecordDecl());
  if (!spec)
    return false;
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
    if (arg.getKind() == TemplateArgument::Type &&
        mentionsFunctionPointer(arg.getAsType(), wanted, depth - 1))
      return true;
  return false;
}

// Whether a parameter of a member of a class outside the conversion holds
// a function pointer type that the converted code wrote as the class's
// template argument (`std::vector<int (*)(int)>::push_back`): the output
// spells that type with the proxy, so the function is stored for converted
// code to call, not called back.
bool storesConvertedFunctionPointer(const FunctionDecl *callee,
                                    unsigned index) {
  const auto *method = dyn_cast<CXXMethodDecl>(callee);
  if (!method || index >= callee->getNumParams())
    return false;
  const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(method->getParent());
  if (!spec)
    return false;
  std::vector<QualType> written;
  std::function<void(QualType, int)> gather = [&](QualType type, int depth) {
    QualType canonical = type.getCanonicalType();
    if (const auto *pointer = canonical->getAs<PointerType>();
        pointer && pointer->getPointeeType()->isFunctionType()) {
      written.push_back(canonical);
      return;
    }
    const auto *inner = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
        canonical->getAsCXXRecordDecl());
    if (!inner || depth <= 0)
      return;
    for (const TemplateArgument &arg : inner->getTemplateArgs().asArray())
      if (arg.getKind() == TemplateArgument::Type)
        gather(arg.getAsType(), depth - 1);
  };
  // A function pointer the library calls (a deleter, a comparison) keeps
  // its written type: the library calls it with what it holds.
  llvm::ArrayRef<TemplateArgument> specArgs = spec->getTemplateArgs().asArray();
  for (size_t i = 0; i < specArgs.size(); ++i)
    if (specArgs[i].getKind() == TemplateArgument::Type &&
        !isLibraryCalledFunctionPointer(spec->getSpecializedTemplate(), i,
                                        specArgs[i].getAsType()))
      gather(specArgs[i].getAsType(), 2);
  if (written.empty())
    return false;
  QualType paramType = callee->getParamDecl(index)->getType().getNonReferenceType();
  return mentionsFunctionPointer(paramType, written, 3);
}

// A function, or a pointer to one, handed to a converted function at a
// parameter of function-pointer type: it is called back without the proxy
// when that parameter turns out to keep its written type.
struct PendingCallable {
  const FunctionDecl *function;
  unsigned paramIndex;
  const Expr *argument;
};

// A converted variable bound to a pointer parameter by reference or by
// address: it stays raw only when that parameter does.
struct ParamBinding {
  const VarDecl *variable;
  unsigned paramIndex;
  const FunctionDecl *function;
};

const Expr *stripped(const Expr *e) {
  return e ? e->IgnoreParenImpCasts() : nullptr;
}

bool isAddressOf(const Expr *e) {
  const auto *unary = dyn_cast_or_null<UnaryOperator>(e);
  return unary && unary->getOpcode() == UO_AddrOf;
}

// The operand of `&x`, stripped, when it names a declaration.
const DeclRefExpr *addressedDeclRef(const Expr *e) {
  const Expr *s = stripped(e);
  if (!isAddressOf(s))
    return nullptr;
  return dyn_cast_or_null<DeclRefExpr>(
      stripped(cast<UnaryOperator>(s)->getSubExpr()));
}

bool isPointerToPointer(QualType type) {
  const auto *pointer = type.getCanonicalType()->getAs<PointerType>();
  return pointer && pointer->getPointeeType().getCanonicalType()->isPointerType();
}

// A field of a class template specialisation, at any depth of nesting.
bool isFieldOfSpecialization(const Decl *d) {
  if (!isa<FieldDecl>(d))
    return false;
  for (const DeclContext *dc = d->getDeclContext(); dc; dc = dc->getParent())
    if (isa<ClassTemplateSpecializationDecl>(dc))
      return true;
  return false;
}

// Which declarations of system headers can lead to converted code, and so
// must be walked.  Answers are kept by type and by declaration.
class SystemHeaderReach {
public:
  explicit SystemHeaderReach(const SourceManager &sm) : sm(sm) {}

  enum class Walk { Skip, Contents, Whole };

  bool inSystemHeader(const Decl *d) const {
    SourceLocation loc = d->getLocation();
    return loc.isValid() && sm.isInSystemHeader(sm.getExpansionLoc(loc));
  }

  // How a declaration of a system header is walked: not at all, for the
  // instantiations that its members may hold, or wholly.
  Walk walkOf(const Decl *d) {
    if (isa<NamespaceDecl, LinkageSpecDecl, ExportDecl, ClassTemplateDecl,
            FunctionTemplateDecl, VarTemplateDecl,
            ClassTemplatePartialSpecializationDecl,
            VarTemplatePartialSpecializationDecl>(d))
      return Walk::Contents;
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(d))
      return argsReachOut(spec->getTemplateArgs().asArray()) ? Walk::Whole
                                                             : Walk::Contents;
    if (isa<CXXRecordDecl>(d))
      return Walk::Contents;
    if (const auto *spec = dyn_cast<VarTemplateSpecializationDecl>(d))
      return argsReachOut(spec->getTemplateArgs().asArray()) ? Walk::Whole
                                                             : Walk::Skip;
    if (const auto *fn = dyn_cast<FunctionDecl>(d))
      if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs())
        return argsReachOut(args->asArray()) ? Walk::Whole : Walk::Skip;
    return Walk::Skip;
  }

private:
  const SourceManager &sm;
  llvm::DenseMap<const Type *, bool> typeAnswers;
  llvm::DenseMap<const Decl *, bool> declAnswers;

  // Whether the arguments name anything declared outside system headers.
  // Arguments whose content is not known (dependent ones) count as doing so.
  bool argsReachOut(llvm::ArrayRef<TemplateArgument> args) {
    for (const TemplateArgument &arg : args)
      if (argReachesOut(arg))
        return true;
    return false;
  }

  bool argReachesOut(const TemplateArgument &arg) {
    switch (arg.getKind()) {
    case TemplateArgument::Null:
      return false;
    case TemplateArgument::Type:
      return typeReachesOut(arg.getAsType());
    case TemplateArgument::Declaration:
      return declReachesOut(arg.getAsDecl()) ||
             typeReachesOut(arg.getParamTypeForDecl());
    case TemplateArgument::NullPtr:
      return typeReachesOut(arg.getNullPtrType());
    case TemplateArgument::Integral:
      return typeReachesOut(arg.getIntegralType());
    case TemplateArgument::Template:
    case TemplateArgument::TemplateExpansion: {
      const TemplateDecl *tmpl =
          arg.getAsTemplateOrTemplatePattern().getAsTemplateDecl();
      return !tmpl || declReachesOut(tmpl);
    }
    case TemplateArgument::Pack:
      return argsReachOut(arg.pack_elements());
    case TemplateArgument::Expression:
    case TemplateArgument::StructuralValue:
      return true;
    }
    return true;
  }

  bool typeReachesOut(QualType type) {
    if (type.isNull())
      return false;
    const Type *canonical = type.getCanonicalType().getTypePtr();
    auto known = typeAnswers.find(canonical);
    if (known != typeAnswers.end())
      return known->second;
    typeAnswers[canonical] = true; // a type met again inside itself
    bool answer = computeTypeReachesOut(canonical);
    typeAnswers[canonical] = answer;
    return answer;
  }

  bool computeTypeReachesOut(const Type *type) {
    if (isa<BuiltinType>(type))
      return false;
    if (const auto *pointer = dyn_cast<PointerType>(type))
      return typeReachesOut(pointer->getPointeeType());
    if (const auto *reference = dyn_cast<ReferenceType>(type))
      return typeReachesOut(reference->getPointeeType());
    if (const auto *member = dyn_cast<MemberPointerType>(type)) {
      const CXXRecordDecl *owner = member->getMostRecentCXXRecordDecl();
      return !owner || declReachesOut(owner) ||
             typeReachesOut(member->getPointeeType());
    }
    if (const auto *array = dyn_cast<ArrayType>(type))
      return typeReachesOut(array->getElementType());
    if (const auto *complex = dyn_cast<ComplexType>(type))
      return typeReachesOut(complex->getElementType());
    if (const auto *vector = dyn_cast<VectorType>(type))
      return typeReachesOut(vector->getElementType());
    if (const auto *atomic = dyn_cast<AtomicType>(type))
      return typeReachesOut(atomic->getValueType());
    if (const auto *function = dyn_cast<FunctionType>(type)) {
      if (typeReachesOut(function->getReturnType()))
        return true;
      if (const auto *proto = dyn_cast<FunctionProtoType>(function))
        for (QualType param : proto->param_types())
          if (typeReachesOut(param))
            return true;
      return false;
    }
    if (const auto *tag = dyn_cast<TagType>(type))
      return declReachesOut(tag->getDecl());
    return true;
  }

  bool declReachesOut(const Decl *d) {
    if (!d)
      return true;
    auto known = declAnswers.find(d);
    if (known != declAnswers.end())
      return known->second;
    declAnswers[d] = true; // a declaration met again inside its arguments
    bool answer = computeDeclReachesOut(d);
    declAnswers[d] = answer;
    return answer;
  }

  bool computeDeclReachesOut(const Decl *d) {
    for (const Decl *cur = d; cur && !isa<TranslationUnitDecl>(cur);
         cur = cur->getDeclContext() ? Decl::castFromDeclContext(cur->getDeclContext())
                                     : nullptr) {
      if (!inSystemHeader(cur) && !isa<NamespaceDecl, LinkageSpecDecl, ExportDecl>(cur))
        return true;
      if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(cur)) {
        if (argsReachOut(spec->getTemplateArgs().asArray()))
          return true;
      } else if (const auto *spec = dyn_cast<VarTemplateSpecializationDecl>(cur)) {
        if (argsReachOut(spec->getTemplateArgs().asArray()))
          return true;
      } else if (const auto *fn = dyn_cast<FunctionDecl>(cur)) {
        if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs())
          if (argsReachOut(args->asArray()))
            return true;
      }
    }
    return false;
  }
};

// The closure class of the lambda, in the template a function was
// instantiated from, that a closure class of the instantiation stands for
// (the same lambda expression): template mode prints that one.
const CXXRecordDecl *patternLambdaClass(const CXXRecordDecl *closure) {
  if (!closure || !closure->isLambda())
    return nullptr;
  const auto *fn = dyn_cast_or_null<FunctionDecl>(closure->getDeclContext());
  const FunctionDecl *pattern = fn ? fn->getTemplateInstantiationPattern() : nullptr;
  if (!pattern || pattern == fn || !pattern->getBody())
    return nullptr;
  const CXXRecordDecl *found = nullptr;
  std::function<void(const Stmt *)> walk = [&](const Stmt *s) {
    if (!s || found)
      return;
    if (const auto *lambda = dyn_cast<LambdaExpr>(s))
      if (const CXXRecordDecl *own = lambda->getLambdaClass();
          own && own->getLocation() == closure->getLocation()) {
        found = own;
        return;
      }
    for (const Stmt *child : s->children())
      walk(child);
  };
  walk(pattern->getBody());
  return found;
}

class RawCallbackVisitor : public RecursiveASTVisitor<RawCallbackVisitor> {
  using Base = RecursiveASTVisitor<RawCallbackVisitor>;

public:
  explicit RawCallbackVisitor(const SourceManager &sm) : reach(sm) {}
  std::function<bool(const Decl *)> outsideConvertedPredicate;
  std::function<bool(const Decl *)> rawDeclPredicate;
  std::function<bool(SourceLocation)> outsideLocationPredicate;
  std::function<bool(const FunctionDecl *, unsigned)> paramForwardedPredicate;
  std::function<bool(const FunctionDecl *, unsigned)> convertedParamPredicate;
  std::vector<const FunctionDecl *> callbackFunctions;
  std::vector<const VarDecl *> escapedVariables;
  std::vector<const CXXRecordDecl *> closureClasses;
  std::vector<std::pair<const FunctionDecl *, unsigned>> rawParams;
  std::vector<ParamBinding> paramBindings;
  std::vector<PendingCallable> pendingCallables;
  // Converted functions that code outside the conversion calls by name.
  std::vector<const FunctionDecl *> calledFromOutside;
  // What constant expressions of code outside the conversion evaluate (a
  // library's `constexpr auto n = f<T>()` over the program's types).
  SeedCollector constantSeeds;

  bool shouldVisitTemplateInstantiations() const { return true; }

  void resolvePendingCallables();

  // A function printed as written calls the functions of the converted
  // code without the proxy and with raw values, like code outside the
  // conversion: what it calls keeps its plain signature.
  bool TraverseDecl(Decl *d) {
    // Declarations outside system headers, and whatever they hold, are
    // walked whole; so are the system headers' instantiations that reach
    // out of them.
    bool whole = false;
    if (d && wholeDepth == 0 && !isa<TranslationUnitDecl>(d)) {
      if (!reach.inSystemHeader(d)) {
        whole = d->getLocation().isValid();
      } else {
        SystemHeaderReach::Walk walk = reach.walkOf(d);
        if (walk == SystemHeaderReach::Walk::Skip)
          return true;
        whole = walk == SystemHeaderReach::Walk::Whole;
      }
    }
    wholeDepth += whole;
    bool result = Base::TraverseDecl(d);
    wholeDepth -= whole;
    return result;
  }

  bool TraverseTemplateArgument(const TemplateArgument &arg) {
    recordTemplateArgument(arg, nullptr);
    return Base::TraverseTemplateArgument(arg);
  }
  bool TraverseTemplateArgumentLoc(const TemplateArgumentLoc &loc) {
    recordTemplateArgument(loc.getArgument(), loc.getSourceExpression());
    return Base::TraverseTemplateArgumentLoc(loc);
  }

  // A `constexpr` pointer is a compile-time value: a smart pointer is no
  // literal type, so the variable keeps its raw pointer.  Constants seed
  // only from the local ones of function bodies: the traits of a library
  // name functions in unevaluated operands that no one evaluates.
  bool VisitVarDecl(VarDecl *var) {
    if (var->isConstexpr() && !isa<ParmVarDecl>(var) &&
        var->getType().getCanonicalType()->isPointerType() &&
        !declaredOutside(var))
      escapedVariables.push_back(var);
    if (var->isLocalVarDecl() && outsideLocationPredicate(var->getLocation()))
      constantSeeds.visitVarDecl(var);
    return true;
  }
  // Members of the converted code whose address is taken (`&C::f`).
  std::vector<const CXXMethodDecl *> addressedMethods;
  bool VisitUnaryOperator(UnaryOperator *e) {
    if (e->getOpcode() != UO_AddrOf)
      return true;
    if (const auto *ref =
            dyn_cast<DeclRefExpr>(e->getSubExpr()->IgnoreParens()))
      if (const auto *method = dyn_cast<CXXMethodDecl>(ref->getDecl());
          method && !method->isStatic() && !declaredOutside(method))
        addressedMethods.push_back(method);
    return true;
  }
  bool VisitCXXConstructExpr(CXXConstructExpr *e);
  bool VisitCXXMethodDecl(CXXMethodDecl *method);
  bool VisitBinaryOperator(BinaryOperator *e);
  bool VisitInitListExpr(InitListExpr *e);
  bool VisitCallExpr(CallExpr *e);
  bool VisitTemplateSpecializationType(TemplateSpecializationType *type);

private:
  SystemHeaderReach reach;
  // How many enclosing declarations are walked whole.
  int wholeDepth = 0;

  bool declaredOutside(const Decl *d) const {
    return outsideConvertedPredicate(d);
  }
  void recordFunction(const FunctionDecl *fn) {
    if (fn && !declaredOutside(fn))
      callbackFunctions.push_back(fn->getCanonicalDecl());
  }
  bool parameterIsRaw(const ParmVarDecl *param) const;
  bool keepsWrittenType(const FunctionDecl *fn, unsigned index) const;
  // A function-pointer parameter of a converted function whose value code
  // outside the conversion calls: it keeps its written type.
  void recordRawFunctionPointerParam(const ParmVarDecl *param) {
    const auto *owner = dyn_cast_or_null<FunctionDecl>(param->getDeclContext());
    if (!owner || declaredOutside(owner))
      return;
    unsigned index = param->getFunctionScopeIndex();
    if (index < owner->getNumParams() && owner->getParamDecl(index) == param)
      rawParams.push_back({owner->getCanonicalDecl(), index});
  }
  void recordTemplateArgument(const TemplateArgument &arg,
                              const Expr *written);
  void collectFunctionRefs(const Expr *e);
  void collectEscapingCallables(const Stmt *s);
  void recordCallableClass(QualType type);
  void recordNestedCallableClasses(QualType type);
  void recordForwardedMethods(const FunctionDecl *callee,
                              llvm::ArrayRef<const Expr *> args);
};

bool RawCallbackVisitor::parameterIsRaw(const ParmVarDecl *param) const {
  if (rawDeclPredicate(param))
    return true;
  QualType type = param->getType();
  for (int step = 0; step < 8; ++step) {
    const auto *typedefType = type->getAs<TypedefType>();
    if (!typedefType)
      return false;
    const TypedefNameDecl *typedefDecl = typedefType->getDecl();
    if (!typedefDecl)
      return false;
    if (rawDeclPredicate(typedefDecl))
      return true;
    QualType underlying = typedefDecl->getUnderlyingType();
    if (underlying == type)
      return false;
    type = underlying;
  }
  return false;
}

void RawCallbackVisitor::recordTemplateArgument(const TemplateArgument &arg,
                                                const Expr *written) {
  if (arg.getKind() == TemplateArgument::Declaration) {
    recordFunction(dyn_cast_or_null<FunctionDecl>(arg.getAsDecl()));
    return;
  }
  if (arg.getKind() != TemplateArgument::Expression)
    return;
  const Expr *e = stripped(written ? written : arg.getAsExpr());
  while (isAddressOf(e))
    e = stripped(cast<UnaryOperator>(e)->getSubExpr());
  if (const auto *ref = dyn_cast_or_null<DeclRefExpr>(e)) {
    recordFunction(dyn_cast<FunctionDecl>(ref->getDecl()));
  } else if (const auto *lookup = dyn_cast_or_null<UnresolvedLookupExpr>(e)) {
    for (const NamedDecl *d : lookup->decls()) {
      if (const auto *fn = dyn_cast<FunctionDecl>(d))
        recordFunction(fn);
      else if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
        recordFunction(tmpl->getTemplatedDecl());
    }
  }
}

// Functions named directly, through `&` or through either arm of `?:`.
void RawCallbackVisitor::collectFunctionRefs(const Expr *e) {
  while (e) {
    e = stripped(e);
    if (const auto *ref = dyn_cast<DeclRefExpr>(e)) {
      if (const auto *fn = dyn_cast<FunctionDecl>(ref->getDecl()))
        recordFunction(fn);
      return;
    }
    if (const auto *conditional = dyn_cast<ConditionalOperator>(e)) {
      collectFunctionRefs(conditional->getTrueExpr());
      e = conditional->getFalseExpr();
      continue;
    }
    if (isAddressOf(e)) {
      e = cast<UnaryOperator>(e)->getSubExpr();
      continue;
    }
    return;
  }
}

// Everything callable that flows into an expression handed to code outside
// the conversion: named functions, lambdas, variables holding a lambda.
// The callee of a call is not followed: only its result flows on.
void RawCallbackVisitor::collectEscapingCallables(const Stmt *s) {
  if (!s)
    return;
  if (const auto *lambda = dyn_cast<LambdaExpr>(s)) {
    closureClasses.push_back(lambda->getLambdaClass());
    return;
  }
  if (const auto *ref = dyn_cast<DeclRefExpr>(s)) {
    const ValueDecl *d = ref->getDecl();
    if (const auto *fn = dyn_cast<FunctionDecl>(d))
      recordFunction(fn);
    else if (const auto *param = dyn_cast<ParmVarDecl>(d);
             param && param->getType()->isFunctionPointerType())
      recordRawFunctionPointerParam(param);
    else if (const auto *var = dyn_cast<VarDecl>(d))
      if (const auto *lambda = dyn_cast_or_null<LambdaExpr>(stripped(var->getInit())))
        closureClasses.push_back(lambda->getLambdaClass());
    return;
  }
  if (const auto *binary = dyn_cast<BinaryOperator>(s)) {
    // What an assignment stores or a comma yields.
    if (binary->isAssignmentOp() || binary->isCommaOp())
      collectEscapingCallables(binary->getRHS());
    return;
  }
  if (const auto *unary = dyn_cast<UnaryOperator>(s)) {
    if (unary->getOpcode() == UO_AddrOf || unary->getOpcode() == UO_Deref)
      for (const Stmt *child : unary->children())
        collectEscapingCallables(child);
    return;
  }
  if (const auto *call = dyn_cast<CallExpr>(s)) {
    if (const auto *member = dyn_cast<CXXMemberCallExpr>(call))
      if (isa_and_nonnull<CXXConversionDecl>(member->getMethodDecl()))
        collectEscapingCallables(member->getImplicitObjectArgument());
    // A converted callee takes its callable arguments in the converted form
    // (function pointers with the proxy) and is looked at where it is
    // called; only the arguments of other callees flow on
    // (`qsort(..., std::move(cmp))`), while `printf("%d", apply(f, 1))`
    // hands over a number, not `f`.
    const auto *callee = dyn_cast_or_null<FunctionDecl>(call->getCalleeDecl());
    if (callee && !declaredOutside(callee))
      return;
    for (const Expr *arg : call->arguments())
      collectEscapingCallables(arg);
    return;
  }
  for (const Stmt *child : s->children())
    collectEscapingCallables(child);
}

// A converted class whose own declarations include a call operator; a
// specialisation brings its pattern along.
void RawCallbackVisitor::recordCallableClass(QualType type) {
  if (type.isNull())
    return;
  QualType canonical = type.getCanonicalType();
  if (!isa<RecordType, InjectedClassNameType>(canonical))
    return;
  const auto *record =
      dyn_cast<CXXRecordDecl>(cast<TagType>(canonical)->getDecl());
  if (!record)
    return;
  if (const CXXRecordDecl *definition = record->getDefinition())
    record = definition;
  if (!record->isCompleteDefinition() || declaredOutside(record))
    return;
  for (const Decl *member : record->decls()) {
    const auto *method = dyn_cast<CXXMethodDecl>(member);
    if (!method || method->getOverloadedOperator() != OO_Call)
      continue;
    closureClasses.push_back(record);
    if (const CXXRecordDecl *pattern = record->getTemplateInstantiationPattern())
      closureClasses.push_back(pattern);
    return;
  }
}

// `typename Outer::Compare` at a function-object position: every converted
// class of that name declared in Outer with a call operator of its own.
void RawCallbackVisitor::recordNestedCallableClasses(QualType type) {
  const auto *dependent = dyn_cast<DependentNameType>(type.getTypePtr());
  if (!dependent)
    dependent = dyn_cast<DependentNameType>(type.getCanonicalType().getTypePtr());
  if (!dependent)
    return;
  NestedNameSpecifier qualifier = dependent->getQualifier();
  if (qualifier.getKind() != NestedNameSpecifier::Kind::Type)
    return;
  const CXXRecordDecl *outer = qualifier.getAsType()->getAsCXXRecordDecl();
  const IdentifierInfo *name = dependent->getIdentifier();
  if (!outer || !outer->isCompleteDefinition() || !name)
    return;
  for (const Decl *member : outer->decls()) {
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (!nested || nested->getIdentifier() != name ||
        !nested->isCompleteDefinition() || declaredOutside(nested))
      continue;
    bool callable = false;
    for (const Decl *d : nested->decls())
      if (const auto *method = dyn_cast<CXXMethodDecl>(d))
        if (method->getOverloadedOperator() == OO_Call) {
          callable = true;
          break;
        }
    if (!callable)
      continue;
    closureClasses.push_back(nested);
    if (const CXXRecordDecl *pattern = nested->getTemplateInstantiationPattern())
      closureClasses.push_back(pattern);
  }
}

// `&Class::handler` passed at a position that the converted callee hands on
// to code outside the conversion.
void RawCallbackVisitor::recordForwardedMethods(
    const FunctionDecl *callee, llvm::ArrayRef<const Expr *> args) {
  unsigned count = std::min<size_t>(args.size(), callee->getNumParams());
  for (unsigned i = 0; i < count; ++i) {
    if (!args[i])
      continue;
    const DeclRefExpr *ref = addressedDeclRef(args[i]);
    const auto *method = ref ? dyn_cast<CXXMethodDecl>(ref->getDecl()) : nullptr;
    if (method && !declaredOutside(method) &&
        paramForwardedPredicate(callee, i))
      recordFunction(method);
  }
}

// An override of a virtual function declared outside the conversion
// (std::exception::what, a library's handler interface) is called through
// that declaration: it must keep its signature, or it overrides nothing.
bool RawCallbackVisitor::VisitCXXMethodDecl(CXXMethodDecl *method) {
  if (!method->isVirtual() || declaredOutside(method))
    return true;
  std::vector<const CXXMethodDecl *> pending(method->overridden_methods().begin(),
                                             method->overridden_methods().end());
  while (!pending.empty()) {
    const CXXMethodDecl *overridden = pending.back();
    pending.pop_back();
    if (declaredOutside(overridden)) {
      recordFunction(method);
      // The member of a class template is printed once for all its
      // instantiations, before the base that makes it an override is known.
      recordFunction(method->getTemplateInstantiationPattern());
      break;
    }
    pending.insert(pending.end(), overridden->overridden_methods().begin(),
                   overridden->overridden_methods().end());
  }
  return true;
}

bool RawCallbackVisitor::VisitCXXConstructExpr(CXXConstructExpr *e) {
  const CXXConstructorDecl *ctor = e->getConstructor();
  if (!ctor)
    return true;
  if (declaredOutside(ctor)) {
    // A converted function, lambda or function object handed to the
    // constructor of a class outside the conversion (std::function,
    // std::thread, a deleter of std::unique_ptr) is called back by it.
    for (unsigned i = 0; i < e->getNumArgs(); ++i) {
      const Expr *arg = e->getArg(i);
      if (!storesConvertedFunctionPointer(ctor, i))
        collectEscapingCallables(arg);
      if (const Expr *s = stripped(arg))
        recordCallableClass(s->getType().getNonReferenceType());
    }
    return true;
  }
  llvm::SmallVector<const Expr *, 8> args(e->arguments());
  recordForwardedMethods(ctor, args);
  return true;
}

bool RawCallbackVisitor::VisitBinaryOperator(BinaryOperator *e) {
  if (e->getOpcode() != BO_Assign)
    return true;
  const Expr *lhs = stripped(e->getLHS());
  const ValueDecl *target = nullptr;
  if (const auto *member = dyn_cast<MemberExpr>(lhs))
    target = member->getMemberDecl();
  else if (const auto *ref = dyn_cast<DeclRefExpr>(lhs))
    target = ref->getDecl();
  if (!target || !declaredOutside(target))
    return true;
  const auto *pointer = target->getType().getCanonicalType()->getAs<PointerType>();
  if (!pointer || !pointer->getPointeeType().getCanonicalType()->isFunctionType())
    return true;
  collectEscapingCallables(e->getRHS());
  return true;
}

bool RawCallbackVisitor::VisitInitListExpr(InitListExpr *e) {
  // The traversal walks the list as written; the constructions the
  // elements go through (`H h{f}` of a std::initializer_list of
  // std::function, an aggregate member of such a type) are in the
  // semantic form only.
  if (InitListExpr *semantic = e->isSemanticForm() ? e : e->getSemanticForm())
    for (Expr *init : semantic->inits())
      if (init)
        if (auto *construct = dyn_cast<CXXConstructExpr>(init->IgnoreImplicit()))
          VisitCXXConstructExpr(construct);
  if (e->getType().isNull())
    return true;
  QualType canonical = e->getType().getCanonicalType();
  if (!isa<RecordType, InjectedClassNameType>(canonical))
    return true;
  const TagDecl *tag = cast<TagType>(canonical)->getDecl();
  if (const TagDecl *definition = tag->getDefinition())
    tag = definition;
  if (declaredOutside(tag))
    collectEscapingCallables(e);
  return true;
}

bool RawCallbackVisitor::VisitCallExpr(CallExpr *e) {
  const Expr *calleeExpr = e->getCallee();
  const auto *callee = dyn_cast_or_null<FunctionDecl>(
      calleeExpr ? calleeExpr->getReferencedDeclOfCallee() : nullptr);
  if (!callee)
    return true;
  // A converted function that code outside the conversion calls by name
  // (a hook found through argument-dependent lookup, a member of the
  // program's specialisation of a library template): it keeps the
  // signature that code calls, in every instantiation of its template.
  // A function that a header kept out of the conversion declares and the
  // program defines is the program's too.
  const FunctionDecl *definition = callee->getDefinition();
  if (!declaredOutside(definition ? definition : callee) &&
      !callee->isImplicit() &&
      !isa<CXXDestructorDecl>(callee) &&
      outsideLocationPredicate(e->getBeginLoc())) {
    calledFromOutside.push_back(callee);
    if (const FunctionDecl *pattern = callee->getTemplateInstantiationPattern())
      calledFromOutside.push_back(pattern);
  }
  // A closure converted to a function pointer: the pointer is called
  // without the proxy.
  if (const auto *conversion = dyn_cast<CXXConversionDecl>(callee))
    if (conversion->getParent()->isLambda())
      closureClasses.push_back(conversion->getParent());
  unsigned n = e->getNumArgs();
  unsigned positions = std::min(n, callee->getNumParams());
  const FunctionDecl *canonicalCallee = callee->getCanonicalDecl();

  // Arguments for parameters kept raw.
  for (unsigned i = 0; i < positions; ++i)
    if (parameterIsRaw(callee->getParamDecl(i)))
      collectEscapingCallables(e->getArg(i));

  // Templates constrained on invocability take whatever is callable.
  if (const FunctionTemplateDecl *primary = callee->getPrimaryTemplate())
    if (const TemplateParameterList *params = primary->getTemplateParameters())
      for (const NamedDecl *param : *params) {
        const auto *nonType = dyn_cast<NonTypeTemplateParmDecl>(param);
        if (!nonType ||
            nonType->getType().getAsString().find("is_invocable") ==
                std::string::npos)
          continue;
        for (unsigned i = 0; i < n; ++i)
          if (e->getArg(i))
            collectFunctionRefs(e->getArg(i));
        break;
      }

  // Pointers bound to a reference-to-pointer parameter.
  for (unsigned i = 0; i < positions; ++i) {
    QualType paramType = callee->getParamDecl(i)->getType();
    const auto *reference = paramType->getAs<LValueReferenceType>();
    if (!reference)
      continue;
    QualType pointee = reference->getPointeeType();
    if (!pointee.getCanonicalType()->isPointerType() ||
        pointee.isLocalConstQualified() ||
        pointee.getCanonicalType().isConstQualified())
      continue;
    const Expr *arg = stripped(e->getArg(i));
    const ValueDecl *referenced = nullptr;
    if (const auto *member = dyn_cast_or_null<MemberExpr>(arg))
      referenced = member->getMemberDecl();
    else if (const auto *ref = dyn_cast_or_null<DeclRefExpr>(arg))
      referenced = ref->getDecl();
    if (referenced && declaredOutside(referenced) &&
        !isFieldOfSpecialization(referenced))
      rawParams.push_back({canonicalCallee, i});
    if (const auto *ref = dyn_cast_or_null<DeclRefExpr>(arg))
      if (const auto *var = dyn_cast<VarDecl>(ref->getDecl());
          var && !declaredOutside(var))
        paramBindings.push_back({var, i, canonicalCallee});
  }

  // Addresses of pointers passed to pointer-to-pointer parameters.
  for (unsigned i = 0; i < positions; ++i) {
    if (!isPointerToPointer(callee->getParamDecl(i)->getType()))
      continue;
    if (const DeclRefExpr *ref = addressedDeclRef(e->getArg(i)))
      if (const auto *var = dyn_cast<VarDecl>(ref->getDecl());
          var && !declaredOutside(var))
        paramBindings.push_back({var, i, canonicalCallee});
  }

  // An array of pointers handed to a pointer-to-pointer parameter that
  // keeps its written type (`const char *const list[]` of a function
  // declared `extern`) is read there as raw pointers: the array stays a raw
  // array of raw pointers.  (Library templates that deduce from the array
  // take the converted one, as their containers hold converted pointers.)
  for (unsigned i = 0; i < positions; ++i) {
    if (declaredOutside(callee) ||
        !isPointerToPointer(callee->getParamDecl(i)->getType()) ||
        convertedParamPredicate(callee, i))
      continue;
    if (const auto *ref = dyn_cast_or_null<DeclRefExpr>(stripped(e->getArg(i))))
      if (const auto *var = dyn_cast<VarDecl>(ref->getDecl());
          var && !declaredOutside(var) &&
          isa<ConstantArrayType>(var->getType().getCanonicalType()) &&
          var->getType()->getPointeeOrArrayElementType()->isPointerType())
        escapedVariables.push_back(var);
  }

  if (!declaredOutside(callee)) {
    for (unsigned i = 0; i < positions; ++i)
      if (callee->getParamDecl(i)->getType()->isFunctionPointerType() &&
          e->getArg(i))
        pendingCallables.push_back({canonicalCallee, i, e->getArg(i)});
    llvm::SmallVector<const Expr *, 8> args(e->arguments());
    recordForwardedMethods(callee, args);
    return true;
  }

  // The callee lies outside the conversion: whatever callable reaches it
  // is called back from there.
  for (unsigned i = 0; i < n; ++i) {
    const Expr *arg = e->getArg(i);
    if (!storesConvertedFunctionPointer(callee, i))
      collectEscapingCallables(arg);
    if (const Expr *s = stripped(arg))
      recordCallableClass(s->getType().getNonReferenceType());
    // A local pointer to a function handed over keeps its plain type, and
    // what it was set to is called back.
    if (const auto *ref = dyn_cast_or_null<DeclRefExpr>(stripped(arg)))
      if (const auto *var = dyn_cast<VarDecl>(ref->getDecl());
          var && !isa<ParmVarDecl>(var) && var->isLocalVarDecl() &&
          var->getType()->isFunctionPointerType()) {
        escapedVariables.push_back(var);
        if (var->getInit())
          collectEscapingCallables(var->getInit());
      }
  }
  for (unsigned i = 0; i < positions; ++i) {
    if (!isPointerToPointer(callee->getParamDecl(i)->getType()))
      continue;
    const Expr *arg = stripped(e->getArg(i));
    // `(char **)&end` with `unsigned char *end`: the callee still writes a
    // raw pointer into the variable.
    while (const auto *cast = dyn_cast_or_null<ExplicitCastExpr>(arg)) {
      if (!cast->getType()->isPointerType() ||
          !cast->getSubExpr()->IgnoreParenImpCasts()->getType()->isPointerType() ||
          !isAddressOf(cast->getSubExpr()->IgnoreParenImpCasts()))
        break;
      arg = cast->getSubExpr()->IgnoreParenImpCasts();
    }
    if (const auto *ref = dyn_cast_or_null<DeclRefExpr>(arg)) {
      // The enclosing function's own parameter is handed on: it stays raw.
      if (const auto *param = dyn_cast<ParmVarDecl>(ref->getDecl()))
        if (const auto *owner =
                dyn_cast_or_null<FunctionDecl>(param->getDeclContext()))
          for (unsigned j = 0; j < owner->getNumParams(); ++j)
            if (owner->getParamDecl(j) == param)
              rawParams.push_back({owner->getCanonicalDecl(), j});
    } else if (const DeclRefExpr *ref = addressedDeclRef(arg)) {
      if (const auto *var = dyn_cast<VarDecl>(ref->getDecl()))
        escapedVariables.push_back(var);
    }
  }
  return true;
}

// Whether parameter `index` of the converted function keeps its written
// type: the function has a plain signature (declared `extern`, called
// back) or the parameter was found raw, and no typedef of the converted
// code spells its type.
bool RawCallbackVisitor::keepsWrittenType(const FunctionDecl *fn,
                                          unsigned index) const {
  if (index >= fn->getNumParams())
    return false;
  bool raw = convertedParamPredicate && !convertedParamPredicate(fn, index);
  if (!raw)
    raw = std::find(callbackFunctions.begin(), callbackFunctions.end(),
                    fn->getCanonicalDecl()) != callbackFunctions.end() ||
          std::find(rawParams.begin(), rawParams.end(),
                    std::make_pair(fn->getCanonicalDecl(), index)) !=
              rawParams.end();
  if (!raw)
    return false;
  for (QualType type = fn->getParamDecl(index)->getType();;) {
    const auto *typedefType = type->getAs<TypedefType>();
    if (!typedefType)
      return true;
    const TypedefNameDecl *td = typedefType->getDecl();
    if (rawDeclPredicate(td))
      return true;
    if (!declaredOutside(td))
      return false;
    QualType next = td->getUnderlyingType();
    if (next.getTypePtr() == type.getTypePtr())
      return true;
    type = next;
  }
}

// Functions handed to parameters that keep their written type are called
// back through a plain pointer.  What is found may make further parameters
// raw (a parameter handed on), so the pending arguments are looked at again
// until nothing changes.
void RawCallbackVisitor::resolvePendingCallables() {
  std::vector<bool> done(pendingCallables.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t k = 0; k < pendingCallables.size(); ++k) {
      const PendingCallable &pending = pendingCallables[k];
      if (done[k] || !keepsWrittenType(pending.function, pending.paramIndex))
        continue;
      done[k] = true;
      changed = true;
      collectEscapingCallables(pending.argument);
    }
  }
}

bool RawCallbackVisitor::VisitTemplateSpecializationType(
    TemplateSpecializationType *type) {
  TemplateDecl *tmpl = type->getTemplateName().getAsTemplateDecl();
  if (!tmpl)
    return true;
  if (isa<TypeAliasTemplateDecl>(tmpl) && type->isTypeAlias()) {
    if (const auto *aliased =
            type->getAliasedType()->getAs<TemplateSpecializationType>())
      VisitTemplateSpecializationType(
          const_cast<TemplateSpecializationType *>(aliased));
    return true;
  }
  if (!declaredOutside(tmpl))
    return true;
  const std::vector<int> *positions =
      stdFunctorArgPositions(tmpl->getQualifiedNameAsString());
  if (!positions)
    return true;
  llvm::ArrayRef<TemplateArgument> args = type->template_arguments();
  for (int position : *positions) {
    if (position < 0 || static_cast<size_t>(position) >= args.size() ||
        args[position].getKind() != TemplateArgument::Type)
      continue;
    QualType argType = args[position].getAsType();
    recordCallableClass(argType);
    recordNestedCallableClasses(argType);
  }
  return true;
}

} // namespace

void Emitter::runRawCallbackPrepass() {
  RawCallbackVisitor visitor(sourceManager());
  visitor.outsideConvertedPredicate = [this](const Decl *d) {
    return isOutsideConvertedCode(d->getLocation());
  };
  visitor.outsideLocationPredicate = [this](SourceLocation loc) {
    return loc.isValid() && isOutsideConvertedCode(loc);
  };
  visitor.rawDeclPredicate = [this](const Decl *d) {
    return d && isRawDecl(d);
  };
  visitor.paramForwardedPredicate = [this](const FunctionDecl *fn,
                                           unsigned index) {
    return isParamForwardedToUnconvertedCode(fn, index);
  };
  visitor.convertedParamPredicate = [this](const FunctionDecl *fn,
                                           unsigned index) {
    return isConvertedParam(fn, index);
  };
  visitor.TraverseDecl(context.getTranslationUnitDecl());
  visitor.resolvePendingCallables();
  // Converted functions that such constant expressions reach stay
  // evaluable at compile time, as those of the program's own do.
  closeConstantEvaluatedSet(visitor.constantSeeds.seeds);

  for (const VarDecl *var : visitor.escapedVariables)
    rawVariables.insert(var->getCanonicalDecl());
  for (const CXXRecordDecl *record : visitor.closureClasses)
    if (record) {
      systemCalledClosures.insert(record->getCanonicalDecl());
      if (const CXXRecordDecl *pattern = patternLambdaClass(record))
        systemCalledClosures.insert(pattern->getCanonicalDecl());
    }
  for (const auto &param : visitor.rawParams)
    rawParameters.insert(param);
  for (const FunctionDecl *fn : visitor.callbackFunctions)
    rawCallbacks.insert(fn);
  // The call operator of a function object called by such code is settled
  // with its class.
  for (const FunctionDecl *fn : visitor.calledFromOutside) {
    const auto *method = dyn_cast<CXXMethodDecl>(fn);
    if (method && method->getOverloadedOperator() == OO_Call &&
        isSystemCalledClosure(method->getParent()))
      continue;
    rawCallbacks.insert(fn->getCanonicalDecl());
  }
  // A pointer to a member function of a type that such a member has keeps
  // the plain form, so every member of that type whose address the program
  // takes keeps its plain signature too: the pointer may hold it.
  std::vector<const FunctionDecl *> sharingPlainType;
  for (const CXXMethodDecl *method : visitor.addressedMethods)
    if (!isRawCallback(method) &&
        policy::plainMemberFunctionType(*this, method->getParent(),
                                        method->getType()))
      sharingPlainType.push_back(method->getCanonicalDecl());
  rawCallbacks.insert(sharingPlainType.begin(), sharingPlainType.end());
  // Decided once the raw parameters are known; a variable made raw here
  // does not make further parameters raw.  A parameter of a function with
  // a plain signature (declared `extern`, called back) keeps its written
  // type as well.
  for (const ParamBinding &binding : visitor.paramBindings)
    if (rawParameters.count({binding.function, binding.paramIndex}) ||
        !isConvertedParam(binding.function, binding.paramIndex))
      rawVariables.insert(binding.variable->getCanonicalDecl());

  if (std::getenv("VULTIX_DEBUG_RAWCB"))
    for (const FunctionDecl *fn : rawCallbacks)
      llvm::errs() << "[rawcb] " << fn->getQualifiedNameAsString() << "\n";
}

// Standard class templates that call function objects given as template
// arguments from their own code: the template's qualified name and the
// zero-based positions of those arguments (deleter, hash and equality,
// comparison).
const std::vector<int> *stdFunctorArgPositions(const std::string &name) {
  static const std::map<std::string, std::vector<int>> StdFunctorArgTable = {
      {"std::unique_ptr", {1}},
      {"std::unordered_map", {2, 3}},
      {"std::unordered_multimap", {2, 3}},
      {"std::unordered_set", {1, 2}},
      {"std::unordered_multiset", {1, 2}},
      {"std::map", {2}},
      {"std::multimap", {2}},
      {"std::set", {1}},
      {"std::multiset", {1}},
      {"std::priority_queue", {2}},
  };
  auto found = StdFunctorArgTable.find(name);
  return found == StdFunctorArgTable.end() ? nullptr : &found->second;
}
