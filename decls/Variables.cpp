// printVar: one variable declaration, at namespace scope, as a static data
// member (in its class or defined outside it) or in a function body.  It
// chooses the storage keywords, the converted or raw type text, the
// declarator and the form of the initialiser.

#include "decls/KeptAttributes.h"
#include "decls/AlignasText.h"
#include "emitter/Emitter.h"
#include "policy/StatementSearch.h"
#include "emitter/NodeParents.h"

#include "clang/AST/Attr.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

// In bodies/MemberCalls.cpp.
std::string libraryElementArgText(Emitter &e, const CXXConstructorDecl *ctor,
                                  unsigned i, const Expr *arg,
                                  const std::string &text);

// Prefixes every "__y()" that is not already qualified with "::", so that a
// static local's initialiser uses the global accessor: it runs once, long
// after the scope proxy of the first call is gone.
static std::string qualifyProxyAccessor(const std::string &text) {
  std::string out;
  size_t i = 0;
  for (;;) {
    size_t at = text.find("__y()", i);
    if (at == std::string::npos)
      break;
    out.append(text, i, at - i);
    if (at == 0 || text[at - 1] != ':')
      out += "::";
    out += "__y()";
    i = at + 5;
  }
  out.append(text, i, std::string::npos);
  return out;
}

static bool isLambdaClassType(QualType type) {
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  return record && record->isLambda();
}

// Types whose declarator wraps the name: pointers to members, and
// references to functions or to pointers to functions.
static bool needsDeclarator(QualType type) {
  QualType canonical = type.getCanonicalType();
  if (canonical->isMemberPointerType())
    return true;
  if (!canonical->isReferenceType())
    return false;
  QualType referenced = canonical->getPointeeType();
  return referenced->isFunctionType() || referenced->isFunctionPointerType() ||
         referenced->isMemberPointerType();
}

// A class of the converted code (not a union) initialised from empty braces,
// which the class's synthesised constructor taking only the proxy can do.
static bool isValueInitializedAggregate(Emitter &e, const VarDecl *var,
                                        const Expr *init) {
  if (var->isConstexpr() || var->getType()->isDependentType() ||
      e.rawOutsideBody || e.isRawDecl(var) || e.isRawVariable(var))
    return false;
  const auto *list = dyn_cast<InitListExpr>(Emitter::skipExprWrappers(init));
  if (!list)
    return false;
  if (const InitListExpr *written = list->getSyntacticForm())
    list = written;
  if (list->getNumInits() != 0)
    return false;
  const CXXRecordDecl *record = var->getType()->getAsCXXRecordDecl();
  if (!record || !record->hasDefinition())
    return false;
  record = record->getDefinition();
  if (record->isUnion() || record->isLambda() ||
      e.isOutsideConvertedCode(record->getLocation()) || e.isRawRecord(record))
    return false;
  std::set<const CXXRecordDecl *> visited;
  return !e.lacksDefaultConstruction(record, visited);
}

// The expressions of a parenthesised initialiser, joined with ", ".
static std::string parenListArgsText(Emitter &e, const ParenListExpr *parens) {
  std::string text;
  for (unsigned i = 0; i < parens->getNumExprs(); ++i)
    text += (i ? ", " : "") + e.exprText(parens->getExpr(i));
  return text;
}

static bool isConstructionExpr(const Expr *e) {
  return isa_and_nonnull<CXXConstructExpr>(e); // CXXTemporaryObjectExpr too
}

