// Early declarations.  During the capture pass every call the call printer
// meets is reported here; the callee, the class templates and classes the
// call involves get a declaration line in the early-declaration map, and
// classes, enumerations and function templates that must be printed whole
// go onto the prelude lists.  The prelude prints the map once, in key
// order: enumerations ("!!" keys) first, then classes and class templates
// ("!" keys), then functions and function templates.
//
// An early declaration must agree with the definition printed later:
// storage class, constexpr, exception specification and language linkage
// are repeated, and functions whose return type is deduced are not
// declared ahead (they cannot be called before their definition anyway).

#include "bodies/ParamListFlags.h"
#include "decls/FunctionHeads.h"
#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"
#include "emitter/NodeParents.h"

#include "clang/AST/Attr.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "clang/AST/ParentMapContext.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;
using namespace function_heads;

namespace {

// Drops qualifiers, pointers and references (through sugar), and with
// `arrays` the element types of arrays.
QualType stripType(const ASTContext &context, QualType type, bool arrays) {
  // Each turn peels one layer, so `const Foo *const &` goes through the reference, then the inner
  // const, then the pointer, then the outer const, and ends as plain Foo. A null type ends the
  // loop and is handed back, so callers test for null.
  for (;;) {
    if (type.isNull())
      return type;
    type = type.getUnqualifiedType();
    if (const auto *pointer = type->getAs<PointerType>()) {
      type = pointer->getPointeeType();
      continue;
    }
    if (const auto *reference = type->getAs<ReferenceType>()) {
      type = reference->getPointeeType();
      continue;
    }
    // Arrays are asked for through the context because qualifiers on an array type belong to its
    // elements. `Foo[3][4]` takes two turns to reach Foo.
    if (arrays)
      if (const ArrayType *array = context.getAsArrayType(type)) {
        type = array->getElementType();
        continue;
      }
    return type;
  }
}

// The identifier is tested first because getName() may only be called on simple identifiers;
// operators, constructors and anonymous namespaces have none.
bool isNamed(const NamedDecl *d) {
  return d->getIdentifier() && !d->getName().empty();
}

// The names of the namespaces around a context, outermost first, looking
// through linkage specifications; false when some context on the way is
// neither a named namespace nor a linkage specification.
bool namespaceNames(const DeclContext *dc, std::vector<std::string> &names) {
  // On failure the vector may hold some of the names already, so callers must drop it when the
  // result is false. A declaration at global scope succeeds with an empty list.
  names.clear();
  for (; dc && !dc->isTranslationUnit(); dc = dc->getParent()) {
    if (isa<LinkageSpecDecl>(dc))
      continue;
    const auto *ns = dyn_cast<NamespaceDecl>(dc);
    if (!ns || !isNamed(ns))
      return false;
    names.push_back(ns->getName().str());
  }
  // The walk goes from the inside out, so the names are turned round to give the order in which
  // the namespaces are opened.
  std::reverse(names.begin(), names.end());
  return true;
}

// An inline namespace is reopened inline: reopening it plain is an error.
std::string openingText(const Emitter &e, const std::vector<std::string> &names) {
  // For the names a and b, neither of them inline, this gives "namespace a { namespace b { ". The
  // whole path is passed along with the index because whether a namespace is inline depends on
  // where it is nested.
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += (e.isInlineNamespacePrefix(names, i) ? "inline namespace "
                                                 : "namespace ") +
            names[i] + " { ";
  return text;
}

// One brace per name, so the same vector must be passed here as to openingText or the braces will
// not balance.
std::string closingText(const std::vector<std::string> &names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i)
    text += " }";
  return text;
}



// Whether the parameter list prints the function's parameters raw.
bool hasRawParams(Emitter &e, const FunctionDecl *fn) {
  ConstexprSpecKind kind = fn->getConstexprKind();
  bool raw = hasPlainHead(e, fn) || kind == ConstexprSpecKind::Consteval ||
             (kind == ConstexprSpecKind::Constexpr &&
              e.isConstantEvaluated(fn)) ||
             e.isRawCallback(fn);
  // This test has the last word: a proxied allocation function or a negative annotation result
  // turns raw parameters off, even for a consteval function.
  if (e.isProxiedAllocationFunction(fn) ||
      e.lookupAnnotationPair(fn, "vultix::raw_params",
                             "vultix::converted_params") < 0)
    raw = false;
  return raw;
}

} // namespace

