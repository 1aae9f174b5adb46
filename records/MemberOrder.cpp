// The members of a class body in their fixed order: type-like members,
// enumerations, static data and the aliases of flattened nested classes;
// declared-only nested classes; fields (a union's whole content is its
// wrapper); methods; constructor templates; member templates; explicit
// specialisations of member templates; friends; synthesised special
// members.  The written access of members is not reproduced.

#include "decls/AlignasText.h"
#include "decls/KeptAttributes.h"
#include "emitter/Emitter.h"
#include "records/TemplateConstraints.h"
#include "types/RuntimeTraits.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

#include <functional>

using namespace clang;

namespace {

bool hasIdentifierName(const NamedDecl *d) {
  return d->getIdentifier() && !d->getName().empty();
}

// A nested class that stands for itself in the member list: no anonymous
// member, closure, injected class name or implicit declaration.
bool isWrittenNestedClass(const CXXRecordDecl *nested) {
  return !nested->isAnonymousStructOrUnion() && !nested->isLambda() &&
         !nested->isInjectedClassName() && !nested->isImplicit();
}

bool isTypeLikeMember(const Decl *d) {
  switch (d->getKind()) {
  case Decl::TypeAliasTemplate:
  case Decl::StaticAssert:
  case Decl::Using:
  case Decl::UnresolvedUsingValue:
  case Decl::UnresolvedUsingTypename:
  case Decl::Typedef:
  case Decl::TypeAlias:
  case Decl::ClassTemplate:
    return true;
  default:
    return false;
  }
}

bool isExplicitMemberSpecialization(const FunctionDecl *fn) {
  return fn->getTemplateSpecializationKind() == TSK_ExplicitSpecialization &&
         fn->getPrimaryTemplate();
}

// Copy and move members that the special-member synthesis decides about.
bool isLeftToSynthesis(const CXXMethodDecl *method) {
  bool assignment =
      method->isCopyAssignmentOperator() || method->isMoveAssignmentOperator();
  if (assignment && (method->isDeleted() || method->isDefaulted()))
    return true;
  const auto *ctor = dyn_cast<CXXConstructorDecl>(method);
  return ctor && ctor->isDefaulted() &&
         (ctor->isCopyConstructor() || ctor->isMoveConstructor());
}

// The class template member an instantiated member template comes from.
template <class T> const T *patternOf(const T *tmpl) {
  while (const T *from = tmpl->getInstantiatedFromMemberTemplate())
    tmpl = from;
  return tmpl;
}

// The template parameters an instantiated specialisation binds, with its
// arguments, when its member templates are printed from the class
// template's own (instantiation mode; type and value arguments only).
struct BoundParams {
  const TemplateParameterList *params = nullptr;
  llvm::ArrayRef<TemplateArgument> args;
};

BoundParams boundParamsOf(Emitter &e, const CXXRecordDecl *record) {
  const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record);
  if (!spec || Emitter::instantiationsDisabled() ||
      isa<ClassTemplatePartialSpecializationDecl>(spec) ||
      spec->getSpecializationKind() != TSK_ImplicitInstantiation)
    return {};
  // Member templates of the classes nested in it are printed from the
  // class template's own as well, under the names it binds.
  std::function<bool(const DeclContext *)> hasMemberTemplate =
      [&](const DeclContext *dc) {
        for (const Decl *member : dc->decls()) {
          if (isa<FunctionTemplateDecl, VarTemplateDecl, ClassTemplateDecl>(
                  member))
            return true;
          if (const auto *nested = dyn_cast<CXXRecordDecl>(member);
              nested && !nested->isInjectedClassName() &&
              nested->isCompleteDefinition() && hasMemberTemplate(nested))
            return true;
        }
        return false;
      };
  if (!hasMemberTemplate(spec))
    return {};
  BoundParams bound;
  auto from = spec->getSpecializedTemplateOrPartial();
  if (const auto *partial =
          from.dyn_cast<ClassTemplatePartialSpecializationDecl *>())
    bound.params = partial->getTemplateParameters();
  else if (const auto *tmpl = from.dyn_cast<ClassTemplateDecl *>())
    bound.params = tmpl->getTemplateParameters();
  bound.args = spec->getTemplateInstantiationArgs().asArray();
  if (!bound.params || bound.params->size() != bound.args.size())
    return {};
  for (const TemplateArgument &arg : bound.args)
    if (arg.getKind() != TemplateArgument::Type &&
        arg.getKind() != TemplateArgument::Integral)
      return {};
  return bound;
}

