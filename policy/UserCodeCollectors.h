// What the walk over the unit's own declarations (policy/UserCodePrepass.cpp)
// gathers before anything is printed.  Each collector is told about the
// nodes it needs; one walk feeds them all, so the unit is read once.

#ifndef VULTIX_POLICY_USERCODECOLLECTORS_H
#define VULTIX_POLICY_USERCODECOLLECTORS_H

#include "clang/AST/ASTContext.h"
#include "clang/AST/Decl.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/Expr.h"
#include "llvm/ADT/DenseMap.h"

#include <string>
#include <vector>

// The functions that constant expressions call (policy/SeedPrepass.cpp).
class SeedCollector {
public:
  std::vector<const clang::FunctionDecl *> seeds;

  void visitVarDecl(const clang::VarDecl *var);
  void visitEnumConstantDecl(const clang::EnumConstantDecl *e);
  void visitConstantExpr(const clang::ConstantExpr *e);
  void visitStaticAssertDecl(const clang::StaticAssertDecl *d);
  void collectReferencedFunctions(const clang::Stmt *s);

private:
  void addFunction(const clang::FunctionDecl *fn);
  void addInstantiatedFrom(const clang::FunctionDecl *fn);
};

// The bound expressions array declarators wrote with sizeof or alignof,
// per canonical array type (policy/ArrayBoundPrepass.cpp).
class ArrayBoundRecorder {
public:
  ArrayBoundRecorder(
      const clang::ASTContext &context,
      llvm::DenseMap<const clang::Type *, const clang::Expr *> &boundSpellings)
      : context(context), boundSpellings(boundSpellings) {}

  void visitDeclaratorDecl(const clang::DeclaratorDecl *d);

private:
  const clang::ASTContext &context;
  llvm::DenseMap<const clang::Type *, const clang::Expr *> &boundSpellings;
  llvm::DenseMap<const clang::Type *, std::string> seenSpellings;
};

#endif
