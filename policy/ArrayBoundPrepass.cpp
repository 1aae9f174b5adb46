// The front end keeps a constant array type with its folded bound only, and
// one canonical type stands for every array of that element type and size.
// Before anything is printed the walk over the unit
// (policy/UserCodePrepass.cpp) records here, per canonical array type,
// the bound expression a declarator wrote with sizeof or alignof, so that
// the array printers can keep it; a type whose declarators wrote their
// bounds differently is marked with a null entry.

#include "emitter/Emitter.h"

#include "policy/UserCodeCollectors.h"
#include "clang/Lex/Lexer.h"

using namespace clang;

bool Emitter::containsSizeofOrAlignof(const Stmt *s) {
  if (!s)
    return false;
  for (const Stmt *child : s->children()) {
    if (!child || !isa<Expr>(child))
      continue;
    if (isa<UnaryExprOrTypeTraitExpr>(child) || containsSizeofOrAlignof(child))
      return true;
  }
  return false;
}

void ArrayBoundRecorder::visitDeclaratorDecl(const DeclaratorDecl *d) {
  if (isa<ParmVarDecl>(d) || !d->getTypeSourceInfo())
    return;
  auto loc =
      d->getTypeSourceInfo()->getTypeLoc().getAsAdjusted<ConstantArrayTypeLoc>();
  if (!loc)
    return;
  const Type *key =
      loc.getType().getCanonicalType().getUnqualifiedType().getTypePtr();
  const Expr *bound = loc.getSizeExpr();
  std::string text;
  if (bound && !bound->isValueDependent() &&
      (isa<UnaryExprOrTypeTraitExpr>(bound) ||
       Emitter::containsSizeofOrAlignof(bound)))
    text = std::string(Lexer::getSourceText(
        CharSourceRange::getTokenRange(bound->getSourceRange()),
        context.getSourceManager(), context.getLangOpts()));
  auto seen = seenSpellings.find(key);
  if (seen != seenSpellings.end()) {
    if (seen->second != text)
      boundSpellings[key] = nullptr;
    return;
  }
  seenSpellings[key] = text;
  if (!text.empty())
    boundSpellings[key] = bound;
}
