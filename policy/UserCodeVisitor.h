// A walk over what the unit's own files declare: a declaration written in a
// system header is left out with everything inside it.  Passes that only
// gather facts about the converted code use it, so that the standard
// headers a unit includes cost them nothing.

#ifndef VULTIX_POLICY_USERCODEVISITOR_H
#define VULTIX_POLICY_USERCODEVISITOR_H

#include "clang/AST/RecursiveASTVisitor.h"
#include "clang/Basic/SourceManager.h"

template <class Derived>
class UserCodeVisitor : public clang::RecursiveASTVisitor<Derived> {
public:
  explicit UserCodeVisitor(const clang::SourceManager &sm) : sm(sm) {}

  bool TraverseDecl(clang::Decl *d) {
    // Only declarations at namespace scope are asked: what lies inside a
    // declaration of the unit's own files is the unit's too.
    if (d && !clang::isa<clang::TranslationUnitDecl>(d) &&
        d->getDeclContext()->isFileContext()) {
      clang::SourceLocation loc = d->getLocation();
      if (loc.isValid() && sm.isInSystemHeader(sm.getExpansionLoc(loc)))
        return true;
    }
    return clang::RecursiveASTVisitor<Derived>::TraverseDecl(d);
  }

protected:
  const clang::SourceManager &sm;
};

#endif
