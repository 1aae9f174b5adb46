// Emission on demand.  The output follows the source's order, but printing
// a class, a body or a specialisation regularly meets a class, a type, a
// variable or a free function that the output has not declared yet.  These
// printers declare such things on the spot, right before the text that
// needs them: a whole class definition (demandRecord, guarded against
// recursion), what a type's text needs (demandType: typedefs and aliases,
// enumerations, forward declarations of classes and class templates), and
// the namespace-scope variables and free functions a body uses
// (forwardDeclareUsedVars).

#include "bodies/ParamListFlags.h"
#include "decls/FunctionHeads.h"
#include "decls/KeptAttributes.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;
using namespace function_heads;

void Emitter::demandRecord(const CXXRecordDecl *record) {
  llvm::SaveAndRestore<std::string> restorePhase(phase, "demand");
  if (!record)
    return;
  const CXXRecordDecl *definition = record->getDefinition();
  if (!definition)
    return;
  if (isOutsideConvertedCode(definition->getLocation()) ||
      definedRecords.count(definition) ||
      isa<ClassTemplateSpecializationDecl>(definition) ||
      definition->getDescribedClassTemplate())
    return;
  // A demand of the same class further up the call chain goes on with what
  // is printed already.
  if (!demandInProgress.insert(definition).second)
    return;
  {
    NamespaceScopeGuard guard(*this, definition);
    for (const Decl *member : definition->decls()) {
      const auto *method = dyn_cast<CXXMethodDecl>(member);
      if (!method)
        continue;
      if (method->doesThisDeclarationHaveABody())
        forwardDeclareUsedVars(method->getBody(), nullptr);
      if (const auto *ctor = dyn_cast<CXXConstructorDecl>(method))
        for (const CXXCtorInitializer *init : ctor->inits())
          if (init->getInit())
            forwardDeclareUsedVars(init->getInit(), nullptr);
    }
  }
  printDecl(definition);
  demandInProgress.erase(definition);
}

// Whether the declaration sits at namespace scope (linkage specifications
// looked through).
static bool isAtNamespaceScope(const Decl *d) {
  const DeclContext *dc = d->getDeclContext();
  return dc && dc->getRedeclContext()->isFileContext();
}

// Whether some declaration of the typedef or alias has been printed in this
// pass already.
static bool isPrinted(const Emitter &e, const TypedefNameDecl *td) {
  for (const TypedefNameDecl *redecl : td->redecls())
    if (e.printedDecls.count(redecl))
      return true;
  return false;
}

// The class templates a specialisation names as template arguments
// (Item<int, Ser>) are declared before it, like its own template.
static void declareTemplateArgTemplates(Emitter &e,
                                        llvm::ArrayRef<TemplateArgument> args) {
  for (const TemplateArgument &arg : args) {
    if (arg.getKind() == TemplateArgument::Pack) {
      declareTemplateArgTemplates(e, arg.pack_elements());
      continue;
    }
    if (arg.getKind() != TemplateArgument::Template)
      continue;
    const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
        arg.getAsTemplate().getAsTemplateDecl());
    if (tmpl && !e.isOutsideConvertedCode(tmpl->getLocation()))
      e.printClassTemplateForwardDecl(tmpl);
  }
}

