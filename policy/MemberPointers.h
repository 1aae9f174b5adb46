// Pointers to member functions that point to members with a plain
// signature.
#pragma once

#include "clang/AST/DeclCXX.h"
#include "clang/AST/Type.h"

class Emitter;

namespace policy {

// Whether a pointer to a member function of `cls` with function type
// `pointee` keeps the plain form (no proxy, raw parameters): a member of
// `cls` or of one of its bases with that type keeps its plain signature
// because code outside the conversion calls it (`std::mem_fn(&C::f)`), and
// the pointers the program declares must hold its address as well.  The
// members of that type whose address the program takes are kept plain
// with it by the raw-callback pre-pass.
bool plainMemberFunctionType(Emitter &e, const clang::CXXRecordDecl *cls,
                             clang::QualType pointee);

} // namespace policy
