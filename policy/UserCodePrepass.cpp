// One walk over what the unit's own files declare, before anything is
// printed, feeding every collector that needs only those declarations:
// the functions constant expressions need kept constexpr, and the bound
// expressions array declarators wrote.

#include "emitter/Emitter.h"

#include "policy/UserCodeCollectors.h"
#include "policy/UserCodeVisitor.h"

using namespace clang;

namespace {

class UserCodePrepass : public UserCodeVisitor<UserCodePrepass> {
public:
  UserCodePrepass(SeedCollector &seeds, ArrayBoundRecorder &bounds,
                  const SourceManager &sm)
      : UserCodeVisitor(sm), seeds(seeds), bounds(bounds) {}

  bool VisitDeclaratorDecl(DeclaratorDecl *d) {
    bounds.visitDeclaratorDecl(d);
    return true;
  }
  bool VisitVarDecl(VarDecl *var) {
    seeds.visitVarDecl(var);
    return true;
  }
  bool VisitEnumConstantDecl(EnumConstantDecl *e) {
    seeds.visitEnumConstantDecl(e);
    return true;
  }
  bool VisitConstantExpr(ConstantExpr *e) {
    seeds.visitConstantExpr(e);
    return true;
  }
  bool VisitStaticAssertDecl(StaticAssertDecl *d) {
    seeds.visitStaticAssertDecl(d);
    return true;
  }

private:
  SeedCollector &seeds;
  ArrayBoundRecorder &bounds;
};

} // namespace

void Emitter::runUserCodePrepass() {
  SeedCollector seeds;
  ArrayBoundRecorder bounds(context, arrayBoundSpellings);
  UserCodePrepass walk(seeds, bounds, sourceManager());
  walk.TraverseDecl(context.getTranslationUnitDecl());
  closeConstantEvaluatedSet(seeds.seeds);
}
