// Instantiation mode: what a function specialisation's signature and body
// need before the specialisation is printed, and the class specialisations
// that own the member typedefs through which a type is named.
//
// A function template may be defined before the class template whose
// specialisation it is instantiated with:
//
//   template <class T> int peek(T t) { return t.get(); }
//   template <class T> struct Box { T get() const; };
//   ... peek(Box<int>()) ...
//
// The front end instantiates peek<Box<int>> at the end of the unit, when
// Box<int> is complete; the output prints peek<Box<int>> right after peek,
// so Box<int> is printed first, as an explicit specialisation of the
// template declared so far.  A type named through a member typedef
// (Box<int>::value_type) needs the class that owns the typedef just as
// much.

#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

#include <set>

using namespace clang;

namespace {
// The functions whose walk is under way; breaks the recursion between a
// specialisation and the specialisations its body calls.
thread_local std::set<const FunctionDecl *> functionsBeingWalked;

// A type the printed code spells: the specialisations behind it, those
// owning the typedefs it is named through, then its declarations.
void requestAndDemand(Emitter &e, QualType type) {
  if (type.isNull())
    return;
  requestClassSpec(e, type, false);
  printSpecChain(e, type);
  e.demandType(type);
}

void demandFunctionTypesOnce(Emitter &e, const FunctionDecl *fn);

void demandStmtTypesIn(Emitter &e, const Stmt *s) {
  if (!s)
    return;
  if (const auto *declStmt = dyn_cast<DeclStmt>(s)) {
    for (const Decl *d : declStmt->decls())
      if (const auto *var = dyn_cast<VarDecl>(d))
        requestAndDemand(e, var->getType());
  } else if (const auto *construct = dyn_cast<CXXConstructExpr>(s)) {
    requestAndDemand(e, construct->getType());
  } else if (const auto *cast = dyn_cast<ExplicitCastExpr>(s)) {
    requestAndDemand(e, cast->getTypeAsWritten());
  } else if (const auto *allocation = dyn_cast<CXXNewExpr>(s)) {
    requestAndDemand(e, allocation->getAllocatedType());
  } else if (const auto *trait = dyn_cast<UnaryExprOrTypeTraitExpr>(s)) {
    if (trait->isArgumentType())
      requestAndDemand(e, trait->getArgumentType());
  } else if (const auto *ref = dyn_cast<DeclRefExpr>(s)) {
    const ValueDecl *named = ref->getDecl();
    if (const auto *fn = dyn_cast<FunctionDecl>(named))
      if (fn->getTemplateSpecializationInfo() && e.takesProxy(fn))
        demandFunctionTypesOnce(e, fn);
    // A static member named through its class (Traits<int>::depth).
    if (const auto *owner =
            dyn_cast<CXXRecordDecl>(named->getDeclContext()->getRedeclContext()))
      if (!e.isOutsideConvertedCode(owner->getLocation()))
        requestAndDemand(e, QualType(e.context.getCanonicalTagType(owner)));
  }
  if (const auto *expr = dyn_cast<Expr>(s)) {
    if (!expr->getType().isNull() && !expr->isTypeDependent())
      e.demandType(expr->getType());
    if (const auto *call = dyn_cast<CallExpr>(expr))
      if (const auto *callee = dyn_cast_or_null<FunctionDecl>(
              call->getCallee() ? call->getCallee()->getReferencedDeclOfCallee()
                                : nullptr))
        if (const auto *type = callee->getType()->getAs<FunctionType>())
          e.demandType(type->getReturnType());
  }
  for (const Stmt *child : s->children())
    demandStmtTypesIn(e, child);
}

void demandFunctionTypesOnce(Emitter &e, const FunctionDecl *fn) {
  if (!fn || !functionsBeingWalked.insert(fn->getCanonicalDecl()).second)
    return;
  if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs())
    forEachTypeArgument(args->asArray(),
                        [&](QualType type) { requestAndDemand(e, type); });
  const auto *type = fn->getType()->getAs<FunctionType>();
  requestAndDemand(e, type ? type->getReturnType() : fn->getReturnType());
  for (const ParmVarDecl *param : fn->parameters())
    requestAndDemand(e, param->getType());
  const FunctionDecl *definition = nullptr;
  if (fn->hasBody(definition) && definition)
    demandStmtTypesIn(e, definition->getBody());
  functionsBeingWalked.erase(fn->getCanonicalDecl());
}
} // namespace

void demandFunctionTypes(Emitter &e, const FunctionDecl *fn) {
  demandFunctionTypesOnce(e, fn);
}

void demandStmtTypes(Emitter &e, const Stmt *s) { demandStmtTypesIn(e, s); }

void printSpecChain(Emitter &e, QualType type) {
  for (int depth = 0; depth < 16 && !type.isNull(); ++depth) {
    const auto *typedefType = dyn_cast<TypedefType>(type.getTypePtr());
    if (!typedefType || !typedefType->getDecl())
      return;
    const auto *owner = dyn_cast<ClassTemplateSpecializationDecl>(
        typedefType->getDecl()->getDeclContext());
    if (owner && owner->isCompleteDefinition() &&
        !e.isOutsideConvertedCode(owner->getLocation()))
      e.printClassSpec(owner);
    type = typedefType->desugar();
  }
}
