// Texts that value-initialise or default-construct a member or an array
// element of a converted type, texts that build an array member from a
// braced list, and the ordered list of a class's named fields on which the
// constructor printers rely.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

// Every converted array member starts its runtime node from this head.
const char *const ArrayNodeHead = "(__y(), new (__y()) ::boost::node<std::array<";

// Expects a canonical type: the test looks at the outermost type node, so a typedef of an array
// would not match.
bool isConstantArrayType(QualType canonical) {
  return isa<ConstantArrayType, ArrayParameterType>(canonical);
}

} // namespace

// The order of the tests decides the form. A typedef of a converted class is caught by the record
// test and gets `::boost::make`, not the typedef's `(T){}` further down. For an array this calls
// arrayMemberDefaultInitText, which may call back here for the element type, so `int[2][3]` is
// handled one dimension at a time.
std::string Emitter::valueInitText(QualType type) {
  QualType canonical = type.getCanonicalType();
  if (isConstantArrayType(canonical))
    return arrayTypeText(type) + arrayMemberDefaultInitText(type);
  if (canonical->isPointerType() && isConvertedPointerType(type))
    return pointerTypeText(type) + "{__y()}";
  // A class declared outside the converted code does not return here; it goes on to the tests
  // below and, if none of them matches, to the `(T){}` form at the end.
  if (const auto *record = canonical->getAsCXXRecordDecl())
    if (!isOutsideConvertedCode(record->getLocation()))
      return "::boost::make<" + allocatedTypeText(type) + ">()(__y())";
  if (type->isDependentType())
    return "::boost::make<" + applyNameSubstitutions(typeText(type)) +
           ">()(__y())";
  if (type->getAs<TypedefType>())
    return "(" + plainTypeText(type) + "){}";
  // A pointer to a function or to a member is value-initialised under its
  // converted type, the one the declaration it initialises has.
  if (isFunctionPointerType(type) || canonical->isMemberPointerType())
    return "(" + typeText(type) + "){}";
  std::string text = nestedSpecMemberTypeText(type);
  if (text.empty())
    text = loweredUnionKeywordsText(
        type, type.getAsString(context.getPrintingPolicy()));
  return "(" + text + "){}";
}

// The element type text of an array node, and the written bound when the
// source computed it with sizeof or alignof.
static std::string arrayElementText(Emitter &e, const ArrayType *array) {
  return e.applyNameSubstitutions(e.allocatedTypeText(array->getElementType()));
}

// "E, N" of the node of an array whose bound depends on a template
// parameter.
static std::string dependentArrayNodeArgs(Emitter &e,
                                          const DependentSizedArrayType *array) {
  std::string element = arrayElementText(e, array);
  llvm::StringRef text(element);
  // A qualified name that depends on a template parameter needs `typename` to be read as a type:
  // `T::item` becomes `typename T::item`, while a bare `T` has no `::` and stays as it is.
  if (array->getElementType()->isDependentType() && text.contains("::") &&
      !text.starts_with("typename ") && !text.starts_with("::boost::brelm_"))
    element = "typename " + element;
  std::string bound = array->getSizeExpr()
                          ? e.applyNameSubstitutions(e.exprText(array->getSizeExpr()))
                          : std::string("0");
  return element + ", " + bound;
}

// Returns an initialiser without the thing it initialises: valueInitText puts a type in front of
// it and fieldDefaultInitText a field name. The opening parenthesis comes from ArrayNodeHead, so
// each text built from that head has to end in `})`. A type that is neither a constant nor a
// dependent-bound array gives plain `{}`.
std::string Emitter::arrayMemberDefaultInitText(QualType type) {
  const ArrayType *array = context.getAsArrayType(type);
  if (const auto *constant = dyn_cast_or_null<ConstantArrayType>(array)) {
    std::string element = arrayElementText(*this, constant);
    bool written = false;
    std::string bound = arrayBoundText(constant, &written);
    // With a written bound the node gets empty braces, and the evaluated count never reaches the
    // text.
    if (written)
      return ArrayNodeHead + element + ", " + bound + ">>{})";
    std::string count = llvm::toString(constant->getSize(), 10, false);
    QualType elementType = constant->getElementType();
    const CXXRecordDecl *record = nullptr;
    QualType elementCanonical = elementType.getCanonicalType();
    // Inside a class template the class's own name may be an injected type rather than a record
    // type, so both are tried to find the declaration.
    if (const auto *recordType = elementCanonical->getAs<RecordType>())
      record = dyn_cast<CXXRecordDecl>(recordType->getDecl());
    else if (const auto *injected =
                 elementCanonical->getAs<InjectedClassNameType>())
      record = injected->getDecl();
    if (record) {
      // Constructors can be listed from a definition, so a class that is merely declared is judged
      // by isRawRecord alone.
      const CXXRecordDecl *definition = record->getDefinition();
      bool uncopyable = isRawRecord(definition ? definition : record);
      if (definition)
        for (const CXXConstructorDecl *ctor : definition->ctors())
          if (ctor->isCopyConstructor() && ctor->getCanonicalDecl()->isDeleted())
            uncopyable = true;
      // Empty braces avoid listing separately made element values for a class marked uncopyable.
      if (uncopyable)
        return ArrayNodeHead + element + ", " + count + ">>{})";
    }
    uint64_t n = constant->getSize().getZExtValue();
    if (valueInitialisesInBulk(elementType, n))
      return ArrayNodeHead + element + ", " + count + ">>{})";
    std::string items;
    // The element text is the same at every index, so it is built once and repeated: a bound of 3
    // gives `X, X, X`. A bound of 0 leaves the list empty.
    if (n) {
      std::string one = valueInitText(elementType);
      for (uint64_t i = 0; i < n; ++i)
        items += (i ? ", " : "") + one;
    }
    return ArrayNodeHead + element + ", " + count + ">>{" + items + "})";
  }
  if (const auto *dependent = dyn_cast_or_null<DependentSizedArrayType>(array))
    return ArrayNodeHead + dependentArrayNodeArgs(*this, dependent) + ">>{})";
  return "{}";
}

