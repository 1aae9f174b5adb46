// Union lowering.  After conversion almost every member has a non-trivial
// constructor or destructor, which a union cannot hold; each union of the
// converted code therefore becomes a wrapper: a numbered storage union
// whose special members do nothing, the destroyer and copier of the active
// member, and per-member functions through which the runtime activates,
// copies and destroys members.  The maps filled here tell the expression,
// constructor and special-member printers where a lowered member lives and
// how it is activated.

#include "emitter/AnswerCaches.h"
#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "records/TemplateDefinitions.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

#include <algorithm>

using namespace clang;

std::vector<const CXXRecordDecl *>
templateDefinitions(const ClassTemplateDecl *tmpl) {
  std::vector<const CXXRecordDecl *> found;
  auto add = [&](const CXXRecordDecl *record) {
    if (record && record->getDefinition())
      found.push_back(record->getDefinition());
  };
  add(tmpl->getTemplatedDecl());
  llvm::SmallVector<ClassTemplatePartialSpecializationDecl *, 4> partials;
  const_cast<ClassTemplateDecl *>(tmpl)->getPartialSpecializations(partials);
  for (const ClassTemplatePartialSpecializationDecl *partial : partials)
    add(partial);
  for (const ClassTemplateSpecializationDecl *spec : tmpl->specializations())
    if (spec->getSpecializationKind() == TSK_ExplicitSpecialization)
      add(spec);
  return found;
}

