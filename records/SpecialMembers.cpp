// The special members that the conversion makes necessary and the user did
// not write: the constructor that takes only the proxy, a default
// constructor that supplies the global proxy, plain copy and move
// constructors delegating to the user's proxy-taking forms, member-by-member
// copy and move constructors, field-wise constructors, assignments, the
// initialising constructor of a lowered union and a destructor that
// destroys the active members of the class's lowered unions.
//
// A member is printed only when its signature is not yet among the
// signatures printed in the class, and never when it could not compile:
// when copying, default construction or assignment is impossible somewhere
// in the class, its bases or its members.

#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "records/MoveOnlyFields.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

// A class that code outside the conversion builds in a constant expression
// (a library's `constexpr int n = fmter<T>().width()` over the program's
// specialisation): its implicit default constructor was found evaluated
// at compile time, so the generated one stays constexpr, without the
// proxy, value-initialising its bases and the members without an
// initialiser of their own as the implicit one did.  Only for classes whose
// members and bases need no conversion.
static bool constantDefaultConstructionText(Emitter &e,
                                            const CXXRecordDecl *record,
                                            std::string &inits) {
  bool evaluated = false;
  for (const CXXConstructorDecl *ctor : record->ctors())
    if (ctor->isImplicit() && ctor->isDefaultConstructor() &&
        e.isConstantEvaluated(ctor))
      evaluated = true;
  if (!evaluated || record->isPolymorphic() || record->getNumVBases())
    return false;
  inits.clear();
  for (const CXXBaseSpecifier &base : record->bases()) {
    const CXXRecordDecl *b = base.getType()->getAsCXXRecordDecl();
    if (!b || (!e.isOutsideConvertedCode(b->getLocation()) &&
               !e.isEmptyConvertedRecord(b)))
      return false;
    inits += (inits.empty() ? "" : ", ") +
             e.applyNameSubstitutions(e.plainTypeText(base.getType())) + "()";
  }
  for (const FieldDecl *field : record->fields()) {
    QualType type = field->getType().getCanonicalType();
    const CXXRecordDecl *fieldClass = type->getAsCXXRecordDecl();
    bool plain = type->isBuiltinType() || type->isEnumeralType() ||
                 (fieldClass && e.isOutsideConvertedCode(fieldClass->getLocation()));
    if (!plain || !field->getIdentifier())
      return false;
    if (!field->hasInClassInitializer())
      inits += (inits.empty() ? "" : ", ") + field->getName().str() + "()";
  }
  return true;
}

std::string Emitter::lazyParamTypeText(const std::string &type) const {
  if (!lazyCopyMembers)
    return type;
  return "::std::conditional_t<true, " + type + ", __lazy>";
}

bool Emitter::isRawArrayField(const FieldDecl *field) {
  if (!field->getType().getCanonicalType()->isArrayType())
    return false;
  llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                 rawOutsideBody || isRawDecl(field));
  return hasRawBody();
}

bool Emitter::hasRawArrayField(const CXXRecordDecl *record) {
  for (const FieldDecl *field : namedFieldsOf(record))
    if (isRawArrayField(field))
      return true;
  return false;
}

std::string Emitter::exchangedTypeText(QualType type) {
  if (type->isDependentType())
    return memberTypeTextWithoutUnion(type);
  std::string text = typeText(type.getUnqualifiedType());
  if (llvm::StringRef(text).starts_with("union "))
    text.erase(0, 6);
  return text;
}

std::string Emitter::specialMemberName(const CXXRecordDecl *record) {
  if (record->getDescribedClassTemplate() && record->getDeclContext()->isRecord())
    return record->getDeclName().getAsString();
  return flattenedName(record);
}