// Entry point for one call. A callee that is no template specialisation goes straight to
// addEarlyFunctionDecl; for a specialisation, the class templates in its result and arguments are
// declared first and then the function template itself. Outside the capture pass nothing is
// collected.
void Emitter::collectEarlyDeclsForCall(const CallExpr *call) {
  if (!capturePass || !call || !call->getCallee())
    return;
  const auto *fn = dyn_cast_or_null<FunctionDecl>(
      call->getCallee()->getReferencedDeclOfCallee());
  if (!fn)
    return;
  if (!fn->getPrimaryTemplate()) {
    addEarlyFunctionDecl(call, fn);
    return;
  }

  // The first declaration stands for the template in the sets of printed and early-declared
  // templates, so whichever redeclaration the call found leads to the same entry.
  const auto *tmpl =
      cast<FunctionTemplateDecl>(fn->getPrimaryTemplate()->getFirstDecl());
  if (printedFunctionTemplates.count(tmpl))
    return;
  // Member templates stop here, since a member cannot be declared outside its class.
  if (!tmpl->getDeclContext()->isFileContext())
    return;
  const FunctionDecl *pattern = tmpl->getTemplatedDecl();
  if (pattern && (isa<CXXMethodDecl, CXXDeductionGuideDecl>(pattern)))
    return;
  if (isOutsideConvertedCode(tmpl->getLocation()))
    return;

  // The type the call's value takes once the wrappers around it are seen.
  QualType result = call->getType();
  DynTypedNode node = DynTypedNode::create(*static_cast<const Expr *>(call));
  // Climbs at most six wrappers and keeps the type of the outermost accepted one that is not void.
  // If a call yields `Box<int>` and a constructor expression around it builds a `Holder<int>`, it
  // is `Holder<int>` that is passed on. The first parent of another kind ends the climb.
  for (int step = 0; step < 6; ++step) {
    DynTypedNodeList parents = parentsOutsideSystemHeaders(context, node);
    if (parents.empty())
      break;
    const auto *parent = parents[0].get<Expr>();
    if (!parent ||
        !isa<ParenExpr, MaterializeTemporaryExpr, ImplicitCastExpr,
             CXXConstructExpr, CXXBindTemporaryExpr>(parent))
      break;
    if (!parent->getType().isNull() && !parent->getType()->isVoidType())
      result = parent->getType();
    node = parents[0];
  }
  addEarlyClassTemplateDecl(result);

  if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs()) {
    forEachTypeArgument(args->asArray(), [&](QualType type) {
      addEarlyClassTemplateDecl(type);
    });
    if (!pattern)
      return;
    // A class passed as a type argument may have to be complete when the template is instantiated,
    // so it is also queued for printing whole, beyond the declaration its template gets above.
    for (const TemplateArgument &arg : args->asArray())
      if (arg.getKind() == TemplateArgument::Type)
        markRecordUsed(arg.getAsType());
  }
  if (!pattern)
    return;

  // `T f(T)` gets a declaration line, while `auto f(T)` is put on the prelude list whole, and only
  // if this declaration has the body from which the return type is deduced.
  if (!isa_and_nonnull<AutoType>(
          pattern->getReturnType()->getContainedDeducedType()))
    addEarlyFunctionTemplateDecl(tmpl);
  else if (pattern->doesThisDeclarationHaveABody())
    preludeFunctionTemplates.insert(tmpl);
}