// An empty result means that no list text was built: the list is null or wraps a string literal,
// or the type is neither a constant nor a dependent-bound array.
std::string Emitter::arrayMemberListInitText(QualType type,
                                             const InitListExpr *list) {
  // A literal in braces (`char tag[8] = {"tag"}`) is the literal's.
  if (!list || list->isStringLiteralInit())
    return std::string();
  const ArrayType *array = context.getAsArrayType(type);
  // With a dependent bound the list stays as written: the node of the array
  // value-initialises the elements it does not name.
  if (const auto *dependent = dyn_cast_or_null<DependentSizedArrayType>(array)) {
    std::string element = arrayElementText(*this, dependent);
    std::string items;
    for (unsigned i = 0; i < list->getNumInits(); ++i) {
      std::string item = exprText(list->getInit(i));
      // A nested list gets the element type in front, turning `{1, 2}` into `E{1, 2}`, so that it
      // is an expression with a type of its own.
      if (!item.empty() && item[0] == '{')
        item = element + item;
      items += (i ? ", " : "") + item;
    }
    return ArrayNodeHead + dependentArrayNodeArgs(*this, dependent) + ">>{" +
           items + "})";
  }
  const auto *constant = dyn_cast_or_null<ConstantArrayType>(array);
  if (!constant)
    return std::string();
  std::string element = arrayElementText(*this, constant);
  bool written = false;
  std::string bound = arrayBoundText(constant, &written);
  if (written) {
    std::string items;
    for (unsigned i = 0; i < list->getNumInits(); ++i)
      items += (i ? ", " : "") + exprText(list->getInit(i));
    // The outer braces belong to std::array and the inner ones to the array inside it. Elements
    // beyond the listed ones are left to aggregate initialisation, as the loop above covers just
    // the written initialisers.
    return ArrayNodeHead + element + ", " + bound + ">>{std::array<" + element +
           ", " + bound + ">{{" + items + "}}})";
  }
  uint64_t n = constant->getSize().getZExtValue();
  std::string items;
  for (uint64_t i = 0; i < n; ++i) {
    // The index is checked before getInit, because the list may be shorter than the array. For
    // `int a[4] = {1, 2}`, indexes 0 and 1 come from the list, and 2 and 3 from valueInitText.
    std::string item = i < list->getNumInits()
                           ? exprText(list->getInit(unsigned(i)))
                           : valueInitText(constant->getElementType());
    if (!item.empty() && item[0] == '{')
      item = element + item;
    items += (i ? ", " : "") + item;
  }
  return ArrayNodeHead + element + ", " + std::to_string(n) + ">>{" + items +
         "})";
}