namespace {

// The signatures that a synthesised member carries, as the function printer
// spells them for the members the user wrote.
enum class SpecialMemberKind {
  ProxyDefaultConstructor,
  DefaultConstructor,
  PlainCopyConstructor,
  PlainMutableCopyConstructor,
  PlainMoveConstructor,
  ProxyCopyConstructor,
  ProxyMoveConstructor,
  CopyAssignment,
  MoveAssignment,
};

std::string signatureOf(SpecialMemberKind kind, const std::string &x) {
  switch (kind) {
  case SpecialMemberKind::ProxyDefaultConstructor:
    return x + "(::boost::node_proxy const &)";
  case SpecialMemberKind::DefaultConstructor:
    return x + "()";
  case SpecialMemberKind::PlainCopyConstructor:
    return x + "(" + x + " const &)";
  case SpecialMemberKind::PlainMutableCopyConstructor:
    return x + "(" + x + " &)";
  case SpecialMemberKind::PlainMoveConstructor:
    return x + "(" + x + " &&)";
  case SpecialMemberKind::ProxyCopyConstructor:
    return x + "(::boost::node_proxy const &, " + x + " const &)";
  case SpecialMemberKind::ProxyMoveConstructor:
    return x + "(::boost::node_proxy const &, " + x + " &&)";
  case SpecialMemberKind::CopyAssignment:
    return "operator=(" + x + " const &)";
  case SpecialMemberKind::MoveAssignment:
    return "operator=(" + x + " &&)";
  }
  return std::string();
}

QualType arrayElement(const ASTContext &context, QualType type) {
  while (const ArrayType *array = context.getAsArrayType(type))
    type = array->getElementType();
  return type;
}

bool isConstQualified(QualType type) {
  return type.isLocalConstQualified() || type.getCanonicalType().isConstQualified();
}

// A type template argument of a class template specialisation field that
// names a complete class with a deleted copy constructor.
bool fieldHoldsUncopyableArgument(const FieldDecl *field) {
  const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
      field->getType()->getAsCXXRecordDecl());
  if (!spec)
    return false;
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
    if (arg.getKind() != TemplateArgument::Type)
      continue;
    const CXXRecordDecl *record = arg.getAsType()->getAsCXXRecordDecl();
    const CXXRecordDecl *definition = record ? record->getDefinition() : nullptr;
    if (!definition || !definition->isCompleteDefinition())
      continue;
    for (const CXXConstructorDecl *ctor : definition->ctors())
      if (ctor->isCopyConstructor() && ctor->isDeleted())
        return true;
  }
  return false;
}

// The user's own copy (or move) constructor that takes the proxy: the plain
// constructor delegating to it takes over its access and its exception
// specification, so that the class copies and moves for the standard
// library as before (a class with a private copy constructor and a noexcept
// move stays uncopyable and is moved by a vector that grows).
const CXXConstructorDecl *userCopyOrMove(const CXXRecordDecl *record,
                                         bool move) {
  for (const CXXConstructorDecl *ctor : record->ctors())
    if (!ctor->isImplicit() && !ctor->isDefaulted() && !ctor->isDeleted() &&
        (move ? ctor->isMoveConstructor() && !ctor->isCopyConstructor()
              : ctor->isCopyConstructor()))
      return ctor;
  return nullptr;
}

// The members of the output's classes are public: a delegating constructor
// whose target was not is printed under the target's access, and the access
// goes back to public after it. A class with friends stays open: its friend
// declarations are not printed, and its friends copy it through the public
// constructor.
std::string accessOpenText(const CXXConstructorDecl *target) {
  if (!target || !target->getParent()->friends().empty())
    return std::string();
  switch (target->getAccess()) {
  case AS_private:
    return "private: ";
  case AS_protected:
    return "protected: ";
  default:
    return std::string();
  }
}

std::string accessCloseText(const CXXConstructorDecl *target,
                            const std::string &ind) {
  return accessOpenText(target).empty() ? std::string() : ind + "public:\n";
}

} // namespace

// Whether an object of the class cannot be default-constructed in the
// converted program: classes outside the conversion by the language's rules,
// converted classes by what their synthesised proxy constructor would need.
bool Emitter::lacksDefaultConstruction(
    const CXXRecordDecl *record, std::set<const CXXRecordDecl *> &visited) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || def->isDependentType() || !visited.insert(def).second)
    return false;
  bool converted = !isOutsideConvertedCode(def->getLocation());
  bool declaresDefault = false;
  for (const CXXConstructorDecl *ctor : def->ctors()) {
    if (!ctor->isDefaultConstructor())
      continue;
    if (!ctor->isDeleted())
      return false;
    declaresDefault = true;
  }
  if (declaresDefault)
    return true;
  // A constructor template that needs no arguments default-constructs too.
  for (const Decl *member : def->decls())
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      if (const auto *ctor =
              dyn_cast<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
        if (ctor->getMinRequiredArguments() == 0 && !ctor->isDeleted())
          return false;
  if (!converted && def->hasUserDeclaredConstructor())
    return true;
  // A lowered union default-constructs as its empty storage.
  if (def->isUnion())
    return false;
  for (const FieldDecl *field : def->fields()) {
    if (field->hasInClassInitializer())
      continue;
    QualType element = arrayElement(context, field->getType());
    if (element->isReferenceType())
      return true;
    const CXXRecordDecl *member = element->getAsCXXRecordDecl();
    if (!member && isConstQualified(element))
      return true;
    if (member && !field->isAnonymousStructOrUnion() &&
        lacksDefaultConstruction(member, visited))
      return true;
  }
  for (const CXXBaseSpecifier &base : def->bases())
    if (lacksDefaultConstruction(base.getType()->getAsCXXRecordDecl(), visited))
      return true;
  return false;
}