// Builds the texts first and touches the map last: each early return comes before the first entry
// is written, so a function that is turned down leaves no entry for itself or for its types.
void Emitter::addEarlyFunctionDecl(const CallExpr *, const FunctionDecl *fn) {
  if (!fn || fn->getDescribedFunctionTemplate() || isa<CXXMethodDecl>(fn))
    return;
  const DeclContext *dc = fn->getDeclContext();
  // Transparent contexts such as `extern "C" { }` are stepped over, so a function inside one
  // counts as a member of the namespace around it.
  while (dc && dc->isTransparentContext())
    dc = dc->getParent();
  if (!dc || !dc->isFileContext())
    return;
  if (isOutsideConvertedCode(fn->getLocation()) ||
      fn->isOverloadedOperator() || !isNamed(fn) || fn->getBuiltinID() ||
      llvm::StringRef(fn->getName()).starts_with("__builtin"))
    return;
  if (declaredFunctions.count(fn->getCanonicalDecl()))
    return;
  // A friend defined in a class template is found through its arguments
  // where it is called; declared ahead, its signature would name (and
  // instantiate) a specialisation the output defines later.
  if (fn->getFriendObjectKind() != Decl::FOK_None)
    if (const auto *lexical =
            dyn_cast<CXXRecordDecl>(fn->getLexicalDeclContext());
        lexical && (isa<ClassTemplateSpecializationDecl>(lexical) ||
                    lexical->isDependentContext()))
      return;
  // A deduced return type cannot be declared ahead of the definition.
  if (declaresDeducedReturn(fn))
    return;

  // A plain head is printed by clang's own type printer and never takes the proxy parameter. The
  // other functions go through typeText, which reads pointerContext, so that is set to the
  // function while its types are printed.
  bool plain = hasPlainHead(*this, fn);
  bool proxy = !plain && takesProxy(fn);
  std::string returnText;
  if (plain) {
    returnText = fn->getReturnType().getAsString(context.getPrintingPolicy());
  } else {
    llvm::SaveAndRestore<const Decl *> restore(pointerContext, fn);
    returnText = typeText(fn->getReturnType());
  }
  // A type that printed as nothing, or whose text still holds a "__TTP_" name, cannot stand in a
  // declaration at namespace scope. The parameters get the same test below.
  if (returnText.empty() || returnText.find("__TTP_") != std::string::npos)
    return;
  returnText = returnTextWithLostConstexpr(*this, fn, returnText);

  // The parameter texts as the function printer writes them, without
  // names (and without default arguments, which the definition's
  // declaration carries).
  std::string params;
  // The proxy comes first in the list and becomes part of the key. If the one parameter prints as
  // "int", the list is "::boost::node_proxy const &, int".
  if (proxy)
    params = "::boost::node_proxy const &";
  bool rawParams = hasRawParams(*this, fn);
  {
    llvm::SaveAndRestore<const Decl *> restore(pointerContext, fn);
    for (const ParmVarDecl *param : fn->parameters()) {
      QualType type = param->getType();
      std::string text;
      // Parameters can be raw all together, by the function, or one by one, by their own
      // declaration. The depth is raised by one instead of being set, so an enclosing raw context
      // is still in force afterwards.
      bool raw = rawParams || isRawDecl(param);
      if (raw) {
        llvm::SaveAndRestore<int> rawDepth(rawParamDepth, rawParamDepth + 1);
        text = plainTypeText(type);
      } else {
        text = typeText(type);
      }
      if (text.empty() || text.find("__TTP_") != std::string::npos)
        return;
      params += (params.empty() ? "" : ", ") + text;
    }
  }
  if (fn->isVariadic())
    params += params.empty() ? "..." : ", ...";

  std::vector<std::string> names;
  if (!namespaceNames(dc, names))
    return;

  // The parameter texts are in the key, so overloads get entries of their own, and a second call
  // to the same function stops at the lookup below. The return type can stay out because functions
  // do not overload on it.
  std::string key =
      contextQualifierText(dc) + fn->getName().str() + "(" + params + ")";
  if (earlyDeclarations.count(key))
    return;
  // The types named in the signature must be declared before it. Adding them here is enough
  // whatever the order of insertion, because "!" sorts before any character that can begin a name.
  addEarlyTagDecl(fn->getReturnType());
  for (const ParmVarDecl *param : fn->parameters())
    addEarlyTagDecl(param->getType());

  std::string specifiers;
  if (fn->isExternC())
    specifiers += "extern \"C\" ";
  // The first declaration of a function that does not return says so.
  if (fn->getMostRecentDecl()->hasAttr<CXX11NoReturnAttr>())
    specifiers += "[[noreturn]] ";
  // An explicit specialisation may not repeat a storage class, so `static` is written only for
  // functions that come from no template.
  if (!fn->isExternC() && fn->getStorageClass() == SC_Static &&
      !fn->getPrimaryTemplate())
    specifiers += "static ";
  specifiers += constexprSpecifierText(fn);
  earlyDeclarations[key] =
      openingText(*this, names) + specifiers +
      functionHeadText(fn->getReturnType(), returnText,
                       fn->getName().str() + "(" + params + ")",
                       writtenExceptionSpecText(fn)) +
      ";" + closingText(names) + "\n";
}

