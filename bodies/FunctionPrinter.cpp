// printFunction: one function, method, constructor, destructor or
// conversion function of the converted code.  The head carries the
// injected proxy parameter; a converted body is framed by two blocks so
// that the inner block's own proxy `__y` can shadow the parameter `__y`:
//
//   int add(::boost::node_proxy const & __y, int a, int b)
//   {
//
//       {
//           ::boost::node_proxy const & __x = __y();
//           ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, &
//           __x()); return a + b;
//       }
//   }
//
// Each method is printed once per class (its signature key), and each
// definition once per pass (Emitter::emittedOnce): met again, it prints as
// a declaration.

#include "decls/KeptAttributes.h"
#include "bodies/FunctionTryBlocks.h"
#include "bodies/ParamListFlags.h"
#include "policy/OverloadSets.h"
#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"
#include "decls/FunctionHeads.h"
#include "emitter/NodeParents.h"
#include "policy/FunctionKinds.h"
#include "records/TemplatePrinting.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/StmtCXX.h"

#include <cctype>

using namespace clang;

namespace {

// Puts back, on every way out, what printFunction changes for its stretch.
struct FunctionScope {
  Emitter &e;
  const FunctionDecl *savedFunction;
  bool savedRawOutsideBody;
  const Decl *savedPointerContext;
  FunctionScope(Emitter &e)
      : e(e), savedFunction(e.currentFunction),
        savedRawOutsideBody(e.rawOutsideBody),
        savedPointerContext(e.pointerContext) {}
  ~FunctionScope() {
    e.currentFunction = savedFunction;
    e.rawOutsideBody = savedRawOutsideBody;
    e.pointerContext = savedPointerContext;
  }
};

bool isAllocationOperator(const FunctionDecl *fn) {
  return policy::isAllocationForm(fn->getOverloadedOperator());
}

// Removes the template argument list that follows the first "name<" in
// `text` (nested brackets counted), and the namespaces that qualify the
// name: inside its class the bare name is the class, whereas a qualified
// name without arguments names the template. Unchanged when the list is
// unmatched.
std::string dropTemplateArgsAfter(const std::string &text,
                                  const std::string &name) {
  size_t at = text.find(name + "<");
  if (at == std::string::npos)
    return text;
  size_t open = at + name.size();
  auto isWordChar = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  size_t start = at;
  while (start >= 2 && text.compare(start - 2, 2, "::") == 0) {
    size_t q = start - 2;
    while (q > 0 && isWordChar(text[q - 1]))
      --q;
    if (q == start - 2 && q != 0)
      break; // `X<...>::name`: a class qualifier stays
    start = q;
  }
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '<')
      ++depth;
    else if (text[i] == '>' && --depth == 0)
      return text.substr(0, start) + name + text.substr(i + 1);
  }
  return text;
}

// Whether a method's return type (references removed, a pointer followed
// once) is its own class.
bool returnsOwnClass(const CXXMethodDecl *method) {
  QualType type = method->getReturnType().getNonReferenceType();
  if (const auto *pointer = type->getAs<PointerType>())
    type = pointer->getPointeeType();
  const CXXRecordDecl *record = method->getParent();
  if (isa<InjectedClassNameType>(type.getTypePtr()))
    return true;
  const CXXRecordDecl *returned = type->getAsCXXRecordDecl();
  return returned && returned->getCanonicalDecl() == record->getCanonicalDecl();
}

// Whether `type`, or what it refers or points to, is a specialisation of a
// class template of the converted code (`iterator &` returned by a member of
// `iterator<const char *>`): the output declares that class with its
// arguments converted, so a plain signature must name it that way too.
bool namesConvertedSpecialization(Emitter &e, QualType type) {
  QualType inner = type.getNonReferenceType();
  while (inner->isPointerType())
    inner = inner->getPointeeType();
  const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
      inner->getAsCXXRecordDecl());
  return spec && !e.isOutsideConvertedCode(spec->getLocation());
}

} // namespace

// The exception specification the source wrote.  It stays: a replaceable
// allocation function or an override of a non-throwing method is rejected
// without it, and noexcept(...) and the standard containers' choice
// between moving and copying must see the same answer as before.
std::string Emitter::writtenExceptionSpecText(const FunctionDecl *fn) {
  const auto *proto = fn->getType()->getAs<FunctionProtoType>();
  if (!proto || fn->getExceptionSpecSourceRange().isInvalid())
    return std::string();
  switch (proto->getExceptionSpecType()) {
  case EST_BasicNoexcept:
  case EST_DynamicNone:
    return " noexcept";
  case EST_NoexceptTrue:
  case EST_NoexceptFalse:
  case EST_DependentNoexcept: {
    bool saved = constantContext;
    constantContext = true;
    std::string text = " noexcept(" + exprText(proto->getNoexceptExpr()) + ")";
    constantContext = saved;
    return text;
  }
  default:
    return std::string();
  }
}

