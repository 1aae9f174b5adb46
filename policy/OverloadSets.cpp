// Overload sets of lambdas: the closure classes that a class derives from.

#include "policy/OverloadSets.h"

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/RecursiveASTVisitor.h"

using namespace clang;

namespace {

// Collects where the lambdas are written whose closure types are direct
// bases of a class, in instantiations too (`Overloaded<L1, L2>` derives
// from the closures, its template from a pack).  Patterns and
// instantiations of a lambda share its location.
class InheritedClosureFinder
    : public RecursiveASTVisitor<InheritedClosureFinder> {
public:
  explicit InheritedClosureFinder(llvm::DenseSet<SourceLocation> &sites)
      : sites(sites) {}
  bool shouldVisitTemplateInstantiations() const { return true; }
  bool shouldVisitLambdaBody() const { return true; }

  bool VisitCXXRecordDecl(CXXRecordDecl *record) {
    if (!record->isThisDeclarationADefinition() || !record->hasDefinition())
      return true;
    for (const CXXBaseSpecifier &base : record->bases()) {
      const CXXRecordDecl *closure = base.getType()->getAsCXXRecordDecl();
      if (closure && closure->isLambda())
        sites.insert(closure->getLocation());
    }
    return true;
  }

private:
  llvm::DenseSet<SourceLocation> &sites;
};

const llvm::DenseSet<SourceLocation> &inheritedClosureSites(Emitter &e) {
  AnswerCaches &caches = answerCachesOf(e);
  if (!caches.inheritedClosureSites) {
    caches.inheritedClosureSites.emplace();
    InheritedClosureFinder finder(*caches.inheritedClosureSites);
    finder.TraverseDecl(e.context.getTranslationUnitDecl());
  }
  return *caches.inheritedClosureSites;
}

} // namespace

bool policy::overloadSetPointerParam(Emitter &e, const FunctionDecl *fn,
                                     unsigned index) {
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(fn);
  if (!method || method->getOverloadedOperator() != OO_Call ||
      index >= method->getNumParams())
    return false;
  const CXXRecordDecl *closure = method->getParent();
  if (!closure || !closure->isLambda() || closure->isGenericLambda())
    return false;
  QualType type = method->getParamDecl(index)->getType().getNonReferenceType();
  if (!type.getCanonicalType()->isPointerType() ||
      type->isFunctionPointerType() || !e.isConvertedPointerType(type))
    return false;
  return inheritedClosureSites(e).count(closure->getLocation()) != 0;
}