// The member class template whose pattern printBoundMemberClassTemplate
// is printing again inside a specialisation.  The pattern's members that
// are defined outside their class are defined inside this copy: the
// out-of-class definitions name the class template's own member and do
// not define the copy's.
const CXXRecordDecl *boundCopyPattern = nullptr;

bool inBoundCopy(const CXXRecordDecl *record) {
  return boundCopyPattern &&
         static_cast<const DeclContext *>(boundCopyPattern)->Encloses(record);
}

// The definition of a method declared here and defined outside its class,
// or null.
const FunctionDecl *outOfClassDefinition(const FunctionDecl *fn) {
  const FunctionDecl *definition = nullptr;
  if (fn->doesThisDeclarationHaveABody() || !fn->hasBody(definition) ||
      !definition || !definition->isOutOfLine())
    return nullptr;
  return definition;
}

} // namespace

bool definesMemberSpecsAfterClass(Emitter &e, const CXXRecordDecl *record) {
  const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(record);
  return spec && !Emitter::instantiationsDisabled() &&
         !isa<ClassTemplatePartialSpecializationDecl>(spec) &&
         spec->getSpecializationKind() == TSK_ImplicitInstantiation &&
         !boundParamsOf(e, spec).params;
}

namespace {

// A class nested (not as a template) in an instantiated specialisation that
// binds its parameters: its member templates are printed from the class
// template's own too, and find the bound names in the enclosing class.
// Flattened nested classes are printed outside it and do not.
BoundParams enclosingBoundParams(Emitter &e, const CXXRecordDecl *record) {
  if (!Emitter::flatteningDisabled() ||
      isa<ClassTemplateSpecializationDecl>(record) ||
      record->getDescribedClassTemplate())
    return {};
  for (const DeclContext *dc = record->getParent(); dc && dc->isRecord();
       dc = dc->getParent()) {
    const auto *cls = cast<CXXRecordDecl>(dc);
    if (isa<ClassTemplateSpecializationDecl>(cls))
      return boundParamsOf(e, cls);
    if (cls->getDescribedClassTemplate())
      return {};
  }
  return {};
}

// Typedefs, aliases and static data members whose type or value comes from
// a member function of their own class (`using R = decltype(make());`,
// `static constexpr int N = size();`) cannot precede that function's
// declaration.  Each waits for the last method it names; one that names a
// waiting member waits as long as that one.  Methods are counted in the
// order they are printed; member templates count as printed after all of
// them (position `afterTemplates`).
struct WaitingMembers {
  static constexpr unsigned afterTemplates = ~0u;
  std::map<const Decl *, unsigned> position; // member -> print after
  std::map<unsigned, std::vector<const Decl *>> byPosition;

