// Questions the record, special-member and function printers ask about
// classes and declarations: the shared-node root, special members that
// cannot be synthesised, plain aggregates, delegation, inline functions and
// specialisations that must wait.  None of them prints or changes state;
// the recursive ones carry a visited set or a depth limit.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

#include <map>

using namespace clang;

namespace {

const int SharedNodeDepthLimit = 32;

// The class behind a base specifier: a class type gives its definition (or
// declaration), a specialisation of a class template the template's
// pattern; anything else gives null.
const CXXRecordDecl *baseClassOf(const CXXBaseSpecifier &base) {
  QualType type = base.getType();
  if (const CXXRecordDecl *record = type->getAsCXXRecordDecl())
    return record;
  if (const auto *spec = type->getAs<TemplateSpecializationType>())
    if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
            spec->getTemplateName().getAsTemplateDecl()))
      return tmpl->getTemplatedDecl();
  return nullptr;
}

// The element type of a possibly nested array, with the array's qualifiers.
QualType arrayElementType(const ASTContext &context, QualType type) {
  while (const ArrayType *array = context.getAsArrayType(type))
    type = array->getElementType();
  return type;
}

bool isConstElement(QualType type) {
  return type.isLocalConstQualified() ||
         type.getCanonicalType().isConstQualified();
}

bool declaresDeletedCopyConstructor(const CXXRecordDecl *record) {
  for (const CXXConstructorDecl *ctor : record->ctors())
    if (ctor->isCopyConstructor() && ctor->getCanonicalDecl()->isDeleted())
      return true;
  return false;
}

// Whether `user` names `record` among its friends.
bool befriends(const CXXRecordDecl *record, const CXXRecordDecl *user) {
  for (const FriendDecl *f : record->friends()) {
    const CXXRecordDecl *named = nullptr;
    if (const TypeSourceInfo *type = f->getFriendType())
      named = type->getType()->getAsCXXRecordDecl();
    else if (const auto *tag = dyn_cast_or_null<CXXRecordDecl>(f->getFriendDecl()))
      named = tag;
    if (named && named->getCanonicalDecl() == user->getCanonicalDecl())
      return true;
  }
  return false;
}

// Whether the copy constructor the user declared in `record` is closed to
// the implicit copy of `user`, which holds it as a member or, with
// `asBase`, derives from it: a private one (the pre-deleted idiom, declared
// and never defined) and, for a member, a protected one, unless `user` is
// a friend. The implicit copy constructor of `user` is then deleted.
bool closesCopyTo(const CXXRecordDecl *record, const CXXRecordDecl *user,
                  bool asBase) {
  for (const CXXConstructorDecl *ctor : record->ctors()) {
    if (!ctor->isCopyConstructor() || ctor->isImplicit())
      continue;
    AccessSpecifier access = ctor->getAccess();
    if (access == AS_private || (access == AS_protected && !asBase))
      return !user || !befriends(record, user);
  }
  return false;
}

} // namespace

// --- Simple predicates ----------------------------------------------------

bool Emitter::isRecordMember(const Decl *d) {
  return d && isa_and_nonnull<RecordDecl>(d->getDeclContext());
}

const CXXRecordDecl *Emitter::enclosingLocalRecord(const Decl *d) {
  if (!d)
    return nullptr;
  for (const DeclContext *dc = d->getDeclContext(); dc; dc = dc->getParent()) {
    const auto *record = dyn_cast<CXXRecordDecl>(dc);
    if (!record || record->isLambda())
      continue;
    const DeclContext *outer = record->getParent();
    while (outer && isa<RecordDecl>(outer))
      outer = outer->getParent();
    if (isa_and_nonnull<FunctionDecl>(outer))
      return record;
  }
  return nullptr;
}

bool Emitter::isOutsideLambdaClass(const FunctionDecl *fn) {
  if (!fn)
    return true;
  const auto *record = dyn_cast_or_null<CXXRecordDecl>(fn->getDeclContext());
  return !record || !record->isLambda();
}

