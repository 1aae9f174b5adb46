// printDeferredMethod: one entry of the deferred method queue, printed as
// an out-of-class definition at namespace scope after its class.
//
// A member of a class template (or of a class nested in one) repeats the
// template heads of the enclosing class templates under positional
// parameter names, and its class is qualified with those names as template
// arguments:
//
//   template <typename __TTP_0_0>
//   ::boost::brelm_ptr<__TTP_0_0> Box<__TTP_0_0>::get(...)
//
// Such a definition is printed into a buffer first, and the buffer is
// requalified (requalifyMethodText) before it reaches the output.

#include "bodies/ParamListFlags.h"
#include "policy/OverloadSets.h"
#include "bodies/FunctionTryBlocks.h"
#include "decls/KeptAttributes.h"
#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"
#include "decls/FunctionHeads.h"
#include "records/TemplatePrinting.h"
#include "policy/FunctionKinds.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/StmtCXX.h"
#include "llvm/Support/SaveAndRestore.h"

#include <memory>

using namespace clang;

namespace {

bool isAllocationOperator(const FunctionDecl *fn) {
  return policy::isAllocationForm(fn->getOverloadedOperator());
}

// The template parameter list a class contributes to the heads of its
// members: that of the class template it is the pattern of, or its own as
// a partial specialisation.
const TemplateParameterList *ownTemplateParams(const CXXRecordDecl *record) {
  if (const ClassTemplateDecl *tmpl = record->getDescribedClassTemplate())
    return tmpl->getTemplateParameters();
  if (const auto *partial =
          dyn_cast<ClassTemplatePartialSpecializationDecl>(record))
    return partial->getTemplateParameters();
  return nullptr;
}

unsigned paramDepth(const NamedDecl *param) {
  if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param))
    return type->getDepth();
  if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
    return value->getDepth();
  if (const auto *tmpl = dyn_cast<TemplateTemplateParmDecl>(param))
    return tmpl->getDepth();
  return 0;
}

// Enters the parameters of `params` under their written names.
void enterWrittenNames(Emitter &e, const TemplateParameterList *params,
                       bool overwrite) {
  unsigned depth = params->getDepth();
  for (unsigned i = 0; i < params->size(); ++i) {
    const NamedDecl *param = params->getParam(i);
    if (param->getName().empty())
      continue;
    std::string value = Emitter::positionalParamName(depth, i);
    if (overwrite)
      e.templateParamNames[param->getNameAsString()] = value;
    else
      e.templateParamNames.emplace(param->getNameAsString(), value);
  }
}

// One template head line for an enclosing class template's parameters.
std::string classHeadText(Emitter &e, const TemplateParameterList *params) {
  std::string text = "template <";
  bool first = true;
  for (const NamedDecl *param : *params) {
    std::string item;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
      std::string name =
          Emitter::positionalParamName(type->getDepth(), type->getIndex());
      if (!param->getName().empty())
        e.templateParamNames[param->getNameAsString()] = name;
      item = "typename ";
      if (type->isParameterPack())
        item += "... ";
      item += name;
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      if (!param->getName().empty())
        e.templateParamNames[param->getNameAsString()] =
            Emitter::positionalParamName(value->getDepth(),
                                         value->getPosition());
      item = e.templateParamText(value);
    } else if (const auto *tt = dyn_cast<TemplateTemplateParmDecl>(param)) {
      if (!param->getName().empty())
        e.templateParamNames[param->getNameAsString()] =
            Emitter::positionalParamName(tt->getDepth(), tt->getPosition());
      item = e.templateTemplateParamText(tt);
    }
    if (!first)
      text += ", ";
    first = false;
    text += item;
  }
  return text + ">\n";
}

// The head of a member function template's own parameters.
std::string memberTemplateHeadText(Emitter &e,
                                   const FunctionTemplateDecl *tmpl) {
  e.registerTemplateParams(tmpl->getTemplateParameters());
  std::string text = "template <";
  bool first = true;
  for (const NamedDecl *param : *tmpl->getTemplateParameters()) {
    std::string item;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
      item = "typename ";
      if (type->isParameterPack())
        item += "...";
      item += Emitter::positionalParamName(type->getDepth(), type->getIndex());
    } else if (const auto *tt = dyn_cast<TemplateTemplateParmDecl>(param)) {
      item = e.templateTemplateParamText(tt);
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      item = e.templateParamText(value);
    }
    if (!first)
      text += ", ";
    first = false;
    text += item;
  }
  return text + ">" +
         templateConstraintsText(e, tmpl->getTemplateParameters()) + "\n";
}

} // namespace

