// What a declaration written ahead of a function's definition (a forward
// or early declaration) must repeat of the head the function printer will
// write, so that both declare the same function.
#pragma once

#include "emitter/Emitter.h"

#include "clang/AST/Decl.h"
#include "clang/AST/DeclCXX.h"

namespace function_heads {

// Whether the function printer writes the head as written: no proxy
// parameter, return type and parameters as the source spells them.
inline bool hasPlainHead(Emitter &e, const clang::FunctionDecl *fn) {
  switch (fn->getOverloadedOperator()) {
  case clang::OO_New:
  case clang::OO_Delete:
  case clang::OO_Array_New:
  case clang::OO_Array_Delete:
    return true;
  default:
    break;
  }
  return e.isRawCallback(fn) || fn->isExternC() ||
         Emitter::isDeclaredExtern(fn) ||
         (!llvm::isa<clang::CXXMethodDecl>(fn) &&
          llvm::isa<clang::LinkageSpecDecl>(fn->getLexicalDeclContext())) ||
         fn->getDeclName().getNameKind() ==
             clang::DeclarationName::CXXLiteralOperatorName ||
         fn->isMain();
}

// Whether some declaration of the function spells a deduced return type:
// such a function cannot be declared ahead of its definition.
inline bool declaresDeducedReturn(const clang::FunctionDecl *fn) {
  for (const clang::FunctionDecl *redecl : fn->redecls()) {
    const clang::TypeSourceInfo *written = redecl->getTypeSourceInfo();
    clang::QualType type = written ? written->getType() : redecl->getType();
    if (const auto *function = type->getAs<clang::FunctionType>())
      if (function->getReturnType()->getContainedDeducedType())
        return true;
  }
  return false;
}

// The return type as the declaration wrote it when it is deduced (`auto`,
// `decltype(auto)`, `const auto &`), for heads printed as written: the
// deduced type may be a member typedef that only its class can name.
inline std::string writtenDeducedReturnText(const clang::FunctionDecl *fn) {
  const clang::TypeSourceInfo *written = fn->getTypeSourceInfo();
  if (!written)
    return std::string();
  const auto *function = written->getType()->getAs<clang::FunctionType>();
  if (!function || !function->getReturnType()->getContainedDeducedType())
    return std::string();
  if (const auto *proto = llvm::dyn_cast<clang::FunctionProtoType>(function);
      proto && proto->hasTrailingReturn())
    return std::string();
  return function->getReturnType().getAsString(
      fn->getASTContext().getPrintingPolicy());
}

// The return type text with "const " in front where the function printer
// writes one: a constexpr function that loses its constexpr and returns a
// scalar.  A defaulted function (a defaulted comparison is constexpr by
// itself) keeps its declared return type.
inline std::string returnTextWithLostConstexpr(Emitter &e,
                                               const clang::FunctionDecl *fn,
                                               const std::string &text) {
  bool loses = fn->getConstexprKind() == clang::ConstexprSpecKind::Constexpr &&
               Emitter::isOutsideLambdaClass(fn) && !fn->isDefaulted() &&
               !e.constantEvaluatedFunctions.count(fn->getCanonicalDecl());
  if (loses && Emitter::isScalarType(fn->getReturnType()) &&
      llvm::StringRef(text).substr(0, 6) != "const ")
    return "const " + text;
  return text;
}

} // namespace function_heads
