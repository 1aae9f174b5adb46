// Standard attributes of a declaration, written again where the source
// wrote them: they carry diagnostics ([[nodiscard]], [[deprecated]],
// [[maybe_unused]]), what the compiler may assume ([[noreturn]]) and
// layout ([[no_unique_address]]).
#pragma once

#include "emitter/Emitter.h"

#include <string>

// "[[...]] " for each such attribute written on this declaration (not one
// inherited from an earlier declaration), empty without.  A member's
// [[deprecated]] is left out: the special members written for its class
// name every member.
std::string keptAttributesText(Emitter &e, const clang::Decl *d);
