// Synthesised constructors built member by member: the constructor that
// takes only the proxy, the plain and the proxy copy constructors and the
// proxy move constructor.  Each initialises every base and named field
// explicitly, so that converted members receive the proxy, moved-from
// pointers are left null and lowered unions are copied through their
// wrappers.

#include "bodies/CtorInitializerTexts.h"
#include "decls/KeptAttributes.h"
#include "emitter/AnswerCaches.h"
#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

namespace {

bool isBuiltinOrEnum(QualType type) {
  QualType canonical = type.getCanonicalType();
  return canonical->isBuiltinType() || canonical->isEnumeralType();
}

bool hasIdentifierName(const NamedDecl *d) {
  return d && d->getIdentifier() && !d->getName().empty();
}

} // namespace

// Without an instantiation to ask (a partial specialisation, a member class
// of a class template, a template nobody uses) the class template that a
// dependent base names decides whether it is outside the conversion.
static bool namesTemplateOutside(Emitter &e, QualType type) {
  const auto *spec = type->getAs<TemplateSpecializationType>();
  if (!spec)
    return false;
  const auto *named = dyn_cast_or_null<ClassTemplateDecl>(
      spec->getTemplateName().getAsTemplateDecl());
  return named && e.isOutsideConvertedCode(named->getLocation());
}

// The classes a dependent base of a class template, or of a local class of
// a function template, stands for in the instantiations the translation
// unit makes (null where one is no class).
static llvm::SmallVector<const CXXRecordDecl *, 4>
dependentBaseInstances(Emitter &e, const CXXRecordDecl *record, QualType type) {
  llvm::SmallVector<const CXXRecordDecl *, 4> bases;
  if (!type->isDependentType())
    return bases;
  llvm::SmallVector<const CXXRecordDecl *, 4> instances =
      localClassInstantiations(record);
  // The specialisations made from this pattern: those of another partial
  // specialisation have bases of their own.
  const ClassTemplateDecl *tmpl = record->getDescribedClassTemplate();
  if (const auto *partial = dyn_cast<ClassTemplatePartialSpecializationDecl>(record))
    tmpl = partial->getSpecializedTemplate();
  if (tmpl)
    for (const ClassTemplateSpecializationDecl *spec : tmpl->specializations())
      if (const auto *definition =
              dyn_cast_or_null<CXXRecordDecl>(spec->getDefinition());
          definition && definition->getTemplateInstantiationPattern() &&
          definition->getTemplateInstantiationPattern()->getCanonicalDecl() ==
              record->getCanonicalDecl())
        instances.push_back(definition);
  unsigned index = 0;
  bool found = false;
  for (const CXXBaseSpecifier &base : record->bases()) {
    if (e.context.hasSameType(base.getType().getUnqualifiedType(), type)) {
      found = true;
      break;
    }
    ++index;
  }
  if (!found)
    return bases;
  for (const CXXRecordDecl *definition : instances)
    if (definition->getNumBases() == record->getNumBases())
      bases.push_back(
          (definition->bases_begin() + index)->getType()->getAsCXXRecordDecl());
  return bases;
}

// Whether a dependent base of a class template (`is_det<T>`, an alias of
// a standard class), or of a local class of a function template, is a class
// outside the conversion in every instantiation the translation unit makes,
// so that it has no proxy constructors there either.
static bool baseOutsideInInstantiations(Emitter &e, const CXXRecordDecl *record,
                                        QualType type) {
  if (!type->isDependentType())
    return false;
  llvm::SmallVector<const CXXRecordDecl *, 4> bases =
      dependentBaseInstances(e, record, type);
  for (const CXXRecordDecl *base : bases)
    if (!base || !e.isOutsideConvertedCode(base->getLocation()))
      return false;
  return !bases.empty() || namesTemplateOutside(e, type);
}

