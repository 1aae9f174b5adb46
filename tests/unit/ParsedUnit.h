// A translation unit parsed from a string, with an Emitter over it that
// prints into a string: what every unit test asks its questions of.
// Headers mapped under /sys are system headers, so their declarations lie
// outside the converted code.

#ifndef VULTIX_TESTS_UNIT_PARSEDUNIT_H
#define VULTIX_TESTS_UNIT_PARSEDUNIT_H

#include "emitter/Emitter.h"

#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Frontend/ASTUnit.h"
#include "clang/Tooling/Tooling.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vultix_test {

using namespace clang;

// Every declaration and every expression of the unit, in traversal order;
// templates, their instantiations, implicit code and lambda bodies included.
class UnitCollector : public RecursiveASTVisitor<UnitCollector> {
public:
  bool shouldVisitTemplateInstantiations() const { return true; }
  bool shouldVisitImplicitCode() const { return true; }
  bool shouldVisitLambdaBody() const { return true; }
  bool VisitDecl(Decl *d) {
    decls.push_back(d);
    return true;
  }
  bool VisitExpr(Expr *e) {
    exprs.push_back(e);
    return true;
  }
  std::vector<Decl *> decls;
  std::vector<const Expr *> exprs;
};

class Parsed {
public:
  explicit Parsed(const std::string &code,
                  const tooling::FileContentMappings &systemHeaders = {},
                  const char *standard = "-std=c++20") {
    unit = tooling::buildASTFromCodeWithArgs(
        code, {standard, "-isystem", "/sys"}, "input.cpp", "clang-tool",
        std::make_shared<PCHContainerOperations>(),
        tooling::getClangStripDependencyFileAdjuster(), systemHeaders);
    EXPECT_TRUE(unit && !unit->getDiagnostics().hasErrorOccurred()) << code;
    emitter = std::make_unique<Emitter>(unit->getASTContext(), stream,
                                        &unit->getPreprocessor(), nullptr,
                                        nullptr, nullptr);
    collector.TraverseDecl(unit->getASTContext().getTranslationUnitDecl());
  }

  Emitter &e() { return *emitter; }

  // What the Emitter printed so far.
  std::string output() { return text; }
  // The same, then forgotten, so that the next question starts afresh.
  std::string printed() {
    std::string result = text;
    text.clear();
    return result;
  }

  // The first declaration of kind T that the predicate accepts.
  template <class T>
  const T *findIf(const std::function<bool(const T *)> &accept) {
    for (Decl *d : collector.decls)
      if (const auto *t = dyn_cast<T>(d))
        if (accept(t))
          return t;
    ADD_FAILURE() << "declaration not found";
    return nullptr;
  }

  // By qualified or plain name, and the optional predicate.
  template <class T = NamedDecl>
  const T *find(const std::string &name,
                const std::function<bool(const T *)> &accept = nullptr) {
    return findIf<T>([&](const T *t) {
      return (t->getQualifiedNameAsString() == name ||
              t->getNameAsString() == name) &&
             (!accept || accept(t));
    });
  }

  // By qualified name only; for classes, the definition.
  template <class T = NamedDecl>
  const T *definition(const std::string &qualifiedName) {
    return findIf<T>([&](const T *t) {
      if (t->getQualifiedNameAsString() != qualifiedName)
        return false;
      if (const auto *record = dyn_cast<CXXRecordDecl>(t))
        return record->isThisDeclarationADefinition();
      return true;
    });
  }

  const CXXRecordDecl *record(const std::string &qualifiedName) {
    return definition<CXXRecordDecl>(qualifiedName);
  }

  // The declared type of a variable, field or parameter.
  QualType typeOf(const std::string &name) {
    const auto *d = find<DeclaratorDecl>(name);
    return d ? d->getType() : QualType();
  }

  const CXXMethodDecl *method(const std::string &name) {
    return findIf<CXXMethodDecl>([&](const CXXMethodDecl *m) {
      return m->getIdentifier() && m->getName() == name;
    });
  }

  const Stmt *body(const std::string &function) {
    const auto *fn = definition<FunctionDecl>(function);
    return fn ? fn->getBody() : nullptr;
  }

  // The first expression of class T.
  template <class T> const T *first() {
    for (const Expr *e : collector.exprs)
      if (const auto *t = dyn_cast<T>(e))
        return t;
    ADD_FAILURE() << "no such expression";
    return nullptr;
  }

  // Every expression of class T.
  template <class T> std::vector<const T *> all() {
    std::vector<const T *> found;
    for (const Expr *e : collector.exprs)
      if (const auto *t = dyn_cast<T>(e))
        found.push_back(t);
    return found;
  }

private:
  std::unique_ptr<ASTUnit> unit;
  std::string text;
  llvm::raw_string_ostream stream{text};
  std::unique_ptr<Emitter> emitter;
  UnitCollector collector;
};

} // namespace vultix_test

#endif
