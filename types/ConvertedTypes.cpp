// The type as the converted program declares it: converted pointers become
// the smart pointer, arrays the runtime's array template, pointers to
// functions receive the proxy parameter, and template specialisations whose
// arguments hold converted pointers are rebuilt with converted arguments.
// Everything else is spelled plainly.

#include "emitter/DeclHelpers.h"
#include "emitter/Emitter.h"
#include "policy/StdFunctorArgs.h"
#include "types/RuntimeTraits.h"
#include "types/KeptTexts.h"
#include "types/TypeArgQualifiers.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/Lex/Lexer.h"

#include <regex>

using namespace clang;

// Spells a type through rewriteType and then corrects the tag keywords. If the front end's
// internal name for a template parameter is left in the text, the canonical type is tried, and its
// spelling is taken only when it is free of such names; otherwise the first text stays.
static std::string spelledTypeText(Emitter &e, QualType type,
                                   bool keepArrayQualifiers) {
  std::string text = e.rewriteType(type, keepArrayQualifiers);
  if (text.find("type-parameter-") != std::string::npos) {
    std::string retry =
        e.rewriteType(type.getCanonicalType(), keepArrayQualifiers);
    if (retry.find("type-parameter-") == std::string::npos)
      text = retry;
  }

  return e.loweredUnionKeywordsText(type, e.hiddenTagKeywordText(type, text));
}

// Whether the text of a pointer follows from the pointer type, from whether
// it is converted where it is printed and from the pointer template then in
// force: a pointer written as such to a builtin type, or, while no names
// are substituted, to a class spelled by its name alone.
static bool pointerTextIsKept(const Emitter &e, QualType type) {
  // The cast looks at the type itself, so a typedef of a pointer does not qualify. Restrict is
  // ruled out because rewriteType spells such pointers plainly, whatever their conversion state.
  const auto *pointer = dyn_cast<PointerType>(type.getTypePtr());
  if (!pointer || type.isRestrictQualified())
    return false;
  const Type *pointee = pointer->getPointeeType().getTypePtr();
  if (isa<BuiltinType>(pointee))
    return true;
  // A class name may be changed by the substitutions, and then its text would depend on the maps
  // in force, which the key in typeText does not cover. Builtin names have nothing to substitute
  // and were accepted before this test.
  bool substitutes = (e.renameTemplateParams && !e.templateParamNames.empty()) ||
                     !e.classRenameFrom.empty();
  return !substitutes && selfSpelledClass(pointee);
}

// Returns the converted spelling, reusing kept texts for the pointers that pointerTextIsKept
// accepts. Other types are spelled anew on each call because their text may depend on more state
// than the key records. A null type gives an empty string.
std::string Emitter::typeText(QualType type, bool keepArrayQualifiers) {
  if (type.isNull())
    return std::string();
  if (!pointerTextIsKept(*this, type))
    return spelledTypeText(*this, type, keepArrayQualifiers);
  bool converted = isConvertedPointerType(type);
  std::string pointerTemplate =
      converted ? currentPointerTemplate() : std::string();
  // The opaque pointer includes the const and volatile bits, so "int *" and "int *const" have
  // separate entries. The number packs two flags: converted adds 1 and keepArrayQualifiers adds 2,
  // so both together give 3.
  std::pair<void *, unsigned> key{
      type.getAsOpaquePtr(),
      unsigned(converted) | unsigned(keepArrayQualifiers) << 1};
  auto kept = keptPointerTexts.find(key);
  // An entry counts only under the pointer template it was made with. When another is in force the
  // text is spelled again and replaces the entry.
  if (kept != keptPointerTexts.end() &&
      kept->second.pointerTemplate == pointerTemplate)
    return kept->second.text;
  // Spelling may keep other texts, which moves the entries.
  std::string text = spelledTypeText(*this, type, keepArrayQualifiers);
  keptPointerTexts[key] = KeptPointerText{std::move(pointerTemplate), text};
  return text;
}

bool Emitter::isLoweredUnion(const TagDecl *tag) const {
  if (!tag || !tag->isUnion())
    return false;
  // The definition decides where one exists, because a union may be declared in one place and
  // defined in another; only without it does the given declaration count.
  const TagDecl *definition = tag->getDefinition();
  return !isOutsideConvertedCode((definition ? definition : tag)->getLocation());
}