// Declares the class template behind a type, with those behind its type arguments first. The
// arguments are visited even if the outer template is outside the converted code, so
// `Outer<Box<int>>` can still declare Box. An array type is not opened and yields nothing.
void Emitter::addEarlyClassTemplateDecl(QualType type) {
  type = stripType(context, type, false);
  if (type.isNull())
    return;
  const auto *spec =
      dyn_cast_or_null<ClassTemplateSpecializationDecl>(type->getAsCXXRecordDecl());
  const ClassTemplateDecl *tmpl = nullptr;
  if (spec) {
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
      if (arg.getKind() == TemplateArgument::Type)
        addEarlyClassTemplateDecl(arg.getAsType());
    if (isOutsideConvertedCode(spec->getLocation()))
      return;
    tmpl = spec->getSpecializedTemplate();
  } else if (const auto *written = type->getAs<TemplateSpecializationType>()) {
    // A dependent specialisation in a template's signature (`Box<T> &`)
    // names its class template as well.
    for (const TemplateArgument &arg : written->template_arguments())
      if (arg.getKind() == TemplateArgument::Type)
        addEarlyClassTemplateDecl(arg.getAsType());
    // An alias template or a template template parameter is no ClassTemplateDecl; the cast gives
    // null and the next test ends the work.
    tmpl = dyn_cast_or_null<ClassTemplateDecl>(
        written->getTemplateName().getAsTemplateDecl());
  }
  if (!tmpl || isOutsideConvertedCode(tmpl->getLocation()))
    return;
  std::vector<std::string> names;
  if (!namespaceNames(tmpl->getDeclContext(), names))
    return;

  std::string list;
  // Enumeration lines are held back until the whole parameter list has been accepted, so a
  // template given up halfway leaves no entry for its enumerations.
  std::vector<std::pair<std::string, std::string>> enumEntries;
  for (const NamedDecl *param : *tmpl->getTemplateParameters()) {
    std::string item;
    if (const auto *typeParam = dyn_cast<TemplateTypeParmDecl>(param)) {
      item = "typename ";
      if (typeParam->isParameterPack())
        item += "... ";
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      // A parameter such as `Mode M` names its enumeration in the template head, so the
      // enumeration has to be declared ahead of the template.
      const auto *enumType = value->getType()->getAs<EnumType>();
      const EnumDecl *e = enumType ? enumType->getDecl() : nullptr;
      if (e && !isOutsideConvertedCode(e->getLocation())) {
        // An unscoped enumeration without a fixed underlying type cannot be declared without its
        // enumerators, so the template is not declared ahead either.
        if (!e->isScoped() && !e->isFixed())
          return;
        std::vector<std::string> enumNames;
        if (!namespaceNames(e->getDeclContext(), enumNames) ||
            !e->getDeclContext()->getRedeclContext()->isFileContext())
          return;
        // The canonical type is written so that the line needs no alias to be known: `enum class
        // Mode : std::uint8_t` becomes "enum class Mode : unsigned char;" on the usual platforms.
        std::string integer =
            e->getIntegerType().getCanonicalType().getAsString(
                context.getPrintingPolicy());
        enumEntries.emplace_back(
            "!!" + e->getQualifiedNameAsString(),
            openingText(*this, enumNames) + (e->isScoped() ? "enum class " : "enum ") +
                e->getName().str() + " : " + integer + ";" +
                closingText(enumNames) + "\n");
      }
      item = templateParamText(value);
    } else {
      return; // template template parameters are not declared ahead
    }
    list += (list.empty() ? "" : ", ") + item;
  }
  for (const auto &entry : enumEntries)
    earlyDeclarations[entry.first] = entry.second;
  // For a `Pair` with two type parameters in namespace n the line reads "namespace n { template
  // <typename , typename > class Pair; }". Type parameters lose their defaults, since a default
  // may be given only once. Meeting the template again replaces the entry under the same key.
  earlyDeclarations["!" + tmpl->getQualifiedNameAsString()] =
      openingText(*this, names) + "template <" + list + "> class " +
      tmpl->getName().str() + ";" + closingText(names) + "\n";
}