  bool waits(const Decl *d) const { return position.count(d) != 0; }
};

// The methods of `record` (by canonical declaration) that `s` names,
// templates standing for their pattern.
void collectMethodsOf(const CXXRecordDecl *record, const Stmt *s,
                      std::set<const Decl *> &found) {
  if (!s)
    return;
  const CXXRecordDecl *canonical = record->getCanonicalDecl();
  auto note = [&](const NamedDecl *d) {
    if (!d)
      return;
    d = d->getUnderlyingDecl();
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
      d = tmpl->getTemplatedDecl();
    const auto *method = dyn_cast<CXXMethodDecl>(d);
    if (!method || method->getParent()->getCanonicalDecl() != canonical)
      return;
    if (const FunctionDecl *from = method->getPrimaryTemplate()
                                       ? method->getPrimaryTemplate()
                                             ->getTemplatedDecl()
                                       : nullptr)
      method = cast<CXXMethodDecl>(from);
    found.insert(method->getCanonicalDecl());
  };
  if (const auto *ref = dyn_cast<DeclRefExpr>(s))
    note(ref->getDecl());
  else if (const auto *member = dyn_cast<MemberExpr>(s))
    note(member->getMemberDecl());
  else if (const auto *lookup = dyn_cast<OverloadExpr>(s))
    for (const NamedDecl *candidate : lookup->decls())
      note(candidate);
  // `decltype(test<T>(0))::value` names the methods inside its qualifier.
  if (const auto *dependent = dyn_cast<DependentScopeDeclRefExpr>(s))
    if (const Type *qualifier = dependent->getQualifier().getAsType())
      if (const auto *dt = dyn_cast<DecltypeType>(qualifier))
        collectMethodsOf(record, dt->getUnderlyingExpr(), found);
  for (const Stmt *child : s->children())
    collectMethodsOf(record, child, found);
}

WaitingMembers findWaitingMembers(Emitter &e, const CXXRecordDecl *record) {
  WaitingMembers waiting;
  // Print positions of the methods.
  std::map<const Decl *, unsigned> methodPosition;
  unsigned index = 0;
  for (const Decl *member : record->decls()) {
    if (const auto *method = dyn_cast<CXXMethodDecl>(member))
      methodPosition[method->getCanonicalDecl()] = index++;
    else if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      methodPosition[tmpl->getTemplatedDecl()->getCanonicalDecl()] =
          WaitingMembers::afterTemplates;
  }
  std::map<std::string, unsigned> waitingNames;
  const PrintingPolicy &policy = e.context.getPrintingPolicy();
  for (const Decl *member : record->decls()) {
    std::set<const Decl *> methods;
    std::string text;
    std::string name;
    if (const auto *td = dyn_cast<TypedefNameDecl>(member)) {
      if (td->isImplicit() || !td->getIdentifier())
        continue;
      QualType underlying = td->getUnderlyingType();
      if (const auto *dt = underlying->getAs<DecltypeType>())
        collectMethodsOf(record, dt->getUnderlyingExpr(), methods);
      text = underlying.getAsString(policy);
      name = td->getName().str();
    } else if (const auto *var = dyn_cast<VarDecl>(member)) {
      if (isa<ParmVarDecl, VarTemplateSpecializationDecl>(var) ||
          !var->getDeclContext()->isRecord() ||
          !var->getIdentifier())
        continue;
      if (const auto *dt = var->getType()->getAs<DecltypeType>())
        collectMethodsOf(record, dt->getUnderlyingExpr(), methods);
      collectMethodsOf(record, var->getInit(), methods);
      text = var->getType().getAsString(policy);
      if (const Expr *init = var->getInit()) {
        llvm::raw_string_ostream stream(text);
        stream << " ";
        init->printPretty(stream, nullptr, policy);
      }
      name = var->getName().str();
    } else {
      continue;
    }
    bool waits = false;
    unsigned after = 0;
    for (const Decl *method : methods) {
      auto found = methodPosition.find(method);
      if (found == methodPosition.end())
        continue;
      waits = true;
      after = std::max(after, found->second);
    }
    for (const auto &[waitingName, position] : waitingNames)
      if (Emitter::containsWholeWord({waitingName}, text)) {
        waits = true;
        after = std::max(after, position);
      }
    if (!waits)
      continue;
    waiting.position[member] = after;
    waiting.byPosition[after].push_back(member);
    waitingNames[name] = after;
  }
  return waiting;
}

} // namespace

// The alias through which a class body keeps naming a nested class whose
// definition lives at namespace scope under its flattened name.
static std::string flattenedAliasText(Emitter &e, const CXXRecordDecl *nested) {
  // A class named only by a typedef is reached under the typedef's name.
  std::string name = nested->getName().str();
  if (name.empty())
    if (const TypedefNameDecl *td = nested->getTypedefNameForAnonDecl())
      name = td->getName().str();
  // A class local to a function is not reachable from the global scope.
  std::string scope = Emitter::enclosingLocalRecord(nested)
                          ? std::string()
                          : "::" + e.namespacePrefixText(nested);
  return e.indentText() + "using " + name + " = " + scope +
         e.flattenedName(nested) +
         e.flattenedTemplateArgsText(nested) + ";\n";
}

