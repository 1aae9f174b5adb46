// alignas of a variable or field, kept where the declaration has it.
#pragma once

#include "emitter/Emitter.h"

#include <string>

// "alignas(N) " for a declaration written with alignas, empty without; when
// the declaration's type is converted (`convertedType` names a runtime
// type), "alignas(<convertedType>) " follows, so that the stricter of the
// two alignments wins.  A declaration aligned only in the GNU form gets
// "__attribute__((aligned(N))) ", which never lowers an alignment.
std::string alignasText(Emitter &e, const clang::Decl *d,
                        const std::string &convertedType);