namespace {

bool hasIdentifierName(const NamedDecl *d) {
  return d->getIdentifier() && !d->getName().empty();
}

// A class without a name of its own: no identifier, no typedef name for
// linkage.
bool isUnnamedClass(const RecordDecl *record) {
  return record && !hasIdentifierName(record) &&
         !record->getTypedefNameForAnonDecl();
}

const RecordDecl *definitionOf(const RecordDecl *record) {
  if (!record)
    return nullptr;
  const RecordDecl *definition = record->getDefinition();
  return definition ? definition : record;
}

// The anonymous records that the class template specialisations made from
// an anonymous record of a template's pattern.  Only the pattern is
// printed when the specialisations are not: expressions that name the
// members of a specialisation reach them through the pattern's wrapper.
// The same holds for the specialisations of a union template.
void addInstantiatedAnonymousRecords(const RecordDecl *record,
                                     const RecordDecl *pattern,
                                     std::vector<const RecordDecl *> &found) {
  for (const FieldDecl *field : record->fields()) {
    if (!field->isAnonymousStructOrUnion())
      continue;
    const auto *inner =
        dyn_cast_or_null<CXXRecordDecl>(definitionOf(field->getType()->getAsRecordDecl()));
    if (!inner)
      continue;
    if (inner->getInstantiatedFromMemberClass() == pattern)
      found.push_back(inner);
    else
      addInstantiatedAnonymousRecords(inner, pattern, found);
  }
}

// The classes instantiated from a class template's pattern (or a partial
// specialisation's), or from a class nested in one.  Explicit
// specialisations have members of their own and are left out.
void addInstantiatedClasses(const CXXRecordDecl *record,
                            std::vector<const CXXRecordDecl *> &found,
                            int depth = 0) {
  if (!record || depth > 8)
    return;
  const ClassTemplateDecl *tmpl = record->getDescribedClassTemplate();
  if (const auto *partial = dyn_cast<ClassTemplatePartialSpecializationDecl>(record))
    tmpl = partial->getSpecializedTemplate();
  if (tmpl) {
    for (const ClassTemplateSpecializationDecl *spec : tmpl->specializations()) {
      if (spec->getSpecializationKind() == TSK_ExplicitSpecialization)
        continue;
      const auto *definition = dyn_cast_or_null<CXXRecordDecl>(spec->getDefinition());
      if (definition && definition->getTemplateInstantiationPattern() == record)
        found.push_back(definition);
    }
    return;
  }
  const auto *parent = dyn_cast<CXXRecordDecl>(record->getDeclContext());
  if (!parent || !record->isDependentContext())
    return;
  std::vector<const CXXRecordDecl *> parents;
  addInstantiatedClasses(parent, parents, depth + 1);
  for (const CXXRecordDecl *instance : parents)
    for (const Decl *member : instance->decls())
      if (const auto *nested = dyn_cast<CXXRecordDecl>(member))
        if (nested->getInstantiatedFromMemberClass() == record &&
            nested->getDefinition())
          found.push_back(nested->getDefinition());
}

// The same for a named union, whose fields are reached through the
// pattern's wrapper.
std::vector<const RecordDecl *> instantiatedUnions(const RecordDecl *pattern) {
  std::vector<const RecordDecl *> found;
  const auto *record = dyn_cast<CXXRecordDecl>(pattern);
  if (!record || !record->isUnion())
    return found;
  std::vector<const CXXRecordDecl *> classes;
  addInstantiatedClasses(record, classes);
  found.assign(classes.begin(), classes.end());
  return found;
}

std::vector<const RecordDecl *> instantiatedRecords(const RecordDecl *pattern) {
  std::vector<const RecordDecl *> found;
  if (!pattern)
    return found;
  if (!isUnnamedClass(pattern))
    return instantiatedUnions(pattern);
  const DeclContext *context = pattern->getDeclContext();
  while (isa<RecordDecl>(context) && isUnnamedClass(cast<RecordDecl>(context)))
    context = context->getParent();
  const auto *owner = dyn_cast<CXXRecordDecl>(context);
  if (!owner)
    return found;
  const ClassTemplateDecl *tmpl = owner->getDescribedClassTemplate();
  if (const auto *partial = dyn_cast<ClassTemplatePartialSpecializationDecl>(owner))
    tmpl = partial->getSpecializedTemplate();
  if (!tmpl)
    return found;
  for (const ClassTemplateSpecializationDecl *spec : tmpl->specializations())
    if (const RecordDecl *definition = spec->getDefinition())
      addInstantiatedAnonymousRecords(definition, pattern, found);
  return found;
}

// The field at the same position in another record.
const FieldDecl *fieldAt(const RecordDecl *record, unsigned index) {
  for (const FieldDecl *field : record->fields())
    if (field->getFieldIndex() == index)
      return field;
  return nullptr;
}

// Whether a union member of this type keeps its bytes when it becomes
// active: a class of the converted code that is trivially copyable as
// written. Converted, it holds smart pointers, runtime arrays and lowered
// unions, which own nothing either; scalars keep their bytes anyway.
bool keepsBytesWhenActivated(Emitter &e, QualType type) {
  if (type.isNull() || type->isDependentType())
    return false;
  const auto *record = type.getCanonicalType()->getAsCXXRecordDecl();
  if (!record || !record->hasDefinition() ||
      e.isOutsideConvertedCode(record->getLocation()))
    return false;
  return type.isTriviallyCopyableType(e.context);
}

// The class template of which a record is the pattern, a partial or an
// explicit specialisation.
const ClassTemplateDecl *definingTemplate(const RecordDecl *record) {
  const auto *cxx = dyn_cast_or_null<CXXRecordDecl>(record);
  if (!cxx)
    return nullptr;
  if (const ClassTemplateDecl *tmpl = cxx->getDescribedClassTemplate())
    return tmpl;
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(cxx))
    if (isa<ClassTemplatePartialSpecializationDecl>(spec) ||
        spec->getSpecializationKind() == TSK_ExplicitSpecialization)
      return spec->getSpecializedTemplate();
  return nullptr;
}

// The anonymous unions directly in a class, in order.
std::vector<const RecordDecl *> anonymousUnions(const RecordDecl *record) {
  std::vector<const RecordDecl *> found;
  for (const FieldDecl *field : record->fields())
    if (field->isAnonymousStructOrUnion())
      if (const RecordDecl *inner = field->getType()->getAsRecordDecl();
          inner && inner->isUnion())
        found.push_back(cast<RecordDecl>(inner->getCanonicalDecl()));
  return found;
}

// The unions that stand where `origin` stands in the other definitions of
// its class template: the template itself when `origin` is a union
// template, else the anonymous union at the same position in each
// definition of the enclosing class template.  They share one wrapper
// name, so that a template reaching a member through a dependent base or
// a dependent union type finds it by the same path whichever definition
// the arguments pick.
std::vector<const RecordDecl *> unionsOfFamily(const RecordDecl *origin) {
  std::vector<const RecordDecl *> found;
  if (const ClassTemplateDecl *tmpl = definingTemplate(origin)) {
    for (const CXXRecordDecl *definition : templateDefinitions(tmpl))
      found.push_back(definition->getCanonicalDecl());
    return found;
  }
  const auto *owner = dyn_cast<RecordDecl>(origin->getDeclContext());
  const ClassTemplateDecl *tmpl = definingTemplate(owner);
  if (!tmpl || !isUnnamedClass(origin))
    return found;
  std::vector<const RecordDecl *> own = anonymousUnions(definitionOf(owner));
  auto at = std::find(own.begin(), own.end(), origin->getCanonicalDecl());
  if (at == own.end())
    return found;
  size_t position = at - own.begin();
  for (const CXXRecordDecl *definition : templateDefinitions(tmpl)) {
    std::vector<const RecordDecl *> theirs = anonymousUnions(definition);
    if (position < theirs.size())
      found.push_back(theirs[position]);
  }
  return found;
}

} // namespace