bool Emitter::hasMemberWithoutDefaultConstruction(const CXXRecordDecl *record) {
  std::set<const CXXRecordDecl *> visited{record->getDefinition()};
  for (const FieldDecl *field : record->fields()) {
    if (field->hasInClassInitializer() || field->isAnonymousStructOrUnion())
      continue;
    QualType element = arrayElement(context, field->getType());
    if (lacksDefaultConstruction(element->getAsCXXRecordDecl(), visited))
      return true;
  }
  for (const CXXBaseSpecifier &base : record->bases())
    if (lacksDefaultConstruction(base.getType()->getAsCXXRecordDecl(), visited))
      return true;
  return false;
}

// Whether copying the class is impossible somewhere in the class, its
// members, its bases or, for templates, in one of their specialisations.
// Whether a constructor of a specialisation has a default argument that
// no call of the unit instantiated: written in terms of the template's
// parameters, it is not printed with the specialisation.
static bool leavesOutDefaults(const CXXConstructorDecl *ctor) {
  if (ctor->isDependentContext())
    return false;
  for (const ParmVarDecl *param : ctor->parameters())
    if (param->hasUninstantiatedDefaultArg())
      if (const Expr *arg = param->getUninstantiatedDefaultArg();
          arg && arg->isInstantiationDependent())
        return true;
  return false;
}

static bool isCopyBlocked(Emitter &e, const CXXRecordDecl *record) {
  auto deletedCopyIn = [&e](const CXXRecordDecl *r) {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    return e.hasDeletedCopyInHierarchy(r, 0, visited);
  };
  if (deletedCopyIn(record))
    return true;
  if (record->isLambda())
    for (const FieldDecl *field : record->fields())
      if (fieldHoldsUncopyableArgument(field))
        return true;
  {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    if (e.hasFieldWithIncompleteTemplateArg(record, 0, visited))
      return true;
  }
  const ClassTemplateDecl *tmpl = record->getDescribedClassTemplate();
  if (const auto *partial =
          dyn_cast<ClassTemplatePartialSpecializationDecl>(record))
    tmpl = partial->getSpecializedTemplate();
  // Only the specialisations made from this pattern count: those of
  // another partial specialisation, or explicit ones, have members of
  // their own (a storage template whose partial specialisation for
  // trivial types copies, beside one for other types that does not).
  if (tmpl)
    for (const ClassTemplateSpecializationDecl *spec : tmpl->specializations()) {
      if (spec->getSpecializationKind() == TSK_ExplicitSpecialization)
        continue;
      auto from = spec->getSpecializedTemplateOrPartial();
      const auto *partial =
          dyn_cast<ClassTemplatePartialSpecializationDecl>(record);
      if (partial ? !isa<ClassTemplatePartialSpecializationDecl *>(from) ||
                        cast<ClassTemplatePartialSpecializationDecl *>(from)
                                ->getCanonicalDecl() != partial->getCanonicalDecl()
                  : !isa<ClassTemplateDecl *>(from))
        continue;
      if (deletedCopyIn(const_cast<ClassTemplateSpecializationDecl *>(spec)
                            ->getMostRecentDecl()))
        return true;
    }
  if (Emitter::hasBaseWithDeletedCopyConstructor(record))
    return true;
  const auto *outer = dyn_cast<CXXRecordDecl>(record->getDeclContext());
  if (!record->getDescribedClassTemplate() && outer &&
      outer->getDescribedClassTemplate()) {
    for (const ClassTemplateSpecializationDecl *spec :
         outer->getDescribedClassTemplate()->specializations()) {
      const CXXRecordDecl *definition = spec->getDefinition();
      if (!definition)
        continue;
      for (const Decl *member : definition->decls()) {
        const auto *nested = dyn_cast<CXXRecordDecl>(member);
        if (!nested || !nested->isCompleteDefinition() ||
            nested->getDeclName() != record->getDeclName())
          continue;
        if (deletedCopyIn(nested) ||
            Emitter::hasBaseWithDeletedCopyConstructor(nested))
          return true;
      }
    }
  }
  return false;
}