// Prints the signature of a function template with positional names for its template parameters,
// then adds what the signature depends on, and stores the line last.
void Emitter::addEarlyFunctionTemplateDecl(const FunctionTemplateDecl *tmpl) {
  if (!tmpl || !tmpl->getTemplatedDecl() ||
      !tmpl->getDeclContext()->isFileContext() ||
      isOutsideConvertedCode(tmpl->getLocation()))
    return;
  const FunctionDecl *pattern = tmpl->getTemplatedDecl();
  if (declaresDeducedReturn(pattern))
    return;

  // The current name map and switch must be copied before they are changed below; the guard puts
  // them back on every way out, including the early returns.
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedSwitch = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedSwitch, savedNames);
  renameTemplateParams = true;
  templateParamNames.clear();
  const TemplateParameterList *params = tmpl->getTemplateParameters();
  // Maps each written name to one made from depth and index. Two declarations of one template that
  // call the parameter T and U then print alike and share a key. Unnamed parameters have nothing
  // to replace.
  for (unsigned i = 0; i < params->size(); ++i) {
    const NamedDecl *param = params->getParam(i);
    if (!param->getName().empty())
      templateParamNames[param->getNameAsString()] =
          positionalParamName(params->getDepth(), i);
  }

  std::string heads;
  for (unsigned i = 0; i < params->size(); ++i) {
    const NamedDecl *param = params->getParam(i);
    std::string item;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
      item = "typename ";
      if (type->isParameterPack())
        item += "... ";
      item += positionalParamName(type->getDepth(), type->getIndex());
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      item = templateParamText(value);
    } else {
      return;
    }
    heads += (i ? ", " : "") + item;
  }

  std::string list;
  // The proxy leads the list but is not counted in the `__a` numbering, so the first written
  // parameter is __a0 with or without it.
  if (takesProxy(pattern))
    list = "::boost::node_proxy const & __y";
  for (unsigned i = 0; i < pattern->getNumParams(); ++i) {
    const ParmVarDecl *param = pattern->getParamDecl(i);
    std::string text;
    {
      llvm::SaveAndRestore<const Decl *> restoreContext(pointerContext,
                                                        pattern);
      text = applyNameSubstitutions(typeText(param->getType()));
    }
    if (text.empty())
      return;
    // The dots of a pack belong between the type and the name, so they are added before the name
    // is.
    if (param->isParameterPack())
      text += " ...";
    text += " __a" + std::to_string(i);
    list += (list.empty() ? "" : ", ") + text;
  }
  std::string returnText;
  {
    llvm::SaveAndRestore<const Decl *> restoreContext(pointerContext, pattern);
    returnText = applyNameSubstitutions(typeText(pattern->getReturnType()));
  }
  if (returnText.empty())
    return;
  returnText = returnTextWithLostConstexpr(*this, pattern, returnText);

  // The template head is part of the key because function templates can differ in it alone:
  // `template <int> void f(int)` and `template <typename> void f(int)` are two templates with the
  // same parameters.
  std::string key = contextQualifierText(tmpl->getDeclContext()) +
                    tmpl->getName().str() + "|" + heads + "|" + list;
  if (earlyDeclarations.count(key))
    return;

  // The two helpers share the work: one takes specialisations of class templates, the other plain
  // classes and enumerations, and each passes over what the other handles. Running both covers a
  // signature without sorting its types first.
  QualType returnType = pattern->getReturnType();
  addEarlyClassTemplateDecl(returnType);
  for (const ParmVarDecl *param : pattern->parameters())
    addEarlyClassTemplateDecl(param->getType());
  addEarlyTagDecl(returnType);
  for (const ParmVarDecl *param : pattern->parameters())
    addEarlyTagDecl(param->getType());
  // A class returned by value must be complete where the function is called, so a declaration is
  // not enough and the class is queued to be printed whole.
  markRecordUsed(returnType);
  if (const CXXRecordDecl *record =
          returnType.getUnqualifiedType()->getAsCXXRecordDecl())
    forwardDeclareMethodCallees(record);

  std::vector<std::string> names;
  if (!namespaceNames(tmpl->getDeclContext(), names))
    return;
  std::string specifiers;
  if (pattern->getStorageClass() == SC_Static)
    specifiers += "static ";
  specifiers += constexprSpecifierText(pattern);
  earlyDeclarations[key] = openingText(*this, names) + "template <" + heads + ">" +
                           templateConstraintsText(*this, params) + " " +
                           specifiers + returnText + " " +
                           tmpl->getName().str() + "(" + list + ")" +
                           writtenExceptionSpecText(pattern) +
                           trailingConstraintText(*this, pattern) + ";" +
                           closingText(names) + "\n";
  earlyDeclaredTemplates.insert(
      cast<FunctionTemplateDecl>(tmpl->getFirstDecl()));
}