void Emitter::mapFieldPaths(const RecordDecl *record, const std::string &path) {
  record = definitionOf(record);
  if (!record)
    return;
  for (const FieldDecl *field : record->fields()) {
    fieldPaths[field] = path;
    if (field->isAnonymousStructOrUnion())
      mapFieldPaths(field->getType()->getAsRecordDecl(), path);
  }
  if (instantiationsDisabled())
    for (const RecordDecl *instantiated : instantiatedRecords(record))
      mapFieldPaths(instantiated, path);
}

void Emitter::mapUnionMemberFields(const RecordDecl *record,
                                   const std::string &key) {
  record = definitionOf(record);
  if (!record)
    return;
  for (const FieldDecl *field : record->fields()) {
    if (field->isAnonymousStructOrUnion()) {
      mapUnionMemberFields(field->getType()->getAsRecordDecl(), key);
      continue;
    }
    unionMemberFields[field] = key;
    unionMemberWrappers.insert(field);
    answeredByUnions(*this, UnionQuestion::MemberKey, field);
    answeredByUnions(*this, UnionQuestion::MemberWrapper, field);
  }
  if (instantiationsDisabled())
    for (const RecordDecl *instantiated : instantiatedRecords(record))
      mapUnionMemberFields(instantiated, key);
}

void Emitter::collectMemberPaths(
    const FieldDecl *field, const std::string &prefix,
    std::vector<std::pair<std::string, QualType>> &paths,
    std::vector<const FieldDecl *> *leaves) {
  if (!field)
    return;
  if (!hasIdentifierName(field) && !field->isAnonymousStructOrUnion())
    return;
  const RecordDecl *record = field->getType()->getAsRecordDecl();
  const RecordDecl *definition = record ? record->getDefinition() : nullptr;
  if (definition && isUnnamedClass(definition)) {
    std::string inner = prefix;
    if (hasIdentifierName(field))
      inner += "." + field->getName().str();
    for (const FieldDecl *member : definition->fields()) {
      collectMemberPaths(member, inner, paths, leaves);
      // Only the first member of an unnamed union is initialised, destroyed
      // and copied: the members share their storage.
      if (definition->isUnion())
        break;
    }
    return;
  }
  if (hasIdentifierName(field)) {
    paths.emplace_back(prefix + "." + field->getName().str(), field->getType());
    if (leaves)
      leaves->push_back(field);
  }
}

void Emitter::printUnionMembers(const RecordDecl *record) {
  record = definitionOf(record);
  if (!record)
    return;
  for (const FieldDecl *field : record->fields()) {
    emitLineDirective(declLineLoc(field, field->getOuterLocStart()));
    std::string indentation = indentText();
    const RecordDecl *inner = definitionOf(field->getType()->getAsRecordDecl());
    auto printBlock = [&](const std::string &closing) {
      *out << indentation << (inner->isUnion() ? "union" : "struct") << " {\n";
      ++indent;
      printUnionMembers(inner);
      if (indent > 0)
        --indent;
      *out << indentation << closing;
    };
    if (field->isAnonymousStructOrUnion() && inner) {
      printBlock("};\n");
      continue;
    }
    if (hasIdentifierName(field) && inner && isUnnamedClass(inner) &&
        inner->isCompleteDefinition() && inner->getDeclContext() == record) {
      printBlock("} " + field->getName().str() + ";\n");
      continue;
    }
    *out << indentation << (field->isMutable() ? "mutable " : "")
         << applyNameSubstitutions(
                valueDeclaratorText(field->getType(), field->getName()));
    if (field->isBitField())
      *out << " : " << exprText(field->getBitWidth());
    // A default member initialiser stays with its member: the storage
    // union's constructor then starts with that member, as the original
    // union did.
    if (const Expr *init = field->getInClassInitializer()) {
      std::string make = makeCallText(field, init);
      *out << " = " << applyNameSubstitutions(make.empty() ? exprText(init)
                                                           : make);
    }
    *out << ";\n";
  }
}

