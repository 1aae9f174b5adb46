// The smart-pointer and runtime-array texts, and the declarators that put a
// name into a type: parameters, fields and variables.

#include "emitter/Emitter.h"
#include "types/TypeArgQualifiers.h"

#include "clang/AST/DeclTemplate.h"

using namespace clang;

// Whether the front end spelled a type it has no name for ("(unnamed struct
// at ...)", "(anonymous union)::...").  A user name such as
// "anonymous_peer" is not such a spelling.
static bool hasCompilerMadeName(llvm::StringRef text) {
  return text.contains("(anonymous") || text.contains("(unnamed");
}

static std::string placedByClang(QualType type, llvm::StringRef name,
                                 const PrintingPolicy &policy) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  type.print(stream, policy, name, 0);
  return text;
}

static bool isConstantArray(QualType type) {
  return isa<ConstantArrayType>(type.getCanonicalType());
}

std::string Emitter::pointerTypeText(QualType type) {
  if (!type.getCanonicalType()->isPointerType())
    return typeText(type, false);
  const auto *pointer = type->getAs<PointerType>();
  QualType pointee = pointer->getPointeeType();
  PrintingPolicy policy = convertedTypePolicy();
  if (pointee.getCanonicalType()->isFunctionType())
    return applyNameSubstitutions(
        loweredUnionKeywordsText(type, type.getAsString(policy)));

  std::string inner;
  if (pointee.getCanonicalType()->isPointerType() &&
      isConvertedPointerType(pointee))
    // `T *const *` points at constant smart pointers: a cast from
    // `const void *` must not cast the const away.
    inner = keepPointerArgConst(pointee, pointerTypeText(pointee));
  // A pointer to a pointer to a function points at what the converted
  // function pointers are: ones that take the proxy.
  else if (isFunctionPointerType(pointee) && rawParamDepth == 0)
    inner = typeText(pointee, false);
  else if (isConstantArray(pointee))
    inner = arrayTypeText(pointee);
  else
    // Inside the template argument list a hidden class needs its keyword
    // as much as anywhere else.
    inner = hiddenTagKeywordText(
        pointee, applyNameSubstitutions(plainTypeText(pointee)));
  if (inner.empty()) {
    inner = applyNameSubstitutions(
        loweredUnionKeywordsText(pointee, pointee.getAsString(policy)));
    if (inner.empty())
      return applyNameSubstitutions(
          loweredUnionKeywordsText(type, type.getAsString(policy)));
  }
  if (hasCompilerMadeName(inner))
    return applyNameSubstitutions(
        loweredUnionKeywordsText(type, type.getAsString(policy)));
  return currentPointerTemplate() + "<" + inner + ">";
}

std::string Emitter::arrayTypeText(QualType type) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  if (hasRawBody())
    return applyNameSubstitutions(
        loweredUnionKeywordsText(type, type.getAsString(policy)));

  const ArrayType *array = context.getAsArrayType(type);
  std::string bound;
  QualType element;
  if (const auto *constant = dyn_cast_or_null<ConstantArrayType>(array)) {
    bound = arrayBoundText(constant);
    element = constant->getElementType();
  } else if (const auto *dependent =
                 dyn_cast_or_null<DependentSizedArrayType>(array)) {
    if (dependent->getSizeExpr())
      bound = exprText(dependent->getSizeExpr());
    element = dependent->getElementType();
  } else {
    return typeText(type, false);
  }

  std::string elementText;
  QualType canonicalElement = element.getCanonicalType();
  if (canonicalElement->isPointerType() && isConvertedPointerType(element)) {
    elementText = pointerTypeText(element);
  } else if (isFunctionPointerType(element) ||
             element.getCanonicalType()->isMemberPointerType()) {
    // The functions stored take the proxy parameter like any other pointer
    // to a converted function (or member function).
    elementText = typeText(element, false);
  } else if (isConstantArray(element)) {
    elementText = arrayTypeText(element);
  } else if (!element->isDependentType() &&
             isa_and_nonnull<ClassTemplateSpecializationDecl>(
                 element->getAsCXXRecordDecl())) {
    elementText = plainTypeText(element);
  } else {
    elementText = nestedSpecMemberTypeText(element);
    if (elementText.empty()) {
      elementText = applyNameSubstitutions(
          loweredUnionKeywordsText(element, element.getAsString(policy)));
      // The front end has no spelling for an unnamed class or enumeration;
      // the output names it.
      if (hasCompilerMadeName(elementText))
        elementText = applyNameSubstitutions(plainTypeText(element));
    }
  }
  return "::boost::brelm_array<" + elementText + " , " + bound + ">";
}

