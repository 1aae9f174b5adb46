// What the instantiations of a template do with an argument of a call
// whose callee the template leaves open.
#pragma once

#include "emitter/Emitter.h"

#include "clang/AST/Expr.h"
#include "clang/AST/Type.h"

// The class that the instantiations build, through one of its converting
// constructors, from the argument at `index` of the call that stands where
// `call` stands in the function being printed (`reader->parse(input, root)`
// making a `std::string` of a character array for one instantiation and
// binding a stream for another). Null when no instantiation builds one, or
// when they build different classes.
clang::QualType argumentClassBuiltInInstantiations(Emitter &e,
                                                   const clang::CallExpr *call,
                                                   unsigned index);

// Whether the literal zero `literal`, written as an argument whose
// conversion the template leaves open (`Holder<T> h(0, f)`), is turned into
// a null pointer by every instantiation the unit makes (at least one).
bool zeroIsNullPointerInInstantiations(Emitter &e, const clang::Expr *literal);

// Whether every instantiation the unit makes (at least one) casts a number
// or an enumerator, not a pointer or an array, where the functional cast
// `cast` (`int(T::value)`) stands in the function being printed.
bool functionalCastOperandIsNumberInInstantiations(
    Emitter &e, const clang::CXXUnresolvedConstructExpr *cast);

// What the instantiations make of a conditional whose type the template
// leaves open and that has a string literal for an arm: a value of a
// library class (`c ? "none" : name` with a std::string arm), a pointer
// that a library class is then built from (`std::string s = c ? "a" :
// "bc";`, a return of one), or a pointer used as such. Unknown when there
// are no instantiations or they disagree.
struct LiteralConditional {
  enum Kind { Unknown, ClassValue, PointerIntoClass, Pointer } kind = Unknown;
  clang::QualType klass;
};
LiteralConditional
literalConditionalInInstantiations(Emitter &e,
                                   const clang::ConditionalOperator *conditional);
