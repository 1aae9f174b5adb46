// Questions about the AST that the call, argument and new-expression
// printers ask: the shape of template arguments, closure values, the
// standard make functions and smart-pointer owners, parameters handed on
// to code that is not converted, and member lookup through bases.

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "clang/AST/ParentMapContext.h"

using namespace clang;

namespace {

// The flag is read from the definition, so a null record or a class that is only declared counts
// as no closure.
bool isClosureClass(const CXXRecordDecl *record) {
  if (!record)
    return false;
  const CXXRecordDecl *definition = record->getDefinition();
  return definition && definition->isLambda();
}

// Null for a null type: an initialiser in parentheses of a variable of
// dependent type (`T v(a);`) is a ParenListExpr without a type.
const CXXRecordDecl *classOfType(QualType type) {
  if (type.isNull())
    return nullptr;
  QualType canonical = type.getCanonicalType();
  // Inside a class template the template's own name has this type; it leads to the templated class
  // itself.
  if (const auto *injected = dyn_cast<InjectedClassNameType>(canonical))
    return injected->getDecl();
  return canonical->getAsCXXRecordDecl();
}

// Packs are opened to any depth, but the template arguments of a type are not: the test has to do
// that itself. It receives the type as written, so it must take the canonical type where typedefs
// matter. Values, templates and expressions never match.
template <class Test> bool anyTypeInPack(const TemplateArgument &arg, Test test) {
  if (arg.getKind() == TemplateArgument::Pack) {
    for (const TemplateArgument &element : arg.pack_elements())
      if (anyTypeInPack(element, test))
        return true;
    return false;
  }
  return arg.getKind() == TemplateArgument::Type && test(arg.getAsType());
}

// Declared ahead because this function and argumentsHaveCallableShape call each other, one level
// of template arguments at a time.
bool hasCallableShape(QualType type);

bool argumentsHaveCallableShape(llvm::ArrayRef<TemplateArgument> args) {
  for (const TemplateArgument &arg : args)
    if (anyTypeInPack(arg, hasCallableShape))
      return true;
  return false;
}

bool hasCallableShape(QualType type) {
  if (type.isNull())
    return false;
  QualType t = type.getNonReferenceType();
  // Each round removes one pointer and looks for a function beneath it. For `void (**)(int)` the
  // first pointee is itself a pointer, so the loop goes on; the second is the function type and
  // the answer is true.
  while (t.getCanonicalType()->isPointerType()) {
    QualType pointee = t.getCanonicalType()->getPointeeType();
    if (pointee->isFunctionType())
      return true;
    t = pointee.getNonReferenceType();
  }
  QualType canonical = t.getCanonicalType();
  // Pointers to data members count here as well as pointers to member functions.
  if (canonical->isFunctionType() || canonical->isMemberPointerType())
    return true;
  // A written argument list settles the answer alone, so defaulted arguments are not examined on
  // this path; the specialization's full list is used only when no such spelling is left in the
  // type.
  if (const auto *spec = t->getAs<TemplateSpecializationType>())
    return argumentsHaveCallableShape(spec->template_arguments());
  if (const auto *record = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
          canonical->getAsCXXRecordDecl()))
    return argumentsHaveCallableShape(record->getTemplateArgs().asArray());
  return false;
}

// The standard classes that take over an object handed to them.
const char *const SystemOwnerNames[] = {"unique_ptr", "shared_ptr", "auto_ptr"};

// Compares the bare name without its namespace, so callers also check that the class lies outside
// the converted code. The identifier test must come first, since getName may only be asked of a
// declaration with a plain identifier.
bool isSystemOwnerName(const CXXRecordDecl *record) {
  if (!record || !record->getIdentifier())
    return false;
  llvm::StringRef name = record->getName();
  return llvm::is_contained(SystemOwnerNames, name);
}

} // namespace

bool Emitter::templateArgHasClosureType(const TemplateArgument &arg) const {
  if (arg.getKind() == TemplateArgument::Pack) {
    for (const TemplateArgument &element : arg.pack_elements())
      if (templateArgHasClosureType(element))
        return true;
    return false;
  }
  if (arg.getKind() != TemplateArgument::Type)
    return false;
  QualType type = arg.getAsType().getNonReferenceType();
  QualType inner = type;
  // Works on a copy, because the search through written arguments below needs the type with only
  // its reference removed.
  while (inner.getCanonicalType()->isPointerType())
    inner = inner.getCanonicalType()->getPointeeType().getNonReferenceType();
  if (isClosureClass(classOfType(inner)))
    return true;
  if (const auto *spec = type->getAs<TemplateSpecializationType>())
    for (const TemplateArgument &written : spec->template_arguments())
      if (templateArgHasClosureType(written))
        return true;
  return false;
}