std::string Emitter::nestedSpecMemberTypeText(QualType type) {
  if (type->isDependentType())
    return std::string();
  const auto *recordType = type->getAs<RecordType>();
  if (!recordType)
    return std::string();
  const RecordDecl *record = recordType->getDecl();
  const auto *spec =
      dyn_cast<ClassTemplateSpecializationDecl>(record->getDeclContext());
  if (!spec || !record->getIdentifier() || record->getName().empty())
    return std::string();
  std::string text = plainTypeText(QualType(context.getCanonicalTagType(spec)));
  return (type.isConstQualified() ? "const " : "") + text +
         "::" + record->getName().str();
}

std::string Emitter::allocatedTypeText(QualType type) {
  QualType canonical = type.getCanonicalType();
  if (canonical->isPointerType() && isConvertedPointerType(type))
    return pointerTypeText(type);
  if (isConstantArray(type))
    return arrayTypeText(type);
  if (!type->isDependentType()) {
    if (type->getAs<TypedefType>())
      return plainTypeText(type);
    if (const CXXRecordDecl *record = canonical->getAsCXXRecordDecl()) {
      if (const CXXRecordDecl *definition = record->getDefinition())
        record = definition;
      if (isa<ClassTemplateSpecializationDecl>(record))
        return plainTypeText(type);
    }
  }
  std::string nested = nestedSpecMemberTypeText(type);
  if (!nested.empty())
    return nested;
  // Pointers to functions and to members are allocated under the type that
  // converted declarations give them (with the proxy parameter), as the
  // runtime array that holds them spells its element.
  if (isFunctionPointerType(type) || canonical->isMemberPointerType())
    return typeText(type, false);
  std::string text = loweredUnionKeywordsText(
      type, type.getAsString(context.getPrintingPolicy()));
  // The front end has no spelling for an unnamed class; the output names it.
  if (hasCompilerMadeName(text))
    return plainTypeText(type);
  return text;
}

bool Emitter::arrayDimensionsText(
    QualType type, std::string &element, std::string &dimensions,
    const std::function<std::string(QualType)> &elementText) {
  std::string dims;
  QualType current = type;
  bool any = false;
  while (const ArrayType *array = context.getAsArrayType(current)) {
    if (const auto *constant = dyn_cast<ConstantArrayType>(array))
      dims += "[" + llvm::toString(constant->getSize(), 10, false) + "]";
    else if (isa<IncompleteArrayType>(array))
      dims += "[]";
    else
      break;
    any = true;
    current = array->getElementType();
  }
  if (!any)
    return false;
  element = elementText(current);
  dimensions = dims;
  return true;
}

