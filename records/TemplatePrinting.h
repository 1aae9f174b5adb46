// Helpers of the class template printers (records/ClassTemplates.cpp,
// records/RecordPrinter.cpp, records/NestedRecords.cpp).
#pragma once

#include <string>

class Emitter;
namespace clang {
class ClassTemplateDecl;
class ClassTemplateSpecializationDecl;
class QualType;
class CXXRecordDecl;
class ClassTemplatePartialSpecializationDecl;
class Decl;
class VarTemplateDecl;
class FunctionDecl;
class Stmt;
} // namespace clang

// `text` with `head` inserted after its leading #line directive (the
// directive names the declaration's line, the head belongs to it), or at
// its start when it has none.
std::string withHeadAfterLineDirective(std::string text,
                                       const std::string &head);

// A partial specialisation's template arguments as written, renamed by
// the caller, ", " between them.
std::string partialSpecArgsText(
    Emitter &e, const clang::ClassTemplatePartialSpecializationDecl *partial);

// The definition of a class from its head on: `head` goes before "struct"
// (a template head, or nothing) and `name` is the class's name as the head
// spells it (empty: the record printer's own).  printRecord and the class
// template printers share it.
void printRecordDefinition(Emitter &e, const clang::CXXRecordDecl *record,
                           const std::string &head, const std::string &name);

// Instantiation mode: whether `record` is an instantiated specialisation
// whose member function templates are declared without a body and whose
// used specialisations are defined after the class (its arguments cannot
// be bound by name: a pack, a template).  Its methods that call them are
// defined after those.
bool definesMemberSpecsAfterClass(Emitter &e, const clang::CXXRecordDecl *record);

// Instantiation mode: declares, before a class specialisation, the
// specialisations of free function templates its bodies call.
void declareCalledFunctionSpecs(Emitter &e,
                                const clang::ClassTemplateSpecializationDecl *spec);

// A member variable template, in its class.
void printMemberVarTemplate(Emitter &e, const clang::VarTemplateDecl *tmpl);

// A member function template defined outside its class, or an explicit
// specialisation of one, put on the deferred method queue: it follows its
// class like the other out-of-class members.
void queueMemberTemplateDefinition(Emitter &e, const clang::Decl *d);

// Instantiation mode (records/ClassSpecs.cpp): the specialisations of a
// namespace-scope class template, after its definition; one specialisation
// a type needs, defined, or declared when `forwardOnly` or when the type
// reaches it through a pointer or reference; the declaration
// "template <> struct X<...>;" of one specialisation, once.
void printClassSpecs(Emitter &e, const clang::ClassTemplateDecl *tmpl);
void requestClassSpec(Emitter &e, clang::QualType type, bool forwardOnly);
void printClassSpecForwardDecl(Emitter &e,
                               const clang::ClassTemplateSpecializationDecl *spec);

// Instantiation mode (records/SpecTypeDemand.cpp): the specialisations and
// declarations a function specialisation's template arguments, signature
// and body need (the specialisations its body calls are walked too, each
// once per walk); the same for one statement tree; the class
// specialisations owning the member typedefs through which `type` is
// named (Box<int>::value_type needs Box<int>).
void demandFunctionTypes(Emitter &e, const clang::FunctionDecl *fn);
void demandStmtTypes(Emitter &e, const clang::Stmt *s);
void printSpecChain(Emitter &e, clang::QualType type);