// A default, copy or move constructor defaulted outside its class that
// takes the proxy cannot stay defaulted: it is defined member by member,
// as the special-member synthesis defines the same constructor.  The front
// end's synthesised initialisers are no source text (the parameter has no
// name).  False when the constructor is not such a one.
bool printDefaultedSpecialCtor(Emitter &e, const CXXConstructorDecl *ctor,
                               const CXXRecordDecl *record,
                               const std::string &classText) {
  if (!ctor->isExplicitlyDefaulted() || !e.takesProxy(ctor))
    return false;
  bool copy = ctor->isCopyConstructor();
  bool move = ctor->isMoveConstructor();
  if (!copy && !move && !ctor->isDefaultConstructor())
    return false;
  std::string text;
  {
    llvm::raw_string_ostream stream(text);
    llvm::SaveAndRestore<llvm::raw_ostream *> restore(e.out, &stream);
    llvm::SaveAndRestore<bool> eager(e.lazyCopyMembers, false);
    e.printSpecialConstructor(record, true, copy, move);
  }
  std::string name = e.specialMemberName(record);
  size_t at = text.find(name + "(");
  if (at == std::string::npos)
    return false;
  text.insert(at, classText + "::");
  // The declaration in the class carries no constexpr.
  size_t keyword = text.find("constexpr ");
  if (keyword != std::string::npos && keyword < at)
    text.erase(keyword, 10);
  size_t start = text.find_first_not_of('\n');
  *e.out << text.substr(start == std::string::npos ? 0 : start) << "\n";
  return true;
}

