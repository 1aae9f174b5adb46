// Small classifications of functions shared by the proxy decision and the
// decision comment.
#pragma once

#include "clang/AST/Attr.h"
#include "clang/AST/Decl.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/StmtCXX.h"
#include "clang/AST/Expr.h"
#include "clang/Basic/OperatorKinds.h"
#include "llvm/ADT/StringSwitch.h"
#include "policy/StatementSearch.h"

namespace policy {

inline bool isNewForm(clang::OverloadedOperatorKind op) {
  return op == clang::OO_New || op == clang::OO_Array_New;
}
inline bool isDeleteForm(clang::OverloadedOperatorKind op) {
  return op == clang::OO_Delete || op == clang::OO_Array_Delete;
}
inline bool isAllocationForm(clang::OverloadedOperatorKind op) {
  return isNewForm(op) || isDeleteForm(op);
}

// Functions that the language or the standard library call by name.
inline bool isCalledByTheLanguage(const clang::FunctionDecl *fn) {
  const clang::IdentifierInfo *id = fn->getDeclName().getAsIdentifierInfo();
  if (!id)
    return false;
  llvm::StringRef name = id->getName();
  return name == "begin" || name == "end" || name == "data" || name == "size";
}

// Functions that start-up or exit runs (`__attribute__((constructor))`,
// `__attribute__((destructor))`, written on any of their declarations):
// they are called without arguments, like main.
inline bool runsAtStartOrExit(const clang::FunctionDecl *fn) {
  for (const clang::FunctionDecl *one : fn->redecls())
    if (one->hasAttr<clang::ConstructorAttr>() ||
        one->hasAttr<clang::DestructorAttr>())
      return true;
  return false;
}

// Members of coroutine promise types and awaiters, which the compiler calls
// by name from the code it generates for coroutines, co_await, co_yield and
// co_return: their signatures must stay as the language expects them.
inline bool isCoroutineHook(const clang::FunctionDecl *fn) {
  if (!llvm::isa<clang::CXXMethodDecl>(fn))
    return false;
  const clang::IdentifierInfo *id = fn->getDeclName().getAsIdentifierInfo();
  if (!id)
    return false;
  return llvm::StringSwitch<bool>(id->getName())
      .Cases({"get_return_object", "get_return_object_on_allocation_failure",
              "initial_suspend", "final_suspend", "return_value",
              "return_void", "yield_value", "unhandled_exception",
              "await_transform", "await_ready", "await_suspend",
              "await_resume"},
             true)
      .Default(false);
}

// A coroutine: its frame outlives the call that creates it and its body runs
// whenever it is resumed, so it can hold no reference to the caller's proxy
// and its blocks cannot open scope proxies that must close in order.
inline bool isCoroutine(const clang::FunctionDecl *fn) {
  const clang::FunctionDecl *definition = nullptr;
  return fn->hasBody(definition) && definition &&
         llvm::isa_and_nonnull<clang::CoroutineBodyStmt>(definition->getBody());
}

// The pointer parameter of main (argv, envp) that an expression reaches
// through subscripts, dereferences and offsets, or null.
inline const clang::ParmVarDecl *mainPointerParamUnder(const clang::Expr *e) {
  using namespace clang;
  for (;;) {
    e = e->IgnoreParenImpCasts();
    if (const auto *subscript = dyn_cast<ArraySubscriptExpr>(e))
      e = subscript->getBase();
    else if (const auto *unary = dyn_cast<UnaryOperator>(e);
             unary && unary->getOpcode() == UO_Deref)
      e = unary->getSubExpr();
    else if (const auto *binary = dyn_cast<BinaryOperator>(e);
             binary && binary->isAdditiveOp() &&
             binary->getLHS()->getType()->isPointerType())
      e = binary->getLHS();
    else
      break;
  }
  const auto *ref = dyn_cast<DeclRefExpr>(e);
  const auto *param = ref ? dyn_cast<ParmVarDecl>(ref->getDecl()) : nullptr;
  const auto *function =
      param ? dyn_cast<FunctionDecl>(param->getDeclContext()) : nullptr;
  if (!function || !function->isMain() || !param->getType()->isPointerType())
    return nullptr;
  return param;
}

// Whether main assigns to one of its pointer parameters or to what they
// point at (`argv = own;`, `argv[0] = buf;`, `++argv`): then main rebuilds
// them as converted pointers at the top of its body instead of reading the
// raw ones the system passed.
inline bool mainWritesPointerParam(const clang::FunctionDecl *fn) {
  using namespace clang;
  if (!fn || !fn->isMain() || !fn->getBody())
    return false;
  auto written = [fn](const Expr *target) {
    const ParmVarDecl *param = mainPointerParamUnder(target);
    return param && param->getDeclContext() == fn;
  };
  return anyStatementUnder(fn->getBody(), [&](const Stmt *s) {
    if (const auto *binary = dyn_cast<BinaryOperator>(s))
      return binary->isAssignmentOp() && written(binary->getLHS());
    if (const auto *unary = dyn_cast<UnaryOperator>(s))
      return unary->isIncrementDecrementOp() && written(unary->getSubExpr());
    return false;
  });
}

} // namespace policy
