// The parenthesised parameter list of a function head: the injected proxy
// parameter first (second for the allocation functions that take it
// there), each parameter converted or as written, default arguments once
// per pass, and the variadic ellipsis.

#include "bodies/DefaultArguments.h"
#include "bodies/ParamListFlags.h"
#include "policy/OverloadSets.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

// The front end prints a `va_list` parameter of a function type as the
// decayed pointer to its own element type, which no program can name.
static std::string vaListSpelled(std::string text) {
  for (llvm::StringRef decayed : {"struct __va_list_tag *", "__va_list_tag *"})
    for (size_t at = text.find(decayed.str()); at != std::string::npos;
         at = text.find(decayed.str(), at))
      text.replace(at, decayed.size(), "va_list");
  return text;
}

static const char ProxyParameter[] = "::boost::node_proxy const & __y";

std::string qualifyProxyCalls(const std::string &text) {
  std::string result;
  size_t from = 0;
  for (size_t at = text.find("__y()"); at != std::string::npos;
       at = text.find("__y()", at + 5)) {
    result.append(text, from, at - from);
    if (at == 0 || text[at - 1] != ':')
      result += "::";
    from = at;
  }
  result.append(text, from, std::string::npos);
  return result;
}

// The front end's declarator text of a type around a name.
static std::string declaratorAround(QualType type, const std::string &name,
                                    const PrintingPolicy &policy) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  type.print(stream, policy, name);
  return text;
}

// The pattern parameter that parameter `index` of a specialisation came
// from: one to one before a pack, and the trailing pack takes the rest.
static const ParmVarDecl *patternParamFor(const FunctionDecl *pattern,
                                          unsigned index,
                                          unsigned &elementIndex) {
  elementIndex = 0;
  unsigned count = pattern->getNumParams();
  for (unsigned p = 0; p < count; ++p) {
    const ParmVarDecl *param = pattern->getParamDecl(p);
    if (param->isParameterPack()) {
      if (p + 1 != count || index < p)
        return nullptr;
      elementIndex = index - p;
      return param;
    }
    if (p == index)
      return param;
  }
  return nullptr;
}

// The text of an array parameter of a function template specialisation
// whose pattern declared it with a template type parameter (`T &a` with
// T = int[3]): the argument's own type text, so that the array keeps its
// bound.  Empty when the parameter does not have that shape.
static std::string specializationArrayParamText(Emitter &e,
                                                const FunctionDecl *fn,
                                                unsigned index,
                                                const std::string &name) {
  const ParmVarDecl *param = fn->getParamDecl(index);
  if (!param->getType().getNonReferenceType()->isArrayType())
    return std::string();
  const FunctionTemplateDecl *primary = fn->getPrimaryTemplate();
  const TemplateArgumentList *args = fn->getTemplateSpecializationArgs();
  if (!primary || !args)
    return std::string();
  const FunctionDecl *pattern = primary->getTemplatedDecl();
  unsigned elementIndex = 0;
  const ParmVarDecl *patternParam =
      patternParamFor(pattern, index, elementIndex);
  if (!patternParam)
    return std::string();
  QualType written = patternParam->getType();
  QualType bare = written.getNonReferenceType();
  if (const auto *expansion = bare->getAs<PackExpansionType>())
    bare = expansion->getPattern();
  const auto *parm = bare->getAs<TemplateTypeParmType>();
  if (!parm || parm->getDepth() != primary->getTemplateParameters()->getDepth())
    return std::string();
  if (parm->getIndex() >= args->size())
    return std::string();
  TemplateArgument arg = args->get(parm->getIndex());
  if (arg.getKind() == TemplateArgument::Pack) {
    if (elementIndex >= arg.pack_size())
      return std::string();
    arg = arg.pack_elements()[elementIndex];
  }
  if (arg.getKind() != TemplateArgument::Type)
    return std::string();
  // A forwarding reference bound to an lvalue array (`T &&` with T an
  // array reference) collapses to the argument's reference.
  QualType argType = arg.getAsType();
  if (argType->isLValueReferenceType())
    return bare.isConstQualified() ? std::string()
                                   : e.templateArgText(arg, e.takesProxy(fn)) +
                                         (name.empty() ? "" : " " + name);
  if (argType->isReferenceType())
    return std::string();
  std::string text;
  if (bare.isConstQualified())
    text += "const ";
  text += e.templateArgText(arg, e.takesProxy(fn));
  if (written->isLValueReferenceType())
    text += " &";
  else if (written->isRValueReferenceType())
    text += " &&";
  if (!name.empty())
    text += " " + name;
  return text;
}