bool Emitter::hasIntegerType(const Expr *e) {
  return e && !e->getType().isNull() && e->getType()->isIntegerType();
}

bool Emitter::declaresDeletedCopyAssignment(const CXXRecordDecl *record) {
  if (!record)
    return false;
  for (const CXXMethodDecl *method : record->methods())
    if (method->isCopyAssignmentOperator() &&
        method->getCanonicalDecl()->isDeleted())
      return true;
  return false;
}

bool Emitter::isDeclaredInline(const FunctionDecl *fn) {
  if (!fn || fn->isMain())
    return false;
  for (const FunctionDecl *redecl : fn->redecls())
    if (redecl->isInlined())
      return true;
  return false;
}

const CXXRecordDecl *Emitter::arrayElementRecord(QualType type) const {
  if (type.isNull())
    return nullptr;
  return arrayElementType(context, type)->getAsCXXRecordDecl();
}

bool Emitter::isPlainScalarRecord(const CXXRecordDecl *record) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || def->isLambda() || def->isUnion())
    return false;
  if (def->getNumBases() || def->isPolymorphic() || def->getNumVBases())
    return false;
  if (def->getDescribedClassTemplate() ||
      isa<ClassTemplateSpecializationDecl>(def))
    return false;
  if (def->hasUserDeclaredConstructor() ||
      def->hasUserDeclaredCopyConstructor() ||
      def->hasUserDeclaredMoveConstructor() ||
      def->hasUserDeclaredCopyAssignment() ||
      def->hasUserDeclaredMoveAssignment() || def->hasUserDeclaredDestructor())
    return false;
  if (def->field_empty())
    return false;
  for (const FieldDecl *field : def->fields()) {
    QualType type = field->getType().getCanonicalType();
    if (field->hasInClassInitializer() ||
        !(type->isBuiltinType() || type->isEnumeralType()))
      return false;
  }
  return true;
}

bool Emitter::returnsDeclaratorType(QualType type) {
  if (type.isNull() || type->isDependentType())
    return false;
  QualType canonical = type.getCanonicalType();
  if (const auto *member = canonical->getAs<MemberPointerType>())
    return member->getPointeeType()->isFunctionType();
  if (canonical->isPointerType() || canonical->isReferenceType()) {
    QualType pointee = canonical->getPointeeType();
    return pointee->isFunctionType() || pointee->isArrayType();
  }
  return false;
}

std::string Emitter::functionHeadText(QualType returnType,
                                      const std::string &returnText,
                                      const std::string &nameAndParams,
                                      const std::string &tail) {
  if (returnsDeclaratorType(returnType))
    return "auto " + nameAndParams + tail + " -> " + returnText;
  return returnText + " " + nameAndParams + tail;
}

bool Emitter::isDeclaredExtern(const FunctionDecl *fn) {
  if (!fn || isa<CXXMethodDecl>(fn))
    return false;
  for (const FunctionDecl *redecl : fn->redecls())
    if (redecl->getStorageClass() == SC_Extern)
      return true;
  return false;
}

bool Emitter::hasUnboundedRedeclaration(const VarDecl *var) {
  if (!var || !var->isFileVarDecl() || var->isStaticDataMember() ||
      !var->hasExternalFormalLinkage())
    return false;
  auto unbounded = [](const VarDecl *redecl) {
    if (isa<IncompleteArrayType>(redecl->getType().getCanonicalType()))
      return true;
    const TypeSourceInfo *written = redecl->getTypeSourceInfo();
    return written &&
           isa<IncompleteArrayType>(written->getType().getCanonicalType());
  };
  // The declarations that a header gives every file decide: one without a
  // bound (`extern int table[];`) leaves the other files no bound to print,
  // and when all of them write it (`extern int table[4];`) the definition
  // follows them, even `int table[] = {...}`.
  bool declared = false;
  for (const VarDecl *redecl : var->redecls()) {
    if (redecl->isThisDeclarationADefinition() != VarDecl::DeclarationOnly)
      continue;
    if (unbounded(redecl))
      return true;
    declared = true;
  }
  if (declared)
    return false;
  // Only the definition is seen: `int table[] = {...}` has no written
  // bound, so the files that declare it can only write
  // `extern int table[];`, whether or not this file sees that.
  for (const VarDecl *redecl : var->redecls())
    if (unbounded(redecl))
      return true;
  return false;
}