void Emitter::demandType(QualType type) {
  if (namespaceSwitchLock || type.isNull())
    return;

  // Pointers and references, also behind sugar, and arrays written as
  // arrays lead to the type that needs declaring.
  for (;;) {
    if (const auto *pointer = type->getAs<PointerType>()) {
      type = pointer->getPointeeType();
      continue;
    }
    if (const auto *reference = type->getAs<ReferenceType>()) {
      type = reference->getPointeeType();
      continue;
    }
    if (const auto *array = dyn_cast<ArrayType>(type.getTypePtr());
        array && isa<ConstantArrayType, ArrayParameterType>(array)) {
      type = array->getElementType();
      continue;
    }
    break;
  }
  type = type.getUnqualifiedType();

  // Typedefs and aliases at namespace scope.
  if (const auto *typedefType = type->getAs<TypedefType>()) {
    const TypedefNameDecl *td = typedefType->getDecl();
    if (!isOutsideConvertedCode(td->getLocation()) && isAtNamespaceScope(td) &&
        td->getDeclContext()->isFileContext() &&
        demandedDecls.insert(td->getFirstDecl()).second) {
      demandType(td->getUnderlyingType());
      // A typedef printed by the top-level pass is not written again: a
      // typedef of an unnamed class would define the class twice.
      if (!isPrinted(*this, td)) {
        NamespaceScopeGuard guard(*this, td);
        const auto *unnamed = td->getUnderlyingType()->getAs<RecordType>();
        if (const auto *alias = dyn_cast<TypeAliasDecl>(td);
            alias && !(unnamed && !unnamed->getDecl()->getIdentifier()))
          *out << indentText() << "using " << alias->getName()
               << aliasAttributesText(*this, alias) << " = "
               << typeText(alias->getUnderlyingType()) << ";\n";
        else
          printTypedef(td);
      }
    }
  }

  // Classes.
  const CXXRecordDecl *record = nullptr;
  if (type->getAs<RecordType>() || type.getCanonicalType()->getAs<RecordType>())
    record = type->getAsCXXRecordDecl();
  if (record) {
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record)) {
      const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate();
      if (tmpl && !isOutsideConvertedCode(tmpl->getLocation()))
        printClassTemplateForwardDecl(tmpl);
      declareTemplateArgTemplates(*this, spec->getTemplateArgs().asArray());
      for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
        if (arg.getKind() == TemplateArgument::Type)
          demandType(arg.getAsType());
    } else {
      printRecordForwardDecl(record);
    }
  }

  // Pointers to members.
  if (const auto *member = type->getAs<MemberPointerType>()) {
    if (const CXXRecordDecl *owner = member->getMostRecentCXXRecordDecl())
      demandType(QualType(context.getCanonicalTagType(owner)));
    demandType(member->getPointeeType());
  }

  // Function types.
  if (const auto *proto = type->getAs<FunctionProtoType>()) {
    demandType(proto->getReturnType());
    for (QualType param : proto->getParamTypes())
      demandType(param);
  }

  // Class template specialisations as written.
  if (const auto *spec = type->getAs<TemplateSpecializationType>()) {
    const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
        spec->getTemplateName().getAsTemplateDecl());
    if (tmpl && !isOutsideConvertedCode(tmpl->getLocation()))
      printClassTemplateForwardDecl(tmpl);
    declareTemplateArgTemplates(*this, spec->template_arguments());
    for (const TemplateArgument &arg : spec->template_arguments())
      if (arg.getKind() == TemplateArgument::Type)
        demandType(arg.getAsType());
  }

  // Enumerations.
  if (const auto *enumType = type->getAs<EnumType>()) {
    const EnumDecl *e = enumType->getDecl();
    if (const EnumDecl *definition = e->getDefinition())
      e = definition;
    const TypedefNameDecl *naming = nullptr;
    if (!e->getIdentifier() || e->getName().empty()) {
      naming = e->getTypedefNameForAnonDecl();
      if (!naming)
        return;
    }
    if (isOutsideConvertedCode(e->getLocation()) ||
        !e->getDeclContext()->isFileContext())
      return;
    if (emittedOnce.count(e->getCanonicalDecl()))
      return;
    std::string key = naming ? naming->getQualifiedNameAsString()
                             : e->getQualifiedNameAsString();
    if (!demandedTypeKeys.insert(key).second)
      return;
    if (!e->getIntegerType().isNull()) {
      NamespaceScopeGuard guard(*this, e);
      printEnum(e);
    }
  }
}

// Whether some declaration of the class template has been printed.
static bool isPrinted(const Emitter &e, const ClassTemplateDecl *tmpl) {
  for (const RedeclarableTemplateDecl *redecl : tmpl->redecls())
    if (e.printedDecls.count(redecl))
      return true;
  return false;
}

void Emitter::printClassTemplateForwardDecl(const ClassTemplateDecl *tmpl) {
  if (namespaceSwitchLock || !tmpl || tmpl->getDeclContext()->isRecord())
    return;
  std::string key = tmpl->getQualifiedNameAsString();
  if (forwardDeclaredClassTemplates.count(key) || isPrinted(*this, tmpl))
    return;
  forwardDeclaredClassTemplates.insert(key);

  NamespaceScopeGuard guard(*this, tmpl);
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedSwitch = renameTemplateParams;
  registerEnclosingTemplateParams(tmpl);

  const TemplateParameterList *params = tmpl->getTemplateParameters();
  for (const NamedDecl *param : *params)
    if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
      demandType(value->getType());

  std::string text = "template <";
  bool first = true;
  for (const NamedDecl *param : *params) {
    if (!first)
      text += ", ";
    first = false;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
      text += "typename";
      if (type->isParameterPack())
        text += "...";
    } else if (const auto *tt = dyn_cast<TemplateTemplateParmDecl>(param)) {
      text += templateTemplateParamText(tt);
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      text += templateParamText(value);
    }
  }
  // Class templates, union templates among them, are defined as structs.
  text += "> struct ";
  if (const IdentifierInfo *id = tmpl->getIdentifier())
    text += id->getName().str();
  *out << indentText() << text << ";\n";

  templateParamNames = savedNames;
  renameTemplateParams = savedSwitch;
  *out << "\n";
}