// Whether a member of a union starts active: it has a default member
// initialiser, or (an anonymous struct or union) one of its fields has.
static bool hasDefaultMemberInit(const FieldDecl *field, int depth = 0) {
  if (field->hasInClassInitializer())
    return true;
  const RecordDecl *record = field->getType()->getAsRecordDecl();
  if (!record || depth > 8 || !field->isAnonymousStructOrUnion())
    return false;
  if (const RecordDecl *definition = record->getDefinition())
    record = definition;
  for (const FieldDecl *member : record->fields())
    if (hasDefaultMemberInit(member, depth + 1))
      return true;
  return false;
}

void Emitter::printUnionWrapper(const RecordDecl *unionDecl,
                                const CXXRecordDecl *enclosing,
                                SourceLocation loc) {
  // The union of a template specialisation takes its pattern's number:
  // member templates of the specialisation are printed from the pattern's
  // text, which reaches the members through the pattern's wrapper.
  const RecordDecl *origin = definitionOf(unionDecl);
  while (const auto *cxx = dyn_cast_or_null<CXXRecordDecl>(origin)) {
    const CXXRecordDecl *pattern = cxx->getTemplateInstantiationPattern();
    if (!pattern || pattern == cxx)
      break;
    origin = pattern;
  }
  if (origin)
    origin = cast<RecordDecl>(origin->getCanonicalDecl());
  // The other definitions of the same class template share the number.
  auto number = unionWrapperNumbers.find(origin);
  if (number == unionWrapperNumbers.end() && origin) {
    int shared = -1;
    for (const RecordDecl *sibling : unionsOfFamily(origin))
      if (auto known = unionWrapperNumbers.find(sibling);
          known != unionWrapperNumbers.end()) {
        shared = known->second;
        break;
      }
    if (shared < 0)
      shared = unionCounter++;
    number = unionWrapperNumbers.emplace(origin, shared).first;
  } else if (number == unionWrapperNumbers.end()) {
    number = unionWrapperNumbers.emplace(origin, unionCounter++).first;
  }
  std::string u = "__union_" + std::to_string(number->second);
  emitLineDirective(loc);
  std::string ind = indentText();
  std::string ind1 = ind + "    ";
  unionDecl = definitionOf(unionDecl);

  *out << ind << "union " << u << " {\n";
  ++indent;
  if (unionDecl) {
    mapFieldPaths(unionDecl, u + "_");
    printUnionMembers(unionDecl);
  }
  *out << ind1 << u << "() { }\n"
       << ind1 << "~" << u << "() { }\n"
       << ind1 << u << "(" << u << " const &) { }\n"
       << ind1 << u << " & operator = (" << u << " const &) { return * this; }\n";
  if (indent > 0)
    --indent;
  // The member that a default member initialiser makes active when the
  // storage is constructed has its destroyer and copier from the start.
  std::string initialDestroyer = "nullptr", initialCopier = "nullptr";
  if (unionDecl) {
    unsigned position = 0;
    for (const FieldDecl *field : unionDecl->fields()) {
      unsigned index = position++;
      if (!hasDefaultMemberInit(field))
        continue;
      if (field->isAnonymousStructOrUnion()) {
        std::string m = u + "_m" + std::to_string(index);
        initialDestroyer = "& " + m + "_dtor";
        initialCopier = "& " + m + "_copier";
      } else if (hasIdentifierName(field)) {
        std::string type = "typename ::std::remove_reference< decltype(" + u +
                           "_." + field->getName().str() + ") >::type";
        initialDestroyer = "& ::boost::union_destroy< " + type + " >";
        initialCopier = "& ::boost::union_copy< " + type + " >";
      }
      break;
    }
  }
  bool startsActive = initialDestroyer != "nullptr";
  *out << ind << "} " << u << "_;\n"
       << ind << "void (* " << u << "_dtor)(void *) = " << initialDestroyer
       << ";\n"
       << ind << "void (* " << u << "_copier)(void *, void const *) = "
       << initialCopier << ";\n"
       << ind << "void " << u << "_destroy() { if (" << u
       << "_dtor) { ::boost::union_destroy_active(" << u << "_dtor, & " << u
       << "_); " << u << "_dtor = nullptr; } }\n";
  // Assigning a wrapper to itself keeps the active member: destroying it
  // first would leave nothing to copy. A source with no active member
  // (C code copies unions it only wrote through other members) gives its
  // bytes, as the copy of a C union does.
  *out << ind << "void " << u << "_assign(" << u
       << " const & __s, void (* __d)(void *), void (* __c)(void *, void const *)) { "
       << "if (& __s == & " << u << "_) return; " << u << "_destroy(); "
       << "::boost::union_copy_active(& " << u << "_, & __s, __d, __c, " << u
       << "_dtor, " << u << "_copier); }\n";

  unsigned k = 0;
  if (unionDecl) {
    for (const FieldDecl *field : unionDecl->fields()) {
      unsigned index = k++;
      if (!hasIdentifierName(field) && !field->isAnonymousStructOrUnion())
        continue;
      std::vector<std::pair<std::string, QualType>> paths;
      std::vector<const FieldDecl *> leaves;
      collectMemberPaths(field, "__u", paths, &leaves);
      if (paths.empty())
        continue;
      std::string m = u + "_m" + std::to_string(index);
      std::string cast = "    auto & __u = *static_cast<" + u + " *>(";
      *out << ind << "static void " << m
           << "_init(void * __p, ::boost::node_proxy const & __y) {\n"
           << ind << cast << "__p);\n";
      // A bit-field, which has no address, begins with the bytes it finds,
      // as scalars do, ends as they do and is copied by value.
      // A class that is trivially copyable in the source (C structs and
      // unions) keeps the bytes it shares with the member active before,
      // as C does: a struct that shares its first members with another is
      // read through either.
      for (size_t i = 0; i < paths.size(); ++i)
        if (!leaves[i]->isBitField())
          *out << ind << "    ::boost::"
               << (keepsBytesWhenActivated(*this, paths[i].second)
                       ? "union_keep_init"
                       : "union_value_init")
               << "(::std::addressof(" << paths[i].first << "), __y);\n";
      *out << ind << "}\n";

      std::string destroyer, copier, key;
      if (field->isAnonymousStructOrUnion()) {
        *out << ind << "static void " << m << "_dtor(void * __p) {\n"
             << ind << cast << "__p);\n";
        for (size_t i = 0; i < paths.size(); ++i)
          if (!leaves[i]->isBitField())
            *out << ind << "    ::boost::union_destroy_field(::std::addressof("
                 << paths[i].first << "));\n";
        *out << ind << "}\n";
        *out << ind << "static void " << m
             << "_copier(void * __d, void const * __s) {\n"
             << ind << cast << "__d);\n"
             << ind << "    auto const & __su = *static_cast<" << u
             << " const *>(__s);\n";
        for (size_t i = 0; i < paths.size(); ++i) {
          const std::string &path = paths[i].first;
          if (leaves[i]->isBitField())
            *out << ind << "    " << path << " = __su" << path.substr(3)
                 << ";\n";
          else
            *out << ind << "    ::boost::union_copy_field(::std::addressof("
                 << path << "), __su" << path.substr(3) << ");\n";
        }
        *out << ind << "}\n";
        destroyer = "& " + m + "_dtor";
        copier = "& " + m + "_copier";
        key = "g" + std::to_string(index);
      } else {
        std::string type = "typename ::std::remove_reference< decltype(" + u +
                           "_." + field->getName().str() + ") >::type";
        destroyer = "& ::boost::union_destroy< " + type + " >";
        copier = "& ::boost::union_copy< " + type + " >";
        key = field->getName().str();
      }
      *out << ind << "void " << u << "_live_" << key
           << "(::boost::node_proxy const & __y) {\n"
           << ind << "    ::boost::union_make_live(::std::addressof(" << u
           << "_), " << u << "_dtor, " << u << "_copier, " << destroyer << ", "
           << copier << ", & " << m << "_init, __y);\n"
           << ind << "}\n";
      if (field->isAnonymousStructOrUnion())
        mapUnionMemberFields(field->getType()->getAsRecordDecl(), key);
      else {
        unionMemberFields[field] = key;
        answeredByUnions(*this, UnionQuestion::MemberKey, field);
        if (instantiationsDisabled())
          for (const RecordDecl *instantiated :
               instantiatedRecords(unionDecl))
            if (const FieldDecl *same =
                    fieldAt(instantiated, field->getFieldIndex())) {
              unionMemberFields[same] = key;
              answeredByUnions(*this, UnionQuestion::MemberKey, same);
            }
      }
      // Value-initialising the union value-initialises its first member:
      // activated, and zeroed where activation keeps the bytes (scalars,
      // and classes of the converted code that own nothing).
      if (index == 0 && !startsActive) {
        // A wrapper printed again (a specialisation reusing its pattern's
        // name) states them afresh.
        std::vector<std::string> &lines = unionValueInits[u];
        answeredByUnions(*this, u);
        lines.clear();
        lines.push_back("this->" + u + "_live_" + key + "(__y);");
        std::vector<std::pair<std::string, QualType>> leaves;
        collectMemberPaths(field, "", leaves);
        for (const auto &leaf : leaves) {
          QualType type = leaf.second;
          // In a template the same choice is made for each argument.
          if (type->isDependentType()) {
            std::string member = "this->" + u + "_" + leaf.first;
            std::string t = "typename ::std::remove_reference< decltype(" +
                            member + ") >::type";
            lines.push_back(
                "if constexpr (!::std::is_const_v< " + t +
                " > && (::std::is_scalar_v< " + t +
                " > || (::std::is_class_v< " + t +
                " > && ::std::is_trivially_destructible_v< " + t +
                " > && !::std::is_polymorphic_v< " + t + " >))) " + member +
                " = {};");
            continue;
          }
          const CXXRecordDecl *plainClass = type->getAsCXXRecordDecl();
          if (plainClass && !type.isConstQualified() &&
              plainClass->getIdentifier() && !plainClass->isUnion() &&
              plainClass->hasDefinition() &&
              plainClass->hasTrivialDestructor() &&
              !plainClass->isPolymorphic() &&
              !isOutsideConvertedCode(plainClass->getLocation())) {
            lines.push_back("this->" + u + "_" + leaf.first + " = {};");
            continue;
          }
          // A converted pointer that owns nothing keeps its bytes too: it
          // is zeroed like the raw pointer it stands for.
          if (!type->isScalarType() || type.isConstQualified() ||
              type.getCanonicalType().isConstQualified())
            continue;
          lines.push_back("this->" + u + "_" + leaf.first + " = {};");
        }
      }
    }
  }

  unionWrapperNames.push_back(u);
  if (enclosing)
    unionWrappersByRecord[enclosing->getCanonicalDecl()].push_back(u);
}