// The keyword comes with its trailing blank, so callers can put it directly in front of a name.
// The tag must not be null, and classes are given as "struct" too.
std::string Emitter::tagKeywordText(const TagDecl *tag) const {
  if (isa<EnumDecl>(tag))
    return "enum ";
  return tag->isUnion() && !isLoweredUnion(tag) ? "union " : "struct ";
}

// The unions that the type names with a written "union" keyword and that
// the output prints as structs.  Typedef names are printed as names, so
// what lies behind them is not visited.
static void collectLoweredUnionKeywords(const Emitter &e, QualType type,
                                        std::vector<const TagDecl *> &found,
                                        int depth) {
  // The depth limit bounds the recursion through deeply nested types; beyond it the search ends
  // and keywords found so far still count.
  if (type.isNull() || depth > 32)
    return;
  const Type *t = type.getTypePtr();
  if (isa<TypedefType, UsingType>(t))
    return;
  if (const auto *tag = dyn_cast<TagType>(t)) {
    // The keyword is taken from the type as written: a union named without it has nothing in the
    // text to replace.
    if (tag->getKeyword() == ElaboratedTypeKeyword::Union &&
        e.isLoweredUnion(tag->getDecl()))
      found.push_back(tag->getDecl());
    return;
  }
  auto walk = [&](QualType inner) {
    collectLoweredUnionKeywords(e, inner, found, depth + 1);
  };
  if (const auto *spec = dyn_cast<TemplateSpecializationType>(t)) {
    forEachTypeArgument(spec->template_arguments(), walk);
    return;
  }
  // An adjusted type, such as an array parameter that became a pointer, has two forms. Both are
  // searched, since the text may spell either.
  if (const auto *adjusted = dyn_cast<AdjustedType>(t)) {
    walk(adjusted->getOriginalType());
    walk(adjusted->getAdjustedType());
    return;
  }
  if (const auto *pointer = dyn_cast<PointerType>(t))
    return walk(pointer->getPointeeType());
  if (const auto *reference = dyn_cast<ReferenceType>(t))
    return walk(reference->getPointeeTypeAsWritten());
  if (const auto *member = dyn_cast<MemberPointerType>(t))
    return walk(member->getPointeeType());
  if (const auto *array = dyn_cast<ArrayType>(t))
    return walk(array->getElementType());
  if (const auto *function = dyn_cast<FunctionType>(t)) {
    walk(function->getReturnType());
    if (const auto *proto = dyn_cast<FunctionProtoType>(function))
      for (QualType param : proto->getParamTypes())
        walk(param);
    return;
  }
  // Remaining kinds of sugar are peeled off one layer at a time. A type that no longer changes
  // ends the walk, which would otherwise repeat itself until the depth limit.
  QualType desugared = t->getLocallyUnqualifiedSingleStepDesugaredType();
  if (desugared.getTypePtr() != t)
    walk(desugared);
}

std::string Emitter::loweredUnionKeywordsText(QualType type,
                                              std::string text) const {
  // This text test is cheap and spares most types the walk and the regular expressions.
  if (text.find("union ") == std::string::npos)
    return text;
  std::vector<const TagDecl *> found;
  collectLoweredUnionKeywords(*this, type, found, 0);
  // The same union may be found twice; the second pass is harmless, as its keyword has already
  // been replaced.
  for (const TagDecl *tag : found) {
    // With an empty name the pattern would match "union" in front of any word and change unions
    // that are to stay.
    if (!tag->getIdentifier())
      continue;
    // The optional scopes let "union ns::U *" become "struct ns::U *", while the word boundary at
    // the end keeps "union U2" from matching U.
    std::regex written("\\bunion ((?:::)?(?:[A-Za-z_][A-Za-z_0-9]*::)*" +
                       tag->getName().str() + "\\b)");
    text = std::regex_replace(text, written, "struct $1");
  }
  return text;
}