std::string Emitter::signatureKeyText(const FunctionDecl *fn) {
  const auto *method = cast<CXXMethodDecl>(fn);
  const CXXRecordDecl *record = method->getParent();
  bool plainMethod = method->getKind() == Decl::CXXMethod;
  std::string key;
  if (plainMethod) {
    const Decl *saved = pointerContext;
    pointerContext = fn;
    key += typeText(fn->getReturnType()) + " ";
    pointerContext = saved;
  }
  if (isa<CXXConstructorDecl>(fn) && record)
    key += nameText(record->getDeclName());
  else
    key += calleeNameText(fn);
  key += "(";
  if (takesProxy(fn))
    key += fn->getNumParams() ? "::boost::node_proxy const &, "
                              : "::boost::node_proxy const &";
  for (unsigned i = 0; i < fn->getNumParams(); ++i)
    key += (i ? ", " : "") + typeText(fn->getParamDecl(i)->getType());
  key += ")";
  if (plainMethod || isa<CXXConversionDecl>(fn)) {
    if (const auto *proto = fn->getType()->getAs<FunctionProtoType>()) {
      Qualifiers quals = proto->getMethodQuals();
      if (quals.hasConst())
        key += " const";
      if (quals.hasVolatile())
        key += " volatile";
      if (proto->getRefQualifier() == RQ_LValue)
        key += " &";
      else if (proto->getRefQualifier() == RQ_RValue)
        key += " &&";
    }
  }
  if (const FunctionTemplateDecl *tmpl = fn->getDescribedFunctionTemplate()) {
    key += " template<";
    bool first = true;
    for (const NamedDecl *param : *tmpl->getTemplateParameters()) {
      key += first ? "" : ", ";
      first = false;
      if (isa<TemplateTypeParmDecl>(param))
        key += "typename";
      else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
        key += typeText(value->getType());
      else
        key += "template";
      if (param->isParameterPack())
        key += "...";
    }
    key += ">";
    // Overloads that differ in their constraints only are two templates.
    key += templateConstraintsText(*this, tmpl->getTemplateParameters());
  }
  key += trailingConstraintText(*this, fn);
  return key;
}

void Emitter::printFunctionPrefixed(const std::string &prefix,
                                    const FunctionDecl *fn,
                                    bool declarationOnly) {
  // The declarations of the namespace-scope variables and functions the
  // body uses go before the prefix (a template head): between the head
  // and the function they would be part of the template's declaration.
  if (fn && fn->doesThisDeclarationHaveABody() && !fn->isDefaulted()) {
    FunctionScope scope(*this);
    currentFunction = fn;
    if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
      if (isRawRecord(method->getParent()))
        rawOutsideBody = true;
    forwardDeclareUsedVars(fn->getBody(), fn->getDeclContext());
  }
  std::string text;
  {
    llvm::raw_string_ostream stream(text);
    llvm::raw_ostream *saved = out;
    out = &stream;
    printFunction(fn, declarationOnly);
    out = saved;
  }
  if (!skippedDuplicate)
    *out << prefix;
  *out << text;
}

