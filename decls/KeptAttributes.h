// Attributes of a declaration, written again where the source wrote them.
// Standard ones carry diagnostics ([[nodiscard]], [[deprecated]],
// [[maybe_unused]]), what the compiler may assume ([[noreturn]]) and layout
// ([[no_unique_address]]); the GNU forms (`__attribute__((...))`,
// `[[gnu::...]]`) carry layout (packed), code generation (noinline, cold,
// section, visibility, weak, used, constructor, ...) and diagnostics.
#pragma once

#include "emitter/Emitter.h"

#include <string>

// "[[...]] " for each bracketed attribute written on this declaration (not
// one inherited from an earlier declaration), empty without: the standard
// ones above and the GNU ones written `[[gnu::...]]`.  A member's
// deprecation is left out: the special members written for its class name
// every member.
std::string keptAttributesText(Emitter &e, const clang::Decl *d);

// "__attribute__((...)) " for each attribute written in the GNU form on
// this declaration (and "__declspec(...) " for one written so), empty
// without.  Printed after the bracketed ones and
// alignas.  Alignment goes through alignasText; attributes that speak of
// pointer parameters or results, parameter positions or symbol names are
// left out, as the conversion changes what they refer to.
std::string gnuAttributesText(Emitter &e, const clang::Decl *d);

// Whether a field lies packed in its class (the class or the field is
// packed, or a `#pragma pack` caps its alignment): no reference binds to
// it, so the special members copy it instead of exchanging it.
bool isPackedField(const clang::FieldDecl *field);

// "__attribute__((packed)) " for a member of a packed class whose type
// becomes one of the runtime's classes (a converted pointer, an array of
// scalars or pointers): the compilers do not pack a member of a class with
// constructors because of its class's packing, only because of its own.
std::string ownPackedAttributeText(const clang::FieldDecl *field);