// Whether a base that is a template parameter is built through the
// runtime, which picks the proxy constructor of a class of the conversion
// and the plain one of a class outside it; not for an abstract class,
// which it could not return.
static bool baseBuiltByRuntime(Emitter &e, const CXXRecordDecl *record,
                               QualType type) {
  // So is a specialisation of a class template with partial
  // specialisations: the one an instantiation picks may build otherwise
  // than the primary template.
  bool partial = false;
  if (const auto *spec = type->getAs<TemplateSpecializationType>())
    if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
            spec->getTemplateName().getAsTemplateDecl())) {
      llvm::SmallVector<ClassTemplatePartialSpecializationDecl *, 4> partials;
      const_cast<ClassTemplateDecl *>(tmpl)->getPartialSpecializations(partials);
      partial = !partials.empty();
    }
  if (!type->getAs<TemplateTypeParmType>() && !partial)
    return false;
  for (const CXXRecordDecl *base : dependentBaseInstances(e, record, type))
    if (!base || (base->hasDefinition() && base->getDefinition()->isAbstract()))
      return false;
  return true;
}

// Whether every instantiation default-constructs a dependent base with
// the proxy (1) or without it (0); -1 when there is none or they differ.
static int defaultBaseProxyInInstantiations(Emitter &e,
                                            const CXXRecordDecl *record,
                                            QualType type) {
  int answer = -1;
  for (const CXXRecordDecl *base : dependentBaseInstances(e, record, type)) {
    if (!base || !base->hasDefinition())
      return -1;
    int one = !e.isOutsideConvertedCode(base->getLocation()) &&
              e.valueInitTakesProxy(base->getDefinition());
    if (answer >= 0 && one != answer)
      return -1;
    answer = one;
  }
  return answer;
}

// Whether a class copied by a plain copy constructor can keep it constexpr:
// a plain aggregate of scalars of the converted code.
static bool copiesAsConstant(Emitter &e, const CXXRecordDecl *record) {
  if (!record->isCompleteDefinition())
    return false;
  // Reading a volatile member is no constant expression.
  for (const FieldDecl *field : record->fields())
    if (field->getType().isVolatileQualified())
      return false;
  if (Emitter::isPlainScalarRecord(record))
    return true;
  if (record->isLambda() || record->isUnion() || record->getNumBases() ||
      record->getNumVBases() || record->isPolymorphic() ||
      record->getDescribedClassTemplate() ||
      isa<ClassTemplateSpecializationDecl>(record) ||
      record->hasUserDeclaredDestructor() ||
      record->hasUserDeclaredCopyConstructor() ||
      e.isOutsideConvertedCode(record->getLocation()) || record->field_empty())
    return false;
  for (const FieldDecl *field : record->fields())
    if (!hasIdentifierName(field) || field->isMutable() ||
        !isBuiltinOrEnum(field->getType()))
      return false;
  return true;
}

// The value a moved-from member is left with, as the exchange's type E and
// new value Z.
static void exchangeParts(Emitter &e, QualType type, bool convertedPointer,
                          std::string &exchanged, std::string &reset) {
  const PrintingPolicy &policy = e.context.getPrintingPolicy();
  QualType canonical = type.getCanonicalType();
  if (canonical->isMemberPointerType()) {
    exchanged = e.exchangedTypeText(type);
    reset = "nullptr";
    return;
  }
  if (canonical->isPointerType()) {
    if (convertedPointer) {
      exchanged = e.typeText(type);
      reset = exchanged + "{__y()}";
    } else {
      exchanged = canonical->getPointeeType()->isFunctionType()
                      ? e.memberTypeTextWithoutUnion(type)
                      : type.getAsString(policy);
      // A raw pointer is left null as a raw pointer.
      reset = "nullptr";
    }
    return;
  }
  if (canonical->isBooleanType()) {
    exchanged = "bool";
    reset = "false";
    return;
  }
  if (canonical->isEnumeralType()) {
    exchanged = e.plainTypeText(type);
    reset = exchanged + "{}";
    return;
  }
  if (canonical->isIntegralOrUnscopedEnumerationType() ||
      canonical->isFloatingType()) {
    exchanged = type.getAsString(policy);
    reset = "0";
    return;
  }
  exchanged = e.exchangedTypeText(type);
  const CXXRecordDecl *record = canonical->getAsCXXRecordDecl();
  if (record && !e.isOutsideConvertedCode(record->getLocation())) {
    reset = exchanged + (e.valueInitTakesProxy(record) ? "{__y()}" : "{}");
    return;
  }
  if (type->isDependentType()) {
    reset = "::boost::make<" + exchanged + ">()(__y())";
    return;
  }
  reset = exchanged + "{}";
}