void Emitter::printFunction(const FunctionDecl *fn, bool declarationOnly) {
  // 1. Entry.
  if (!declarationOnly && fn && fn->doesThisDeclarationHaveABody())
    traceEmit("function", fn);
  FunctionScope scope(*this);
  currentFunction = fn;
  if (!fn)
    return;
  declaredFunctions.insert(fn->getCanonicalDecl());
  const auto *method = dyn_cast<CXXMethodDecl>(fn);
  const CXXRecordDecl *record = method ? method->getParent() : nullptr;
  if (record && isRawRecord(record))
    rawOutsideBody = true;
  skippedDuplicate = false;

  // 2. Once per class.
  if (method) {
    std::string key = signatureKeyText(fn);
    if (printedSignatures.count(key)) {
      skippedDuplicate = true;
      return;
    }
    printedSignatures.insert(key);
    std::string name = record ? nameText(record->getDeclName()) : "";
    if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fn);
        ctor && !name.empty()) {
      std::string proxy = takesProxy(fn) ? "::boost::node_proxy const &, " : "";
      if (ctor->isCopyConstructor())
        printedSignatures.insert(name + "(" + proxy + name + " const &)");
      else if (ctor->isMoveConstructor())
        printedSignatures.insert(name + "(" + proxy + name + " &&)");
    }
    if (method->isCopyAssignmentOperator() && !takesProxy(fn) && record)
      printedSignatures.insert("operator=(" + name + " const &)");
  }

  std::string ind = indentText();
  bool hasBody = fn->doesThisDeclarationHaveABody() && !fn->isDefaulted();

  // 3. Namespace-scope variables the body uses before their definition.
  if (hasBody)
    forwardDeclareUsedVars(fn->getBody(), fn->getDeclContext());

  // 4. Decision comment.
  std::string comment = decisionCommentText(fn);
  if (!comment.empty())
    *out << ind << comment << "\n";

  // 5. The allocation-overload writer is armed from here and fires once the
  // name has been written.
  bool nameWritten = false;
  auto finish = [&]() {
    if (nameWritten)
      *out << systemAllocationOverloadText(fn, ind);
  };
  emitLineDirective(declLineLoc(fn, fn->getOuterLocStart()));

  // 6. Specialisations printed later by the specialisation machinery.
  if (specializationUsesLateType(fn))
    return;
  // A specialisation of a free function template is printed as an
  // explicit specialisation, its template arguments after its name.
  bool freeSpecialization =
      !method && fn->getPrimaryTemplate() &&
      (fn->getTemplateSpecializationKind() == TSK_ExplicitSpecialization ||
       fn->getTemplateSpecializationKind() == TSK_ImplicitInstantiation);
  if (freeSpecialization ||
      (fn->getTemplateSpecializationKind() == TSK_ExplicitSpecialization &&
       fn->getPrimaryTemplate() && !fn->doesThisDeclarationHaveABody()))
    *out << ind << "template <>\n";

  // 7. Plain signature: unconverted return type, no proxy parameter.
  bool isMain = fn->isMain();
  bool isLiteral = fn->getDeclName().getNameKind() ==
                   DeclarationName::CXXLiteralOperatorName;
  bool isAlloc = isAllocationOperator(fn);
  bool plain = isRawCallback(fn) || fn->isExternC() ||
               isDeclaredExtern(fn) ||
               (!method && isa<LinkageSpecDecl>(fn->getLexicalDeclContext())) ||
               isLiteral || isAlloc || isMain;

  // 8. Specifiers.
  *out << ind << keptAttributesText(*this, fn) << gnuAttributesText(*this, fn);
  if (!method) {
    if (fn->getStorageClass() == SC_Extern)
      *out << "extern ";
    // A specialisation has the linkage of its template: `static` is not
    // written on it.
    else if (fn->getStorageClass() == SC_Static && !fn->getPrimaryTemplate())
      *out << "static ";
    if (!declarationOnly && hasBody && isDeclaredInline(fn))
      *out << "inline ";
  } else {
    if (method->isStatic())
      *out << "static ";
    const auto *ctor = dyn_cast<CXXConstructorDecl>(fn);
    if (isDefaultedEmptyClassConstructor(fn) ||
        (ctor && ctor->isConstexpr() && canKeepConstexprConstructor(ctor)))
      *out << "constexpr ";
    const auto *canonical = cast<CXXMethodDecl>(method->getCanonicalDecl());
    if (canonical->isVirtualAsWritten() || canonical->isPureVirtual() ||
        method->size_overridden_methods() > 0)
      *out << "virtual ";
    *out << explicitSpecifierText(fn);
    // A default constructor that takes the proxy is built from the proxy
    // alone; the class must not convert from it (a tag class would match
    // every overload taking the tag where the proxy is passed first).
    if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fn);
        ctor && !plain && ctor->getNumParams() == 0 &&
        isa<CXXRecordDecl>(fn->getLexicalDeclContext()) &&
        explicitSpecifierText(fn).empty() && takesProxy(fn))
      *out << "explicit ";
  }

  if (const auto *conversion = dyn_cast<CXXConversionDecl>(fn)) {
    QualType target = conversion->getConversionType();
    std::string converted = typeText(target);
    if (renameTemplateParams)
      converted = applyNameSubstitutions(converted);
    std::string raw;
    if (target.getCanonicalType()->isPointerType()) {
      // Only the outer pointer is raw: the converted operator's result
      // (brelm_ptr<brelm_ptr<C>>) converts to brelm_ptr<C> *, not to C **.
      QualType pointee = target->getPointeeType();
      if (pointee.getCanonicalType()->isPointerType()) {
        raw = typeText(pointee.getUnqualifiedType());
        if (pointee.isConstQualified())
          raw += " const";
        if (pointee.isVolatileQualified())
          raw += " volatile";
        raw += " *";
      } else {
        raw = plainTypeText(target);
      }
      if (renameTemplateParams)
        raw = applyNameSubstitutions(raw);
      if (raw == converted)
        raw.clear();
    }
    *out << "operator " << converted << " ()" << methodQualifiersText(fn);
    nameWritten = true;
    if (!declarationOnly && hasBody &&
        emittedOnce.insert(fn->getCanonicalDecl()).second) {
      bool savedConstexprBody = constexprBody;
      constexprBody = false;
      *out << "\n" << ind << "{\n";
      ++indent;
      *out << indentText() << "{\n";
      ++indent;
      *out << proxyPrologueText(fn, indentText());
      if (const auto *body = dyn_cast<CompoundStmt>(fn->getBody()))
        for (const Stmt *statement : body->body())
          printStmt(statement);
      --indent;
      *out << indentText() << "}\n";
      --indent;
      *out << ind << "}\n";
      constexprBody = savedConstexprBody;
    } else {
      *out << ";\n";
    }
    printConversionForwarder(raw, ind, fn, converted);
    finish();
    return;
  }

  // 9. Return type.
  const auto *proto = fn->getType()->getAs<FunctionProtoType>();
  bool trailing = proto && proto->hasTrailingReturn();
  // A returned pointer to a function or to an array has no prefix spelling
  // (its declarator would wrap the name): it follows the parameters.
  if (!isa<CXXConstructorDecl, CXXDestructorDecl>(fn) &&
      returnsDeclaratorType(fn->getReturnType()))
    trailing = true;
  std::string returnText;
  bool isCtorOrDtor = isa<CXXConstructorDecl, CXXDestructorDecl>(fn);
  bool keepsConstexpr =
      fn->getConstexprKind() == ConstexprSpecKind::Constexpr &&
      (!method || isOutsideLambdaClass(fn)) &&
      constantEvaluatedFunctions.count(fn->getCanonicalDecl());
  // A defaulted function is constexpr by itself and keeps its declared
  // return type (a defaulted comparison must return plain bool).
  bool losesConstexpr =
      fn->getConstexprKind() == ConstexprSpecKind::Constexpr &&
      (!method || isOutsideLambdaClass(fn)) && !keepsConstexpr &&
      !fn->isDefaulted();
  // A specialisation repeats its template's return type, whatever it keeps
  // itself: the "const" of a lost constexpr follows the template.
  if (const FunctionTemplateDecl *primary = fn->getPrimaryTemplate())
    if (const FunctionDecl *pattern = primary->getTemplatedDecl())
      losesConstexpr =
          pattern->getConstexprKind() == ConstexprSpecKind::Constexpr &&
          (!method || isOutsideLambdaClass(pattern)) &&
          !constantEvaluatedFunctions.count(pattern->getCanonicalDecl()) &&
          !pattern->isDefaulted();
  if (!isCtorOrDtor) {
    QualType returnType = printedReturnType(fn);
    if (fn->getConstexprKind() == ConstexprSpecKind::Consteval)
      *out << "consteval ";
    else if (keepsConstexpr)
      *out << "constexpr ";
    // The template's own return type decides, so that the specialisation
    // of `constexpr T f()` matches the template it specialises.  (A raw
    // pointer returned by a plain signature keeps its type: "const " would
    // qualify what it points to.)
    bool scalarReturn = isScalarType(returnType);
    if (const FunctionTemplateDecl *primary = fn->getPrimaryTemplate())
      if (const FunctionDecl *pattern = primary->getTemplatedDecl())
        scalarReturn = isScalarType(pattern->getReturnType());
    if (losesConstexpr && !trailing && scalarReturn &&
        !(plain && returnType->isPointerType()))
      *out << "const ";

    if (plain) {
      returnText = function_heads::writtenDeducedReturnText(fn);
      if (returnText.empty() && namesConvertedSpecialization(*this, returnType))
        returnText = applyNameSubstitutions(plainTypeText(returnType));
      if (returnText.empty())
        returnText = applyNameSubstitutions(
            returnType.getAsString(context.getPrintingPolicy()));
    } else {
      const Decl *saved = pointerContext;
      pointerContext = fn;
      returnText = typeText(returnType);
      pointerContext = saved;
      if (renameTemplateParams) {
        returnText = applyNameSubstitutions(returnText);
        if (method && record && returnsOwnClass(method)) {
          returnText =
              dropTemplateArgsAfter(returnText, record->getNameAsString());
          returnText = applyNameSubstitutions(returnText);
        }
      }
      if (trailing && losesConstexpr && scalarReturn &&
          !llvm::StringRef(returnText).starts_with("const "))
        returnText = "const " + returnText;
    }
    *out << (trailing ? std::string("auto ") : returnText + " ");
  }

  // 10. Name.
  if (isa<CXXConstructorDecl>(fn))
    *out << flattenedName(record);
  else if (isa<CXXDestructorDecl>(fn))
    *out << "~" << flattenedName(record);
  else
    *out << calleeNameText(fn);
  // Arguments that the output cannot spell again (closures, references,
  // arrays, functions) are deduced from the parameters.
  if (freeSpecialization)
    if (const TemplateArgumentList *args = fn->getTemplateSpecializationArgs();
        args && args->size() && !hasPointerLikeTemplateArgs(args))
      *out << templateArgListText(*args, !plain);
  nameWritten = true;

  // 11. Parameters.
  unsigned flags = plain ? (SubstituteWhenRenaming | LineDirectives | RawParams)
                         : (SubstituteWhenRenaming | LineDirectives);
  if (isProxiedAllocationFunction(fn))
    flags |= ProxySecond;
  // A main that writes argv takes the raw one under another name.  A body
  // kept evaluable at compile time works on the raw parameters themselves.
  bool rebuildsPointers =
      (isLiteral || isRawCallback(fn) || policy::mainWritesPointerParam(fn)) &&
      !keepsConstexpr && fn->getConstexprKind() != ConstexprSpecKind::Consteval;
  if (rebuildsPointers)
    flags |= RenameRawPointers;
  printParameterList(fn, plain ? false : takesProxy(fn), flags);
  if (method)
    *out << methodQualifiersText(fn);

  // 12. Exception specification and trailing return type.
  if (const auto *dtor = dyn_cast<CXXDestructorDecl>(fn)) {
    *out << destructorExceptionSpecText(dtor);
  } else {
    *out << writtenExceptionSpecText(fn);
  }
  if (trailing)
    *out << " -> " << returnText;
  *out << trailingConstraintText(*this, fn);

  // 13. Declaration only.
  if (declarationOnly || !hasBody) {
    std::string terminator = ";\n";
    if (method && method->isPureVirtual())
      *out << " = 0";
    if (fn->isDefaulted() && fn->isDeleted() && !fn->isDependentContext()) {
      // Defaulted, but deleted in this specialisation (a base without a
      // default constructor): the synthesised form would not compile.
      *out << " = delete";
    } else if (fn->isDefaulted()) {
      const auto *ctor = dyn_cast<CXXConstructorDecl>(fn);
      if (ctor && takesProxy(fn)) {
        if (ctor->isDefaultConstructor() && record)
          printDefaultedCtorFieldInits(ctor, record);
        terminator = " { }\n";
      } else {
        *out << " = default";
      }
    } else if (fn->getCanonicalDecl()->isDeleted()) {
      *out << " = delete";
    }
    *out << terminator;
    finish();
    return;
  }

  // 14. Definition.
  // 14.1 The call operator of a closure class met in the prelude is defined
  // by the deferred flush, once the types it uses have been printed.
  if (method && record->isLambda() &&
      (printingPreludeRecords || printingPrelude) &&
      !enclosingLocalRecord(record) && !fn->getPrimaryTemplate() &&
      !renameTemplateParams &&
      !isa<ClassTemplateSpecializationDecl,
           ClassTemplatePartialSpecializationDecl>(record) &&
      !record->getDescribedClassTemplate() &&
      !isOutsideConvertedCode(record->getLocation())) {
    *out << ";\n";
    emittedOnce.insert(fn->getCanonicalDecl());
    (undefinedClassUsedBy(fn) ? methodsAwaitingClasses : deferredMethods)
        .push_back(method);
    finish();
    return;
  }
  // 14.2 A member of an instantiated specialisation whose body uses a class
  // defined later in the output (a CRTP base calling its derived class) is
  // defined after that class, as the front end instantiates it at the end.
  // So is a member of a class that a specialisation's fields hold, printed
  // right before that specialisation, when its body uses the
  // specialisation (Point holding a Box<Point> * and calling through it).
  const auto *instantiated =
      dyn_cast_or_null<ClassTemplateSpecializationDecl>(record);
  const CXXRecordDecl *undefinedUsed =
      method && !instantiationsDisabled() ? undefinedClassUsedBy(fn) : nullptr;
  bool waitsForClass =
      undefinedUsed &&
      (instantiated
           ? instantiated->getSpecializationKind() == TSK_ImplicitInstantiation
           : isa<ClassTemplateSpecializationDecl>(undefinedUsed) &&
                 !record->isLambda() && !record->getDescribedClassTemplate() &&
                 !enclosingLocalRecord(record));
  if (waitsForClass && emittedOnce.insert(fn->getCanonicalDecl()).second) {
    *out << ";\n";
    methodsAwaitingClasses.push_back(method);
    finish();
    return;
  }
  // A method of an instantiated specialisation that calls one of the
  // class's member template specialisations defined after the class
  // follows them: a use before an explicit specialisation is ill-formed.
  if (instantiated && hasBody && definesMemberSpecsAfterClass(*this, record) &&
      refersToMemberTemplateOf(fn->getBody(), record) &&
      emittedOnce.insert(fn->getCanonicalDecl()).second) {
    *out << ";\n";
    deferredMethods.push_back(method);
    finish();
    return;
  }
  // 14.3 A definition met a second time is only declared.
  if (!emittedOnce.insert(fn->getCanonicalDecl()).second) {
    *out << ";\n";
    finish();
    return;
  }

  // A function-try-block keeps its form: the try block is the body, its
  // handlers follow the body's closing brace.
  const CXXTryStmt *tryBlock = nullptr;
  const CompoundStmt *body = functionBodyBlock(fn, tryBlock);
  if (tryBlock)
    *out << " try";

  // 14.4 Constructor initialisers.
  if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fn))
    printInClassCtorInitializers(ctor);

  // 14.5 Body frame.
  *out << "\n" << ind << "{\n";
  currentFunction = fn;
  if (envIsSet("VULTIX_DEBUG_RET"))
    llvm::errs() << "[ret] body-of " << fn->getQualifiedNameAsString() << "\n";
  bool savedRaw = rawOutsideBody;
  if (isAlloc)
    rawOutsideBody = false;
  ++indent;
  std::string ind1 = indentText();

  // 14.6 Constant or proxied form.
  const auto *ctor = dyn_cast<CXXConstructorDecl>(fn);
  bool constantForm =
      fn->getConstexprKind() == ConstexprSpecKind::Consteval ||
      keepsConstexpr || isDefaultedEmptyClassConstructor(fn) ||
      (ctor && ctor->isConstexpr() && canKeepConstexprConstructor(ctor));
  bool savedConstexprBody = constexprBody;
  constexprBody = constantForm;
  if (!constantForm) {
    *out << " \n" << ind1 << "{\n";
    ++indent;
    std::string ind2 = indentText();
    *out << proxyPrologueText(fn, ind2);
    printUnionActivations();
    if (rebuildsPointers) {
      for (const ParmVarDecl *param : fn->parameters()) {
        if (!param->getIdentifier() || param->getName().empty())
          continue;
        QualType type = param->getType();
        if (!type.getCanonicalType()->isPointerType() ||
            !isConvertedPointerType(type) ||
            policy::overloadSetPointerParam(*this, fn,
                                            param->getFunctionScopeIndex()))
          continue;
        std::string name = uniqueParamName(param);
        *out << ind2 << typeText(type) << " " << name << "{__y(), __raw_"
             << name << "};\n";
      }
    }
  }

  // 14.7 Statements.
  if (body)
    for (const Stmt *statement : body->body())
      printStmt(statement);

  // 14.8 Destroy calls of the class's lowered unions.
  printUnionWrapperDestroyCall(isa<CXXDestructorDecl>(fn) ? fn : nullptr);

  // 14.9 Close the frame.
  constexprBody = savedConstexprBody;
  if (!constantForm) {
    --indent;
    *out << ind1 << "}\n";
  }
  --indent;
  *out << ind << "}\n";
  printFunctionTryHandlers(*this, tryBlock, ind, constantForm);
  rawOutsideBody = savedRaw;
  currentFunction = nullptr;

  // 15. The usual-form allocation overload.
  finish();
}