std::vector<Emitter::UnionMemberInit>
Emitter::unionMemberInits(const RecordDecl *record) {
  std::vector<UnionMemberInit> inits;
  record = definitionOf(record);
  if (!record)
    return inits;
  unsigned index = 0;
  for (const FieldDecl *field : record->fields()) {
    UnionMemberInit init{index, std::string(), {}};
    init.key = field->isAnonymousStructOrUnion() ? "g" + std::to_string(index)
                                                 : field->getName().str();
    ++index;
    collectMemberPaths(field, "", init.paths);
    if (!init.paths.empty())
      inits.push_back(std::move(init));
  }
  return inits;
}

void Emitter::printUnionInitConstructor(const CXXRecordDecl *record) {
  // A union template and its specialisations take their members the same
  // way: the parameters of a template's constructors name its parameters.
  if (!record || !record->isUnion())
    return;
  for (const CXXConstructorDecl *ctor : record->ctors())
    if (!ctor->isImplicit())
      return;
  auto wrappers = unionWrappersByRecord.find(record->getCanonicalDecl());
  if (wrappers == unionWrappersByRecord.end() || wrappers->second.empty())
    return;
  const std::string &u = wrappers->second.front();
  std::string ind = indentText();
  // One constructor per member: `U u = {.f = 1.5f}` makes f the active
  // member, with its own type.
  for (const UnionMemberInit &member : unionMemberInits(record)) {
    *out << "\n" << ind << specialMemberName(record)
         << "(::boost::node_proxy const & __y";
    if (member.index > 0)
      *out << ", ::std::in_place_index_t<" << member.index << ">";
    for (size_t i = 0; i < member.paths.size(); ++i)
      *out << ", " << applyNameSubstitutions(typeText(member.paths[i].second))
           << " const & __f" << i;
    *out << ")\n" << ind << "{\n"
         << ind << "    this->" << u << "_live_" << member.key << "(__y);\n";
    for (size_t i = 0; i < member.paths.size(); ++i)
      *out << ind << "    this->" << u << "_" << member.paths[i].first
           << " = __f" << i << ";\n";
    *out << ind << "}\n";
  }
}

