// Synthesised assignment operators and field-wise constructors.  The copy
// and move assignments are written member by member so that converted
// pointers, lowered unions and members without a usable default state are
// assigned the way the runtime requires; the field-wise constructor keeps
// aggregate-style construction of a converted class working once the class
// has constructors; plain classes of scalars also get a constexpr one
// without the proxy.

#include "decls/KeptAttributes.h"
#include "emitter/Emitter.h"
#include "records/MoveOnlyFields.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/Support/SaveAndRestore.h"

#include <algorithm>

using namespace clang;

// The value a member receives from the moved-from object, which is left in
// its empty state.
static std::string movedValueText(Emitter &e, const FieldDecl *field) {
  std::string n = field->getName().str();
  std::string moved = "std::move(__o." + n + ")";
  // A bit-field or a packed member binds to no reference: it is copied.
  if (field->isBitField() || isPackedField(field))
    return "__o." + n;
  QualType type = field->getType();
  QualType canonical = type.getCanonicalType();
  const PrintingPolicy &policy = e.context.getPrintingPolicy();
  const CXXRecordDecl *record = canonical->getAsCXXRecordDecl();
  if (record && (!record->getIdentifier() || record->getName().empty()))
    return moved;
  if (record) {
    llvm::SmallPtrSet<const CXXRecordDecl *, 8> visited;
    if (e.hasDeletedDefaultConstructorInHierarchy(record, visited))
      return moved;
  }
  std::string exchanged, reset;
  if (canonical->isMemberPointerType()) {
    exchanged = e.exchangedTypeText(type);
    reset = "nullptr";
  } else if (canonical->isPointerType()) {
    if (e.isConvertedPointerType(type)) {
      exchanged = e.typeText(type);
      reset = exchanged + "{__y()}";
    } else {
      exchanged = type.getAsString(policy);
      // A raw pointer is left null as a raw pointer.
      reset = "nullptr";
    }
  } else if (canonical->isBooleanType()) {
    exchanged = "bool";
    reset = "false";
  } else if (canonical->isIntegerType() && !canonical->isEnumeralType()) {
    exchanged = type.getAsString(policy);
    reset = "0";
  } else if (canonical->isBitIntType() || canonical->isFloatingType()) {
    exchanged = type.getAsString(policy);
    reset = "0";
  } else if (canonical->isEnumeralType()) {
    exchanged = e.plainTypeText(type);
    reset = exchanged + "{}";
  } else if (record && !type->isDependentType() &&
             !e.isOutsideConvertedCode(record->getLocation())) {
    return moved;
  } else if (record) {
    exchanged = e.exchangedTypeText(type);
    bool proxy = !e.isOutsideConvertedCode(record->getLocation()) &&
                 e.valueInitTakesProxy(record);
    reset = exchanged + (proxy ? "{__y()}" : "{}");
  } else {
    exchanged = e.exchangedTypeText(type);
    reset = type->isDependentType() ? "::boost::make<" + exchanged + ">()(__y())"
                                    : exchanged + "{}";
  }
  return "std::exchange<" + exchanged + ">(__o." + n + ", " + reset + ")";
}

void Emitter::printAssignmentOperator(const CXXRecordDecl *record, bool move) {
  std::string x = specialMemberName(record);
  std::string ind = indentText();
  const PrintingPolicy &policy = context.getPrintingPolicy();
  *out << "\n" << ind;
  if (!move && lazyCopyMembers)
    *out << "template <typename __lazy = void>\n" << ind;
  *out << x << " & operator = ("
       << (move ? x + " &&" : lazyParamTypeText(x) + " const &") << " __o)\n"
       << ind << "{\n";
  for (const CXXBaseSpecifier &base : record->bases()) {
    QualType type = base.getType().getUnqualifiedType();
    std::string text = (type->getAsCXXRecordDecl() || type->isDependentType())
                           ? recordTypeText(type)
                           : type.getAsString(policy);
    std::string call =
        text + (move ? "::operator = (std::move(__o))" : "::operator = (__o)");
    // A pack of bases is assigned base by base through a fold.
    if (base.isPackExpansion())
      call = "(" + call + ", ...)";
    *out << ind << "    " << call << ";\n";
  }
  for (const FieldDecl *field : namedFieldsOf(record)) {
    if (!field->getIdentifier() || field->getName().empty())
      continue;
    // Members of a lowered union are assigned through its wrapper.
    if (fieldPaths.count(field))
      continue;
    std::string n = field->getName().str();
    llvm::SaveAndRestore<bool> raw(rawOutsideBody,
                                   rawOutsideBody || isRawDecl(field));
    *out << ind << "    " << n << " = "
         << (move ? movedValueText(*this, field) : "__o." + n) << ";\n";
  }
  auto wrappers = unionWrappersByRecord.find(record->getCanonicalDecl());
  if (wrappers != unionWrappersByRecord.end() && !wrappers->second.empty()) {
    *out << ind << "    if (this != & __o) {\n";
    for (const std::string &u : wrappers->second)
      *out << ind << "        this->" << u << "_assign(__o." << u << "_, __o."
           << u << "_dtor, __o." << u << "_copier);\n";
    *out << ind << "    }\n";
  }
  *out << ind << "    return * this;\n" << ind << "}\n";
}