// Whether a copy construction of every field of the class (and, for a
// template, of each of its specialisations) is possible: no member class
// has a deleted copy constructor, no field names an incomplete class
// through a template argument, no base deletes its copy.
static bool membersCopyConstruct(Emitter &e, const CXXRecordDecl *record) {
  if (record->isUnion() || Emitter::hasBaseWithDeletedCopyConstructor(record))
    return false;
  {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    if (e.hasFieldWithIncompleteTemplateArg(record, 0, visited))
      return false;
  }
  std::function<bool(const CXXRecordDecl *, int)> copies =
      [&](const CXXRecordDecl *r, int depth) {
        const CXXRecordDecl *def = r ? r->getDefinition() : nullptr;
        if (!def || depth > 4)
          return true;
        for (const FieldDecl *field : def->fields()) {
          if (field->getType()->isRValueReferenceType() ||
              fieldHoldsUncopyableArgument(field))
            return false;
          QualType element = field->getType();
          while (const ArrayType *array = e.context.getAsArrayType(element))
            element = array->getElementType();
          const CXXRecordDecl *member = element->getAsCXXRecordDecl();
          if (!member || !member->isCompleteDefinition())
            continue;
          if (!member->hasUserDeclaredCopyConstructor() &&
              member->defaultedCopyConstructorIsDeleted())
            return false;
          for (const CXXConstructorDecl *ctor : member->ctors())
            if (ctor->isCopyConstructor() && ctor->isDeleted())
              return false;
          if (!copies(member, depth + 1))
            return false;
        }
        return true;
      };
  if (!copies(record, 0))
    return false;
  const ClassTemplateDecl *tmpl = record->getDescribedClassTemplate();
  if (tmpl)
    for (const ClassTemplateSpecializationDecl *spec : tmpl->specializations())
      if (!copies(spec->getDefinition(), 0))
        return false;
  return true;
}

