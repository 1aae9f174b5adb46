// Which class a type stands for and which member of it (or of one of its
// bases) a name denotes, before the front end has resolved anything: in a
// template, `T::get`, `x.size` or a member brought in by a dependent
// using-declaration are only names.  Classes are searched through their
// definitions, bases in declaration order and depth first; the walks are
// bounded so that hierarchies built from dependent bases cannot run away.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {
// Depth counts from 0 at the class asked about and the test is `depth > MaxBaseDepth`, so depths 0
// to 8 are searched, nine levels in all. MaxArityDepth is tested with `==`: depths 0 to 4 are
// searched, and a caller must not start beyond 5.
constexpr unsigned MaxBaseDepth = 8;
constexpr int MaxArityDepth = 5;

const CXXRecordDecl *definitionOrSelf(const CXXRecordDecl *record) {
  const CXXRecordDecl *definition = record->getDefinition();
  return definition ? definition : record;
}

// Takes a canonical, non-null type. A dependent specialisation such as `Base<T>` is neither kind
// and gives null, which recordDeclOfType makes up for by going through the template name.
const CXXRecordDecl *recordOfCanonical(QualType canonical) {
  if (const auto *injected = dyn_cast<InjectedClassNameType>(canonical))
    return injected->getDecl();
  if (const auto *tag = dyn_cast<RecordType>(canonical))
    return dyn_cast<CXXRecordDecl>(tag->getDecl());
  return nullptr;
}

const CXXRecordDecl *baseRecord(const CXXBaseSpecifier &base) {
  return Emitter::recordDeclOfType(
      base.getType().getUnqualifiedType().getTypePtr());
}

// Both overloads must stand before findInBases: argument-dependent lookup at instantiation
// searches namespace clang, not this unnamed one.
bool isFound(const Decl *d) { return d != nullptr; }
bool isFound(QualType type) { return !type.isNull(); }

// The first declaration of the class or its bases that `accept` takes,
// searched to the depth limit.
template <class Result, class Accept>
Result findInBases(const CXXRecordDecl *record, DeclarationName name,
                   unsigned depth, Accept accept) {
  if (!record || depth > MaxBaseDepth)
    return Result();
  record = definitionOrSelf(record);
  // A declaration that `accept` refuses does not end the search, so unlike C++ name hiding, a
  // method `size` in the derived class still lets a field `size` of a base be found.
  for (const NamedDecl *found : record->lookup(name))
    if (Result result = accept(found); isFound(result))
      return result;
  // bases() needs definition data, which a class that is only declared lacks.
  if (!record->hasDefinition())
    return Result();
  for (const CXXBaseSpecifier &base : record->bases())
    if (Result result =
            findInBases<Result>(baseRecord(base), name, depth + 1, accept);
        isFound(result))
      return result;
  return Result();
}

// False means "pointer or not known": `int` gives true, while `int *`, a dependent `T` and the
// null type of a failed search give false.
bool isNonPointerKnownType(QualType type) {
  return !type.isNull() && !type.getCanonicalType()->isPointerType() &&
         !type->isDependentType();
}
} // namespace

const CXXRecordDecl *Emitter::recordDeclOfType(const Type *type) {
  if (!type)
    return nullptr;
  const CXXRecordDecl *record =
      recordOfCanonical(type->getCanonicalTypeInternal());
  if (const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
          record ? definitionOrSelf(record) : nullptr)) {
    // A specialisation that was named but never instantiated has no members to search, so the
    // pattern it would come from stands in: the partial specialisation if one was chosen, else the
    // primary template.
    if (spec->hasDefinition())
      return spec;
    auto from = spec->getInstantiatedFrom();
    if (auto *partial = from.dyn_cast<ClassTemplatePartialSpecializationDecl *>())
      return partial;
    return spec->getSpecializedTemplate()->getTemplatedDecl();
  }
  // Reached by dependent types such as `Base<T>`, whose canonical type is no record. A template
  // template parameter names no class template and falls through.
  if (const auto *spec = type->getAs<TemplateSpecializationType>())
    if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
            spec->getTemplateName().getAsTemplateDecl()))
      return tmpl->getTemplatedDecl();
  return record ? definitionOrSelf(record) : nullptr;
}

// Function templates are unwrapped to the function they declare, and a member of an instantiation
// is traced back to its pattern, so a hit in `Box<int>` yields the declaration written in
// `Box<T>`.
const FunctionDecl *Emitter::findMethodInBases(const CXXRecordDecl *record,
                                               DeclarationName name,
                                               unsigned depth) {
  return findInBases<const FunctionDecl *>(
      record, name, depth, [](const NamedDecl *found) -> const FunctionDecl * {
        const FunctionDecl *fn = dyn_cast<FunctionDecl>(found);
        if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(found))
          fn = tmpl->getTemplatedDecl();
        if (!fn)
          return nullptr;
        const FunctionDecl *pattern = fn->getTemplateInstantiationPattern();
        return pattern ? pattern : fn;
      });
}

// Static data members and members of anonymous unions are not FieldDecls under lookup, so they are
// passed over and the search goes on into the bases.
const FieldDecl *Emitter::findFieldInBases(const CXXRecordDecl *record,
                                           DeclarationName name,
                                           unsigned depth) {
  return findInBases<const FieldDecl *>(
      record, name, depth,
      [](const NamedDecl *found) { return dyn_cast<FieldDecl>(found); });
}