std::string Emitter::hiddenTagKeywordText(QualType type,
                                          const std::string &text) {
  // A class or enumeration hidden by a function, variable or enumerator of
  // the same name needs its keyword.
  const TagDecl *tag = hiddenTagDecl(type);
  if (!tag)
    return text;
  std::string keyword = tagKeywordText(tag);
  llvm::StringRef t(text);
  std::string name = tag->getName().str();
  bool namesTag = false;
  // The tag's name must end the text or be followed by nothing but blanks, "&" and "*". Otherwise
  // the last match may be part of something else, and a keyword in front would be misplaced.
  size_t last = text.rfind(name);
  if (t.ends_with(name))
    namesTag = true;
  else if (last != std::string::npos)
    namesTag = t.substr(last + name.size()).find_first_not_of(" &*") ==
               llvm::StringRef::npos;
  // `const stat` becomes `const struct stat`.
  std::string qualifiers;
  // Each round takes one qualifier off the view and recomputes the prefix from the lengths: for
  // "const stat" the view keeps 4 of 10 characters, so the prefix is the first 6, "const ". The
  // text itself must not change while the view refers to it.
  while (t.consume_front("const ") || t.consume_front("volatile "))
    qualifiers = text.substr(0, text.size() - t.size());
  if (!t.starts_with(keyword) && text.find('<') == std::string::npos &&
      namesTag)
    return qualifiers + keyword + t.str();
  return text;
}