// A true answer keeps rewriteCallExpr from spelling out a call's deduced template arguments.
// Closures, references, arrays and callable shapes count; a plain `int *` does not, as
// hasCallableShape peels it to `int` and finds nothing.
bool Emitter::hasPointerLikeTemplateArgs(const TemplateArgumentList *args) const {
  if (!args || args->size() == 0)
    return false;
  for (const TemplateArgument &arg : args->asArray())
    if (templateArgHasClosureType(arg))
      return true;
  // References need a test of their own, since hasCallableShape strips them before it looks.
  for (const TemplateArgument &arg : args->asArray())
    if (anyTypeInPack(arg, [](QualType t) {
          return t.getCanonicalType()->isReferenceType();
        }))
      return true;
  for (const TemplateArgument &arg : args->asArray()) {
    if (anyTypeInPack(arg, [](QualType t) {
          return t.getCanonicalType()->isArrayType();
        }))
      return true;
    if (anyTypeInPack(arg, hasCallableShape))
      return true;
  }
  return false;
}

bool Emitter::isClosureValued(const Expr *e) const {
  if (!e)
    return false;
  e = e->IgnoreParenImpCasts();
  if (isa<LambdaExpr>(e))
    return true;
  if (const auto *ref = dyn_cast<DeclRefExpr>(e))
    if (const auto *var = dyn_cast<VarDecl>(ref->getDecl())) {
      // A variable whose class is known is judged by that class. Only when the type gives no
      // class, as with an undeduced `auto` in a template, does the initialiser decide, and a
      // variable without one is no closure.
      if (const CXXRecordDecl *record =
              classOfType(var->getType().getNonReferenceType()))
        return isClosureClass(record);
      return var->getInit() && isClosureValued(var->getInit());
    }
  // The forwarding functions are recognised by name alone, in whatever namespace. The argument
  // count keeps out the three-argument std::move that moves a range.
  if (const auto *call = dyn_cast<CallExpr>(e); call && call->getNumArgs() == 1) {
    const NamedDecl *named = nullptr;
    if (const auto *fn = call->getDirectCallee())
      named = fn;
    else if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(
                 call->getCallee()->IgnoreImplicit()))
      return (lookup->getName().getAsString() == "move" ||
              lookup->getName().getAsString() == "forward" ||
              lookup->getName().getAsString() == "WTFMove") &&
             isClosureValued(call->getArg(0));
    else
      named = dyn_cast_or_null<NamedDecl>(call->getCalleeDecl());
    if (named && named->getIdentifier()) {
      llvm::StringRef name = named->getName();
      if (name == "move" || name == "forward" || name == "WTFMove")
        return isClosureValued(call->getArg(0));
    }
  }
  return isClosureClass(classOfType(e->getType()));
}

bool Emitter::isMakeOfConvertedRecord(const FunctionDecl *fn,
                                      const TemplateArgumentLoc *args,
                                      unsigned count) const {
  if (!fn || !args || count == 0 || !fn->getIdentifier())
    return false;
  if (fn->getName() != "make_unique" && fn->getName() != "make_shared")
    return false;
  const auto *ns = dyn_cast<NamespaceDecl>(fn->getDeclContext());
  if (!ns || !ns->getIdentifier() || ns->getName() != "std")
    return false;
  const TemplateArgument &first = args[0].getArgument();
  if (first.getKind() != TemplateArgument::Type)
    return false;
  QualType type = first.getAsType();
  // Which class is built is not known until instantiation, so `make_unique<T>` counts as a match,
  // whereas `make_unique<int>` fails below for want of a class.
  if (type->isDependentType())
    return true;
  const CXXRecordDecl *record = classOfType(type);
  if (!record)
    return false;
  const CXXRecordDecl *definition = record->getDefinition();
  return definition && !isOutsideConvertedCode(definition->getLocation());
}