// Above this count an array's elements are not spelt out one by one.
static constexpr uint64_t LargeArrayElements = 64;

bool Emitter::valueInitialisesInBulk(QualType element, uint64_t count) const {
  if (count <= LargeArrayElements || element->isDependentType())
    return false;
  QualType canonical = element.getCanonicalType();
  while (const auto *array = dyn_cast<ConstantArrayType>(canonical))
    canonical = array->getElementType().getCanonicalType();
  // Class elements start out from their default constructor, which takes
  // the unit's proxy: spelling a hundred thousand of them with the local
  // proxy would make an output no compiler takes in.
  return canonical->isArithmeticType() || canonical->isEnumeralType() ||
         canonical->isPointerType() || canonical->isMemberPointerType() ||
         canonical->isRecordType();
}

bool Emitter::isScalarType(QualType type) {
  if (type.isNull())
    return false;
  type = type.getNonReferenceType();
  if (type->isDependentType())
    return false;
  QualType canonical = type.getCanonicalType();
  return canonical->isBuiltinType() || canonical->isPointerType() ||
         canonical->isMemberPointerType() || canonical->isEnumeralType();
}

bool Emitter::hasBaseWithDeletedCopyConstructor(const CXXRecordDecl *record) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def)
    return false;
  for (const CXXBaseSpecifier &base : def->bases()) {
    const CXXRecordDecl *baseRecord = base.getType()->getAsCXXRecordDecl();
    if (baseRecord && baseRecord->isCompleteDefinition() &&
        (declaresDeletedCopyConstructor(baseRecord) ||
         closesCopyTo(baseRecord, def, true)))
      return true;
  }
  return false;
}

std::string Emitter::explicitSpecifierText(const FunctionDecl *fn) {
  if (!isa_and_nonnull<CXXConstructorDecl, CXXConversionDecl>(fn))
    return std::string();
  if (!isa<CXXRecordDecl>(fn->getLexicalDeclContext()))
    return std::string();
  const FunctionDecl *canonical = fn->getCanonicalDecl();
  if (ExplicitSpecifier::getFromDecl(const_cast<FunctionDecl *>(canonical))
          .isExplicit())
    return "explicit ";
  return std::string();
}

bool Emitter::isDelegatingInitializer(const CXXCtorInitializer *init,
                                      const CXXRecordDecl *record) {
  if (!init || init->isAnyMemberInitializer())
    return false;
  if (init->isDelegatingInitializer())
    return true;
  if (!record || !init->getTypeSourceInfo())
    return false;
  const CXXRecordDecl *own = record->getCanonicalDecl();
  auto namesOwnClass = [own](const Type *type) {
    const auto *injected = dyn_cast_or_null<InjectedClassNameType>(type);
    return injected && injected->getDecl() &&
           injected->getDecl()->getCanonicalDecl() == own;
  };
  QualType type = init->getTypeSourceInfo()->getType();
  return namesOwnClass(type->getAs<InjectedClassNameType>()) ||
         namesOwnClass(type.getCanonicalType().getTypePtr());
}

bool Emitter::specializationUsesLateType(const FunctionDecl *fn) const {
  if (!fn || !fn->isFunctionTemplateSpecialization() ||
      fn->doesThisDeclarationHaveABody())
    return false;
  const FunctionTemplateDecl *primary = fn->getPrimaryTemplate();
  if (!primary || !earlyDeclaredTemplates.count(primary->getCanonicalDecl()))
    return false;
  const TemplateArgumentList *args = fn->getTemplateSpecializationArgs();
  if (!args)
    return false;
  for (const TemplateArgument &arg : args->asArray()) {
    if (arg.getKind() != TemplateArgument::Type)
      continue;
    const CXXRecordDecl *record =
        arg.getAsType().getNonReferenceType()->getAsCXXRecordDecl();
    if (!record)
      continue;
    if (record->isLambda() || latePrintedRecords.count(record->getCanonicalDecl()))
      return true;
  }
  return false;
}

