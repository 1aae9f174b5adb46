// The constraints of a function template as the output writes them: the
// type constraints of its parameters (`template <std::integral T>`) and its
// requires-clause become one requires-clause after the template head, and
// a trailing requires-clause stays after the declarator.
#pragma once

#include <string>

class Emitter;
namespace clang {
class FunctionDecl;
class TemplateParameterList;
} // namespace clang

// " requires (C1<T>) && (...)", or empty when the parameters are
// unconstrained. Parameters are named as the template's head names them.
std::string templateConstraintsText(Emitter &e,
                                    const clang::TemplateParameterList *params);

// " requires (...)" for a templated function declared with a trailing
// requires-clause, else empty.
std::string trailingConstraintText(Emitter &e, const clang::FunctionDecl *fn);

// Whether the function template's declarations carry a constraint, which
// every declaration of it must repeat.
bool hasTemplateConstraints(const clang::TemplateParameterList *params,
                            const clang::FunctionDecl *fn);