// Whether the member's type is one the conversion manages: a converted
// pointer or a class of the converted code.
static bool isConvertedMemberType(Emitter &e, QualType type) {
  QualType canonical = type.getCanonicalType();
  if (canonical->isPointerType())
    return e.isConvertedPointerType(type);
  if (const CXXRecordDecl *record = canonical->getAsCXXRecordDecl())
    return !e.isOutsideConvertedCode(record->getLocation());
  return false;
}


void Emitter::printUnionActivations() {
  std::vector<const CXXCtorInitializer *> held;
  held.swap(heldUnionInitializers);
  std::string ind = indentText();
  for (const CXXCtorInitializer *init : held) {
    if (fieldPaths.empty())
      break;
    const FieldDecl *field = init->getAnyMember();
    if (const IndirectFieldDecl *indirect = init->getIndirectMember())
      field = cast<FieldDecl>(indirect->chain().back());
    field = loweredUnionField(fieldPaths, field);
    auto path = fieldPaths.find(field);
    if (!field || path == fieldPaths.end())
      continue;
    const std::string &p = path->second;
    std::string u = p.substr(0, p.size() - 1);
    std::string type = applyNameSubstitutions(typeText(field->getType()));
    std::string member = "this->" + p + "." + field->getName().str();
    bool lowered = askedOfUnions(*this, UnionQuestion::MemberWrapper, field,
                                 unionMemberWrappers.count(field) != 0);
    if (lowered) {
      *out << ind << "this->" << u << "_live_" << unionMemberFields[field]
           << "(__y());\n";
      *out << ind << "::boost::union_destroy_field(::std::addressof(" << member
           << "));\n";
    }

    const Expr *e = skipExprWrappers(init->getInit());
    bool converted = isConvertedMemberType(*this, field->getType());
    std::vector<std::string> args;
    if (!e) {
    } else if (const auto *construct = dyn_cast<CXXConstructExpr>(e);
               construct && construct->getConstructor() &&
               field->getType()->getAsCXXRecordDecl() &&
               construct->getConstructor()->getParent()->getCanonicalDecl() ==
                   field->getType()->getAsCXXRecordDecl()->getCanonicalDecl()) {
      if (converted)
        args.push_back("__y()");
      for (const Expr *arg : construct->arguments())
        if (!isa<CXXDefaultArgExpr>(arg))
          args.push_back(exprText(arg));
    } else if (const auto *list = dyn_cast<InitListExpr>(e)) {
      if (converted)
        args.push_back("__y()");
      for (const Expr *element : list->inits())
        args.push_back(pointerSourceText(element, false));
    } else if (const auto *parens = dyn_cast<ParenListExpr>(e);
               parens && (parens->getNumExprs() != 1 ||
                          isa<PackExpansionExpr>(parens->getExpr(0)))) {
      // A template's `m()`, `m(a, b)` or `m(args...)`: the arguments, not a
      // parenthesised comma expression.
      if (converted)
        args.push_back("__y()");
      for (unsigned i = 0; i < parens->getNumExprs(); ++i)
        args.push_back(exprText(parens->getExpr(i)));
    } else if (converted) {
      args.push_back("__y()");
      const Expr *single = init->getInit();
      if (const auto *parens = dyn_cast_or_null<ParenListExpr>(single))
        single = parens->getNumExprs() == 1 ? parens->getExpr(0) : nullptr;
      else if (const auto *braces = dyn_cast_or_null<InitListExpr>(single))
        single = braces->getNumInits() == 1 ? braces->getInit(0) : single;
      bool nullPointer =
          field->getType()->isPointerType() && single &&
          single->isNullPointerConstant(context,
                                        Expr::NPC_ValueDependentIsNotNull);
      if (!nullPointer)
        args.push_back(exprText(init->getInit()));
    } else {
      args.push_back(exprText(init->getInit()));
    }
    *out << ind << "new (::std::addressof(" << member << ")) " << type << "(";
    for (size_t i = 0; i < args.size(); ++i)
      *out << (i ? ", " : "") << args[i];
    *out << ");\n";

    if (!lowered) {
      *out << ind << "this->" << u << "_dtor = & ::boost::union_destroy< "
           << type << ">;\n";
      *out << ind << "this->" << u << "_copier = & ::boost::union_copy< " << type
           << ">;\n";
    }
  }
}