// Makes a plain class or enumeration known ahead. A class gets a declaration line in the map; an
// enumeration is listed to be printed with its enumerators.
void Emitter::addEarlyTagDecl(QualType type) {
  type = stripType(context, type, true);
  if (type.isNull())
    return;
  if (const auto *enumType = type->getAs<EnumType>()) {
    const EnumDecl *e = enumType->getDecl()->getDefinition();
    // Only an enumeration placed directly in a namespace is listed; one inside a class or at
    // global scope is passed over.
    if (!e || isOutsideConvertedCode(e->getLocation()) || !isNamed(e) ||
        !isa<NamespaceDecl>(e->getDeclContext()))
      return;
    // The set records what has been listed and the vector keeps the order, so an enumeration met
    // many times is printed once.
    if (preludeListed.insert(e).second)
      preludeDecls.push_back(e);
    return;
  }
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  // Specialisations and class templates are left to addEarlyClassTemplateDecl, because "struct
  // Name;" without a template head would declare something else.
  if (!record || isOutsideConvertedCode(record->getLocation()) ||
      isa<ClassTemplateSpecializationDecl>(record) ||
      record->getDescribedClassTemplate() || !isNamed(record))
    return;
  std::vector<std::string> names;
  // This also turns away nested and local classes, whose context is no namespace; they cannot be
  // declared from outside.
  if (!namespaceNames(record->getDeclContext(), names))
    return;
  // Unions are lowered into structs: "struct" matches their definitions.
  earlyDeclarations["!" + record->getQualifiedNameAsString()] =
      openingText(*this, names) + "struct " + record->getName().str() + ";" +
      closingText(names) + "\n";
}

// Queues a class to be printed whole in the prelude. Its type arguments, bases and what its inline
// bodies name are visited before it is appended, so they come ahead of it in the list.
void Emitter::markRecordUsed(QualType type) {
  if (type.isNull())
    return;
  QualType canonical = type.getCanonicalType();
  // Pointers and references are not stripped and end here: they need only a declared class, while
  // a value needs the complete one.
  if (!isa<RecordType, InjectedClassNameType>(canonical.getTypePtr()))
    return;
  const CXXRecordDecl *record = canonical->getAsCXXRecordDecl();
  if (!record)
    return;
  if (const CXXRecordDecl *definition = record->getDefinition())
    record = definition;
  if (isOutsideConvertedCode(record->getLocation()))
    return;
  const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record);
  // A specialisation is listed under its template, and the template's pattern is the class whose
  // bases and members are walked. `Box<int>` and `Box<long>` thus queue Box once.
  const Decl *key = record;
  const CXXRecordDecl *pattern = record;
  if (spec) {
    const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate();
    if (!tmpl || isOutsideConvertedCode(tmpl->getLocation()))
      return;
    key = tmpl;
    pattern = tmpl->getTemplatedDecl();
    if (!pattern)
      return;
  }
  if (!pattern->isCompleteDefinition())
    return;
  // The class is marked before the recursion starts, so a class that leads back to itself through
  // a base's argument or a method body ends here and does not loop.
  if (!preludeListed.insert(key).second)
    return;
  if (spec)
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
      if (arg.getKind() == TemplateArgument::Type)
        markRecordUsed(arg.getAsType());
  for (const CXXBaseSpecifier &base : pattern->bases())
    markRecordUsed(base.getType());
  // Bodies written inside the class are printed with it, so the enumerations and function
  // templates they name must come earlier. A member template is opened to reach its method.
  for (const Decl *member : pattern->decls()) {
    const auto *method = dyn_cast<CXXMethodDecl>(member);
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      method = dyn_cast<CXXMethodDecl>(tmpl->getTemplatedDecl());
    if (!method)
      continue;
    if (method->doesThisDeclarationHaveABody())
      addEarlyFunctionTemplateDeclFn(method->getBody());
    // Constructor initialisers are not part of the body and would be missed without a walk of
    // their own.
    if (const auto *ctor = dyn_cast<CXXConstructorDecl>(method))
      for (const CXXCtorInitializer *init : ctor->inits())
        if (init->getInit())
          addEarlyFunctionTemplateDeclFn(init->getInit());
  }
  if (std::find(preludeDecls.begin(), preludeDecls.end(), key) ==
      preludeDecls.end())
    preludeDecls.push_back(key);
  // Both the template and its pattern are recorded, so the class is found whichever of the two is
  // looked up. For a plain class they are the same declaration.
  latePrintedRecords.insert(key->getCanonicalDecl());
  latePrintedRecords.insert(pattern->getCanonicalDecl());
}