// The initialiser of a field in the constructor that takes only the proxy.
static std::string proxyDefaultFieldItem(Emitter &e, const FieldDecl *field,
                                         bool converted) {
  std::string name = field->getName().str();
  QualType type = field->getType();
  QualType canonical = type.getCanonicalType();
  const Expr *init = field->getInClassInitializer();
  if (canonical->isArrayType()) {
    if (const auto *list =
            dyn_cast_or_null<InitListExpr>(Emitter::skipExprWrappers(init))) {
      std::string text = e.arrayMemberListInitText(type, list);
      if (!text.empty())
        return name + text;
    }
    std::string literal = e.arrayMemberLiteralText(type, init);
    if (!literal.empty())
      return name + "{" + literal + "}";
    return e.fieldDefaultInitText(field);
  }
  if (init) {
    const Expr *bare = Emitter::skipExprWrappers(init);
    const CXXRecordDecl *own = canonical->getAsCXXRecordDecl();
    if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(bare)) {
      const CXXConstructorDecl *ctor = construct->getConstructor();
      if (ctor && own && !ctor->isCopyOrMoveConstructor() &&
          ctor->getParent()->getCanonicalDecl() == own->getCanonicalDecl()) {
        std::string items;
        if (e.takesProxy(ctor))
          items = "__y()";
        for (const Expr *arg : construct->arguments()) {
          if (isa<CXXDefaultArgExpr>(arg))
            continue;
          items += (items.empty() ? "" : ", ") + e.exprText(arg);
        }
        // Braces would reject an argument narrowed to the parameter's
        // type, or pick an initializer-list constructor of a library class.
        if (!construct->isListInitialization() &&
            (hasArithmeticConversionArg(construct) ||
             e.isOutsideConvertedCode(own->getLocation())) &&
            construct->getNumArgs() > 0)
          return name + "(" + items + ")";
        return name + "{" + items + "}";
      }
    }
    std::string make = e.makeCallText(field, init);
    if (!make.empty())
      return name + "{" + make + "}";
    if (converted) {
      // A braced list for a converted class carries the proxy itself;
      // wrapped once more it could also be read as a copy built from it.
      if (isa_and_nonnull<InitListExpr>(bare) && canonical->isRecordType()) {
        std::string list = e.exprText(init);
        if (canonical->isUnionType() || (!list.empty() && list[0] == '{'))
          return name + list;
      }
      // `T *p{}` and `T *p{nullptr}`: a null smart pointer.
      if (canonical->isPointerType() && isa_and_nonnull<InitListExpr>(bare) &&
          e.isZeroInitializer(bare))
        return name + "{__y()}";
      // `T *p{x}` gives the smart pointer the value itself.
      if (const auto *list = dyn_cast_or_null<InitListExpr>(bare);
          list && list->getNumInits() == 1 && canonical->isPointerType())
        return name + "{__y(), " + e.exprText(list->getInit(0)) + "}";
      return name + "{__y(), " + e.exprText(init) + "}";
    }
    std::string text = e.exprText(init);
    if (!text.empty() && text[0] == '{')
      return name + text;
    return name + "{" + text + "}";
  }
  if (converted) {
    const CXXRecordDecl *record = canonical->getAsCXXRecordDecl();
    if (record && !e.valueInitTakesProxy(record))
      return name + "{}";
    return name + "{__y()}";
  }
  if (type->isDependentType() && !canonical->isReferenceType())
    return name + "{::boost::make<" + e.applyNameSubstitutions(e.typeText(type)) +
           ">()(__y())}";
  return name + "{}";
}