void Emitter::printRecordMembers(
    const CXXRecordDecl *record,
    std::vector<const FunctionTemplateDecl *> &ctorTemplates) {
  bool flattening = !flatteningDisabled();
  std::vector<const FunctionTemplateDecl *> memberTemplates;

  // The member templates of an instantiated specialisation are the class
  // template's own, defined in the class: the compiler instantiates them
  // for every use (closure arguments included).  Members named after the
  // template's parameters bind them to the specialisation's arguments.
  BoundParams bound = boundParamsOf(*this, record);
  const TemplateParameterList *boundList =
      bound.params ? bound.params : enclosingBoundParams(*this, record).params;
  std::vector<const FunctionTemplateDecl *> boundTemplates;
  for (unsigned i = 0; bound.params && i < bound.params->size(); ++i) {
    const NamedDecl *param = bound.params->getParam(i);
    const TemplateArgument &arg = bound.args[i];
    std::string name = positionalParamName(0, i);
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param))
      name = positionalParamName(type->getDepth(), type->getIndex());
    else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
      name = positionalParamName(value->getDepth(), value->getPosition());
    if (arg.getKind() == TemplateArgument::Type)
      *out << indentText() << "using " << name << " = "
           << typeText(arg.getAsType(), false) << ";\n";
    else
      *out << indentText() << "static constexpr "
           << typeText(arg.getIntegralType(), false) << " " << name << " = "
           << templateArgText(arg, false) << ";\n";
  }

  // Members that wait for a method of the class they name.
  WaitingMembers waiting = findWaitingMembers(*this, record);
  auto printWaiting = [&](unsigned position) {
    auto found = waiting.byPosition.find(position);
    if (found == waiting.byPosition.end())
      return;
    for (const Decl *member : found->second) {
      if (const auto *var = dyn_cast<VarDecl>(member))
        printStaticDataMember(var);
      else
        printMemberTypeDecl(record, member);
    }
    waiting.byPosition.erase(found);
  };

  // Type-like members, enumerations, static data, aliases of flattened
  // nested classes; templates are sorted out for later.
  for (const Decl *member : record->decls()) {
    if (waiting.waits(member))
      continue;
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (const auto *tmpl = dyn_cast<ClassTemplateDecl>(member);
        tmpl && boundList) {
      printBoundMemberClassTemplate(boundList, patternOf(tmpl));
      continue;
    }
    if (!flattening && ((nested && isWrittenNestedClass(nested)) ||
                        isTypeLikeMember(member))) {
      printMemberTypeDecl(record, member);
      continue;
    }
    if (const auto *e = dyn_cast<EnumDecl>(member)) {
      printEnum(e);
      continue;
    }
    if (const auto *tmpl = dyn_cast<VarTemplateDecl>(member)) {
      printMemberVarTemplate(*this, boundList ? patternOf(tmpl) : tmpl);
      continue;
    }
    // A use of a member variable template instantiates it from the
    // template printed above.
    if (const auto *spec = dyn_cast<VarTemplateSpecializationDecl>(member);
        spec && spec->getSpecializationKind() == TSK_ImplicitInstantiation)
      continue;
    if (const auto *var = dyn_cast<VarDecl>(member)) {
      if (!isa<ParmVarDecl>(var) && var->getDeclContext()->isRecord())
        printStaticDataMember(var);
      continue;
    }
    if (nested && flattening) {
      if (nested->isCompleteDefinition() && !nested->isInjectedClassName() &&
          !nested->isImplicit() &&
          nested->getDeclContext() == nested->getLexicalDeclContext() &&
          !nested->isAnonymousStructOrUnion() &&
          (hasIdentifierName(nested) || nested->getTypedefNameForAnonDecl()))
        *out << flattenedAliasText(*this, nested);
      continue;
    }
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member)) {
      // A generic closure's conversion to a function pointer and the
      // static function behind it are the compiler's own: no declaration
      // can spell them, and the class works without them.
      if (record->isLambda() && tmpl->getTemplatedDecl()->isImplicit())
        continue;
      if (boundList)
        boundTemplates.push_back(patternOf(tmpl));
      else if (isa<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
        ctorTemplates.push_back(tmpl);
      else
        memberTemplates.push_back(tmpl);
    }
  }

  // Nested classes declared here and defined elsewhere.
  for (const Decl *member : record->decls()) {
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (!nested || nested->isInjectedClassName() || nested->isImplicit() ||
        nested->isCompleteDefinition() || !hasIdentifierName(nested) ||
        nested->getDeclContext() != record)
      continue;
    emitLineDirective(nested->getLocation());
    if (flattening)
      *out << flattenedAliasText(*this, nested);
  }

  if (flattening)
    for (const Decl *member : record->decls())
      if (!waiting.waits(member))
        printMemberTypeDecl(record, member);

  // Fields.
  if (record->isUnion()) {
    printUnionWrapper(record, record, record->getLocation());
  } else {
    for (const FieldDecl *field : record->fields())
      if (hasIdentifierName(field) || field->isAnonymousStructOrUnion())
        printField(field);
  }

  // Methods.
  size_t deferredBefore = deferredMethods.size();
  unsigned methodIndex = 0;
  for (const Decl *member : record->decls()) {
    const auto *method = dyn_cast<CXXMethodDecl>(member);
    if (!method)
      continue;
    unsigned position = methodIndex++;
    if (!method->isImplicit() && !isExplicitMemberSpecialization(method) &&
        !isLeftToSynthesis(method)) {
      const FunctionDecl *definition =
          inBoundCopy(record) ? outOfClassDefinition(method) : nullptr;
      if (definition) {
        std::map<std::string, std::string> savedNames = templateParamNames;
        bool savedRename = renameTemplateParams;
        RestoreNameSubstitutions restore(*this, savedRename, savedNames);
        for (unsigned i = 0; i < definition->getNumTemplateParameterLists(); ++i)
          registerTemplateParams(definition->getTemplateParameterList(i));
        printFunction(definition, false);
      } else {
        printFunction(method, false);
      }
    }
    printWaiting(position);
  }

  for (const FunctionTemplateDecl *tmpl : ctorTemplates)
    printCtorTemplateDecl(tmpl);
  for (const FunctionTemplateDecl *tmpl : memberTemplates) {
    if (inBoundCopy(record) && outOfClassDefinition(tmpl->getTemplatedDecl()))
      printBoundMemberTemplate(tmpl->getTemplateParameters(), tmpl);
    else
      printMemberTemplate(tmpl);
    // An instantiated specialisation whose parameters cannot be bound by
    // name (a pack) declares the member template without the class
    // template's body: the specialisations it uses are defined after the
    // class, as explicit specialisations with their instantiated bodies.
    // They go before the class's methods that the method printer deferred
    // for calling them.
    if (definesMemberSpecsAfterClass(*this, record))
      for (const FunctionDecl *spec : tmpl->specializations())
        if (spec->getTemplateSpecializationKind() ==
                TSK_ImplicitInstantiation &&
            spec->doesThisDeclarationHaveABody() &&
            emittedOnce.insert(spec->getCanonicalDecl()).second)
          deferredMethods.insert(
              deferredMethods.begin() +
                  std::min(deferredBefore, deferredMethods.size()),
              cast<CXXMethodDecl>(spec));
  }
  for (const FunctionTemplateDecl *tmpl : boundTemplates)
    printBoundMemberTemplate(boundList, tmpl);
  printWaiting(WaitingMembers::afterTemplates);

  for (const Decl *member : record->decls()) {
    const auto *fn = dyn_cast<FunctionDecl>(member);
    if (fn && !fn->isImplicit() && isExplicitMemberSpecialization(fn))
      printFunction(fn, false);
  }

  printFriends(record);

  bool synthesise = !isOutsideConvertedCode(record->getLocation());
  for (const FieldDecl *field : record->fields()) {
    if (synthesise)
      break;
    QualType canonical = field->getType().getCanonicalType();
    if (canonical->isPointerType() && isConvertedPointerType(field->getType()))
      synthesise = true;
    else if (const CXXRecordDecl *member = canonical->getAsCXXRecordDecl()) {
      const CXXRecordDecl *definition = member->getDefinition();
      synthesise = definition &&
                   !isOutsideConvertedCode(definition->getLocation());
    } else if (isa<ConstantArrayType, ArrayParameterType>(canonical))
      synthesise = true;
  }
  if (synthesise)
    printSpecialMembers(record);
}