// Climbs from the expression through its parents until a constructor or member call decides. In
// `std::unique_ptr<Base>(new Derived)` the first step passes the implicit cast and the second
// reaches the constructor of unique_ptr.
bool Emitter::isOwnedByStdSmartPointer(const Expr *e) const {
  if (!e)
    return false;
  AnswerCaches &caches = answerCachesOf(*this);
  // No class can own the object when no owner's name occurs in the unit.
  if (!caches.ownerNamesSpelled) {
    const IdentifierTable &ids = context.Idents;
    caches.ownerNamesSpelled = llvm::any_of(SystemOwnerNames, [&](const char *name) {
      // find only looks; get would add the name to the table and make later lookups succeed.
      return ids.find(name) != ids.end();
    });
  }
  if (!*caches.ownerNamesSpelled)
    return false;
  auto &answers = caches.smartPointerOwned;
  auto known = answers.find(e);
  if (known != answers.end())
    return known->second;
  bool owned = [&] {
    DynTypedNode node = DynTypedNode::create(*e);
    for (int step = 0; step < 8; ++step) {
      DynTypedNodeList parents = parentsOutsideSystemHeaders(context, node);
      if (parents.empty())
        return false;
      const Stmt *parent = parents[0].get<Stmt>();
      if (!parent)
        return false;
      // The nearest construction ends the climb either way: an object handed to another class is
      // not owned, even if that class goes on to an owner.
      if (const auto *construct = dyn_cast<CXXConstructExpr>(parent)) {
        const CXXConstructorDecl *ctor = construct->getConstructor();
        return ctor &&
               isOutsideConvertedCode(ctor->getParent()->getLocation()) &&
               isSystemOwnerName(ctor->getParent());
      }
      // Covers `p.reset(new T)`. Only arguments arrive here, because the called object sits under
      // a MemberExpr, which the climb does not step over.
      if (const auto *call = dyn_cast<CXXMemberCallExpr>(parent)) {
        const CXXMethodDecl *method = call->getMethodDecl();
        return method &&
               isOutsideConvertedCode(method->getParent()->getLocation()) &&
               isSystemOwnerName(method->getParent());
      }
      // Only wrappers that pass the same value on may be crossed; anything else, such as a
      // conditional or an ordinary call, means not owned.
      if (!isa<ParenExpr, ImplicitCastExpr, MaterializeTemporaryExpr,
               ExprWithCleanups, CXXBindTemporaryExpr, CXXStaticCastExpr>(
              parent))
        return false;
      node = parents[0];
    }
    return false;
  }();
  answers[e] = owned;
  return owned;
}

bool Emitter::containsDeclRef(const Decl *target, const Stmt *s) {
  // Child lists can hold null entries for absent parts of a statement.
  if (!s)
    return false;
  // Declarations are compared by address, so the target must be the very one the statement refers
  // to, not a redeclaration.
  if (const auto *ref = dyn_cast<DeclRefExpr>(s); ref && ref->getDecl() == target)
    return true;
  for (const Stmt *child : s->children())
    if (containsDeclRef(target, child))
      return true;
  return false;
}

bool Emitter::isParamForwardedToUnconvertedCode(const FunctionDecl *fn,
                                                unsigned index) const {
  if (!fn)
    return false;
  const FunctionDecl *definition = nullptr;
  if (!fn->hasBody(definition) || !definition ||
      index >= definition->getNumParams())
    return false;
  // The body refers to the parameters of the definition, so taking the parameter from another
  // declaration of the function would never match.
  const ParmVarDecl *param = definition->getParamDecl(index);
  std::function<bool(const Stmt *)> walk = [&](const Stmt *s) -> bool {
    if (!s)
      return false;
    if (const auto *call = dyn_cast<CallExpr>(s)) {
      const auto *callee = dyn_cast_or_null<FunctionDecl>(call->getCalleeDecl());
      // Any mention inside an argument counts, so `f(p->x)` is a hit for `p`. The object of a
      // member call is not among the arguments, so `p->size()` alone is not, and neither are calls
      // through pointers or unresolved names.
      if (callee && isOutsideConvertedCode(callee->getLocation()))
        for (const Expr *arg : call->arguments())
          if (containsDeclRef(param, arg))
            return true;
    }
    // The search continues below calls that did not match, so in `g(h(p))` an unconverted `h` is
    // found even when `g` is converted.
    for (const Stmt *child : s->children())
      if (walk(child))
        return true;
    return false;
  };
  if (walk(definition->getBody()))
    return true;
  // A constructor may hand the parameter on in its member initialisers.
  if (const auto *ctor = dyn_cast<CXXConstructorDecl>(definition))
    for (const CXXCtorInitializer *init : ctor->inits())
      if (walk(init->getInit()))
        return true;
  return false;
}