void Emitter::printSpecialConstructor(const CXXRecordDecl *record,
                                      bool withProxy, bool copy, bool move) {
  std::string x = specialMemberName(record);
  std::string ind = indentText();
  const PrintingPolicy &policy = context.getPrintingPolicy();

  // A C array member cannot be initialised from the source's array in an
  // initialiser list: the proxy copy and move delegate to the implicit
  // copy and move constructors, which copy arrays element by element.
  if (withProxy && (copy || move) && hasRawArrayField(record)) {
    *out << "\n" << ind;
    if (copy && lazyCopyMembers)
      *out << "template <typename __lazy = void>\n" << ind;
    *out << x << "(::boost::node_proxy const & __y, "
         << (move ? x + " &&" : lazyParamTypeText(x) + " const &") << " __o)\n"
         << ind << ": " << x << (move ? "(std::move(__o))\n" : "(__o)\n")
         << ind << "{\n" << ind << "}\n";
    return;
  }

  *out << "\n" << ind;
  if (copy && lazyCopyMembers)
    *out << "template <typename __lazy = void>\n" << ind;
  if (isEmptyConvertedRecord(record) ||
      (!withProxy && copy && copiesAsConstant(*this, record)))
    *out << "constexpr ";
  // Built from the proxy alone, the class must not convert from it: a tag
  // class (`struct in_place_t {}`) would otherwise match every overload
  // taking the tag where the proxy is passed first.
  if (withProxy && !copy && !move)
    *out << "explicit ";
  *out << x << "(";
  if (withProxy && !copy && !move)
    *out << "::boost::node_proxy const & __y";
  else if (withProxy && move)
    *out << "::boost::node_proxy const & __y, " << x << " && __o";
  else if (copy)
    *out << (withProxy ? "::boost::node_proxy const & __y, " : "")
         << lazyParamTypeText(x) << " const & __o";
  else if (move)
    *out << x << " && __o";
  *out << ")\n";

  bool first = true;
  auto item = [&](const std::string &text) {
    *out << ind << (first ? ": " : ", ") << text << "\n";
    first = false;
  };
  auto &itemOf = item;

  auto baseItem = [&](QualType type, bool virtualBase, bool pack) {
    // A pack of bases (`: Fs...`) is initialised as one pack expansion.
    auto item = [&](const std::string &text) {
      itemOf(pack ? text + "..." : text);
    };
    type = type.getUnqualifiedType();
    const CXXRecordDecl *base = type->getAsCXXRecordDecl();
    std::string text = (base || (!virtualBase && type->isDependentType()))
                           ? recordTypeText(type)
                           : type.getAsString(policy);
    // A class outside the conversion has no proxy constructors.
    bool outside = base ? isOutsideConvertedCode(base->getLocation())
                        : baseOutsideInInstantiations(*this, record, type);
    std::string argument;
    // A template parameter may stand for a class of the conversion in one
    // instantiation and for a class outside it in another: the runtime
    // picks the constructor for each.
    if (!base && !outside && !virtualBase &&
        (withProxy || (!copy && !move)) &&
        baseBuiltByRuntime(*this, record, type)) {
      // Built in place where the instantiations agree: a base built from
      // a temporary runs the base's copy and the temporary's destructor,
      // which the original never ran.
      if (!copy && !move)
        if (int proxy = defaultBaseProxyInInstantiations(*this, record, type);
            proxy >= 0) {
          item(text + (proxy ? "{__y()}" : "{}"));
          return;
        }
      item(text + "(::boost::make<" + text + ">()(__y()" +
           (copy || move ? ", __o" : "") + "))");
      return;
    }
    if (copy || move)
      argument = withProxy && !outside ? "__y(), __o" : "__o";
    else if (!outside && proxyBraceInitText(type) == "{__y()}")
      argument = "__y()";
    item(text + "{" + argument + "}");
  };
  for (const CXXBaseSpecifier &base : record->vbases())
    baseItem(base.getType(), true, base.isPackExpansion());
  for (const CXXBaseSpecifier &base : record->bases())
    if (!base.isVirtual())
      baseItem(base.getType(), false, base.isPackExpansion());

  for (const FieldDecl *field : namedFieldsOf(record)) {
    if (!hasIdentifierName(field))
      continue;
    // Members of a lowered union belong to its wrapper, which the body
    // copies; initialising them here would activate them all.
    if (fieldPaths.count(field))
      continue;
    std::string n = field->getName().str();
    QualType type = field->getType();
    QualType canonical = type.getCanonicalType();
    // A copy takes every member from the source as it is (a reference is
    // no array, so the raw array check below never sees one).
    if (copy || canonical->isReferenceType()) {
      item(n + "{__o." + n + "}");
      continue;
    }
    // A field kept raw keeps its written type, as the field printer wrote it.
    llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                   rawOutsideBody || isRawDecl(field));
    const CXXRecordDecl *fieldClass = canonical->getAsCXXRecordDecl();
    bool convertedPointer =
        canonical->isPointerType() && isConvertedPointerType(type);
    bool converted =
        (fieldClass && !isOutsideConvertedCode(fieldClass->getLocation())) ||
        convertedPointer;

    if (!copy && !move && isRawArrayField(field)) {
      item(n + "{}");
      continue;
    }
    if (move) {
      llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
      if (isPackedField(field)) {
        // A packed member binds to no reference: it is copied.
        item(n + "{__o." + n + "}");
      } else if (canonical->isArrayType() ||
          (fieldClass && !hasIdentifierName(fieldClass))) {
        item(n + "{std::move(__o." + n + ")}");
      } else if (type.isConstQualified() || canonical.isConstQualified() ||
                 field->isBitField()) {
        // A bit-field binds to no reference: it is copied.
        item(n + "{__o." + n + "}");
      } else if (fieldClass &&
                 hasDeletedDefaultConstructorInHierarchy(fieldClass, visited)) {
        item(n + "{std::move(__o." + n + ")}");
      } else if (fieldClass && converted && !type->isDependentType()) {
        // The member's own type text: the written name may be one that
        // only the enclosing class declares (a flattened nested class).
        item(n + "{::boost::make<" + typeText(type.getUnqualifiedType()) +
             ">()(__y(), std::move(__o." + n + "))}");
      } else {
        std::string exchanged, reset;
        exchangeParts(*this, type, convertedPointer, exchanged, reset);
        item(n + "{std::exchange<" + exchanged + ">(__o." + n + ", " + reset +
             ")}");
      }
      continue;
    }
    item(proxyDefaultFieldItem(*this, field, converted));
  }

  *out << ind << "{\n";
  // Value-initialisation starts each lowered union with its first member
  // value-initialised, as the original value-initialised it.
  if (withProxy && !copy && !move) {
    for (const std::string &wrapper : unionWrapperNames) {
      auto lines = unionValueInits.find(wrapper);
      if (askedOfUnions(*this, wrapper, lines != unionValueInits.end()))
        for (const std::string &line : lines->second)
          *out << ind << "    " << line << "\n";
    }
  }
  if (copy || move) {
    ++indent;
    for (const std::string &wrapper : unionWrapperNames)
      *out << indentText() << wrapper << "_assign(__o." << wrapper << "_, __o."
           << wrapper << "_dtor, __o." << wrapper << "_copier);\n";
    if (indent > 0)
      --indent;
  }
  *out << ind << "}\n";
}