// The cases are tried in order and the first that produces a text returns it. The test for raw
// typedefs has to come before those for function pointers, pointers and arrays, which would
// convert what the annotation protects. Whatever matches no case is spelled by plainTypeText.
std::string Emitter::rewriteType(QualType type, bool keepArrayQualifiers) {
  // A pack expansion (`Ts *...`) converts its pattern.
  if (const auto *expansion = dyn_cast<PackExpansionType>(type.getTypePtr())) {
    std::string pattern = rewriteType(expansion->getPattern(), keepArrayQualifiers);
    if (!pattern.empty())
      return pattern + "...";
  }
  // decltype keeps its operand, converted.
  if (const auto *decltypeType = dyn_cast<DecltypeType>(type.getTypePtr());
      decltypeType && decltypeType->getUnderlyingExpr()) {
    // The depth is raised just while the operand is printed, so that exprText can tell it is
    // inside decltype. It must be lowered before either way out of this block.
    ++decltypeDepth;
    std::string e =
        applyNameSubstitutions(exprText(decltypeType->getUnderlyingExpr()));
    --decltypeDepth;
    if (!e.empty())
      return (type.isLocalConstQualified() ? "const " : "") + std::string("decltype(") + e + ")";
  }

  // A typedef annotated raw keeps everything written through it raw.
  QualType current = type;
  // Follows a chain of typedefs for at most eight links: with Q naming P and P naming "int *", Q
  // is examined first and then P. A raw one found on the way gives the plain text of the original
  // type, so the outermost name is kept.
  for (int examined = 0; examined < 8; ++examined) {
    const auto *typedefType = current->getAs<TypedefType>();
    if (!typedefType || !typedefType->getDecl())
      break;
    const TypedefNameDecl *td = typedefType->getDecl();
    if (isRawDecl(td))
      return applyNameSubstitutions(plainTypeText(type));
    QualType next = td->getUnderlyingType();
    if (next.isNull() || next.getTypePtr() == current.getTypePtr())
      break;
    current = next;
  }

  if (type.isRestrictQualified())
    return applyNameSubstitutions(plainTypeText(type));

  if (isFunctionPointerType(type)) {
    // A pointer named through a typedef is printed by that name and needs no proxy here. When no
    // prototype is known the proxy text is empty and the spelling of the front end below is used.
    if (!type->getAs<TypedefType>() && rawParamDepth == 0) {
      std::string p = proxyFunctionPointerText(type, llvm::StringRef());
      if (!p.empty())
        return applyNameSubstitutions(p);
    }
    // A member typedef of a class template, named without a qualifier
    // inside it, keeps its bare name: spelt in full it would lack the
    // class's template arguments.
    if (const auto *typedefType = dyn_cast<TypedefType>(type.getTypePtr()))
      if (const auto *owner = dyn_cast<CXXRecordDecl>(
              typedefType->getDecl()->getDeclContext());
          owner && owner->isDependentContext() && !typedefType->getQualifier())
        return typedefType->getDecl()->getName().str();
    return applyNameSubstitutions(
        stripAnonymousPrefixes(type.getAsString(convertedTypePolicy())));
  }

  if (isBuiltinRecordPointee(type)) {
    PrintingPolicy policy = convertedTypePolicy();
    if (const auto *decayed = dyn_cast<DecayedType>(type.getTypePtr())) {
      // A `va_list` parameter decays to the compiler's own element type,
      // which no program can name.
      if (context.hasSameType(decayed->getOriginalType(),
                              context.getBuiltinVaListType()))
        return "va_list";
      return decayed->getDecayedType().getAsString(policy);
    }
    std::string text = type.getAsString(policy);
    // The compiler's record behind va_list has an internal name; any text that contains it is
    // replaced by the standard one.
    if (text.find("__va_list") != std::string::npos)
      return "va_list";
    return text;
  }

  // The canonical type picks the branch, so typedefs do not hide a pointer or reference, while the
  // spelling functions are given the type as written. A pointer that is not converted leaves this
  // chain and ends up with the plain text.
  QualType canonical = type.getCanonicalType();
  if (canonical->isPointerType()) {
    if (isConvertedPointerType(type))
      return pointerTypeText(type);
  } else if (canonical->isReferenceType()) {
    // The const of a referenced pointer goes in front of the smart pointer: "int *const &" becomes
    // a const reference to the converted type.
    QualType referenced = type->getPointeeType();
    const char *tail = canonical->isRValueReferenceType() ? " &&" : " &";
    if (referenced.getCanonicalType()->isPointerType() &&
        isConvertedPointerType(referenced))
      return (referenced.isConstQualified() ? "const " : "") +
             pointerTypeText(referenced) + tail;
    if (referenced.getCanonicalType()->isArrayType()) {
      const ArrayType *array = context.getAsArrayType(referenced);
      // An array reference shows const by its elements. Unless the caller keeps it, that const is
      // removed from the element type, and for an lvalue reference it returns as "const &" behind
      // the array.
      if (array && array->getElementType().isConstQualified()) {
        if (!keepArrayQualifiers) {
          Qualifiers dropped;
          referenced = context.getUnqualifiedArrayType(referenced, dropped);
        }
        return arrayTypeText(referenced) +
               (canonical->isRValueReferenceType() ? " &&" : " const &");
      }
      return arrayTypeText(referenced) + tail;
    }
  } else if (isa<ConstantArrayType, DependentSizedArrayType>(canonical)) {
    return arrayTypeText(type);
  } else if (const auto *incomplete = dyn_cast<IncompleteArrayType>(canonical)) {
    // The canonical type only shows that the bound is missing; the element is taken from the
    // written type so that its names survive. Elements other than converted pointers fall through
    // to the plain text.
    QualType element = context.getAsArrayType(type)->getElementType();
    if (incomplete->getElementType()->isPointerType() &&
        isConvertedPointerType(element))
      return applyNameSubstitutions(typeText(element, false)) + " []";
  }

  // Template specialisations.
  const auto *spec = type->getAs<TemplateSpecializationType>();
  if (!spec)
    return applyNameSubstitutions(plainTypeText(type));
  const TemplateDecl *tmpl = spec->getTemplateName().getAsTemplateDecl();
  // Templates from outside the converted code with "iterator" in their qualified name are not
  // rebuilt, whatever arguments they have.
  if (tmpl && isOutsideConvertedCode(tmpl->getLocation()) &&
      tmpl->getQualifiedNameAsString().find("iterator") != std::string::npos)
    return applyNameSubstitutions(plainTypeText(type));

  // Looks for one argument that needs conversion; without any, the plain spelling serves. The
  // position advances for arguments of other kinds as well, because isLibraryCalledFunctionPointer
  // is asked about a place in the parameter list.
  bool holdsConverted = false;
  bool libraryTemplate = tmpl && isOutsideConvertedCode(tmpl->getLocation());
  size_t position = 0;
  for (const TemplateArgument &arg : spec->template_arguments()) {
    if (arg.getKind() != TemplateArgument::Type) {
      ++position;
      continue;
    }
    QualType argType = arg.getAsType();
    if (libraryTemplate &&
        isLibraryCalledFunctionPointer(tmpl, position, argType)) {
      ++position;
      continue;
    }
    ++position;
    if (argType.getCanonicalType()->isPointerType() &&
        isConvertedPointerType(argType)) {
      holdsConverted = true;
      break;
    }
    if (const auto *inner = argType->getAs<TemplateSpecializationType>()) {
      const TemplateDecl *innerTemplate =
          inner->getTemplateName().getAsTemplateDecl();
      // A converted pointer inside std::atomic or inside a raw class template gives the outer
      // template no reason to be rebuilt.
      if (innerTemplate && isStdAtomic(innerTemplate))
        continue;
      if (const auto *classTemplate =
              dyn_cast_or_null<ClassTemplateDecl>(innerTemplate))
        if (classTemplate->getTemplatedDecl() &&
            isRawDecl(classTemplate->getTemplatedDecl()))
          continue;
      if (templateArgsHoldConvertedPointer(inner, 1)) {
        holdsConverted = true;
        break;
      }
    }
  }
  llvm::StringRef replacement = proxyInvokeResultName(spec->getTemplateName());
  if (replacement.empty())
    replacement = runtimePointerTraitName(spec->getTemplateName());
  // A replacement name forces the rebuild even without converted arguments. An unknown template,
  // as in some dependent types, has no name to rebuild from.
  if ((!holdsConverted && replacement.empty()) || !tmpl)
    return applyNameSubstitutions(plainTypeText(type));

  std::string name = stripAnonymousPrefixes(tmpl->getQualifiedNameAsString());
  if (flatteningDisabled())
    if (const auto *owner = dyn_cast<RecordDecl>(tmpl->getDeclContext()))
      name = namespacePrefixText(owner) + recordPathText(owner) +
             "::" + tmpl->getName().str();
  if (!replacement.empty())
    name = replacement.str();

  llvm::ArrayRef<TemplateArgument> args = spec->template_arguments();
  // The specialisation's own list includes defaults that were not written: std::vector<int *> has
  // one written argument but two here, so the allocator is converted along with the element. An
  // alias has parameters of its own, and another template's list would not fit, so in those cases
  // the written arguments stay.
  if (!spec->isTypeAlias())
    if (const auto *specDecl = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
            type->getAsCXXRecordDecl()))
      if (specDecl->getSpecializedTemplate() &&
          specDecl->getSpecializedTemplate()->getCanonicalDecl() ==
              tmpl->getCanonicalDecl())
        args = specDecl->getTemplateArgs().asArray();

  const PrintingPolicy &policy = context.getPrintingPolicy();
  bool rawTemplate = isRawClassTemplate(dyn_cast<ClassTemplateDecl>(tmpl));
  std::string text = name + "<";
  bool first = true;
  // The separator is handled in one place, so a pack can be spread into the list and an empty one
  // leaves no stray comma.
  auto write = [&](const std::string &item) {
    if (!first)
      text += ", ";
    first = false;
    text += item;
  };
  auto typeArg = [&](QualType argType) {
    // For a raw class template the flag is set while one argument is spelled and then restored, as
    // typeText may come back here for nested types and the caller's state must survive.
    bool saved = rawOutsideBody;
    if (rawTemplate)
      rawOutsideBody = true;
    std::string item = keepPointerArgConst(argType, typeText(argType, false));
    rawOutsideBody = saved;
    return item;
  };
  auto printed = [&](const TemplateArgument &arg) {
    std::string item;
    llvm::raw_string_ostream stream(item);
    arg.print(policy, stream, /*IncludeType=*/false);
    return item;
  };
  // Counting starts again because args may be longer than the written list examined above. A pack
  // counts as one position, however many elements it adds.
  position = 0;
  for (const TemplateArgument &arg : args) {
    if (arg.getKind() == TemplateArgument::Type &&
        libraryTemplate &&
        isLibraryCalledFunctionPointer(tmpl, position, arg.getAsType())) {
      write(applyNameSubstitutions(plainTypeText(arg.getAsType())));
    } else if (arg.getKind() == TemplateArgument::Type) {
      write(typeArg(arg.getAsType()));
    } else if (arg.getKind() == TemplateArgument::Pack) {
      for (const TemplateArgument &element : arg.pack_elements())
        write(element.getKind() == TemplateArgument::Type
                  ? typeArg(element.getAsType())
                  : printed(element));
    } else {
      write(printed(arg));
    }
    ++position;
  }
  return text + ">";
}