// The in-class initialiser of the class template's static data member
// that `var` instantiates, printed for the specialisation `owner`: the
// template's parameters are replaced by the specialisation's arguments.
// Empty when there is none or an argument has no simple spelling.
static std::string boundPatternInitText(Emitter &e,
                                        const ClassTemplateSpecializationDecl *owner,
                                        const VarDecl *var) {
  const VarDecl *pattern = var->getInstantiatedFromStaticDataMember();
  if (!pattern)
    return std::string();
  const VarDecl *withInit = nullptr;
  for (const VarDecl *redecl : pattern->redecls())
    if (redecl->hasInit() && redecl->getDeclContext() == pattern->getDeclContext())
      withInit = redecl;
  if (!withInit || !isa<CXXRecordDecl>(withInit->getDeclContext()))
    return std::string();
  const TemplateParameterList *params = nullptr;
  const DeclContext *patternClass = nullptr;
  auto from = owner->getSpecializedTemplateOrPartial();
  if (auto *partial =
          from.dyn_cast<ClassTemplatePartialSpecializationDecl *>()) {
    params = partial->getTemplateParameters();
    patternClass = partial;
  } else if (auto *tmpl = from.dyn_cast<ClassTemplateDecl *>()) {
    params = tmpl->getTemplateParameters();
    patternClass = tmpl->getTemplatedDecl();
  }
  llvm::ArrayRef<TemplateArgument> args =
      owner->getTemplateInstantiationArgs().asArray();
  // Only the class's own parameters are bound here.
  if (!params || params->size() != args.size() ||
      withInit->getDeclContext() != patternClass)
    return std::string();
  std::map<std::string, std::string> bound;
  for (unsigned i = 0; i < params->size(); ++i) {
    const NamedDecl *param = params->getParam(i);
    const TemplateArgument &arg = args[i];
    unsigned depth = 0, index = i;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param))
      depth = type->getDepth(), index = type->getIndex();
    else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
      depth = value->getDepth(), index = value->getPosition();
    else
      return std::string();
    std::string text;
    if (arg.getKind() == TemplateArgument::Type)
      text = e.typeText(arg.getAsType(), false);
    else if (arg.getKind() == TemplateArgument::Integral)
      text = "(" + e.templateArgText(arg, false) + ")";
    else
      return std::string();
    if (text.empty() || text == "()")
      return std::string();
    bound[Emitter::positionalParamName(depth, index)] = text;
  }
  std::map<std::string, std::string> savedNames = e.templateParamNames;
  bool savedRename = e.renameTemplateParams;
  RestoreNameSubstitutions restore(e, savedRename, savedNames);
  llvm::SaveAndRestore<std::string> renameFrom(e.classRenameFrom, "");
  e.templateParamNames.clear();
  e.registerTemplateParams(params);
  std::string text;
  {
    llvm::SaveAndRestore<bool> constant(
        e.constantContext, e.constantContext || var->isConstexpr());
    text = e.applyNameSubstitutions(e.exprText(withInit->getInit()));
  }
  e.templateParamNames = bound;
  e.renameTemplateParams = true;
  return e.applyNameSubstitutions(text);
}