// --- Shared-node root -------------------------------------------------------

// Both walks are pure and depth-limited; one question shares a memo of the
// answers of hasSharedNodeRootBase so that a deep hierarchy is walked once
// per depth instead of once per path.
namespace {
using SharedNodeMemo = std::map<std::pair<const CXXRecordDecl *, int>, bool>;
}

static bool sharedNodeRoot(Emitter &e, const CXXRecordDecl *record, int depth,
                           SharedNodeMemo &memo);

static bool sharedNodeRootBase(Emitter &e, const CXXRecordDecl *record,
                               int depth, SharedNodeMemo &memo) {
  if (!record)
    return false;
  auto known = memo.find({record, depth});
  if (known != memo.end())
    return known->second;
  auto decide = [&]() {
    if (record->getIdentifier() && (record->getName() == "shared_node_base" ||
                                    record->getName() == "enable_shared_from_this"))
      return true;
    if (!record->isUnion() && !record->isLambda() && record->getIdentifier() &&
        depth <= SharedNodeDepthLimit && sharedNodeRoot(e, record, depth, memo))
      return true;
    const CXXRecordDecl *def = record->getDefinition();
    if (!def)
      return false;
    for (const CXXBaseSpecifier &base : def->bases()) {
      const CXXRecordDecl *baseRecord = baseClassOf(base);
      if (baseRecord && depth + 1 <= SharedNodeDepthLimit &&
          sharedNodeRootBase(e, baseRecord, depth + 1, memo))
        return true;
    }
    return false;
  };
  bool answer = decide();
  memo[{record, depth}] = answer;
  return answer;
}

static bool sharedNodeRoot(Emitter &e, const CXXRecordDecl *record, int depth,
                           SharedNodeMemo &memo) {
  if (!record || e.isOutsideConvertedCode(record->getLocation()))
    return false;
  if (e.isRawDecl(record) || e.isRawRecord(record))
    return false;
  if (e.pointerTemplateFor(record) != "::boost::shared_node_ptr")
    return false;
  const CXXRecordDecl *def = record->getDefinition();
  if (!def)
    return true;
  for (const CXXBaseSpecifier &base : def->bases()) {
    const CXXRecordDecl *baseRecord = baseClassOf(base);
    if (baseRecord && depth + 1 <= SharedNodeDepthLimit &&
        sharedNodeRootBase(e, baseRecord, depth + 1, memo))
      return false;
  }
  return true;
}

bool Emitter::needsSharedNodeBase(const CXXRecordDecl *record, int depth) {
  if (!record || record->isUnion() || record->isLambda() ||
      !record->getIdentifier() || depth > SharedNodeDepthLimit)
    return false;
  return isSharedNodeRoot(record, depth);
}

bool Emitter::isSharedNodeRoot(const CXXRecordDecl *record, int depth) {
  SharedNodeMemo memo;
  return sharedNodeRoot(*this, record, depth, memo);
}

bool Emitter::hasSharedNodeRootBase(const CXXRecordDecl *record, int depth) {
  SharedNodeMemo memo;
  return sharedNodeRootBase(*this, record, depth, memo);
}

// --- Special members that cannot be synthesised ----------------------------

