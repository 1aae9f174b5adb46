// A non-type template parameter as one entry of a template head, under its
// positional name.

#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"
#include "types/RuntimeTraits.h"

#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

#include <cctype>

using namespace clang;

// Whether the bound of an array parameter of the function is the template
// parameter: converted arrays carry their bound as std::size_t, so the
// parameter must have that type for the bound to be deduced.
static bool boundsArrayParameter(const FunctionDecl *owner,
                                 const NonTypeTemplateParmDecl *param) {
  // The reference is stripped first because a bound is deduced only through a reference parameter
  // such as `T (&a)[N]`. A by-value `T a[N]` has already decayed to a pointer, finds no array type
  // below and is passed over.
  for (const ParmVarDecl *p : owner->parameters()) {
    QualType type = p->getType().getNonReferenceType();
    const auto *array =
        dyn_cast_or_null<DependentSizedArrayType>(type->getAsArrayTypeUnsafe());
    if (!array || !array->getSizeExpr())
      continue;
    // Only a bare parameter counts as the bound: `[N]` matches, while `[N + 1]` is a binary
    // expression and does not. The comparison is by declaration identity, so `param` must come
    // from the same declaration as the function whose parameters are walked.
    const auto *ref =
        dyn_cast<DeclRefExpr>(array->getSizeExpr()->IgnoreParenImpCasts());
    if (ref && ref->getDecl() == param)
      return true;
  }
  return false;
}

// Whether Clang's text of a template head piece asks a pointer question of
// <type_traits>: such a piece is written by our own printers, which name the
// runtime's trait that also answers for converted pointers.
static bool asksPointerTrait(llvm::StringRef text) {
  for (llvm::StringRef trait : {"is_pointer", "remove_pointer"})
    for (size_t at = text.find(trait); at != llvm::StringRef::npos;
         at = text.find(trait, at + 1)) {
      // The cast keeps bytes above 127 from reaching isalnum as negative values, which is
      // undefined.
      auto word = [](char c) { return isalnum((unsigned char)c) || c == '_'; };
      size_t end = at + trait.size();
      // The name must start at a word boundary and end at one or go on with "_v" or "_t". In
      // `std::is_pointer_v<T>` the match starts at 5 and ends at 15, where "_v" follows, so it
      // counts; `my_is_pointer` fails on the character before it.
      if ((at == 0 || !word(text[at - 1])) &&
          (end == text.size() || !word(text[end]) || text.substr(end, 2) == "_v" ||
           text.substr(end, 2) == "_t"))
        return true;
    }
  return false;
}

std::string Emitter::templateParamText(const NonTypeTemplateParmDecl *param) {
  std::string name = positionalParamName(param->getDepth(), param->getPosition());
  // The dots become part of the declarator name, so the type printer puts them where the name
  // belongs.
  if (param->isParameterPack())
    name = "..." + name;
  QualType type = param->getType();
  QualType canonical = type.getCanonicalType();

  if (!param->isParameterPack() &&
      canonical->isIntegralOrUnscopedEnumerationType()) {
    // The parameter's context need not be a function; the function being emitted then stands in as
    // the owner.
    const FunctionDecl *owner = dyn_cast<FunctionDecl>(param->getDeclContext());
    if (!owner)
      owner = currentFunction;
    if (owner && boundsArrayParameter(owner, param))
      return "std::size_t " + name;
  }

  std::string text;
  // Dependent types and those that are neither enums nor records go through Clang's printer, which
  // can wrap the declarator around the name, as in `void (*name)(int)`. Other enums and records
  // take the emitter's own spelling.
  if (type->isDependentType() ||
      (!canonical->isEnumeralType() && !canonical->isRecordType())) {
    llvm::raw_string_ostream stream(text);
    type.print(stream, context.getPrintingPolicy(), name, 0);
    // Pointers, references and arrays keep the printed text even when it names a trait, because
    // their name may sit inside the type and "type name" would then be malformed.
    if (asksPointerTrait(text) && !canonical->isPointerType() &&
        !canonical->isReferenceType() && !canonical->isArrayType())
      text = plainTypeText(type) + " " + name;
  } else {
    text = plainTypeText(type) + " " + name;
  }
  return applyNameSubstitutions(text);
}

namespace {
// The declaration of the parameter at `index` of some declaration of the
// template that writes a default argument there, or null.
const NamedDecl *defaultHolder(const TemplateDecl *tmpl, unsigned index) {
  // Inherited defaults are skipped, since they only refer back to the declaration that wrote them.
  // For `template <class T = int> struct S;` followed by a definition without the default, the
  // result is the parameter of the first declaration.
  auto holds = [index](const TemplateDecl *decl) -> const NamedDecl * {
    const TemplateParameterList *params = decl->getTemplateParameters();
    if (!params || index >= params->size())
      return nullptr;
    const NamedDecl *param = params->getParam(index);
    if (param->isTemplateParameterPack())
      return nullptr;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param))
      return type->hasDefaultArgument() && !type->defaultArgumentWasInherited()
                 ? param
                 : nullptr;
    if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
      return value->hasDefaultArgument() &&
                     !value->defaultArgumentWasInherited()
                 ? param
                 : nullptr;
    if (const auto *tmpl = dyn_cast<TemplateTemplateParmDecl>(param))
      return tmpl->hasDefaultArgument() && !tmpl->defaultArgumentWasInherited()
                 ? param
                 : nullptr;
    return nullptr;
  };
  // Templates outside this family have no redeclaration chain to walk, so they are asked directly.
  if (const auto *redeclarable = dyn_cast<RedeclarableTemplateDecl>(tmpl)) {
    for (const RedeclarableTemplateDecl *redecl : redeclarable->redecls())
      if (const NamedDecl *found = holds(redecl))
        return found;
    return nullptr;
  }
  return holds(tmpl);
}
} // namespace