void Emitter::printStaticDataMember(const VarDecl *var) {
  emitLineDirective(declLineLoc(var, var->getOuterLocStart()));
  // Attributes and alignment as written; the type stays raw (below).
  *out << indentText() << keptAttributesText(*this, var)
       << alignasText(*this, var, std::string())
       << gnuAttributesText(*this, var)
       << "static ";
  // A static member of a specialisation instantiated from its template is
  // defined in the class: the template's out-of-class definition does not
  // define the members of an explicit specialisation.  An integer constant
  // keeps its value, so that no other specialisation must be complete here.
  const auto *owner = dyn_cast<ClassTemplateSpecializationDecl>(var->getDeclContext());
  // One the source specialises for this class is defined where the source
  // writes it.
  bool instantiated =
      owner && owner->getSpecializationKind() == TSK_ImplicitInstantiation &&
      var->getTemplateSpecializationKind() != TSK_ExplicitSpecialization;
  const VarDecl *initialised = var;
  if (instantiated && !var->hasInit())
    if (const VarDecl *definition = var->getDefinition();
        definition && definition->hasInit())
      initialised = definition;
  std::string folded;
  if (instantiated && initialised->hasInit() &&
      !initialised->getType()->isDependentType() &&
      initialised->getType()->isIntegralOrEnumerationType())
    if (const APValue *value = initialised->evaluateValue();
        value && value->isInt()) {
      const llvm::APSInt &number = value->getInt();
      QualType canonical = var->getType().getCanonicalType();
      if (canonical->isBooleanType())
        folded = number.getBoolValue() ? "true" : "false";
      else if (canonical->isEnumeralType())
        folded = "(" + plainTypeText(var->getType().getUnqualifiedType()) +
                 ")" + llvm::toString(number, 10, false);
      else
        folded = llvm::toString(number, 10, number.isSigned());
    }
  if (var->isInlineSpecified() || (instantiated && !var->isConstexpr()))
    *out << "inline ";
  QualType type = var->getType();
  if (var->isConstexpr()) {
    *out << "constexpr ";
    type.removeLocalConst();
    if (type.getCanonicalType().isConstQualified() &&
        !context.getAsArrayType(type))
      type = type.getCanonicalType().getUnqualifiedType();
  }
  // The type stays as the front end prints it: static data is not part of
  // the objects the runtime manages.
  const PrintingPolicy &policy = context.getPrintingPolicy();
  std::string name = var->getDeclName().getAsString();
  std::string element, dimensions;
  if (context.getAsConstantArrayType(type) &&
      arrayDimensionsText(type, element, dimensions,
                          [&policy](QualType t) { return t.getAsString(policy); })) {
    *out << applyNameSubstitutions(element) << " " << name << dimensions;
  } else {
    std::string declarator;
    llvm::raw_string_ostream stream(declarator);
    type.print(stream, policy, name);
    *out << applyNameSubstitutions(declarator);
  }
  if (!folded.empty()) {
    *out << " = " << folded;
  } else if (initialised->hasInit()) {
    llvm::SaveAndRestore<bool> constant(constantContext,
                                        constantContext || var->isConstexpr());
    *out << " = " << exprText(initialised->getInit());
  } else if (instantiated) {
    // The front end instantiates a member's initialiser only when the
    // member is used; the template's own is printed with this
    // specialisation's arguments in place of the parameters.
    std::string text = boundPatternInitText(*this, owner, var);
    if (!text.empty())
      *out << " = " << text;
  }
  *out << ";\n";
}