// Builds the pointer with the proxy as first parameter: "int (*)(char)" named cb gives "int
// (*cb)(::boost::node_proxy const &, char)". Return type and parameters go through typeText and
// are converted themselves. An empty result means there is no pointer or no prototype, and callers
// then spell the type another way.
std::string Emitter::proxyFunctionPointerText(QualType type,
                                              llvm::StringRef name) {
  const auto *pointer = type->getAs<PointerType>();
  if (!pointer)
    return std::string();
  const auto *proto = pointer->getPointeeType()->getAs<FunctionProtoType>();
  if (!proto)
    return std::string();
  std::string text = typeText(proto->getReturnType(), false) + " (*" +
                     name.str() + ")(::boost::node_proxy const &";
  for (QualType param : proto->getParamTypes())
    text += ", " + typeText(param, false);
  if (proto->isVariadic())
    text += ", ...";
  return text + ")" + noexceptText(proto);
}

// The type with the name as the declarator, placed by the front end.
static std::string placedByClang(QualType type, const std::string &name,
                                 const PrintingPolicy &policy) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  // The name is passed as the declarator because it may belong inside the type: int[3] with the
  // name a prints as "int a[3]".
  type.print(stream, policy, name, 0);
  return text;
}

std::string Emitter::declaratorText(QualType type, const std::string &name) {
  if (isFunctionPointerType(type) && rawParamDepth == 0 &&
      !type->getAs<TypedefType>()) {
    std::string p = proxyFunctionPointerText(type, name);
    if (!p.empty())
      return p;
  }
  QualType canonical = type.getCanonicalType();
  // A pointer to a member function of a converted class takes the proxy
  // like the member it points to.
  if (canonical->isMemberPointerType())
    return valueDeclaratorText(type, name);
  // Arrays and functions are left to the front end in their written form; conversion to the array
  // template does not happen on this path. Only the union keywords are corrected afterwards.
  if (canonical->isFunctionType() || canonical->isArrayType())
    return loweredUnionKeywordsText(
        type, placedByClang(type, name, context.getPrintingPolicy()));
  return typeText(type, false) + " " + name;
}