void Emitter::demandSignatureTypes(void *emitter, const FunctionDecl *fn) {
  auto *e = static_cast<Emitter *>(emitter);
  if (!e || !fn)
    return;
  QualType type = fn->getType();
  const auto *function = type->getAs<FunctionType>();
  e->demandType(function ? function->getReturnType() : fn->getReturnType());
  for (const ParmVarDecl *param : fn->parameters())
    e->demandType(param->getType());
}

bool Emitter::isVarDeclaredInOutput(const VarDecl *var) const {
  if (forwardDeclaredVars.count(var->getCanonicalDecl()))
    return true;
  // A definition with an initialiser printed in this pass declares it.
  for (const VarDecl *redecl : var->redecls())
    if (redecl->getInit() && printedDecls.count(redecl))
      return true;
  return false;
}

// Names of the namespaces enclosing `d` that are still to be opened around
// a declaration written while `open` is open: empty with `ok` true when
// `open` is the declaration's own path, the rest of the path when `open` is
// a prefix of it; `ok` false when the declaration cannot be written here.
static std::vector<std::string>
pathToOpen(const std::vector<std::string> &path,
           const std::vector<std::string> &open, bool &ok) {
  ok = open.size() <= path.size() &&
       std::equal(open.begin(), open.end(), path.begin());
  if (!ok)
    return {};
  return std::vector<std::string>(path.begin() + open.size(), path.end());
}



// The declarator of a forward-declared variable, spelled as the variable
// printer spells its definition: variables kept raw (C linkage among them)
// and constexpr arrays as the front end writes them, pointers to functions
// with the proxy parameter, everything else converted.
static std::string forwardVarDeclaratorText(Emitter &e, const VarDecl *var) {
  ASTContext &context = e.context;
  const PrintingPolicy &policy = context.getPrintingPolicy();
  std::string name = var->getDeclName().getAsString();
  QualType type = var->getType();
  QualType canonical = type.getCanonicalType();

  if (e.isFunctionPointerType(type))
    if (const auto *proto = type->getPointeeType()->getAs<FunctionProtoType>()) {
      std::string text = e.typeText(proto->getReturnType(), false) + " (* " +
                         name + ")(::boost::node_proxy const &";
      for (QualType param : proto->getParamTypes())
        text += ", " + e.typeText(param, false);
      if (proto->isVariadic())
        text += ", ...";
      return text + ")";
    }

  bool raw = e.isRawDecl(var) || e.isRawVariable(var) || var->isExternC();
  if (raw || (var->isConstexpr() && isa<ConstantArrayType>(canonical))) {
    // One "[N]" per dimension after the element type.
    std::string suffix;
    QualType element = type;
    while (const ArrayType *array = context.getAsArrayType(element)) {
      if (const auto *constant = dyn_cast<ConstantArrayType>(array))
        suffix += "[" + llvm::toString(constant->getSize(), 10, false) + "]";
      else if (isa<IncompleteArrayType>(array))
        suffix += "[]";
      else
        break;
      element = array->getElementType();
    }
    return element.getAsString(policy) + " " + name + suffix;
  }
  if (isa<IncompleteArrayType>(canonical) ||
      (isa<ConstantArrayType>(canonical) &&
       Emitter::hasUnboundedRedeclaration(var)))
    return e.typeText(context.getAsArrayType(type)->getElementType(), false) +
           " " + name + "[]";
  if (canonical->isMemberPointerType() ||
      (canonical->isReferenceType() &&
       (canonical->getPointeeType()->isFunctionType() ||
        canonical->getPointeeType()->isFunctionPointerType() ||
        canonical->getPointeeType()->isMemberPointerType())))
    return e.valueDeclaratorText(type, name);
  return e.typeText(type, false) + " " + name;
}