void Emitter::printBoundMemberTemplate(const TemplateParameterList *classParams,
                                       const FunctionTemplateDecl *tmpl) {
  const FunctionDecl *definition = nullptr;
  if (!tmpl->getTemplatedDecl()->hasBody(definition) || !definition)
    definition = tmpl->getTemplatedDecl();
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedRename, savedNames);
  // The names the class template and the member's own declarations wrote.
  registerTemplateParams(classParams);
  for (unsigned i = 0; i < definition->getNumTemplateParameterLists(); ++i)
    registerTemplateParams(definition->getTemplateParameterList(i));
  registerTemplateParams(tmpl->getTemplateParameters());
  if (const FunctionTemplateDecl *own =
          definition->getDescribedFunctionTemplate())
    registerTemplateParams(own->getTemplateParameters());
  std::string head = indentText() + "template <" +
                     templateParamListText(tmpl->getTemplateParameters(), tmpl) +
                     ">" +
                     templateConstraintsText(*this, tmpl->getTemplateParameters()) +
                     "\n";
  // The class template's own printing defined the member already: this is
  // a second definition, in another class.
  const Decl *canonical = definition->getCanonicalDecl();
  bool printed = emittedOnce.erase(canonical);
  printFunctionPrefixed(head, definition, false);
  if (printed)
    emittedOnce.insert(canonical);
}