// Walks a statement tree and collects what it needs ahead: enumerations go onto the prelude list,
// and function templates whose call is not yet resolved get an early declaration.
void Emitter::addEarlyFunctionTemplateDeclFn(const Stmt *s) {
  auto qualifies = [this](const EnumDecl *e) {
    return e && e->isCompleteDefinition() &&
           !isOutsideConvertedCode(e->getLocation()) &&
           isa<NamespaceDecl>(e->getDeclContext());
  };
  auto listEnum = [&](QualType type) {
    if (type.isNull())
      return;
    if (const auto *enumType = type->getAs<EnumType>()) {
      const EnumDecl *e = enumType->getDecl();
      if (const EnumDecl *definition = e->getDefinition())
        e = definition;
      if (qualifies(e) && preludeListed.insert(e).second)
        preludeDecls.push_back(e);
    }
  };
  // An enumerator given as a template argument can be held as an expression or as an integral
  // value, and both carry the enumeration type. `pick<Mode::Fast>(x)` therefore lists Mode either
  // way.
  auto listArgs = [&](llvm::ArrayRef<TemplateArgumentLoc> args) {
    for (const TemplateArgumentLoc &loc : args) {
      const TemplateArgument &arg = loc.getArgument();
      if (arg.getKind() == TemplateArgument::Type)
        listEnum(arg.getAsType());
      else if (arg.getKind() == TemplateArgument::Integral)
        listEnum(arg.getIntegralType());
      else if (arg.getKind() == TemplateArgument::Expression)
        listEnum(arg.getAsExpr()->getType());
    }
  };

  // A std::function is used because the lambda has to call itself by name.
  std::function<void(const Stmt *)> walk = [&](const Stmt *s) {
    if (!s)
      return;
    if (const auto *ref = dyn_cast<DeclRefExpr>(s)) {
      if (const auto *enumerator = dyn_cast<EnumConstantDecl>(ref->getDecl())) {
        const auto *e = dyn_cast<EnumDecl>(enumerator->getDeclContext());
        if (qualifies(e) && preludeListed.insert(e).second)
          preludeDecls.push_back(e);
      }
      if (ref->hasExplicitTemplateArgs())
        listArgs(ref->template_arguments());
    } else if (const auto *member = dyn_cast<MemberExpr>(s)) {
      if (member->hasExplicitTemplateArgs())
        listArgs(member->template_arguments());
    } else if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(s)) {
      if (lookup->hasExplicitTemplateArgs())
        listArgs(lookup->template_arguments());
      // In a template's body a call with dependent arguments stays unresolved until instantiation.
      // Any of the overloads found may then be chosen, so all the converted function templates
      // among them are declared.
      for (const NamedDecl *found : lookup->decls())
        if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(found))
          if (!isOutsideConvertedCode(tmpl->getLocation()))
            addEarlyFunctionTemplateDecl(tmpl);
    }
    // Deduced template arguments are not written in the source and so are missed by the checks
    // above; they are read from the specialisation the call resolved to.
    if (const auto *call = dyn_cast<CallExpr>(s))
      if (const auto *fn = dyn_cast_or_null<FunctionDecl>(
              call->getCallee() ? call->getCallee()->getReferencedDeclOfCallee()
                                : nullptr))
        if (const TemplateArgumentList *args =
                fn->getTemplateSpecializationArgs())
          for (const TemplateArgument &arg : args->asArray()) {
            if (arg.getKind() == TemplateArgument::Declaration)
              listEnum(arg.getParamTypeForDecl());
            else if (arg.getKind() == TemplateArgument::Integral)
              listEnum(arg.getIntegralType());
          }
    // Children can be null, as for a `for` loop without a condition; the test at the top of the
    // walk takes care of them.
    for (const Stmt *child : s->children())
      walk(child);
  };
  walk(s);
}