bool Emitter::hasDeletedCopyAssignmentInMembers(
    const CXXRecordDecl *record, llvm::SmallPtrSetImpl<const CXXRecordDecl *> &visited) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || !visited.insert(def).second)
    return false;
  if (isOutsideConvertedCode(def->getLocation()))
    return declaresDeletedCopyAssignment(def);
  if (declaresDeletedCopyAssignment(def))
    return true;
  for (const FieldDecl *field : def->fields()) {
    QualType element = arrayElementType(context, field->getType());
    if (element->isReferenceType() || isConstElement(element))
      return true;
    if (const CXXRecordDecl *member = element->getAsCXXRecordDecl())
      if (hasDeletedCopyAssignmentInMembers(member, visited))
        return true;
  }
  for (const CXXBaseSpecifier &base : def->bases())
    if (const CXXRecordDecl *baseRecord = base.getType()->getAsCXXRecordDecl())
      if (hasDeletedCopyAssignmentInMembers(baseRecord, visited))
        return true;
  return false;
}

bool Emitter::hasDeletedDefaultConstructorInHierarchy(
    const CXXRecordDecl *record, llvm::SmallPtrSetImpl<const CXXRecordDecl *> &visited) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || !visited.insert(def).second)
    return false;

  bool declaresDefault = false;
  for (const CXXConstructorDecl *ctor : def->ctors()) {
    if (!ctor->isDefaultConstructor())
      continue;
    declaresDefault = true;
    if (ctor->getCanonicalDecl()->isDeleted())
      return true;
  }
  // A constructor template that needs no arguments is a default
  // constructor too (std::unique_ptr's is one).
  if (!declaresDefault)
    for (const Decl *member : def->decls())
      if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
        if (const auto *ctor =
                dyn_cast<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
          if (ctor->getMinRequiredArguments() == 0 && !ctor->isDeleted())
            declaresDefault = true;
  // Classes outside the conversion are judged by what they declare.
  if (isOutsideConvertedCode(def->getLocation()))
    return !declaresDefault && !def->needsImplicitDefaultConstructor();

  for (const FieldDecl *field : def->fields()) {
    QualType element = arrayElementType(context, field->getType());
    if (element->isReferenceType())
      return true;
    if (field->hasInClassInitializer())
      continue;
    if (isConstElement(element))
      return true;
    if (const CXXRecordDecl *member = element->getAsCXXRecordDecl())
      if (hasDeletedDefaultConstructorInHierarchy(member, visited))
        return true;
  }
  for (const CXXBaseSpecifier &base : def->bases())
    if (const CXXRecordDecl *baseRecord = base.getType()->getAsCXXRecordDecl())
      if (hasDeletedDefaultConstructorInHierarchy(baseRecord, visited))
        return true;
  return false;
}

bool Emitter::hasDeletedCopyInHierarchy(
    const CXXRecordDecl *record, int depth,
    llvm::SmallPtrSetImpl<const CXXRecordDecl *> &visited) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || depth > 4 || !visited.insert(def->getCanonicalDecl()).second)
    return false;
  for (const FieldDecl *field : def->fields()) {
    const CXXRecordDecl *member = field->getType()->getAsCXXRecordDecl();
    if (!member || !member->isCompleteDefinition())
      continue;
    if (!member->hasUserDeclaredCopyConstructor() &&
        member->defaultedCopyConstructorIsDeleted())
      return true;
    if (declaresDeletedCopyConstructor(member) ||
        declaresDeletedCopyAssignment(member) ||
        closesCopyTo(member, def, false))
      return true;
    if (hasDeletedCopyInHierarchy(member, depth + 1, visited))
      return true;
  }
  return false;
}

bool Emitter::hasFieldWithIncompleteTemplateArg(
    const CXXRecordDecl *record, int depth,
    llvm::SmallPtrSetImpl<const CXXRecordDecl *> &visited) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || depth > 4 || !visited.insert(def->getCanonicalDecl()).second)
    return false;
  for (const FieldDecl *field : def->fields())
    if (const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
            field->getType()->getAsCXXRecordDecl()))
      if (templateArgsHaveIncompleteClass(spec, 0))
        return true;
  // A base from outside the conversion builds and copies its own fields
  // with its own constructors: the members printed here never name them.
  for (const CXXBaseSpecifier &base : def->bases()) {
    const CXXRecordDecl *baseRecord = base.getType()->getAsCXXRecordDecl();
    if (baseRecord && isOutsideConvertedCode(baseRecord->getLocation()))
      continue;
    if (hasFieldWithIncompleteTemplateArg(baseRecord, depth + 1, visited))
      return true;
  }
  return false;
}