void Emitter::printVar(const VarDecl *var, bool localScope,
                       bool omitTerminator) {
  const Decl *savedDecl = currentDecl;
  currentDecl = var;
  struct Restore {
    Emitter &e;
    const Decl *saved;
    ~Restore() { e.currentDecl = saved; }
  } restore{*this, savedDecl};
  std::string indentation = indentText();

  // The instantiations of a class template's static data member come
  // from the template's own out-of-class definition.
  if (!localScope && !isa<ParmVarDecl>(var) && !var->isLocalVarDeclOrParm() &&
      !isa<VarTemplateSpecializationDecl>(var) &&
      isTemplateInstantiation(var->getTemplateSpecializationKind()))
    return;

  bool isParam = isa<ParmVarDecl>(var);
  bool staticLocal = var->isStaticLocal();
  const DeclContext *owner = var->getDeclContext();
  bool memberOfClass = isa<CXXRecordDecl>(owner);
  bool outOfLineMember =
      !localScope && !isParam && memberOfClass && var->isOutOfLine();

  // An out-of-class definition that adds nothing to its in-class
  // declaration is not printed: an inline or constexpr member is defined in
  // its class.  A non-inline const member initialised in its class is only
  // declared there; its out-of-class definition stays, since an odr-use
  // needs it at link time.
  if (!localScope && !isParam && owner->isRecord() && var->isOutOfLine() &&
      !var->hasInit()) {
    for (const VarDecl *redecl : var->redecls()) {
      if (isa<ParmVarDecl>(redecl))
        continue;
      if (redecl->isInlineSpecified() || redecl->isConstexpr())
        return;
    }
  }

  if (!localScope && !staticLocal && var->getInit() &&
      owner->getRedeclContext()->isFileContext()) {
    forwardDeclareUsedVars(var->getInit(), nullptr);
    forwardDeclaredVarNames.insert(nameText(var->getDeclName()));
  }

  emitLineDirective(declLineLoc(var, var->getOuterLocStart()));
  *out << indentation;
  // A static data member of a class template defined outside the class
  // repeats the heads of the enclosing templates, under positional names.
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restoreNames(*this, savedRename, savedNames);
  if (outOfLineMember && owner->isDependentContext())
    for (unsigned i = 0; i < var->getNumTemplateParameterLists(); ++i) {
      const TemplateParameterList *params = var->getTemplateParameterList(i);
      registerTemplateParams(params);
      *out << "template <" << templateParamListText(params, nullptr) << "> ";
    }
  // A static data member of a class template specialised for one
  // specialisation of the class is an explicit specialisation itself.
  if (outOfLineMember &&
      var->getTemplateSpecializationKind() == TSK_ExplicitSpecialization &&
      !definesSpecExplicitly(var->getDeclContext()))
    *out << "template <> ";
  // The specifiers are written after any alignas: an attribute may not
  // stand among them.
  std::string specifiers;
  switch (var->getStorageClass()) {
  case SC_Extern:
  case SC_PrivateExtern:
    specifiers += "extern ";
    break;
  case SC_Static:
    specifiers += "static ";
    break;
  default:
    if (staticLocal && !isParam)
      specifiers += "static ";
    break;
  }
  // Thread storage gives every thread its own object: it stays.
  if (var->getTSCSpec() != TSCS_unspecified)
    specifiers += "thread_local ";
  if (!localScope && !isParam && !staticLocal && var->isInlineSpecified())
    specifiers += "inline ";
  bool isConstexpr = var->isConstexpr() && !isParam;
  if (isConstexpr)
    specifiers += "constexpr ";

  std::string name = nameText(var->getDeclName());
  if (!localScope && !isParam && var->isOutOfLine())
    if (const auto *record = dyn_cast<CXXRecordDecl>(owner))
      name = recordTypeText(QualType(context.getCanonicalTagType(record))) +
             "::" + name;
  if (const auto *decomposition = dyn_cast<DecompositionDecl>(var)) {
    name = "[";
    bool first = true;
    for (const BindingDecl *binding : decomposition->bindings()) {
      name += (first ? "" : ", ") + nameText(binding->getDeclName());
      first = false;
    }
    name += "]";
  }

  QualType type = var->getType();
  if (isConstexpr)
    type = type.getUnqualifiedType();
  const Expr *init = var->getInit();
  // `T a[] = {x, N}` in a template with a value-dependent element: the
  // front end leaves the bound open until instantiation; the list gives it.
  if (const auto *open =
          dyn_cast<DependentSizedArrayType>(type.getCanonicalType());
      open && !open->getSizeExpr())
    if (const auto *list =
            dyn_cast_or_null<InitListExpr>(init ? init->IgnoreImplicit() : nullptr);
        list && !anyStatementUnder(list, [](const Stmt *s) {
          return isa<PackExpansionExpr>(s);
        }))
      type = context.getConstantArrayType(
          context.getAsArrayType(type)->getElementType(),
          llvm::APInt(64, list->getNumInits()), nullptr,
          ArraySizeModifier::Normal, 0);
  QualType canonical = type.getCanonicalType();

  // A pointer to a function handed to code outside the conversion keeps
  // its written type: that code calls it without the proxy.
  if (isFunctionPointerType(type) && isRawVariable(var)) {
    std::string declarator;
    llvm::raw_string_ostream stream(declarator);
    type.print(stream, context.getPrintingPolicy(), name);
    *out << specifiers << declarator;
    if (init)
      *out << " = " << exprText(init);
    if (!omitTerminator)
      *out << ";\n";
    return;
  }

  // Pointers to functions take the proxy parameter first.
  if (isFunctionPointerType(type)) {
    if (const auto *proto =
            type->getPointeeType()->getAs<FunctionProtoType>()) {
      *out << specifiers << typeText(proto->getReturnType(), false) << " (* " << name
           << ")(::boost::node_proxy const &";
      for (QualType param : proto->getParamTypes())
        *out << ", " << typeText(param, false);
      // A variadic target stays variadic: the functions it points to are.
      if (proto->isVariadic())
        *out << ", ...";
      *out << ")";
      if (init) {
        std::string wrapper = proxyDroppingWrapperText(init, type);
        *out << " = " << (wrapper.empty() ? exprText(init) : wrapper);
      }
      if (!omitTerminator)
        *out << ";\n";
      return;
    }
  }

  bool rawVariable = isRawDecl(var) || isRawVariable(var) || var->isExternC();
  // Declared elsewhere without its bound: a C array of converted elements,
  // the type that the files seeing only that declaration print too.
  bool unbounded = !localScope && !outOfLineMember && !rawVariable &&
                   !isConstexpr && isa<ConstantArrayType>(canonical) &&
                   hasUnboundedRedeclaration(var);
  bool builtinRecord = isBuiltinRecordPointee(type);
  bool rawFlag = rawVariable || builtinRecord ||
                 (isConstexpr && isa<ConstantArrayType>(canonical));
  bool declaredAuto = false;
  if (const TypeSourceInfo *written = var->getTypeSourceInfo())
    declaredAuto =
        isa_and_nonnull<AutoType>(written->getType()->getContainedDeducedType());

  std::string typeString, suffix;
  const PrintingPolicy &policy = context.getPrintingPolicy();
  // The written element type of an array as the front end prints it, with
  // one "[N]" per dimension.
  auto clangArrayText = [&](bool incomplete) {
    QualType element = type;
    while (const ArrayType *array = context.getAsArrayType(element)) {
      if (const auto *constant = dyn_cast<ConstantArrayType>(array))
        suffix += "[" + llvm::toString(constant->getSize(), 10, false) + "]";
      else if (isa<IncompleteArrayType>(array))
        suffix += "[]";
      else
        break;
      element = array->getElementType();
      if (incomplete)
        break;
    }
    typeString = element.getAsString(policy);
  };

  if (outOfLineMember) {
    if (!arrayDimensionsText(type, typeString, suffix, plainTypeTextFn()))
      typeString = plainTypeText(type);
  } else if (declaredAuto) {
    typeString = autoTypeText(var);
  } else if (builtinRecord) {
    typeString = typeText(type, false);
  } else if (isa<VariableArrayType>(canonical)) {
    // A variable-length array stays a C array (the runtime's arrays have a
    // fixed bound): its element, then one "[bound]" per dimension.
    QualType element = type;
    while (const ArrayType *array = context.getAsArrayType(element)) {
      if (const auto *variable = dyn_cast<VariableArrayType>(array)) {
        if (!variable->getSizeExpr())
          break;
        suffix += "[" + exprText(variable->getSizeExpr()) + "]";
      } else if (const auto *constant = dyn_cast<ConstantArrayType>(array)) {
        suffix += "[" + llvm::toString(constant->getSize(), 10, false) + "]";
      } else {
        break;
      }
      element = array->getElementType();
    }
    typeString = rawVariable ? element.getAsString(policy)
                             : typeText(element, false);
  } else if (rawVariable && context.getAsConstantArrayType(type)) {
    clangArrayText(false);
  } else if (rawVariable && isa<IncompleteArrayType>(canonical)) {
    clangArrayText(true);
  } else if (rawVariable) {
    typeString = type.getAsString(policy);
  } else if (isConstexpr && isa<ConstantArrayType>(canonical)) {
    clangArrayText(false);
  } else if (unbounded) {
    const auto *constant = context.getAsConstantArrayType(type);
    typeString = typeText(constant->getElementType(), false);
    suffix = "[" + llvm::toString(constant->getSize(), 10, false) + "]";
  } else if (isa<ConstantArrayType>(canonical) && hasRawBody() &&
             arrayDimensionsText(type, typeString, suffix, policyTypeTextFn())) {
    // kept as a C array inside a body that is not converted
  } else if (isa<ConstantArrayType>(canonical)) {
    typeString = arrayTypeText(type);
  } else if (isa<IncompleteArrayType>(canonical)) {
    typeString = typeText(context.getAsArrayType(type)->getElementType(), false);
    suffix = "[]";
  } else if (canonical->isPointerType() && isConvertedPointerType(type)) {
    typeString = pointerTypeText(type);
    if (type.isConstQualified())
      typeString += " const";
    if (type.isVolatileQualified())
      typeString += " volatile";
  } else if (isLambdaClassType(type)) {
    typeString = "auto";
  } else if (needsDeclarator(type)) {
    // Member pointers and references to functions put the name inside the
    // type: "int (C::*m)(int)", "int (&f)(int)".
    typeString = valueDeclaratorText(type, name);
    name.clear();
  } else {
    typeString = typeText(type, false);
  }
  typeString = loweredUnionKeywordsText(type, typeString);
  if (renameTemplateParams)
    typeString = applyNameSubstitutions(typeString);

  // alignas changes layout and what the object may hold: it stays.  A
  // converted variable's type may need more alignment than the original
  // type did, so its own alignment is requested as well; the stricter one
  // wins.
  bool converted = !rawFlag && !outOfLineMember &&
                   typeString != type.getAsString(policy) && suffix.empty() &&
                   typeString.find("auto") == std::string::npos;
  *out << keptAttributesText(*this, var)
       << alignasText(*this, var, converted ? typeString : std::string())
       << gnuAttributesText(*this, var);

  *out << specifiers << typeString;
  if (!name.empty())
    *out << " " << name;
  *out << suffix;

  if (localScope && !var->hasInit() && !staticLocal) {
    if (isa<DependentSizedArrayType>(canonical)) {
      *out << arrayMemberDefaultInitText(type);
    } else if (type->isDependentType() && !canonical->isArrayType() &&
               !canonical->isPointerType() && !canonical->isReferenceType() &&
               !type->getContainedDeducedType()) {
      const CXXRecordDecl *record = type->getAsCXXRecordDecl();
      if (!record || (record->getIdentifier() && !record->getName().empty()))
        *out << " = ::boost::make<" << applyNameSubstitutions(typeText(type))
             << ">()(__y())";
    }
  }

  // A variable-length array cannot be initialised: its only initialiser is
  // the implicit construction of its elements, which their default
  // constructors do as well.
  if (var->hasInit() && init && !isa<VariableArrayType>(canonical)) {
    if (isLambdaClassType(type)) {
      *out << " = " << exprText(init);
    } else if (unbounded) {
      const Expr *bare = init->IgnoreParenImpCasts();
      if (isa<StringLiteral>(bare))
        *out << " = " << prettyExprText(bare);
      else
        *out << " = {"
             << arrayItemsText(type, dyn_cast<InitListExpr>(bare), nullptr,
                               false)
             << "}";
    } else if (isValueInitializedAggregate(*this, var, init)) {
      // "T v{}" and "T v = {}" of a converted aggregate: its constructor
      // taking only the proxy value-initialises every member (arrays,
      // pointers to functions and members, anonymous struct members), as
      // the empty braces did.
      *out << "{" << (staticLocal ? "::__y()" : "__y()") << "}";
    } else {
      bool savedConstant = constantContext;
      bool savedRaw = rawOutsideBody;
      constantContext = isConstexpr;
      if (rawVariable || (outOfLineMember && canonical->isArrayType()))
        rawOutsideBody = true;
      std::string text = varInitText(var);
      constantContext = savedConstant;
      rawOutsideBody = savedRaw;

      const Expr *bare = init->IgnoreParenImpCasts();
      if (renameTemplateParams && localScope && !constexprBody &&
          var->getInitStyle() == VarDecl::CInit && type->isDependentType() &&
          !canonical->isArrayType() && !canonical->isPointerType() &&
          !canonical->isReferenceType() && !type->getContainedDeducedType() &&
          !text.empty()) {
        bool construction =
            isa<CXXConstructExpr, LambdaExpr, InitListExpr,
                CXXUnresolvedConstructExpr>(bare);
        QualType initType = bare->getType();
        if (!initType.isNull())
          initType = initType.getNonReferenceType();
        bool sameType = !initType.isNull() &&
                        context.hasSameUnqualifiedType(initType, type);
        if (!construction && !sameType &&
            !llvm::StringRef(text).starts_with("::boost::make<"))
          text = "::boost::make<" + applyNameSubstitutions(typeText(type)) +
                 ">()(__y(), " + text + ")";
      }
      if (staticLocal)
        text = qualifyProxyAccessor(text);

      if (!text.empty()) {
        VarDecl::InitializationStyle style = var->getInitStyle();
        const RecordDecl *record = canonical->getAsRecordDecl();
        const auto *cxx = dyn_cast_or_null<CXXRecordDecl>(record);
        if (record && cxx && !isOutsideConvertedCode(cxx->getLocation())) {
          // A braced aggregate is built in place: a second construction
          // from it would run the destructor of a temporary.
          if (style != VarDecl::ListInit || isConstructionExpr(bare) ||
              isConstexpr ||
              (isa<InitListExpr>(bare) &&
               (isUntypedList(bare) ||
                context.hasSameUnqualifiedType(bare->getType(), type))))
            *out << " = " << text;
          else
            *out << "{" << (staticLocal ? "::__y()" : "__y()") << ", " << text
                 << "}";
        } else if (record) {
          if (style == VarDecl::CallInit) {
            *out << "(";
            if (const auto *construct = dyn_cast<CXXConstructExpr>(bare)) {
              // Each argument as the constructor of the library class
              // takes it: converted pointers and arrays handed over raw.
              bool first = true;
              for (unsigned i = 0; i < construct->getNumArgs(); ++i) {
                const Expr *arg = construct->getArg(i);
                if (isa<CXXDefaultArgExpr>(arg))
                  continue;
                // A new-expression knows its owner already.
                *out << (first ? "" : ", ")
                     << (isa<CXXNewExpr>(arg->IgnoreParenImpCasts())
                             ? exprText(arg)
                             : libraryElementArgText(
                                   *this, construct->getConstructor(), i, arg,
                                   convertArgument(construct->getConstructor(),
                                                   i, arg)));
                first = false;
              }
            } else if (const auto *parens = dyn_cast<ParenListExpr>(bare);
                       parens && llvm::StringRef(text).starts_with("(")) {
              // `T d(a, b)` with dependent arguments: the arguments, not
              // one parenthesised comma expression.
              *out << parenListArgsText(*this, parens);
            } else {
              *out << text;
            }
            *out << ")";
          } else if (style == VarDecl::ListInit) {
            if (llvm::StringRef(text).starts_with("{"))
              *out << text;
            else
              *out << "{" << text << "}";
          } else {
            *out << " = " << text;
          }
        } else if (style == VarDecl::CallInit) {
          // The list as written (not a make of a dependent type).
          if (const auto *parens = dyn_cast<ParenListExpr>(bare);
              parens && llvm::StringRef(text).starts_with("("))
            *out << "(" << parenListArgsText(*this, parens) << ")";
          else
            *out << "(" << text << ")";
        } else {
          *out << " = " << text;
        }
      }
    }
  } else if (!outOfLineMember) {
    // An out-of-class member definition keeps the raw type of its in-class
    // declaration, so it takes no converted default initialiser.
    // Only a definition takes a default initialiser: a declaration in a
    // braceless linkage specification is no definition either.
    bool isExtern = var->getStorageClass() == SC_Extern ||
                    var->isThisDeclarationADefinition() == VarDecl::DeclarationOnly;
    if (isa<ConstantArrayType>(canonical) && !isExtern && !builtinRecord &&
        !rawVariable && !unbounded) {
      std::string text = arrayInitText(type, nullptr, true, nullptr);
      if (staticLocal)
        text = qualifyProxyAccessor(text);
      if (!text.empty())
        *out << " = " << text;
    } else if (canonical->isPointerType() && isConvertedPointerType(type) &&
               !isExtern && !rawVariable) {
      *out << "{" << (var->isStaticLocal() ? "::__y()" : "__y()") << "}";
    }
  }

  if (!omitTerminator)
    *out << ";\n";
}
