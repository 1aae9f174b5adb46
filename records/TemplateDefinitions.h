// The definitions a class template may pick for one set of arguments
// (records/UnionLowering.cpp).  The lowered unions of these definitions
// share their wrapper names, and a template that reaches a member through
// a dependent base or a dependent class type looks it up in each of them.
#pragma once

#include <vector>

namespace clang {
class ClassTemplateDecl;
class CXXRecordDecl;
} // namespace clang

// The primary pattern, the partial specialisations and the explicit
// specialisations of `tmpl` that have a definition, in that order.
std::vector<const clang::CXXRecordDecl *>
templateDefinitions(const clang::ClassTemplateDecl *tmpl);