bool Emitter::templateArgsHaveIncompleteClass(
    const ClassTemplateSpecializationDecl *spec, int depth) {
  if (!spec || depth > 3)
    return false;
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
    if (arg.getKind() != TemplateArgument::Type)
      continue;
    const CXXRecordDecl *record = arg.getAsType()->getAsCXXRecordDecl();
    if (!record)
      continue;
    // A specialisation only named so far (`std::pair<const int, int>` in a
    // map's iterator) is complete once used, as its template is defined.
    const auto *named = dyn_cast<ClassTemplateSpecializationDecl>(record);
    bool instantiable = named && !named->isExplicitSpecialization() &&
                        named->getSpecializedTemplate()
                            ->getTemplatedDecl()
                            ->hasDefinition();
    if (!record->isCompleteDefinition() && !instantiable)
      return true;
    if (templateArgsHaveIncompleteClass(
            dyn_cast<ClassTemplateSpecializationDecl>(record), depth + 1))
      return true;
  }
  return false;
}

// --- Early declarations of what methods call --------------------------------

void Emitter::forwardDeclareMethodCallees(const CXXRecordDecl *record) {
  if (!record || !record->isCompleteDefinition())
    return;
  for (const CXXMethodDecl *method : record->methods())
    if (method->doesThisDeclarationHaveABody())
      forwardDeclareCalledFunction(method->getBody());
}

namespace {

// Whether the class (or a base, whose destructor it overrides) names a
// coroutine promise (a member `promise_type`), so that coroutines return
// its objects.  Its destructor keeps the default exception specification:
// g++ 12 fails with an internal error on a coroutine whose return object
// may throw from its destructor.
bool isCoroutineReturnObject(const CXXRecordDecl *record, int depth = 0) {
  if (!record || depth > 16 || !record->hasDefinition())
    return false;
  record = record->getDefinition();
  IdentifierInfo &name = record->getASTContext().Idents.get("promise_type");
  for (const NamedDecl *member : record->lookup(DeclarationName(&name)))
    if (isa<TypeDecl>(member))
      return true;
  for (const CXXBaseSpecifier &base : record->bases())
    if (isCoroutineReturnObject(base.getType()->getAsCXXRecordDecl(), depth + 1))
      return true;
  return false;
}

bool isUserWrittenDestructor(const CXXDestructorDecl *dtor) {
  const FunctionDecl *first = dtor->getFirstDecl();
  return !dtor->isImplicit() && !first->isDefaulted() && !first->isDeleted();
}

} // namespace

// Whether the destructor the output gives the class is noexcept.  A
// destructor the user wrote may throw in the output (see
// destructorMayThrow); an implicit or defaulted one may throw when a base
// or a member's may; a class outside the conversion keeps its own.
bool Emitter::destructorPrintedNoexcept(const CXXRecordDecl *record,
                                        int depth) {
  if (!record || depth > 16 || !record->hasDefinition())
    return true;
  record = record->getDefinition();
  const CXXDestructorDecl *dtor = record->getDestructor();
  if (dtor && isOutsideConvertedCode(record->getLocation())) {
    // An implicit destructor nothing used has no evaluated specification
    // yet; destructors are noexcept unless something says otherwise.
    const auto *proto = dtor->getType()->getAs<FunctionProtoType>();
    return !proto ||
           isUnresolvedExceptionSpec(proto->getExceptionSpecType()) ||
           proto->canThrow() != CT_Can;
  }
  if (dtor && isUserWrittenDestructor(dtor))
    return destructorExceptionSpecText(dtor, depth + 1) != " noexcept(false)";
  return !implicitDestructorMayThrow(record, depth) ||
         overridesNoexceptDestructor(record, depth);
}