void Emitter::printSpecialMembers(const CXXRecordDecl *record) {
  if (!record || !record->isCompleteDefinition())
    return;
  std::string x = specialMemberName(record);
  std::string ind = indentText();
  // The signatures are asked for again and again: spelled once per class.
  std::string signatures[unsigned(SpecialMemberKind::MoveAssignment) + 1];
  auto signature = [&](SpecialMemberKind kind) -> const std::string & {
    std::string &text = signatures[unsigned(kind)];
    if (text.empty())
      text = signatureOf(kind, x);
    return text;
  };
  auto has = [&](SpecialMemberKind kind) {
    return printedSignatures.count(signature(kind)) != 0;
  };
  auto add = [&](SpecialMemberKind kind) {
    printedSignatures.insert(signature(kind));
  };

  // What the user declared.
  bool hasDefaultCtor = false, defaultCtorDeleted = false;
  bool hasDefaultedMoveCtor = false;
  bool copyNoProxy = false, copyProxy = false, copyDeleted = false;
  bool moveNoProxy = false, moveProxy = false;
  bool userDeclaredCtor = false, declaresDefaultCtor = false;
  bool plainDefaultCtor = false;
  // A specialisation's default constructor whose defaults no call of the
  // unit used: they are not printed (see the parameter lists), so nothing
  // can build it from the proxy alone.
  bool defaultsLeftOut = false;
  unsigned copyRefCount = 0;
  bool copyRefConst = true;
  auto countsAsCopy = [&](const CXXConstructorDecl *ctor) {
    if (ctor->isDeleted() || ctor->getNumParams() != 1)
      return false;
    QualType type = ctor->getParamDecl(0)->getType();
    if (type->isRValueReferenceType())
      return false;
    return context.hasSameUnqualifiedType(
        type.getNonReferenceType(),
        QualType(context.getCanonicalTagType(record)));
  };
  for (const CXXConstructorDecl *ctor : record->ctors()) {
    if (ctor->isDefaultConstructor())
      declaresDefaultCtor = true;
    if (ctor->isImplicit())
      continue;
    userDeclaredCtor = true;
    bool deleted = ctor->isDeleted();
    bool proxy = takesProxy(ctor);
    // A constructor that can be called without arguments is the default
    // constructor, whatever default arguments it has.
    if (!ctor->isDefaulted() && ctor->isDefaultConstructor()) {
      hasDefaultCtor = true;
      defaultsLeftOut = defaultsLeftOut || leavesOutDefaults(ctor);
      defaultCtorDeleted = defaultCtorDeleted || deleted;
      // One that takes no proxy (constexpr, annotated) is the plain default
      // constructor itself: none delegating to a proxy form is added.
      plainDefaultCtor = plainDefaultCtor || !proxy;
    }
    if (ctor->isDefaulted() && !deleted && ctor->isMoveConstructor())
      hasDefaultedMoveCtor = true;
    if (!ctor->isDefaulted() && ctor->isCopyConstructor()) {
      copyNoProxy = copyNoProxy || deleted || !proxy;
      copyProxy = copyProxy || deleted || proxy;
      copyDeleted = copyDeleted || deleted;
    }
    if (!ctor->isDefaulted() && ctor->isMoveConstructor() &&
        !ctor->isCopyConstructor()) {
      moveNoProxy = moveNoProxy || deleted || !proxy;
      moveProxy = moveProxy || deleted || proxy;
    }
    if (countsAsCopy(ctor)) {
      ++copyRefCount;
      QualType pointee = ctor->getParamDecl(0)->getType().getNonReferenceType();
      copyRefConst = !ctor->getParamDecl(0)->getType()->isReferenceType() ||
                     pointee.isConstQualified();
    }
  }
  for (const Decl *member : record->decls())
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      if (isa<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
        for (const FunctionDecl *spec : tmpl->specializations())
          if (countsAsCopy(cast<CXXConstructorDecl>(spec)))
            ++copyRefCount;

  bool user = false;
  bool userMoveAssign = false;
  for (const CXXMethodDecl *method : record->methods()) {
    // An explicitly defaulted copy assignment is the one synthesised here.
    if (method->isCopyAssignmentOperator() &&
        (method->isDeleted() ||
         (!method->isExplicitlyDefaulted() && !takesProxy(method))))
      user = true;
    if (method->isMoveAssignmentOperator() && !method->isImplicit())
      userMoveAssign = true;
  }

  bool unassignable = false;
  for (const FieldDecl *field : record->fields()) {
    QualType type = field->getType();
    bool noInitializer = field->getInClassInitStyle() == ICIS_NoInit ||
                         field->hasCapturedVLAType();
    if (type->isReferenceType() || (isConstQualified(type) && noInitializer))
      unassignable = true;
  }

  bool noDefaultConstruction = defaultCtorDeleted || unassignable;
  {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    noDefaultConstruction = noDefaultConstruction ||
                            hasFieldWithIncompleteTemplateArg(record, 0, visited);
  }
  {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    noDefaultConstruction =
        noDefaultConstruction ||
        hasDeletedDefaultConstructorInHierarchy(record, visited);
  }
  // A member or base without a default constructor leaves nothing to
  // build the synthesised default constructors from.
  noDefaultConstruction =
      noDefaultConstruction || hasMemberWithoutDefaultConstruction(record);
  // A local class of a function template learns it from the classes its
  // specialisations made (a base that is a template parameter).
  for (const CXXRecordDecl *instance : localClassInstantiations(record)) {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    noDefaultConstruction =
        noDefaultConstruction || hasMemberWithoutDefaultConstruction(instance) ||
        hasDeletedDefaultConstructorInHierarchy(instance, visited);
  }

  const CXXDestructorDecl *dtor = record->getDestructor();
  bool dtorDeleted = dtor && dtor->isDeleted();
  bool copyBlocked = isCopyBlocked(*this, record);

  // Copy members become templates, instantiated only when used, while a
  // member's copy is deleted for some of its template arguments.
  lazyCopyMembers = false;
  struct ResetLazy {
    Emitter &e;
    ~ResetLazy() { e.lazyCopyMembers = false; }
  } resetLazy{*this};
  {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    if (!hasDeletedCopyInHierarchy(record, 0, visited) && !record->isLambda() &&
        !record->getDescribedClassTemplate() &&
        !record->hasUserDeclaredCopyConstructor() &&
        !record->hasUserDeclaredMoveConstructor() &&
        !record->hasUserDeclaredCopyAssignment() &&
        !record->hasUserDeclaredMoveAssignment())
      for (const FieldDecl *field : record->fields())
        if (fieldHoldsUncopyableArgument(field)) {
          lazyCopyMembers = true;
          break;
        }
  }

  // 1. The constructor that takes only the proxy.
  if (!noDefaultConstruction && !hasDefaultCtor &&
      !has(SpecialMemberKind::ProxyDefaultConstructor))
    printSpecialConstructor(record, true, false, false);

  // 2. The default constructor, which supplies the global proxy.
  if (!noDefaultConstruction && !dtorDeleted && !plainDefaultCtor &&
      !defaultsLeftOut && !has(SpecialMemberKind::DefaultConstructor) &&
      (declaresDefaultCtor || !userDeclaredCtor ||
       record->hasInheritedConstructor() || record->isLambda() ||
       record->needsImplicitDefaultConstructor())) {
    std::string constantInits;
    if (isEmptyConvertedRecord(record))
      *out << "\n" << ind << "constexpr " << x << "()\n"
           << ind << "{\n" << ind << "}\n";
    else if (constantDefaultConstructionText(*this, record, constantInits))
      *out << "\n" << ind << "constexpr " << x << "()\n"
           << (constantInits.empty() ? "" : ind + ": " + constantInits + "\n")
           << ind << "{\n" << ind << "}\n";
    else
      *out << "\n" << ind << x << "()\n"
           << ind << ": " << x << "(::__y())\n"
           << ind << "{\n" << ind << "}\n";
  }

  // 3. A plain copy constructor delegating to the user's proxy form.
  SpecialMemberKind plainCopy = copyRefConst
                                    ? SpecialMemberKind::PlainCopyConstructor
                                    : SpecialMemberKind::PlainMutableCopyConstructor;
  if (!copyNoProxy && copyProxy && !dtorDeleted && copyRefCount == 1 &&
      !has(plainCopy)) {
    add(plainCopy);
    const CXXConstructorDecl *userCopy = userCopyOrMove(record, false);
    *out << "\n" << ind << accessOpenText(userCopy) << x << "(" << x
         << (copyRefConst ? " const &" : " &") << " __o)"
         << (userCopy ? writtenExceptionSpecText(userCopy) : "") << "\n"
         << ind << ": " << x << "(::__y(), __o)\n"
         << ind << "{\n" << ind << "}\n"
         << accessCloseText(userCopy, ind);
  }

  // 4. A plain move constructor delegating to the user's proxy form.
  if (!moveNoProxy && moveProxy &&
      (record->hasUserDeclaredMoveConstructor() || userMoveAssign) &&
      !dtorDeleted && !has(SpecialMemberKind::PlainMoveConstructor)) {
    add(SpecialMemberKind::PlainMoveConstructor);
    const CXXConstructorDecl *userMove = userCopyOrMove(record, true);
    *out << "\n" << ind << accessOpenText(userMove) << x << "(" << x
         << " && __o)"
         << (userMove ? writtenExceptionSpecText(userMove) : "") << "\n"
         << ind << ": " << x << "(::__y(), std::move(__o))\n"
         << ind << "{\n" << ind << "}\n"
         << accessCloseText(userMove, ind);
  }

  if (copyBlocked) {
    // A defaulted move assignment is the user's: it stays beside a move
    // constructor of any kind (without it a class whose copy is blocked
    // cannot be assigned at all).
    if (!hasDefaultedMoveCtor)
      for (const CXXMethodDecl *method : record->methods())
        if (method->isMoveAssignmentOperator() && method->isDefaulted() &&
            !method->isImplicit() && !method->isDeleted() &&
            !has(SpecialMemberKind::MoveAssignment)) {
          add(SpecialMemberKind::MoveAssignment);
          *out << "\n" << ind << x << " & operator = (" << x
               << " && __o) = default;\n";
        }
    if (hasDefaultedMoveCtor) {
      if (!moveProxy && !has(SpecialMemberKind::ProxyMoveConstructor)) {
        add(SpecialMemberKind::ProxyMoveConstructor);
        add(SpecialMemberKind::PlainMoveConstructor);
        *out << "\n" << ind << x << "(" << x << " && __o) = default;\n";
        *out << "\n" << ind << x << "(::boost::node_proxy const & __y, " << x
             << " && __o)\n"
             << ind << ": " << x << "(std::move(__o))\n"
             << ind << "{\n" << ind << "}\n";
      }
      bool plainOrDeleted = false, proxied = false;
      for (const CXXMethodDecl *method : record->methods()) {
        if (!method->isMoveAssignmentOperator())
          continue;
        if (method->isDefaulted() && !method->isDeleted() &&
            !has(SpecialMemberKind::MoveAssignment)) {
          add(SpecialMemberKind::MoveAssignment);
          *out << "\n" << ind << x << " & operator = (" << x
               << " && __o) = default;\n";
        }
        bool proxy = takesProxy(method);
        plainOrDeleted = plainOrDeleted || method->isDeleted() || !proxy;
        proxied = proxied || (proxy && !method->isDeleted());
      }
      if (!plainOrDeleted && !unassignable && proxied &&
          !has(SpecialMemberKind::MoveAssignment)) {
        add(SpecialMemberKind::MoveAssignment);
        printAssignmentOperator(record, true);
      }
    }
    // No member-by-member copy or move, but the source may still copy or
    // move the class through the constructors the language declared for it
    // (a class holding a std::unique_ptr moves): the proxy forms that
    // conversions call hand over to those.
    if (!hasDefaultedMoveCtor && !record->isLambda() &&
        !record->getDescribedClassTemplate() && !record->isDependentType()) {
      llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
      if (!hasFieldWithIncompleteTemplateArg(record, 0, visited))
        for (const CXXConstructorDecl *ctor : record->ctors()) {
          if (!ctor->isImplicit() || ctor->isDeleted())
            continue;
          if (ctor->isMoveConstructor() && !moveProxy &&
              !has(SpecialMemberKind::ProxyMoveConstructor)) {
            add(SpecialMemberKind::ProxyMoveConstructor);
            *out << "\n" << ind << x << "(::boost::node_proxy const & __y, "
                 << x << " && __o)\n"
                 << ind << ": " << x << "(std::move(__o))\n"
                 << ind << "{\n" << ind << "}\n";
          } else if (ctor->isCopyConstructor() && !copyProxy &&
                     ctor->getParamDecl(0)
                         ->getType()
                         .getNonReferenceType()
                         .isConstQualified() &&
                     !has(SpecialMemberKind::ProxyCopyConstructor)) {
            add(SpecialMemberKind::ProxyCopyConstructor);
            // The implicit copy constructor is declared, but defining it
            // fails where a member copies elements that do not copy (a
            // std::map of std::unique_ptr): the proxy form is then a
            // template, defined only when a copy is made.
            bool lazy = llvm::any_of(record->fields(), [](const FieldDecl *f) {
              return fieldHoldsUncopyableArgument(f);
            });
            *out << "\n" << ind;
            if (lazy)
              *out << "template <typename __lazy = void>\n" << ind;
            *out << x << "(::boost::node_proxy const & __y, "
                 << (lazy ? "::std::conditional_t<true, " + x + ", __lazy>"
                          : x)
                 << " const & __o)\n"
                 << ind << ": " << x << "(__o)\n"
                 << ind << "{\n" << ind << "}\n";
          }
        }
    }
    // Copying members one by one may still work where only their
    // assignment is deleted (a closure type copies but does not assign):
    // a class holding one is still built from its members' values.
    // An aggregate of members that move (`struct N { int v;
    // std::unique_ptr<N> next; }` built as `N{1, nullptr}`) is built from
    // its members' values too, those that only move taken by value.
    if (!copyDeleted &&
        (record->isLambda() || membersCopyConstruct(*this, record) ||
         aggregateOfMovableMembers(record)))
      printFieldwiseConstructor(record);
  } else {
    // A C array member is copied by the implicit copy members only: the
    // synthesised plain copy and assignment are left to them, and the proxy
    // forms delegate to them.
    bool rawArrays = hasRawArrayField(record);
    if (!copyDeleted && !rawArrays)
      printFieldwiseConstructor(record);
    if (isPlainScalarRecord(record))
      printConstexprFieldwiseConstructor(record);
    // A class that declares a move constructor or move assignment has its
    // implicit copy members deleted: it gets no copies here either (a
    // container would copy it instead of moving it).
    bool movesOnly = record->hasUserDeclaredMoveConstructor() ||
                     record->hasUserDeclaredMoveAssignment();
    bool copyCtorDeleted =
        movesOnly && !record->hasUserDeclaredCopyConstructor();
    bool copyAssignDeleted =
        movesOnly && !record->hasUserDeclaredCopyAssignment();
    if (!copyNoProxy && !rawArrays && !copyCtorDeleted &&
        !has(SpecialMemberKind::PlainCopyConstructor))
      printSpecialConstructor(record, false, true, false);
    if (!copyProxy && !copyCtorDeleted &&
        !has(SpecialMemberKind::ProxyCopyConstructor))
      printSpecialConstructor(record, true, true, false);
    // A class that writes its own copy constructor, copy assignment or
    // destructor and declares no move constructor has no move constructor:
    // an rvalue is copied, and the source keeps what it owns (its
    // destructor still runs on it).  Moving member by member would empty
    // the source under the user's own code.
    auto userProvided = [](const CXXMethodDecl *method) {
      return method && method->isUserProvided();
    };
    bool copiesOnMove =
        !record->hasUserDeclaredMoveConstructor() &&
        !record->hasUserDeclaredMoveAssignment() &&
        (userProvided(record->getDestructor()) ||
         llvm::any_of(record->ctors(),
                      [&](const CXXConstructorDecl *ctor) {
                        return ctor->isCopyConstructor() && userProvided(ctor);
                      }) ||
         llvm::any_of(record->methods(), [&](const CXXMethodDecl *method) {
           return method->isCopyAssignmentOperator() && userProvided(method);
         }));
    if (!moveProxy && !has(SpecialMemberKind::ProxyMoveConstructor)) {
      if (copiesOnMove && !copyCtorDeleted && !copyDeleted && !dtorDeleted &&
          record->hasCopyConstructorWithConstParam()) {
        add(SpecialMemberKind::ProxyMoveConstructor);
        bool proxyCopy = copyProxy || !copyNoProxy;
        *out << "\n" << ind << x << "(::boost::node_proxy const & __y, " << x
             << " && __o)\n"
             << ind << ": " << x << "(" << (proxyCopy ? "__y, " : "")
             << "static_cast<" << x << " const &>(__o))\n"
             << ind << "{\n" << ind << "}\n";
      } else {
        printSpecialConstructor(record, true, false, true);
      }
    }

    // The copy assignment.
    auto wrappers = unionWrappersByRecord.find(record->getCanonicalDecl());
    bool storage = wrappers != unionWrappersByRecord.end() &&
                   !wrappers->second.empty();
    bool suppressed = false, blocks = false;
    if (storage) {
      auto deletedAssignment = [this](const CXXRecordDecl *r) {
        llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
        return r && hasDeletedCopyAssignmentInMembers(r, visited);
      };
      for (const FieldDecl *field : record->fields()) {
        QualType element = arrayElement(context, field->getType());
        if (field->isAnonymousStructOrUnion() || element->isUnionType())
          continue;
        suppressed = suppressed || deletedAssignment(element->getAsCXXRecordDecl());
      }
      for (const CXXBaseSpecifier &base : record->bases())
        suppressed =
            suppressed || deletedAssignment(base.getType()->getAsCXXRecordDecl());
      for (const CXXMethodDecl *method : record->methods())
        if (!method->isImplicit() && method->isCopyAssignmentOperator() &&
            (method->isDeleted() ||
             (!method->isExplicitlyDefaulted() && !takesProxy(method))))
          blocks = true;
    } else {
      llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
      suppressed = hasDeletedCopyAssignmentInMembers(record, visited);
      blocks = user;
    }
    if (envIsSet("VULTIX_DEBUG_UNION"))
      llvm::errs() << "[union] copy-assign " << record->getDeclName().getAsString()
                   << " user=" << user << " blocks=" << blocks
                   << " unassignable=" << unassignable << " storage=" << storage
                   << " suppressed=" << suppressed << " processed="
                   << has(SpecialMemberKind::CopyAssignment) << "\n";
    if (!suppressed && !blocks && !unassignable && !rawArrays &&
        !copyAssignDeleted && !has(SpecialMemberKind::CopyAssignment))
      printAssignmentOperator(record, false);
  }

  // A move constructor the class defaults itself is the plain one: the
  // proxy form printed above takes its place, and beside a move
  // assignment of the user's none would be declared implicitly, leaving
  // the class, and every class holding it, unable to move.  Only for a
  // class without bases or lowered unions: the proxy form copies bases
  // where the language moves them.
  auto wrapped = unionWrappersByRecord.find(record->getCanonicalDecl());
  if (hasDefaultedMoveCtor && !moveNoProxy && !dtorDeleted &&
      record->getNumBases() == 0 &&
      (wrapped == unionWrappersByRecord.end() || wrapped->second.empty()) &&
      !has(SpecialMemberKind::PlainMoveConstructor)) {
    add(SpecialMemberKind::PlainMoveConstructor);
    const CXXConstructorDecl *defaulted = nullptr;
    for (const CXXConstructorDecl *ctor : record->ctors())
      if (!ctor->isImplicit() && ctor->isDefaulted() &&
          ctor->isMoveConstructor())
        defaulted = ctor;
    *out << "\n" << ind << x << "(" << x << " && __o)"
         << (defaulted ? writtenExceptionSpecText(defaulted) : "") << "\n"
         << ind << ": " << x << "(::__y(), std::move(__o))\n"
         << ind << "{\n" << ind << "}\n";
  }

  if (record->isUnion())
    printUnionInitConstructor(record);

  // A destructor that may throw cannot override a base's noexcept one: the
  // class declares a noexcept one, and the copy and move members the
  // language would have declared, which a declared destructor takes away.
  if (unionWrapperNames.empty() && needsNoexceptDestructor(record)) {
    *out << "\n" << ind << "~" << x << "() noexcept = default;\n";
    auto declares = [&](bool (CXXMethodDecl::*test)() const) {
      for (const CXXMethodDecl *method : record->methods())
        if (!method->isImplicit() && (method->*test)())
          return true;
      return false;
    };
    if (!declares(&CXXMethodDecl::isCopyAssignmentOperator) &&
        !declares(&CXXMethodDecl::isMoveAssignmentOperator)) {
      bool anyCtor = false;
      for (const CXXConstructorDecl *ctor : record->ctors())
        anyCtor = anyCtor || (!ctor->isImplicit() &&
                              ctor->isCopyOrMoveConstructor());
      if (!anyCtor) {
        if (!has(SpecialMemberKind::PlainCopyConstructor) &&
            !has(SpecialMemberKind::PlainMutableCopyConstructor))
          *out << ind << x << "(" << x << " const &) = default;\n";
        if (!has(SpecialMemberKind::PlainMoveConstructor))
          *out << ind << x << "(" << x << " &&) = default;\n";
        if (!has(SpecialMemberKind::CopyAssignment))
          *out << ind << x << " & operator = (" << x
               << " const &) = default;\n";
        if (!has(SpecialMemberKind::MoveAssignment))
          *out << ind << x << " & operator = (" << x << " &&) = default;\n";
      }
    }
  }

  if (!unionWrapperNames.empty() && !record->hasUserDeclaredDestructor()) {
    *out << "\n" << ind << "~" << x << "()\n" << ind << "{\n";
    ++indent;
    for (const std::string &wrapper : unionWrapperNames)
      *out << indentText() << wrapper << "_destroy();\n";
    if (indent > 0)
      --indent;
    *out << ind << "}\n";
  }
}