// Names come from `params` and defaults from whichever declaration of `defaultsFrom` wrote them,
// matched by index. A null `defaultsFrom` leaves the defaults out, as a repeated declaration
// needs, because C++ rejects a default given twice in one scope.
std::string Emitter::templateParamListText(const TemplateParameterList *params,
                                           const TemplateDecl *defaultsFrom) {
  std::string text;
  // A template or value default as written, under the parameters' names.
  auto appendDefault = [&](const TemplateArgumentLoc &argumentLoc) {
    std::string argument;
    llvm::raw_string_ostream stream(argument);
    argumentLoc.getArgument().print(context.getPrintingPolicy(), stream,
                                    /*IncludeType=*/false);
    // Only an expression argument can be rendered again through exprText, because getAsExpr
    // requires that kind; other kinds keep Clang's text.
    if (asksPointerTrait(argument) &&
        argumentLoc.getArgument().getKind() == TemplateArgument::Expression) {
      // A template argument is a constant expression.
      llvm::SaveAndRestore<bool> constant(constantContext, true);
      argument = exprText(argumentLoc.getArgument().getAsExpr());
    }
    if (!argument.empty())
      text += " = " + applyNameSubstitutions(argument);
  };
  for (unsigned i = 0; i < params->size(); ++i) {
    const NamedDecl *param = params->getParam(i);
    if (i)
      text += ", ";
    const NamedDecl *holder =
        defaultsFrom ? defaultHolder(defaultsFrom, i) : nullptr;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
      // A constrained parameter is also written as plain `typename`; its constraint has to come
      // from templateConstraintsText.
      text += "typename ";
      if (type->isParameterPack())
        text += "...";
      text += " " + positionalParamName(type->getDepth(), type->getIndex());
      if (const auto *from = dyn_cast_or_null<TemplateTypeParmDecl>(holder))
        text += " = " + applyNameSubstitutions(typeText(
                            from->getDefaultArgument().getArgument().getAsType()));
    } else if (const auto *tmpl = dyn_cast<TemplateTemplateParmDecl>(param)) {
      text += templateTemplateParamText(tmpl);
      if (const auto *from = dyn_cast_or_null<TemplateTemplateParmDecl>(holder))
        appendDefault(from->getDefaultArgument());
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      text += templateParamText(value);
      if (const auto *from = dyn_cast_or_null<NonTypeTemplateParmDecl>(holder))
        appendDefault(from->getDefaultArgument());
    }
  }
  return text;
}

namespace {
// One constraint expression as a primary expression of a requires-clause.
std::string constraintText(Emitter &e, const Expr *constraint) {
  llvm::SaveAndRestore<bool> constant(e.constantContext, true);
  std::string text = e.applyNameSubstitutions(e.exprText(constraint));
  if (text.empty())
    return text;
  // The parentheses are needed because a requires-clause joins only primary expressions: `N > 0`
  // is not one, `(N > 0)` is.
  return "(" + renamePointerTraits(std::move(text)) + ")";
}
} // namespace

std::string templateConstraintsText(Emitter &e,
                                    const TemplateParameterList *params) {
  if (!params)
    return std::string();
  llvm::SmallVector<AssociatedConstraint, 4> constraints;
  params->getAssociatedConstraints(constraints);
  std::string text;
  for (const AssociatedConstraint &constraint : constraints) {
    std::string one = constraintText(e, constraint.ConstraintExpr);
    // The test is on the text so far, not on the position, so a first constraint that renders
    // empty cannot leave a leading " && ". Two constraints A and B give " requires (A) && (B)".
    if (!one.empty())
      text += (text.empty() ? " requires " : " && ") + one;
  }
  return text;
}

std::string trailingConstraintText(Emitter &e, const FunctionDecl *fn) {
  // Templated also covers a non-template member of a class template, which may carry a trailing
  // requires-clause too.
  if (!fn || !fn->isTemplated())
    return std::string();
  const AssociatedConstraint &constraint = fn->getTrailingRequiresClause();
  if (!constraint)
    return std::string();
  std::string text = constraintText(e, constraint.ConstraintExpr);
  return text.empty() ? text : " requires " + text;
}

bool hasTemplateConstraints(const TemplateParameterList *params,
                            const FunctionDecl *fn) {
  // This asks the AST without rendering anything, so it can be true even where a constraint's text
  // comes out empty. Either argument may be null and then counts as unconstrained.
  return (params && params->hasAssociatedConstraints()) ||
         (fn && fn->getTrailingRequiresClause());
}