// Whether a written constructor already takes the fields in order.
static bool constructorTakesFields(const FunctionDecl *ctor,
                                   const std::vector<const FieldDecl *> &fields) {
  if (ctor->isImplicit())
    return false;
  size_t count = fields.size();
  if (ctor->getMinRequiredArguments() > count || count > ctor->getNumParams())
    return false;
  for (size_t i = 0; i < count; ++i) {
    QualType param = ctor->getParamDecl(unsigned(i))->getType().getNonReferenceType();
    QualType field = fields[i]->getType().getNonReferenceType();
    if (param.getCanonicalType().getUnqualifiedType() !=
        field.getCanonicalType().getUnqualifiedType())
      return false;
  }
  return true;
}

// Whether the class inherits its base's constructors (`using B::B;`, also
// through a base that is a template parameter): it is no aggregate then,
// even where the front end cannot tell yet in a template.
static bool inheritsConstructors(const CXXRecordDecl *record) {
  if (record->hasInheritedConstructor())
    return true;
  for (const Decl *member : record->decls())
    if (const auto *u = dyn_cast<UnresolvedUsingValueDecl>(member);
        u && u->getDeclName().getNameKind() ==
                 DeclarationName::CXXConstructorName)
      return true;
  return false;
}

void Emitter::printFieldwiseConstructor(const CXXRecordDecl *record) {
  if (inheritsConstructors(record))
    return;
  // A braced list of an aggregate with bases begins with the bases'
  // values: a second form of the constructor takes them.
  bool withBases = record->isAggregate() && record->getNumBases() > 0 &&
                   record->getNumVBases() == 0 && !record->isLambda();
  if (record->field_empty() && !withBases)
    return;
  // A class with a constructor of its own is no aggregate: no braced list
  // builds it member by member, and a field-wise constructor would only
  // compete with the written ones (`new T(this)` in a template would take
  // a `bool` member's form, the pointer converting to bool).
  if (!record->isLambda() && record->hasDefinition() && !record->isAggregate())
    for (const CXXConstructorDecl *ctor : record->ctors())
      if (ctor->isUserProvided())
        return;
  if (instantiationsDisabled() &&
      (record->getDescribedClassTemplate() ||
       isa<ClassTemplatePartialSpecializationDecl>(record)) &&
      record->hasUserDeclaredConstructor())
    return;
  std::vector<const FieldDecl *> fields;
  for (const FieldDecl *field : namedFieldsOf(record))
    if (!fieldPaths.count(field))
      fields.push_back(field);

  for (const CXXConstructorDecl *ctor : record->ctors())
    if (constructorTakesFields(ctor, fields))
      return;
  for (const Decl *member : record->decls())
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      if (isa<CXXConstructorDecl>(tmpl->getTemplatedDecl()))
        for (const FunctionDecl *spec : tmpl->specializations()) {
          TemplateSpecializationKind kind = spec->getTemplateSpecializationKind();
          if ((kind == TSK_ImplicitInstantiation ||
               kind == TSK_ExplicitSpecialization) &&
              constructorTakesFields(spec, fields))
            return;
        }

  // The form without the bases' values value-initialises them: a base
  // without a default constructor (a closure that captures, in an
  // overloaded visitor) leaves only the form that takes them.
  bool basesDefault = true;
  for (const CXXBaseSpecifier &base : record->bases()) {
    std::set<const CXXRecordDecl *> visited;
    if (lacksDefaultConstruction(base.getType()->getAsCXXRecordDecl(), visited))
      basesDefault = false;
  }
  if (!basesDefault && !withBases)
    return;

  // The constructor's values in field order: a named field, or an
  // anonymous union, lowered into a wrapper, that takes the leaves of one
  // of its members.
  struct Slot {
    const FieldDecl *field = nullptr;
    std::string wrapper;
    std::vector<UnionMemberInit> members;
  };
  std::vector<Slot> slots;
  llvm::SmallPtrSet<const FieldDecl *, 16> fieldSet(fields.begin(), fields.end());
  std::function<void(const RecordDecl *)> collect = [&](const RecordDecl *rec) {
    for (const FieldDecl *field : rec->fields()) {
      if (!field->isAnonymousStructOrUnion()) {
        if (fieldSet.count(field))
          slots.push_back(Slot{field, std::string(), {}});
        continue;
      }
      const RecordDecl *inner = field->getType()->getAsRecordDecl();
      if (inner && inner->getDefinition())
        inner = inner->getDefinition();
      if (!inner || !inner->isCompleteDefinition())
        continue;
      if (!inner->isUnion()) {
        collect(inner);
        continue;
      }
      // Only a braced list, of an aggregate, names the union's members.
      if (!record->isAggregate())
        continue;
      Slot slot;
      slot.members = unionMemberInits(inner);
      for (const FieldDecl *member : inner->fields()) {
        auto path = fieldPaths.find(member);
        if (path != fieldPaths.end() && !path->second.empty()) {
          slot.wrapper = path->second.substr(0, path->second.size() - 1);
          break;
        }
      }
      if (!slot.members.empty() && !slot.wrapper.empty())
        slots.push_back(std::move(slot));
    }
  };
  collect(record);
  if (slots.empty() && !withBases)
    return;

  // One constructor per choice of active member in each anonymous union
  // (`{{.f = 1.5f}, 1}` activates f), the first members' choice first; a
  // class with many such unions gets the first few choices only.
  std::vector<std::vector<unsigned>> choices(1);
  for (const Slot &slot : slots) {
    if (slot.members.size() < 2)
      continue;
    std::vector<std::vector<unsigned>> more;
    for (const std::vector<unsigned> &choice : choices)
      for (unsigned m = 0; m < slot.members.size() && more.size() < 32; ++m) {
        more.push_back(choice);
        more.back().push_back(m);
      }
    choices.swap(more);
  }

  std::string x = specialMemberName(record);
  std::string ind = indentText();
  std::vector<std::pair<const std::vector<unsigned> *, bool>> forms;
  for (const std::vector<unsigned> &choice : choices) {
    if (!slots.empty() && basesDefault)
      forms.emplace_back(&choice, false);
    if (withBases)
      forms.emplace_back(&choice, true);
  }
  for (const auto &[choicePointer, basesGiven] : forms) {
    const std::vector<unsigned> &choice = *choicePointer;
    *out << "\n" << ind;
    if (lazyCopyMembers)
      *out << "template <typename __lazy = void>\n" << ind;
    *out << x << "(::boost::node_proxy const & __y";
    unsigned baseIndex = 0;
    if (basesGiven)
      for (const CXXBaseSpecifier &base : record->bases())
        *out << ", "
             << lazyParamTypeText(recordTypeText(base.getType().getUnqualifiedType()))
             << (base.isPackExpansion() ? " const & ... __b" : " const & __b")
             << baseIndex++;
    auto param = [&](QualType type, const std::string &n, bool raw,
                     const FieldDecl *field = nullptr) {
      llvm::SaveAndRestore<bool> keepRaw(rawOutsideBody, rawOutsideBody || raw);
      *out << ", ";
      if (type->isReferenceType() || record->isLambda())
        *out << lazyParamTypeText(typeText(type)) << " " << n;
      else if (type->isFunctionPointerType() || type->isMemberPointerType())
        *out << valueDeclaratorText(type, n);
      else if (field && isMoveOnlyField(field))
        *out << typeText(type.getUnqualifiedType()) << " " << n;
      else
        // A const member's type would say const twice.
        *out << lazyParamTypeText(typeText(
                    type->isArrayType() ? type : type.getUnqualifiedType()))
             << " const & " << n;
    };
    // The chosen member of each union slot, and the lines that activate
    // and fill it.
    std::vector<std::string> activations;
    unsigned unionSlot = 0, chosen = 0;
    for (const Slot &slot : slots) {
      if (slot.field) {
        param(slot.field->getType(), "__f_" + slot.field->getName().str(),
              isRawDecl(slot.field), slot.field);
        continue;
      }
      unsigned m = slot.members.size() < 2 ? 0 : choice[chosen++];
      const UnionMemberInit &member = slot.members[m];
      if (member.index > 0)
        *out << ", ::std::in_place_index_t<" << member.index << ">";
      activations.push_back("this->" + slot.wrapper + "_live_" + member.key +
                            "(__y);");
      for (size_t i = 0; i < member.paths.size(); ++i) {
        std::string n = "__fu" + std::to_string(unionSlot) + "_" + std::to_string(i);
        param(member.paths[i].second, n, false);
        activations.push_back("this->" + slot.wrapper + "_" +
                              member.paths[i].first + " = " + n + ";");
      }
      ++unionSlot;
    }
    *out << ")\n";

    bool first = true;
    auto item = [&](const std::string &text) {
      *out << ind << (first ? ": " : ", ") << text << "\n";
      first = false;
    };
    auto baseItem = [&](QualType type, bool dependentToo, bool pack) {
      type = type.getUnqualifiedType();
      const CXXRecordDecl *base = type->getAsCXXRecordDecl();
      if (!base && !(dependentToo && type->isDependentType()))
        return;
      bool outside = base && isOutsideConvertedCode(base->getLocation());
      item(recordTypeText(type) + (outside ? "{}" : proxyBraceInitText(type)) +
           (pack ? "..." : ""));
    };
    baseIndex = 0;
    if (basesGiven) {
      for (const CXXBaseSpecifier &base : record->bases())
        item(recordTypeText(base.getType().getUnqualifiedType()) + "(__b" +
             std::to_string(baseIndex++) + ")" +
             (base.isPackExpansion() ? "..." : ""));
    } else {
      for (const CXXBaseSpecifier &base : record->vbases())
        baseItem(base.getType(), false, base.isPackExpansion());
      for (const CXXBaseSpecifier &base : record->bases())
        if (!base.isVirtual())
          baseItem(base.getType(), true, base.isPackExpansion());
    }
    for (const Slot &slot : slots) {
      if (!slot.field)
        continue;
      std::string n = slot.field->getName().str();
      if ((record->isLambda() && !slot.field->getType()->isReferenceType()) ||
          isMoveOnlyField(slot.field))
        item(n + "{std::move(__f_" + n + ")}");
      else
        item(n + "{__f_" + n + "}");
    }
    *out << ind << "{\n";
    for (const std::string &line : activations)
      *out << ind << "    " << line << "\n";
    *out << ind << "}\n";
  }
}