QualType Emitter::findMemberTypeInBases(const CXXRecordDecl *record,
                                        DeclarationName name, unsigned depth) {
  return findInBases<QualType>(
      record, name, depth, [](const NamedDecl *found) -> QualType {
        if (isa<EnumConstantDecl, VarDecl, FieldDecl>(found))
          return cast<ValueDecl>(found)->getType();
        return QualType();
      });
}

// True as soon as one member function template of that name cannot be matched to `count` by number
// alone. False also covers a null or incomplete class and a name that is not found.
bool Emitter::memberTemplateArityDiffers(const CXXRecordDecl *record,
                                         DeclarationName name, unsigned count,
                                         int depth) {
  if (!record || depth == MaxArityDepth)
    return false;
  record = record->getDefinition();
  if (!record || !record->isCompleteDefinition())
    return false;
  for (const Decl *member : record->decls()) {
    const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member);
    if (!tmpl || tmpl->getDeclName() != name)
      continue;
    const TemplateParameterList *params = tmpl->getTemplateParameters();
    if (!params)
      continue;
    // The whole parameter list counts, defaults included: with `count` 1, `template <class T,
    // class U = int>` has size 2 and answers true.
    if (params->size() != count)
      return true;
    // A pack counts as one parameter, so `<class... Ts>` passes the size test for `count` 1
    // although it accepts other numbers of arguments.
    for (const NamedDecl *param : *params)
      if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param);
          type && type->isParameterPack())
        return true;
  }
  for (const CXXBaseSpecifier &base : record->bases()) {
    // Dependent bases such as `Base<T>` give null here and are skipped, unlike in findInBases.
    const CXXRecordDecl *next = recordOfCanonical(base.getType().getCanonicalType());
    if (next && memberTemplateArityDiffers(next, name, count, depth + 1))
      return true;
  }
  return false;
}

// Answers true only when a field or value is found and its type is known not to be a pointer;
// every failed step answers false.
bool Emitter::usingMemberIsNonPointer(const Expr *e,
                                      const CXXRecordDecl *record) {
  if (!e)
    return false;
  e = e->IgnoreParenImpCasts();
  if (const auto *scoped = dyn_cast<DependentScopeDeclRefExpr>(e)) {
    NestedNameSpecifier qualifier = scoped->getQualifier();
    if (qualifier.getKind() != NestedNameSpecifier::Kind::Type)
      return false;
    return isNonPointerKnownType(findMemberTypeInBases(
        recordDeclOfType(qualifier.getAsType()), scoped->getDeclName(), 0));
  }
  if (const auto *member = dyn_cast<CXXDependentScopeMemberExpr>(e)) {
    // The search starts at the `record` passed in, not at the type of the expression's object.
    const FieldDecl *field = findFieldInBases(record, member->getMember(), 0);
    return field && isNonPointerKnownType(field->getType());
  }

  const UnresolvedUsingValueDecl *usingDecl = nullptr;
  const Decl *referenced = nullptr;
  if (const auto *unresolved = dyn_cast<UnresolvedMemberExpr>(e)) {
    for (const NamedDecl *candidate : unresolved->decls())
      if ((usingDecl = dyn_cast<UnresolvedUsingValueDecl>(candidate)))
        break;
  } else if (const auto *member = dyn_cast<MemberExpr>(e)) {
    referenced = member->getMemberDecl();
  } else if (const auto *ref = dyn_cast<DeclRefExpr>(e)) {
    referenced = ref->getDecl();
  }
  // `referenced` is still null after the UnresolvedMemberExpr branch, hence the null-tolerant
  // cast.
  if (!usingDecl)
    usingDecl = dyn_cast_or_null<UnresolvedUsingValueDecl>(referenced);
  bool trace = envIsSet("VULTIX_DEBUG_USING");
  if (trace)
    llvm::errs() << "[using] expr=" << e->getStmtClassName() << " decl="
                 << (referenced ? referenced->getDeclKindName() : "-")
                 << " uuvd=" << (usingDecl ? "yes" : "no") << "\n";
  if (!usingDecl)
    return false;

  const CXXRecordDecl *owner = nullptr;
  const Type *qualifierType = nullptr;
  if (NestedNameSpecifier qualifier = usingDecl->getQualifier();
      qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
    qualifierType = qualifier.getAsType();
    owner = recordDeclOfType(qualifierType);
  }
  // For `using Base<T>::n`, the field is sought in the pattern of `Base`: `int n` leads to true,
  // `T n` or `T *n` to false.
  const FieldDecl *field =
      owner ? findFieldInBases(owner, usingDecl->getDeclName(), 0) : nullptr;
  if (envIsSet("VULTIX_DEBUG_USING"))
    llvm::errs() << "[using] " << usingDecl->getDeclName().getAsString()
                 << " qual="
                 << (qualifierType ? qualifierType->getTypeClassName() : "null")
                 << " pat=" << (owner ? owner->getNameAsString() : "null")
                 << " field="
                 << (field ? field->getType().getAsString() : "none") << "\n";
  return field && isNonPointerKnownType(field->getType());
}