void Emitter::forwardDeclareUsedVars(const Stmt *s,
                                     const DeclContext *functionContext) {
  if (!s)
    return;

  // Variables.
  if (const auto *ref = dyn_cast<DeclRefExpr>(s)) {
    const auto *var = dyn_cast<VarDecl>(ref->getDecl());
    if (var && !isa<VarTemplateSpecializationDecl>(var) &&
        !isa<ParmVarDecl>(var) && isAtNamespaceScope(var) &&
        !inRecordBody && !isOutsideConvertedCode(var->getLocation()) &&
        !isVarDeclaredInOutput(var)) {
      // A static variable cannot be declared without being defined, and
      // a deduced type cannot be declared without its initialiser.
      bool declarable = var->getStorageClass() != SC_Static &&
                        !var->getType()->getContainedDeducedType();
      std::vector<std::string> path = namespacePathOf(var);
      bool placeable = false;
      std::vector<std::string> wrap =
          pathToOpen(path, openNamespaces, placeable);
      if (declarable && placeable) {
        forwardDeclaredVars.insert(var->getCanonicalDecl());
        emitLineDirective(var->getOuterLocStart());
        std::string declarator = forwardVarDeclaratorText(*this, var);
        std::string text = indentText();
        size_t first = openNamespaces.size();
        for (size_t i = 0; i < wrap.size(); ++i)
          text += (isInlineNamespacePrefix(path, first + i)
                       ? "inline namespace "
                       : "namespace ") +
                  wrap[i] + " { ";
        text += var->isExternC() ? "extern \"C\" " : "extern ";
        if (var->getTSCSpec() != TSCS_unspecified)
          text += "thread_local ";
        if (var->isInlineSpecified())
          text += "inline ";
        text += declarator + ";";
        for (size_t i = 0; i < wrap.size(); ++i)
          text += " }";
        *out << text << "\n";
      }
    }
  }

  // Free functions.
  if (const auto *call = dyn_cast<CallExpr>(s)) {
    const auto *fn = dyn_cast_or_null<FunctionDecl>(
        call->getCallee() ? call->getCallee()->getReferencedDeclOfCallee()
                          : nullptr);
    // Inside a class body a declaration would declare a member. Nor can
    // one be written while a template's definition is printed, where it
    // would come between the template head and the function (the head is
    // written first); the template's non-dependent calls, the only ones
    // with a callee here, name functions declared before it.
    bool insideTemplateHead = currentFunction && currentFunction->isTemplated();
    if (fn && !inRecordBody && !insideTemplateHead &&
        isAtNamespaceScope(fn) &&
        !isa<CXXMethodDecl>(fn) && !fn->getPrimaryTemplate() &&
        !fn->getDescribedFunctionTemplate() &&
        !isOutsideConvertedCode(fn->getLocation()) &&
        !emittedOnce.count(fn->getCanonicalDecl()) &&
        !forwardDeclaredFunctions.count(fn->getCanonicalDecl()) &&
        !fn->getBuiltinID() && !fn->isDefaulted() &&
        !declaresDeducedReturn(fn)) {
      std::string qualifier = contextQualifierText(fn->getDeclContext());
      bool otherContext =
          functionContext &&
          contextQualifierText(functionContext) != qualifier;
      // The namespaces still to open around the declaration, anonymous
      // and inline ones included: declared outside them, it would be a
      // second function of the same name.
      std::vector<std::string> path = namespacePathOf(fn);
      bool placeable = false;
      std::vector<std::string> wrap =
          pathToOpen(path, openNamespaces, placeable);
      if (!otherContext && placeable) {
        forwardDeclaredFunctions.insert(fn->getCanonicalDecl());
        addEarlyTagDecl(fn->getReturnType());
        for (const ParmVarDecl *param : fn->parameters())
          addEarlyTagDecl(param->getType());
        emitLineDirective(fn->getOuterLocStart());
        *out << indentText();
        size_t first = openNamespaces.size();
        for (size_t i = 0; i < wrap.size(); ++i)
          *out << (isInlineNamespacePrefix(path, first + i)
                       ? "inline namespace "
                       : "namespace ")
               << wrap[i] << " { ";
        if (fn->isExternC())
          *out << "extern \"C\" ";
        else if (fn->getStorageClass() == SC_Static &&
                 !fn->getPrimaryTemplate())
          *out << "static ";
        *out << constexprSpecifierText(fn);
        bool plain = hasPlainHead(*this, fn);
        std::string returnText;
        if (plain) {
          returnText = fn->getReturnType().getAsString(
              context.getPrintingPolicy());
        } else {
          llvm::SaveAndRestore<const Decl *> restore(pointerContext, fn);
          returnText = typeText(fn->getReturnType());
        }
        returnText = returnTextWithLostConstexpr(*this, fn, returnText);
        bool trailing = returnsDeclaratorType(fn->getReturnType());
        *out << (trailing ? std::string("auto") : returnText) << " "
             << calleeNameText(fn);
        printParameterList(fn, plain ? false : takesProxy(fn),
                           plain ? unsigned(RawParams) : 0u);
        *out << writtenExceptionSpecText(fn);
        if (trailing)
          *out << " -> " << returnText;
        *out << ";";
        for (size_t i = 0; i < wrap.size(); ++i)
          *out << " }";
        *out << "\n";
      }
    }
  }

  for (const Stmt *child : s->children())
    forwardDeclareUsedVars(child, functionContext);
}