std::string Emitter::arrayMemberLiteralText(QualType type, const Expr *init) {
  const ArrayType *array = context.getAsArrayType(type);
  const auto *constant = dyn_cast_or_null<ConstantArrayType>(array);
  const Expr *value = init ? skipExprWrappers(init)->IgnoreParenImpCasts() : nullptr;
  // The braced form `{"tag"}` is a list holding the literal, so the literal is taken out and
  // treated like the unbraced form.
  if (const auto *list = dyn_cast_or_null<InitListExpr>(value);
      list && list->isStringLiteralInit())
    value = list->getInit(0)->IgnoreParenImpCasts();
  const auto *literal = dyn_cast_or_null<StringLiteral>(value);
  // With a dependent bound the node takes the literal itself.
  if (const auto *dependent = dyn_cast_or_null<DependentSizedArrayType>(array);
      dependent && literal && !constantContext && !constexprBody &&
      !hasRawBody() && currentPointerTemplate() == "::boost::brelm_ptr") {
    std::string args = dependentArrayNodeArgs(*this, dependent);
    return "::boost::brelm_array<" + args +
           ">(__y(), new (__y()) ::boost::node<std::array<" + args + ">>{" +
           stringLiteralText(literal) + "})";
  }
  // A dependent-bound array that failed a condition above also ends here with an empty result,
  // since `constant` is null for it.
  if (!constant || !literal)
    return std::string();
  // The size passed is the array's bound, not the literal's length: `char tag[8] = "tag"` passes
  // 8.
  return rewriteStringLiteral(
      literal, applyNameSubstitutions(typeText(constant->getElementType())),
      unsigned(constant->getSize().getZExtValue()));
}

std::string Emitter::fieldDefaultInitText(const FieldDecl *field) {
  std::string name = field->getName().str();
  QualType type = field->getType();
  QualType canonical = type.getCanonicalType();
  if (isConstantArrayType(canonical) || isa<DependentSizedArrayType>(canonical))
    return name + arrayMemberDefaultInitText(type);
  if (const CXXRecordDecl *record = canonical->getAsCXXRecordDecl())
    if (!valueInitTakesProxy(record))
      return name + "{}";
  // A pointer to a dependent type is itself dependent, so pointers are excluded here and take the
  // final form.
  if (type->isDependentType() && !canonical->isPointerType())
    return name + "{::boost::make<" + applyNameSubstitutions(plainTypeText(type)) +
           ">()(__y())}";
  return name + "{__y(), }";
}

// Appends to `fields` without clearing it, which lets the recursion place the fields of an
// anonymous struct at that struct's position in declaration order.
void Emitter::collectNamedFields(const RecordDecl *record,
                                 std::vector<const FieldDecl *> &fields) {
  if (!record)
    return;
  const auto *cxx = dyn_cast<CXXRecordDecl>(record);
  if (!cxx && record->isUnion())
    return;
  if (cxx) {
    // This must come before the loop, which drops unnamed fields and would otherwise lose the
    // captures named here.
    if (cxx->isLambda())
      nameThisCaptureField(cxx);
    // A union that is itself a class template or a specialisation passes this test and has its
    // fields collected like a struct's.
    if (cxx->isUnion() && !cxx->getDescribedClassTemplate() &&
        !isa<ClassTemplateSpecializationDecl>(cxx))
      return;
  }
  for (const FieldDecl *field : record->fields()) {
    // Anonymous unions are skipped whole, anonymous structs opened up: `int a; union { int b; };
    // struct { int c; }; int d;` yields a, c, d.
    if (field->isAnonymousStructOrUnion()) {
      const RecordDecl *inner = field->getType()->getAsRecordDecl();
      if (inner && inner->getDefinition())
        inner = inner->getDefinition();
      if (inner && !inner->isUnion() && inner->isCompleteDefinition())
        collectNamedFields(inner, fields);
      continue;
    }
    // A flexible array member has no storage of its own to initialise or
    // copy.
    if (isa<IncompleteArrayType>(field->getType().getCanonicalType()))
      continue;
    // Drops unnamed bit-fields such as `int : 3`, which no initialiser can name.
    if (field->getIdentifier() && !field->getName().empty())
      fields.push_back(field);
  }
}

std::vector<const FieldDecl *> Emitter::namedFieldsOf(const RecordDecl *record) {
  std::vector<const FieldDecl *> fields;
  collectNamedFields(record, fields);
  return fields;
}

// Changes the AST itself: the names stay on the closure's fields for later readers. Fields that
// already have a name are left alone, so repeated calls do no harm.
void Emitter::nameThisCaptureField(const RecordDecl *record) {
  const auto *closure = dyn_cast_or_null<CXXRecordDecl>(record);
  if (!closure || !closure->hasDefinition() || !closure->isLambda())
    return;
  llvm::DenseMap<const ValueDecl *, FieldDecl *> captures;
  FieldDecl *thisField = nullptr;
  closure->getCaptureFields(captures, thisField);
  // The captured `this` has no variable to take a name from, so it gets a fixed one.
  if (thisField && !thisField->getIdentifier())
    thisField->setDeclName(&context.Idents.get("__this"));
  for (const auto &entry : captures) {
    FieldDecl *field = entry.second;
    const ValueDecl *captured = entry.first;
    if (!field || field->getIdentifier() || !captured)
      continue;
    if (const IdentifierInfo *name = captured->getIdentifier())
      field->setDeclName(const_cast<IdentifierInfo *>(name));
  }
}