void Emitter::printConstexprFieldwiseConstructor(const CXXRecordDecl *record) {
  // Unnamed bit-fields hold nothing to initialise.
  std::vector<const FieldDecl *> fields;
  for (const FieldDecl *field : record->fields())
    if (!field->getName().empty())
      fields.push_back(field);
  std::string head = specialMemberName(record) + "(";
  bool first = true;
  for (const FieldDecl *field : fields) {
    // A const member's parameter is const once ("const int const &" is
    // rejected).
    QualType type = field->getType();
    type.removeLocalConst();
    head += (first ? "" : ", ") + plainTypeText(type) + " const & __l_" +
            field->getName().str();
    first = false;
  }
  head += ")";
  if (printedSignatures.count(head))
    return;
  // Reading a volatile member is no constant expression.
  bool constant = true;
  for (const FieldDecl *field : fields)
    if (field->getType().isVolatileQualified())
      constant = false;
  std::string ind = indentText();
  *out << "\n" << ind << (constant ? "constexpr " : "") << head << "\n";
  first = true;
  for (const FieldDecl *field : fields) {
    std::string n = field->getName().str();
    *out << ind << (first ? ": " : ", ") << n << "{__l_" << n << "}\n";
    first = false;
  }
  *out << ind << "{\n" << ind << "}\n";
}