void Emitter::printDeferredMethod(const CXXMethodDecl *method) {
  traceEmit("deferred-method", method);
  if (!method || !method->getDeclContext())
    return;
  const CXXRecordDecl *record = method->getParent();
  if (!record)
    return;

  // 1. What this definition changes, put back on every way out.
  llvm::SaveAndRestore<bool> restoreRaw(rawOutsideBody, isRawRecord(record));
  llvm::SaveAndRestore<const FunctionDecl *> restoreFunction(currentFunction,
                                                             method);
  llvm::SaveAndRestore<bool> restoreClosure(inClosureClass, record->isLambda());
  std::string savedRenameFrom = classRenameFrom;
  std::string savedRenameTo = classRenameTo;
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedSwitch = renameTemplateParams;
  bool isCtor = isa<CXXConstructorDecl>(method);

  std::string classText =
      recordTypeText(QualType(context.getCanonicalTagType(record)));
  bool isDtor = isa<CXXDestructorDecl>(method);
  bool isConversion = isa<CXXConversionDecl>(method);
  bool isAlloc = isAllocationOperator(method);
  bool proxy = takesProxy(method);
  openNamespaces.clear();
  indent = 0;

  // A constructor template's head may name the class's neighbours as its
  // source did (`enable_if<is_ptr<It>::value>`): its definition is put back
  // in the class's namespaces, where those names resolve.
  struct NamespaceWrap {
    llvm::raw_ostream *stream = nullptr;
    size_t depth = 0;
    ~NamespaceWrap() {
      for (size_t i = 0; i < depth; ++i)
        *stream << "}\n";
    }
  } wrap;
  if (isCtor && method->getDescribedFunctionTemplate()) {
    std::vector<std::string> path = namespacePathOf(record);
    bool named = !path.empty();
    for (const std::string &name : path)
      named = named && !name.empty();
    if (named) {
      for (size_t i = 0; i < path.size(); ++i)
        openNamespace(path, i);
      wrap.stream = out;
      wrap.depth = path.size();
    }
  }

  // The capture of step 4 and its final rewrite; the rewrite runs on every
  // way out once the capture has started.
  std::string captured;
  std::unique_ptr<llvm::raw_string_ostream> capture;
  RequalifyDeferredMethodText requalify{*this};
  struct Finish {
    Emitter &e;
    RequalifyDeferredMethodText &requalify;
    std::string &renameFrom, &renameTo;
    std::map<std::string, std::string> &names;
    bool &renameSwitch;
    bool isCtor;
    ~Finish() {
      if (!isCtor) {
        e.templateParamNames = names;
        e.renameTemplateParams = renameSwitch;
      }
      e.classRenameFrom = renameFrom;
      e.classRenameTo = renameTo;
      requalify();
    }
  } finish{*this,          requalify,   savedRenameFrom, savedRenameTo,
           savedNames,     savedSwitch, isCtor};
  llvm::SaveAndRestore<llvm::raw_ostream *> restoreOut(out, out);

  // 2. Decision comment (a constructor's printer writes its own), then the
  // line directive, which the head's line must follow directly.
  std::string comment = isCtor ? std::string() : decisionCommentText(method);
  if (!comment.empty())
    *out << indentText() << comment << "\n";
  emitLineDirective(declLineLoc(method, method->getOuterLocStart()));

  // 3. Template context.
  bool templateContext = false;
  for (const DeclContext *dc = record; dc && dc->isRecord();
       dc = dc->getParent()) {
    const auto *cls = cast<CXXRecordDecl>(dc);
    if (cls->getDescribedClassTemplate() ||
        isa<ClassTemplatePartialSpecializationDecl>(cls))
      templateContext = true;
  }
  std::vector<std::pair<std::string, std::string>> renames;
  if (templateContext) {
    // 3.1
    renameTemplateParams = true;
    classRenameFrom = record->getQualifiedNameAsString();
    classRenameTo = record->getNameAsString();
    // 3.2 Every written name of the class's parameters.
    if (const ClassTemplateDecl *tmpl = record->getDescribedClassTemplate())
      for (const RedeclarableTemplateDecl *redecl : tmpl->redecls())
        enterWrittenNames(*this, redecl->getTemplateParameters(), false);
    const auto *partial =
        dyn_cast<ClassTemplatePartialSpecializationDecl>(record);
    if (partial)
      if (const ClassTemplateDecl *primary = partial->getSpecializedTemplate())
        enterWrittenNames(*this, primary->getTemplateParameters(), false);

    // 3.3 The enclosing lists, outermost first, then the class's own.
    std::vector<const TemplateParameterList *> lists;
    for (const DeclContext *dc = record->getParent(); dc && dc->isRecord();
         dc = dc->getParent())
      if (const TemplateParameterList *params =
              ownTemplateParams(cast<CXXRecordDecl>(dc)))
        lists.push_back(params);
    std::reverse(lists.begin(), lists.end());
    size_t enclosingCount = lists.size();
    const TemplateParameterList *own = ownTemplateParams(record);
    if (own)
      lists.push_back(own);

    // 3.4 The heads.
    for (const TemplateParameterList *params : lists)
      *out << classHeadText(*this, params);

    // 3.5 The parameter names the out-of-class definition wrote.
    for (unsigned i = 0; i < method->getNumTemplateParameterLists(); ++i)
      registerTemplateParams(method->getTemplateParameterList(i));

    // 3.6 The front end's invented spellings of the parameters.
    auto enterInvented = [this](const TemplateParameterList *params) {
      for (unsigned i = 0; i < params->size(); ++i) {
        const NamedDecl *param = params->getParam(i);
        unsigned depth = paramDepth(param);
        const char *kind = isa<TemplateTypeParmDecl>(param) ? "type-parameter-"
                           : isa<NonTypeTemplateParmDecl>(param)
                               ? "value-parameter-"
                               : "template-parameter-";
        templateParamNames[kind + std::to_string(depth) + "-" +
                           std::to_string(i)] =
            positionalParamName(depth, i);
      }
    };
    if (own)
      enterInvented(own);
    for (size_t i = 0; i < enclosingCount; ++i)
      enterInvented(lists[i]);

    // 3.7 A partial specialisation is named with its arguments as written.
    if (partial)
      classText = namespacePrefixText(record) + record->getNameAsString() +
                  "<" + partialSpecArgsText(*this, partial) + ">";

    // 3.8 The enclosing classes get their positional arguments.
    size_t next = enclosingCount;
    for (const DeclContext *dc = record->getParent();
         dc && dc->isRecord() && next > 0; dc = dc->getParent()) {
      const auto *cls = cast<CXXRecordDecl>(dc);
      const TemplateParameterList *params = lists[--next];
      std::string args;
      for (unsigned i = 0; i < params->size(); ++i)
        args += (i ? ", " : "") +
                positionalParamName(params->getDepth(), i);
      std::string name = cls->getNameAsString();
      std::string withArgs = name + "<" + args + ">";
      for (size_t at = classText.find(name + "::"); at != std::string::npos;
           at = classText.find(name + "::", at + 1)) {
        if (at == 0 || classText[at - 1] == ':') {
          classText.replace(at, name.size(), withArgs);
          break;
        }
      }
      std::string prefix = namespacePrefixText(cls);
      renames.emplace_back(prefix + name, prefix + withArgs);
    }

    // 3.9
    classText = applyNameSubstitutions(classText);
  }

  // 4. Capture.
  if (templateContext && classText.find('<') != std::string::npos) {
    requalify.oldQualifier = withoutTemplateArgs(classText);
    requalify.newQualifier = classText;
    requalify.extraRenames = renames;
    requalify.saved = out;
    capture = std::make_unique<llvm::raw_string_ostream>(captured);
    requalify.capture = capture.get();
    requalify.captured = &captured;
    out = capture.get();
  }

  const FunctionTemplateDecl *memberTemplate =
      method->getDescribedFunctionTemplate();

  // 5. Constructors.
  if (const auto *ctor = dyn_cast<CXXConstructorDecl>(method)) {
    if (memberTemplate)
      *out << memberTemplateHeadText(*this, memberTemplate);
    if (printDefaultedSpecialCtor(*this, ctor, record, classText))
      return;
    printDeferredCtor(ctor, record);
    return;
  }

  // 6. A member function template's own head.
  if (memberTemplate)
    *out << memberTemplateHeadText(*this, memberTemplate);

  // 7. An explicit specialisation of a member of a class template.
  if (!ownTemplateParams(record) && !memberTemplate &&
      method->getTemplateSpecializationKind() == TSK_ExplicitSpecialization &&
      !definesSpecExplicitly(record))
    *out << "template <>\n";
  // A member template's specialisation that instantiation mode defines as
  // an explicit one, with its arguments after the name.
  bool memberSpec =
      !instantiationsDisabled() && method->getPrimaryTemplate() &&
      method->getTemplateSpecializationKind() == TSK_ImplicitInstantiation;
  if (memberSpec)
    *out << "template <>\n";

  // 8. The attributes this definition wrote, then inline.
  *out << keptAttributesText(*this, method) << gnuAttributesText(*this, method);
  if (isDeclaredInline(method))
    *out << "inline ";

  // 9. Return type.
  const auto *proto = method->getType()->getAs<FunctionProtoType>();
  bool trailing = proto && proto->hasTrailingReturn();
  std::string trailingText;
  if (!isDtor && !isConversion) {
    QualType returnType = printedReturnType(method);
    std::string text;
    if (isAlloc) {
      text = returnType.getAsString(context.getPrintingPolicy());
    } else if (isRawCallback(method)) {
      // Called back through a declaration outside the conversion (an
      // override of a library's virtual): the type as written, like the
      // declaration in the class.
      // Out of its class the type is spelled in full (`Value::Comments &`
      // as written names nothing at namespace scope).
      text = function_heads::writtenDeducedReturnText(method);
      if (text.empty())
        text = applyNameSubstitutions(plainTypeText(returnType));
    } else {
      llvm::SaveAndRestore<const Decl *> restoreContext(pointerContext, method);
      if (!trailing) {
        // A leading return type keeps its full qualification.
        llvm::SaveAndRestore<std::string> from(classRenameFrom, "");
        llvm::SaveAndRestore<std::string> to(classRenameTo, "");
        text = typeText(returnType);
        if (memberTemplate)
          text = applyNameSubstitutions(text);
      } else {
        text = typeText(returnType);
        if (memberTemplate)
          text = applyNameSubstitutions(text);
      }
      if (method->getConstexprKind() == ConstexprSpecKind::Constexpr &&
          isOutsideLambdaClass(method) &&
          !constantEvaluatedFunctions.count(method->getCanonicalDecl()) &&
          isScalarType(returnType) &&
          !llvm::StringRef(text).starts_with("const "))
        text = "const " + text;
    }
    if (trailing) {
      trailingText = text;
      *out << "auto ";
    } else {
      *out << text << " ";
    }
  }

  // 10. Class and name.
  *out << classText << "::";
  if (isDtor) {
    *out << "~" << flattenedName(record);
  } else if (const auto *conversion = dyn_cast<CXXConversionDecl>(method)) {
    std::string target = typeText(conversion->getConversionType());
    if (memberTemplate)
      target = applyNameSubstitutions(target);
    *out << "operator " << target;
  } else {
    *out << calleeNameText(method);
    // `template <> bool V::is<bool>() const`, and a member template's
    // specialisation instantiation mode defines as an explicit one: the
    // arguments, which nothing in the signature may deduce.
    bool explicitSpec =
        method->getTemplateSpecializationKind() == TSK_ExplicitSpecialization &&
        method->getPrimaryTemplate();
    if (explicitSpec || memberSpec)
      if (const TemplateArgumentList *args =
              method->getTemplateSpecializationArgs();
          args && args->size() &&
          (explicitSpec || !hasPointerLikeTemplateArgs(args)))
        *out << templateArgListText(*args, true);
  }

  // 11. Parameters, from the definition.
  const FunctionDecl *definition = nullptr;
  const FunctionDecl *paramSource = method;
  if (method->isDefined(definition) && isa<CXXMethodDecl>(definition))
    paramSource = definition;
  bool rawCallback = isRawCallback(method);
  unsigned flags = 0;
  if (memberTemplate)
    flags |= 1;
  if (rawCallback)
    flags |= RenameRawPointers;
  if (rawCallback || isAlloc)
    flags |= RawParams;
  if (isProxiedAllocationFunction(method))
    flags |= ProxySecond;
  printParameterList(paramSource, proxy, flags);

  // 12-13. Qualifiers, exception specification, trailing return type.  A
  // destructor repeats what its declaration in the class got: that one
  // decides, also when the definition is defaulted here.
  *out << methodQualifiersText(method);
  if (isDtor) {
    *out << destructorExceptionSpecText(cast<CXXDestructorDecl>(method));
  } else {
    *out << writtenExceptionSpecText(method);
  }
  if (!trailingText.empty())
    *out << " -> " << trailingText;
  *out << trailingConstraintText(*this, method);

  // A definition defaulted outside its class stays defaulted: the body the
  // front end synthesises for it is no source text (its parameters have no
  // names).
  if (method->isExplicitlyDefaulted() && !proxy) {
    *out << " = default;\n\n";
    return;
  }

  // 14. The body frame.
  const CXXTryStmt *tryBlock = nullptr;
  const CompoundStmt *body = functionBodyBlock(method, tryBlock);
  if (tryBlock)
    *out << " try";
  *out << "\n{\n";
  ++indent;
  *out << indentText() << "{\n";
  ++indent;
  std::string inner = indentText();
  *out << proxyPrologueText(method, inner);

  // 15. A raw callback rebuilds its converted pointer parameters.
  if (rawCallback)
    for (const ParmVarDecl *param : paramSource->parameters()) {
      QualType type = param->getType();
      if (!type.getCanonicalType()->isPointerType() ||
          !isConvertedPointerType(type) || !param->getIdentifier() ||
          param->getName().empty() ||
          policy::overloadSetPointerParam(*this, paramSource,
                                          param->getFunctionScopeIndex()))
        continue;
      std::string name = uniqueParamName(param);
      *out << inner << typeText(type) << " " << name << "{__y(), __raw_"
           << name << "};\n";
    }

  // 16. Union activations, the statements, the union destroy calls.
  printUnionActivations();
  {
    llvm::SaveAndRestore<bool> restoreRawBody(rawOutsideBody);
    if (body)
      for (const Stmt *statement : body->body())
        printStmt(statement);
  }
  printUnionWrapperDestroyCall(isDtor ? method : nullptr);

  // 17.
  --indent;
  *out << indentText() << "}\n";
  --indent;
  *out << "}\n";
  printFunctionTryHandlers(*this, tryBlock, "", false);
  *out << "\n";
}

// A member function template defined outside its class, or an explicit
// specialisation of one, follows its class like the other out-of-class
// members: the deferred method flush prints it.
void queueMemberTemplateDefinition(Emitter &e, const Decl *d) {
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(d->getAsFunction());
  if (!method || !method->doesThisDeclarationHaveABody() ||
      e.isOutsideConvertedCode(method->getParent()->getLocation()))
    return;
  if (e.emittedOnce.insert(method->getCanonicalDecl()).second)
    e.deferredMethods.push_back(method);
}