// Whether the destructor the language gives a converted class may throw: a
// base's or a member's destructor may.
bool Emitter::implicitDestructorMayThrow(const CXXRecordDecl *record,
                                         int depth) {
  for (const CXXBaseSpecifier &base : record->bases())
    if (!destructorPrintedNoexcept(base.getType()->getAsCXXRecordDecl(),
                                   depth + 1))
      return true;
  for (const FieldDecl *field : record->fields()) {
    if (field->getType()->isDependentType())
      continue;
    QualType type = context.getBaseElementType(field->getType());
    if (const CXXRecordDecl *member = type->getAsCXXRecordDecl())
      if (!destructorPrintedNoexcept(member, depth + 1))
        return true;
  }
  return false;
}

// Whether a base's virtual destructor is noexcept in the output.  A class
// that overrides it with a destructor that may throw is rejected by
// compilers, so such a class is given a noexcept destructor.
bool Emitter::overridesNoexceptDestructor(const CXXRecordDecl *record,
                                          int depth) {
  if (depth > 16)
    return false;
  for (const CXXBaseSpecifier &base : record->bases()) {
    const CXXRecordDecl *baseRecord = base.getType()->getAsCXXRecordDecl();
    if (!baseRecord || !baseRecord->hasDefinition())
      continue;
    const CXXDestructorDecl *baseDtor =
        baseRecord->getDefinition()->getDestructor();
    if (baseDtor && baseDtor->isVirtual() &&
        destructorPrintedNoexcept(baseRecord, depth + 1))
      return true;
  }
  return false;
}

// Whether the class is printed with a destructor "noexcept = default" in
// place of the implicit one (see overridesNoexceptDestructor).
bool Emitter::needsNoexceptDestructor(const CXXRecordDecl *record) {
  if (!record || !record->hasDefinition())
    return false;
  record = record->getDefinition();
  if (record->hasUserDeclaredDestructor() || record->isUnion() ||
      record->isDependentContext() ||
      isOutsideConvertedCode(record->getLocation()))
    return false;
  return implicitDestructorMayThrow(record, 0) &&
         overridesNoexceptDestructor(record, 0);
}

// A destructor the user wrote is printed noexcept(false) (the runtime may
// report from it), unless that would be looser than a virtual destructor
// it overrides, which compilers reject: then it says noexcept, since
// another base or a member may make the unwritten specification looser
// too.  The return object of coroutines keeps the unwritten one.
std::string Emitter::destructorExceptionSpecText(const CXXDestructorDecl *dtor,
                                                 int depth) {
  if (!dtor || !isUserWrittenDestructor(dtor) || depth > 16)
    return std::string();
  const CXXRecordDecl *record = dtor->getParent();
  if (isCoroutineReturnObject(record))
    return std::string();
  return overridesNoexceptDestructor(record, depth) ? " noexcept"
                                                    : " noexcept(false)";
}

// The return type a method is printed with.  A covariant override
// returning a pointer to a derived class returns the smart pointer to the
// class the overridden method returns: smart pointers to different classes
// are not covariant.  Its callers get the derived pointer back by a cast.
QualType Emitter::printedReturnType(const FunctionDecl *fn) {
  QualType own = fn->getReturnType();
  const auto *method = dyn_cast<CXXMethodDecl>(fn);
  if (!method || !own->isPointerType() || !isConvertedPointerType(own))
    return own;
  QualType result = own;
  for (int depth = 0; depth < 32; ++depth) {
    const CXXMethodDecl *next = nullptr;
    for (const CXXMethodDecl *overridden : method->overridden_methods())
      if (!isOutsideConvertedCode(overridden->getLocation())) {
        next = overridden;
        break;
      }
    if (!next)
      break;
    method = next;
    QualType base = method->getReturnType();
    if (base->isPointerType() &&
        !context.hasSameType(base.getCanonicalType(), result.getCanonicalType()))
      result = base;
  }
  return result;
}