void Emitter::printParameterList(const FunctionDecl *fn, bool addProxy,
                                 unsigned flags) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  ConstexprSpecKind constexprKind = fn->getConstexprKind();
  if (constexprKind == ConstexprSpecKind::Consteval ||
      (constexprKind == ConstexprSpecKind::Constexpr &&
       isConstantEvaluated(fn)) ||
      isRawCallback(fn))
    flags |= RawParams;
  if (fn->getOverloadedOperator() == OO_Call)
    if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
      if (isSystemCalledClosure(method->getParent()))
        flags |= RawParams;
  if (isProxiedAllocationFunction(fn) ||
      lookupAnnotationPair(fn, "vultix::raw_params",
                           "vultix::converted_params") < 0)
    flags &= ~unsigned(RawParams);

  const Decl *savedPointerContext = pointerContext;
  pointerContext = fn;
  *out << "(";
  bool wroteSomething = false;
  if (addProxy) {
    *out << ProxyParameter;
    wroteSomething = true;
  }

  bool printDefaults = false;
  const FunctionTemplateDecl *described = fn->getDescribedFunctionTemplate();
  if (described && earlyDeclaredTemplates.count(described)) {
    printDefaults = false;
  } else if ((flags & DefaultsOutsideTemplateMode) ||
             instantiationsDisabled() || !fn->getPrimaryTemplate()) {
    // A constructor callable without arguments keeps its defaults too: it
    // is the class's default constructor, beside which no constructor
    // taking only the proxy is synthesised, and the synthesised plain
    // default constructor and the callers of X() rely on them.  Only an
    // explicit specialisation of a function template, the form
    // instantiation mode prints specialisations in, may not repeat them.
    printDefaults = defaultArgsPrinted.insert(fn->getCanonicalDecl()).second;
  }

  bool templated = described || fn->getPrimaryTemplate();
  bool substituteConverted =
      (flags & SubstituteAlways) ||
      ((flags & SubstituteWhenRenaming) && renameTemplateParams);
  bool substituteRaw = substituteConverted || templated;

  const FunctionDecl *definition = nullptr;
  fn->isDefined(definition);

  unsigned count = fn->getNumParams();
  for (unsigned i = 0; i < count; ++i) {
    const ParmVarDecl *param = fn->getParamDecl(i);
    if (i > 0 || addProxy)
      *out << ", ";
    if (i == 1 && (flags & ProxySecond))
      *out << ProxyParameter << ", ";
    wroteSomething = true;

    bool raw = isRawDecl(param);
    if (raw)
      ++rawParamDepth;
    if (flags & LineDirectives)
      emitLineDirective(param->getOuterLocStart());

    std::string name;
    if (param->getIdentifier() && !param->getName().empty())
      name = uniqueParamName(param);
    else if (definition && definition != fn && definition->getNumParams() > i) {
      const ParmVarDecl *named = definition->getParamDecl(i);
      if (named->getIdentifier() && !named->getName().empty())
        name = uniqueParamName(named);
    }

    QualType type = param->getType();
    QualType canonical = type.getCanonicalType();
    std::string text;
    // A pointer parameter of a lambda in an overload set meets the
    // converted values it is chosen for.
    bool convertedInSet = !raw && (flags & RawParams) &&
                          policy::overloadSetPointerParam(*this, fn, i);
    if ((raw || (flags & RawParams)) && !convertedInSet) {
      QualType nonReference = type.getNonReferenceType();
      const auto *decayed = type->getAs<DecayedType>();
      if ((flags & RenameRawPointers) && canonical->isPointerType() &&
          isConvertedPointerType(type) && !name.empty()) {
        text =
            applyNameSubstitutions(type.getAsString(policy)) + " __raw_" + name;
      } else if (decayed && context.hasSameType(decayed->getOriginalType(),
                                                context.getBuiltinVaListType())) {
        // `va_list` is an array of the compiler's own element type.
        text = "va_list";
        if (!name.empty())
          text += " " + name;
      } else if (decayed && decayed->getOriginalType()->isArrayType() &&
                 decayed->getOriginalType().getCanonicalType()->isArrayType()) {
        const ArrayType *array =
            context.getAsArrayType(decayed->getOriginalType());
        text = array->getElementType().getAsString(policy);
        if (!name.empty())
          text += " " + name;
        text += "[]";
      } else if (nonReference->isFunctionPointerType() ||
                 canonical->isArrayType() || canonical->isFunctionType() ||
                 canonical->isMemberPointerType()) {
        text = declaratorAround(type, name, policy);
      } else {
        text = plainTypeText(type);
        if (!name.empty())
          text += " " + name;
      }
      text = loweredUnionKeywordsText(type, text);
      text = vaListSpelled(text);
      if (substituteRaw)
        text = applyNameSubstitutions(text);
    } else {
      if (fn->getPrimaryTemplate())
        text = specializationArrayParamText(*this, fn, i, name);
      if (text.empty())
        text = valueDeclaratorText(type, name);
      if (substituteConverted)
        text = applyNameSubstitutions(text);
    }
    *out << text;

    if (printDefaults) {
      const Expr *defaultArg = nullptr;
      // A default that no call of this unit used is left uninstantiated:
      // written in terms of the template's parameters, it is no default of
      // a specialisation (nothing here calls it without the argument).
      if (param->hasUninstantiatedDefaultArg()) {
        defaultArg = param->getUninstantiatedDefaultArg();
        if (defaultArg && defaultArg->isInstantiationDependent() &&
            !fn->isDependentContext())
          defaultArg = nullptr;
      } else if (param->hasDefaultArg() && !param->hasUnparsedDefaultArg())
        defaultArg = param->getDefaultArg();
      if (defaultArg) {
        // A `std::nullptr_t` parameter holds no pointer: its null default
        // stays the literal.
        std::string value =
            isa<CXXNullPtrLiteralExpr>(defaultArg->IgnoreParenImpCasts()) &&
                    type.getNonReferenceType()->isNullPtrType()
                ? std::string("nullptr")
                : exprText(defaultArg);
        if (value.find("__y") != std::string::npos)
          value = qualifyProxyCalls(value);
        *out << " = " << value;
      }
    }
    if (raw)
      --rawParamDepth;
  }

  if ((flags & ProxySecond) && count == 1)
    *out << ", " << ProxyParameter;
  if (fn->isVariadic())
    *out << (wroteSomething ? ", ..." : "...");
  *out << ")";
  pointerContext = savedPointerContext;
}