std::string Emitter::typedefDeclaratorText(QualType type,
                                           const std::string &name) {
  static const std::string placeholder = "__vultix_tdname";
  // The substitutions must run while the placeholder stands for the name, or a typedef that shares
  // its name with a template parameter would be renamed. For "int *" and T, the placeholder after
  // the smart pointer is replaced by T at the end.
  std::string text = applyNameSubstitutions(declaratorText(type, placeholder));
  size_t at = text.find(placeholder);
  if (at != std::string::npos)
    text.replace(at, placeholder.size(), name);
  return text;
}

// Returns the type as written if it uses auto, and otherwise the converted type. The written form
// is read from the source text, so a declaration whose text does not show "auto" also gets the
// converted spelling.
std::string Emitter::autoTypeText(const DeclaratorDecl *d) {
  if (!d)
    return std::string();
  const TypeSourceInfo *written = d->getTypeSourceInfo();
  if (written) {
    const DeducedType *deduced = written->getType()->getContainedDeducedType();
    if (isa_and_nonnull<AutoType>(deduced)) {
      std::string text(Lexer::getSourceText(
          CharSourceRange::getTokenRange(written->getTypeLoc().getSourceRange()),
          sourceManager(), context.getLangOpts()));
      if (text.find("auto") != std::string::npos) {
        QualType declared = d->getType();
        QualType p = declared;
        if (const auto *ref = declared->getAs<ReferenceType>())
          p = ref->getPointeeType();
        // A star cannot stay once the deduced pointer is converted, so "auto *&r" gives "auto &".
        // The "&&" is looked for first because isReferenceType holds for both kinds of reference.
        if (text.find('*') != std::string::npos &&
            p.getCanonicalType()->isPointerType() && isConvertedPointerType(p)) {
          if (text.find("&&") != std::string::npos)
            return "auto &&";
          if (declared->isReferenceType())
            return "auto &";
          return "auto";
        }
        // The qualifiers in front of "auto" lie outside the range the front
        // end records for the written type; they belong to the declaration.
        QualType inner = stripPointersAndReferences(written->getType());
        // Volatile is added before const, so a declaration with both reads "const volatile auto".
        // Searching the text first avoids writing a qualifier twice.
        if (inner.isVolatileQualified() &&
            text.find("volatile") == std::string::npos)
          text = "volatile " + text;
        if (inner.isConstQualified() && text.find("const") == std::string::npos)
          text = "const " + text;
        return text;
      }
    }
  }
  return typeText(d->getType(), false);
}