void Emitter::printBoundMemberClassTemplate(
    const TemplateParameterList *classParams, const ClassTemplateDecl *tmpl) {
  const CXXRecordDecl *pattern = tmpl->getTemplatedDecl();
  if (!pattern || !pattern->isCompleteDefinition())
    return;
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedRename, savedNames);
  registerTemplateParams(classParams);
  // The class template's own printing defined the member class's methods
  // already, or defines them later outside the class: these are second
  // definitions, in another class, and leave that bookkeeping as it was.
  std::vector<std::pair<const Decl *, bool>> printed;
  std::function<void(const DeclContext *)> release = [&](const DeclContext *dc) {
    for (const Decl *member : dc->decls()) {
      if (const Decl *fn = member->getAsFunction())
        printed.emplace_back(fn->getCanonicalDecl(),
                             emittedOnce.erase(fn->getCanonicalDecl()));
      if (const auto *inner = dyn_cast<ClassTemplateDecl>(member))
        member = inner->getTemplatedDecl();
      if (const auto *nested = dyn_cast<CXXRecordDecl>(member);
          nested && !nested->isInjectedClassName())
        release(nested);
    }
  };
  release(pattern);
  {
    llvm::SaveAndRestore<const CXXRecordDecl *> copy(boundCopyPattern, pattern);
    printClassTemplate(tmpl, nullptr);
  }
  for (const auto &[fn, wasPrinted] : printed)
    if (wasPrinted)
      emittedOnce.insert(fn);
    else
      emittedOnce.erase(fn);
}

void Emitter::printMemberTemplate(const FunctionTemplateDecl *tmpl) {
  std::string prefix = indentText() + "template <";
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedRename, savedNames);
  const TemplateParameterList *params = tmpl->getTemplateParameters();
  registerTemplateParams(params);
  // The defaults are part of the template in both modes: a call that
  // deduces the other arguments (`u += 3` of an enable_if'd operator)
  // takes the rest from them.
  const PrintingPolicy &policy = context.getPrintingPolicy();
  bool first = true;
  for (const NamedDecl *param : *params) {
    if (!first)
      prefix += ", ";
    first = false;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
      prefix += type->wasDeclaredWithTypename() && !type->hasTypeConstraint()
                    ? "typename"
                    : "class";
      if (type->isParameterPack())
        prefix += "...";
      prefix += " " + positionalParamName(type->getDepth(), type->getIndex());
      if (type->hasDefaultArgument() && !type->isParameterPack()) {
        // An array default is the converted array the parameters hold.
        QualType fallback = type->getDefaultArgument().getArgument().getAsType();
        bool array = fallback.getNonReferenceType()->isArrayType();
        prefix += " = " + applyNameSubstitutions(array ? typeText(fallback)
                                                       : plainTypeText(fallback));
      }
    } else if (const auto *tmplParam = dyn_cast<TemplateTemplateParmDecl>(param)) {
      prefix += templateTemplateParamText(tmplParam);
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
      prefix += templateParamText(value);
      if (value->hasDefaultArgument() && !value->isParameterPack()) {
        std::string text;
        llvm::raw_string_ostream stream(text);
        value->getDefaultArgument().getArgument().print(policy, stream,
                                                        /*IncludeType=*/false);
        if (!text.empty())
          prefix += " = " + applyNameSubstitutions(renamePointerTraits(text));
      }
    }
  }
  prefix += ">" + templateConstraintsText(*this, params) + "\n";
  printFunctionPrefixed(prefix, tmpl->getTemplatedDecl(), false);
}