std::string Emitter::valueDeclaratorText(QualType type, llvm::StringRef name) {
  if (const DeducedType *deduced = type->getContainedDeducedType();
      isa_and_nonnull<AutoType>(deduced) && !deduced->isDeduced() &&
      !deduced->isDependentType())
    type = type.getCanonicalType();

  std::string t = typeText(type, true);
  if (name.empty())
    return t;
  const PrintingPolicy &policy = context.getPrintingPolicy();
  QualType canonical = type.getCanonicalType();
  bool isReference = canonical->isReferenceType();
  QualType p = type;
  if (isReference)
    p = type->getAs<ReferenceType>()->getPointeeType();
  QualType kind = p.getCanonicalType();

  // Pointers to functions, pointers to members and function types need a
  // declarator around the name; everything else takes it after the type.
  bool pointerToFunction =
      kind->isPointerType() &&
      kind->getPointeeType().getCanonicalType()->isFunctionType();
  if (kind->isMemberPointerType()) {
    for (size_t i = 1; i < t.size(); ++i)
      if (t[i] == ')' && (t[i - 1] == '*' || t[i - 1] == '&'))
        return t.substr(0, i) + name.str() + t.substr(i);
  } else if (!pointerToFunction && !kind->isFunctionType()) {
    if (llvm::StringRef(t).ends_with("]"))
      return loweredUnionKeywordsText(type, placedByClang(type, name, policy));
    return t.empty() ? " " + name.str() : t + " " + name.str();
  }

  if (isa<TypedefType>(type.getTypePtr()) || isa<TypedefType>(p.getTypePtr()) ||
      kind->isMemberPointerType())
    return loweredUnionKeywordsText(type, placedByClang(type, name, policy));
  bool isFP = p->isFunctionPointerType();
  if (isFP && rawParamDepth == 0 && !isReference) {
    std::string r = proxyFunctionPointerText(type, name);
    if (!r.empty())
      return applyNameSubstitutions(r);
  }
  QualType x = isFP ? p->getPointeeType() : p;
  if (isa<TypedefType>(x.getTypePtr()) || !x->getAs<FunctionProtoType>())
    return loweredUnionKeywordsText(type, placedByClang(type, name, policy));
  // A reference to a function binds converted functions, which take the
  // proxy like the ones a pointer points to.
  if (!isFP && isReference && rawParamDepth == 0) {
    const auto *proto = x->getAs<FunctionProtoType>();
    std::string text = typeText(proto->getReturnType(), false) + " (" +
                       (canonical->isLValueReferenceType() ? "&" : "&&") +
                       name.str() + ")(::boost::node_proxy const &";
    for (QualType param : proto->getParamTypes())
      text += ", " + typeText(param, false);
    if (proto->isVariadic())
      text += ", ...";
    return applyNameSubstitutions(text + ")" + noexceptText(proto));
  }
  std::string punctuation;
  if (isFP && isReference)
    punctuation = std::string("* ") + (p.isConstQualified() ? "const " : "") +
                  (canonical->isLValueReferenceType() ? "&" : "&&");
  else if (isFP)
    punctuation = "*";
  else if (isReference)
    punctuation = "&";
  return plainFunctionTypeText(x, punctuation + name.str());
}

std::string Emitter::memberTypeText(QualType type) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  QualType canonical = type.getCanonicalType();
  bool functionPointer =
      canonical->isPointerType() &&
      canonical->getPointeeType().getCanonicalType()->isFunctionType();
  if (type->isDependentType() && !canonical->isFunctionType() &&
      !functionPointer)
    return applyNameSubstitutions(plainTypeText(type));
  if (const RecordDecl *record = canonical->getAsRecordDecl()) {
    const auto *cxx = dyn_cast<CXXRecordDecl>(record);
    if (!cxx)
      return loweredUnionKeywordsText(type, type.getAsString(policy));
    if (const CXXRecordDecl *definition = cxx->getDefinition())
      cxx = definition;
    if (isa<ClassTemplateSpecializationDecl>(cxx) && cxx->getIdentifier() &&
        !cxx->getName().empty() && !isOutsideConvertedCode(cxx->getLocation()))
      return plainTypeText(type);
    if (isa<ClassTemplateSpecializationDecl>(cxx->getDeclContext()))
      return plainTypeText(type);
  }
  if (functionPointer) {
    if (isa<TypedefType>(type.getTypePtr()))
      return loweredUnionKeywordsText(type, type.getAsString(policy));
    return typeText(type, false);
  }
  if (canonical->isFunctionType()) {
    if (isa<TypedefType>(type.getTypePtr()))
      return loweredUnionKeywordsText(type, type.getAsString(policy));
    return plainTypeText(type);
  }
  return loweredUnionKeywordsText(type, type.getAsString(policy));
}

std::string Emitter::memberTypeTextWithoutUnion(QualType type) {
  std::string text = memberTypeText(type);
  if (llvm::StringRef(text).starts_with("union "))
    text.erase(0, 6);
  return text;
}
