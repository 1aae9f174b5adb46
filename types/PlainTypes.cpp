// Types spelled as written: no pointer or array is turned into the
// runtime's types, but names are requalified for the place where the
// output declares things (flattened and path-qualified classes, positional
// template parameters, member typedefs relative to the class printed,
// std::invoke_result replaced by the runtime's trait).

#include "emitter/Emitter.h"
#include "types/KeptTexts.h"
#include "policy/StdFunctorArgs.h"
#include "types/RuntimeTraits.h"
#include "types/TypeArgQualifiers.h"
#include "emitter/Switches.h"
#include "policy/MemberPointers.h"

#include "clang/AST/DeclTemplate.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

PrintingPolicy Emitter::plainPolicy() const {
  PrintingPolicy policy(context.getLangOpts());
  policy.SuppressTagKeyword = true;
  return policy;
}

PrintingPolicy Emitter::convertedTypePolicy() const {
  PrintingPolicy policy(context.getLangOpts());
  policy.SuppressTagKeyword = false;
  policy.FullyQualifiedName = true;
  return policy;
}

static bool hasIdentifierName(const NamedDecl *d) {
  return d && d->getIdentifier() && !d->getName().empty();
}

// Whether a declaration context is a function body of some kind.
static bool isFunctionLikeContext(const DeclContext *dc) {
  return isa<FunctionDecl, BlockDecl, CapturedDecl, TopLevelStmtDecl,
             ObjCMethodDecl>(Decl::castFromDeclContext(dc));
}

static const TagDecl *definitionOrSelf(const TagDecl *tag) {
  if (const TagDecl *definition = tag->getDefinition())
    return definition;
  return tag;
}

const char *Emitter::noexceptText(const FunctionProtoType *proto) {
  switch (proto->getExceptionSpecType()) {
  case EST_DynamicNone:
  case EST_BasicNoexcept:
  case EST_NoexceptTrue:
    return " noexcept";
  default:
    return "";
  }
}

static std::string hexAddress(const void *p) {
  return "0x" + llvm::utohexstr(reinterpret_cast<uintptr_t>(p), true);
}

// Whether `td`, a member of the library's class specialisation `spec`, is
// the answer of a trait asked about a pointer (`remove_pointer<int *>::type`,
// `iterator_traits<char *>::value_type`): `spec` has a pointer among its
// type arguments, which the output may name converted, and the answer holds
// no pointer, array or template specialisation, so its plain text is exact.
static bool answersPointerQuestion(Emitter &e,
                                   const ClassTemplateSpecializationDecl *spec,
                                   const TypedefNameDecl *td) {
  if (!e.isOutsideConvertedCode(spec->getLocation()))
    return false;
  bool pointerArg = false;
  for (const TemplateArgument &arg : spec->getTemplateArgs().asArray())
    if (arg.getKind() == TemplateArgument::Type &&
        arg.getAsType().getCanonicalType()->isPointerType() &&
        !arg.getAsType()->isFunctionPointerType())
      pointerArg = true;
  if (!pointerArg)
    return false;
  QualType answer = td->getUnderlyingType().getCanonicalType();
  if (answer->isDependentType())
    return false;
  if (answer->isBuiltinType() || answer->isEnumeralType())
    return true;
  const auto *record = answer->getAsCXXRecordDecl();
  return record && !isa<ClassTemplateSpecializationDecl>(record) &&
         !e.isOutsideConvertedCode(record->getLocation());
}

std::string Emitter::plainTypeText(QualType type) {
  if (type.isNull())
    return std::string();
  // A builtin type written as such is its keyword, qualified.
  if (const auto *builtin = dyn_cast<BuiltinType>(type.getTypePtr())) {
    std::string text;
    if (type.isVolatileQualified())
      text = "volatile ";
    if (type.isConstQualified())
      text += "const ";
    return text += builtin->getName(plainPolicy());
  }
  if (selfSpelledClass(type.getTypePtr())) {
    auto kept = keptRecordTexts.find(type.getAsOpaquePtr());
    if (kept != keptRecordTexts.end())
      return kept->second;
    std::string text = stripAnonymousPrefixes(spellType(type));
    keptRecordTexts[type.getAsOpaquePtr()] = text;
    return text;
  }
  QualType canonical = type.getCanonicalType();
  if (const TagDecl *tag = canonical->getAsTagDecl()) {
    const TagDecl *definition = definitionOrSelf(tag);
    for (const DeclContext *dc = definition->getDeclContext(); dc;
         dc = dc->getParent()) {
      if (!isFunctionLikeContext(dc))
        continue;
      // A class or enumeration declared in a function keeps its bare name.
      if (hasIdentifierName(definition))
        return (type.isLocalConstQualified() ? "const " : "") +
               definition->getName().str();
      break;
    }
  }
  return stripAnonymousPrefixes(spellType(type));
}

std::function<std::string(QualType)> Emitter::plainTypeTextFn() {
  Emitter *self = this;
  return [self](QualType type) { return self->plainTypeText(type); };
}

std::string Emitter::plainFunctionTypeText(QualType type, llvm::StringRef name) {
  if (const auto *proto = type->getAs<FunctionProtoType>()) {
    std::string text = plainTypeText(proto->getReturnType()) + " (" +
                       name.str() + ")(";
    for (unsigned i = 0; i < proto->getNumParams(); ++i)
      text += (i ? ", " : "") + plainTypeText(proto->getParamType(i));
    if (proto->isVariadic())
      text += proto->getNumParams() ? ", ..." : "...";
    return text + ")" + noexceptText(proto);
  }
  return type.getAsString(plainPolicy());
}

std::string Emitter::spellType(QualType type) {
  bool isConst = type.isConstQualified();
  bool isVolatile = type.isVolatileQualified();
  QualType t(type.getTypePtr(), 0);
  QualType canonical = t.getCanonicalType();
  const PrintingPolicy &contextPolicy = context.getPrintingPolicy();

  auto prefixed = [&](std::string text) {
    // A substituted template parameter (T = const int) spells its own
    // qualifiers: "const const int" is rejected.
    bool hasConst = false, hasVolatile = false;
    for (llvm::StringRef rest = text;;) {
      if (rest.consume_front("const "))
        hasConst = true;
      else if (rest.consume_front("volatile "))
        hasVolatile = true;
      else
        break;
    }
    if (isConst && !hasConst)
      text = "const " + text;
    if (isVolatile && !hasVolatile)
      text = "volatile " + text;
    return text;
  };
  auto finished = [&](std::string text) {
    if (canonical->isPointerType() || canonical->isMemberPointerType()) {
      if (isConst)
        text += " const";
      if (isVolatile)
        text += " volatile";
      return text;
    }
    return prefixed(std::move(text));
  };

  // 1. std::invoke_result and std::invoke_result_t become the runtime's
  // trait, whose call type takes the proxy; the pointer questions of
  // <type_traits> become the runtime's, which answer for its pointers.
  if (const auto *tst = t->getAs<TemplateSpecializationType>()) {
    llvm::StringRef replacement =
        proxyInvokeResultName(tst->getTemplateName());
    if (replacement.empty())
      replacement = runtimePointerTraitName(tst->getTemplateName());
    if (!replacement.empty()) {
      std::string text = replacement.str() + "<";
      bool first = true;
      for (const TemplateArgument &arg : tst->template_arguments()) {
        if (!first)
          text += ", ";
        first = false;
        if (arg.getKind() == TemplateArgument::Type) {
          text += plainTypeText(arg.getAsType());
        } else {
          llvm::raw_string_ostream stream(text);
          arg.print(contextPolicy, stream, /*IncludeType=*/false);
        }
      }
      return prefixed(text + ">");
    }
  }

  // 2. Typedef names.
  if (const auto *typedefType = t->getAs<TypedefType>()) {
    const TypedefNameDecl *td = typedefType->getDecl();
    const DeclContext *owner = td->getDeclContext();
    if (bareTypedefRecord) {
      for (const DeclContext *dc = bareTypedefRecord; dc && isa<RecordDecl>(dc);
           dc = dc->getParent())
        if (dc == owner)
          return prefixed(td->getName().str());
    }
    if (typedefOwner) {
      const DeclContext *ownerContext = typedefOwner;
      if (envIsSet("VULTIX_DEBUG_NEST"))
        llvm::errs() << "[nest] typedef " << td->getName() << " ctx="
                     << hexAddress(owner) << " ("
                     << (owner ? owner->getDeclKindName() : "?")
                     << ") owner=" << hexAddress(ownerContext)
                     << " match=" << (ownerContext == owner ? 1 : 0) << "\n";
      if (ownerContext == owner) {
        std::string text = plainTypeText(td->getUnderlyingType());
        if (!text.empty())
          return prefixed(text);
      }
    }
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(owner);
        spec && !isa<ClassTemplatePartialSpecializationDecl>(spec) &&
        answersPointerQuestion(*this, spec, td)) {
      // `std::remove_pointer<int *>::type` in a specialisation printed for
      // a pointer: the library class named with the converted argument
      // would answer for the runtime's class, so the answer is written.
      std::string text = plainTypeText(td->getUnderlyingType().getCanonicalType());
      if (!text.empty())
        return prefixed(text);
    }
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(owner);
        spec && !isa<ClassTemplatePartialSpecializationDecl>(spec)) {
      std::string text =
          plainTypeText(QualType(context.getCanonicalTagType(spec)));
      if (!text.empty())
        return prefixed(text + "::" + td->getName().str());
    }
    if (!classRenameFrom.empty()) {
      const auto *ownerClass = dyn_cast<CXXRecordDecl>(owner);
      const auto *method = dyn_cast_or_null<CXXMethodDecl>(currentFunction);
      if (ownerClass && method &&
          ownerClass->getCanonicalDecl() ==
              method->getParent()->getCanonicalDecl())
        return prefixed(td->getName().str());
    }
    // A member typedef of a class template whose type does not depend on
    // the template's arguments (a specialisation's member keeps the
    // pattern's typedef then): qualified, its name would need the
    // arguments, so the type it stands for is written.
    if (const auto *ownerClass = dyn_cast<CXXRecordDecl>(owner);
        ownerClass &&
        (ownerClass->getDescribedClassTemplate() ||
         isa<ClassTemplatePartialSpecializationDecl>(ownerClass)) &&
        !td->getUnderlyingType()->isDependentType()) {
      std::string text = plainTypeText(td->getUnderlyingType());
      if (!text.empty())
        return prefixed(text);
    }
    std::string text = stripAnonymousPrefixes(td->getQualifiedNameAsString());
    if (!text.empty())
      return prefixed(text);
  }

  // 3. Template specialisations.
  if (const auto *tst = t->getAs<TemplateSpecializationType>())
    return finished(specializationTypeText(tst));

  // 4. Classes.
  if (const RecordDecl *record = canonical->getAsRecordDecl()) {
    const auto *d = cast<RecordDecl>(definitionOrSelf(record));
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(d)) {
      std::string text = contextQualifierText(spec->getDeclContext());
      if (spec->getIdentifier())
        text += spec->getName().str();
      text += "<";
      bool raw = isRawRecord(spec);
      // A library's iterator adaptor over a pointer (the iterator of a
      // vector, a reverse iterator over it) walks the container's
      // elements: its iterator parameter is a raw pointer to the converted
      // element type.
      const TemplateParameterList *params =
          spec->getSpecializedTemplate()->getTemplateParameters();
      auto iteratorParam = [&](unsigned index) {
        if (!isOutsideConvertedCode(spec->getLocation()) ||
            index >= params->size())
          return false;
        const NamedDecl *param = params->getParam(index);
        return !param->isParameterPack() && param->getIdentifier() &&
               param->getName().contains("Iter");
      };
      unsigned index = 0;
      bool first = true;
      auto add = [&](const std::string &item) {
        if (!first)
          text += ", ";
        first = false;
        text += item;
      };
      // A type argument converted, or kept raw where the class is raw.
      auto convertedArg = [&](QualType argType) {
        llvm::SaveAndRestore keepRaw(rawOutsideBody, raw || rawOutsideBody);
        return keepPointerArgConst(argType, typeText(argType, false));
      };
      bool library = isOutsideConvertedCode(spec->getLocation());
      for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
        bool atIterator = iteratorParam(index);
        bool calledByLibrary =
            library && arg.getKind() == TemplateArgument::Type &&
            isLibraryCalledFunctionPointer(spec->getSpecializedTemplate(),
                                           index, arg.getAsType());
        ++index;
        if (calledByLibrary) {
          llvm::SaveAndRestore<int> rawDepth(rawParamDepth, rawParamDepth + 1);
          add(plainTypeText(arg.getAsType()));
          continue;
        }
        if (arg.getKind() == TemplateArgument::Type) {
          QualType argType = arg.getAsType();
          if (atIterator && !raw && argType->isPointerType() &&
              !argType->isFunctionPointerType()) {
            QualType element = argType->getPointeeType();
            add(keepPointerArgConst(element, typeText(element, false)) + " *" +
                (argType.isConstQualified() ? " const" : ""));
            continue;
          }
          add(convertedArg(argType));
        } else if (arg.getKind() == TemplateArgument::Pack) {
          // The elements of a pack are converted as single type arguments
          // are: `std::vector<std::variant<int, const char *>>` holds the
          // same variant that the program builds its elements as.
          for (const TemplateArgument &element : arg.pack_elements()) {
            if (element.getKind() != TemplateArgument::Type) {
              add(templateArgText(element, false));
              continue;
            }
            add(convertedArg(element.getAsType()));
          }
        } else {
          add(templateArgText(arg, false));
        }
      }
      return finished(text + ">");
    }
    const auto *cxx = dyn_cast<CXXRecordDecl>(d);
    std::string text;
    if (hasIdentifierName(d)) {
      if (isOutsideConvertedCode(d->getLocation())) {
        text = contextQualifierText(d->getDeclContext()) + d->getName().str();
      } else {
        text = namespacePrefixText(d) +
               (flatteningDisabled() ? recordPathText(d) : flattenedName(d)) +
               (cxx ? flattenedTemplateArgsText(d) : std::string());
      }
      return finished(text);
    }
    if (const TypedefNameDecl *td = d->getTypedefNameForAnonDecl())
      return finished(stripAnonymousPrefixes(td->getQualifiedNameAsString()));
    bool local = false;
    if (cxx && !cxx->isLambda()) {
      const DeclContext *dc = d->getDeclContext();
      while (dc && isa<CXXRecordDecl>(dc))
        dc = dc->getParent();
      local = dc && dc->isFunctionOrMethod();
    }
    if (isOutsideConvertedCode(d->getLocation()))
      text = contextQualifierText(d->getDeclContext()) + declName(d);
    else if (local)
      text = flattenedName(d);
    else
      text = namespacePrefixText(d) +
             (flatteningDisabled() ? recordPathText(d) : flattenedName(d));
    // Closure classes met while capturing are printed in the prelude.
    if (capturePass && cxx && cxx->isLambda() && cxx->isCompleteDefinition() &&
        !cxx->isDependentContext() && !enclosingLocalRecord(cxx))
      preludeRecords.insert(cxx->getCanonicalDecl());
    return finished(text);
  }

  // 5. Pointers to members.
  if (const auto *member = t->getAs<MemberPointerType>()) {
    std::string qualifier;
    bool convertedClass = false;
    if (const CXXRecordDecl *cls = member->getMostRecentCXXRecordDecl()) {
      qualifier = plainTypeText(QualType(context.getCanonicalTagType(cls)));
      convertedClass = !isOutsideConvertedCode(cls->getLocation());
    } else {
      llvm::raw_string_ostream stream(qualifier);
      member->getQualifier().print(stream, contextPolicy);
      while (llvm::StringRef(qualifier).ends_with("::"))
        qualifier.resize(qualifier.size() - 2);
    }
    QualType pointee = member->getPointeeType();
    if (const auto *proto = pointee->getAs<FunctionProtoType>()) {
      // The members of a converted class take the proxy and converted
      // values: so does a pointer to them, unless members of its type keep
      // their plain signature for the code outside the conversion that
      // calls them.
      if (convertedClass &&
          policy::plainMemberFunctionType(
              *this, member->getMostRecentCXXRecordDecl(), pointee))
        convertedClass = false;
      auto memberTypeText = [&](QualType type) {
        return convertedClass ? typeText(type) : plainTypeText(type);
      };
      std::string text = memberTypeText(proto->getReturnType()) + " (" +
                         qualifier + "::*)(";
      std::vector<std::string> params;
      if (convertedClass)
        params.push_back("::boost::node_proxy const &");
      for (QualType param : proto->getParamTypes())
        params.push_back(memberTypeText(param));
      // The variadic part and noexcept belong to the type: without them the
      // pointer does not match the member it points to.
      if (proto->isVariadic())
        params.push_back("...");
      for (size_t i = 0; i < params.size(); ++i)
        text += (i ? ", " : "") + params[i];
      text += ")";
      text += protoQualifiersText(proto) + noexceptText(proto);
      return finished(text);
    }
    return finished(plainTypeText(pointee) + " " + qualifier + "::*");
  }

  // A pointer or reference to an array puts its declarator between the
  // element and the bounds: `T (&)[N]`.
  auto aroundArray = [&](QualType array, const char *punctuator,
                         std::string &text) {
    std::string element, dimensions;
    if (!array.getCanonicalType()->isArrayType() ||
        !arrayDimensionsText(array, element, dimensions,
                             [&](QualType e) { return plainTypeText(e); }))
      return false;
    text = element + " (" + punctuator + ")" + dimensions;
    return true;
  };

  // 6. Pointers.
  if (const auto *pointer = t->getAs<PointerType>()) {
    QualType pointee = pointer->getPointeeType();
    if (pointee.getCanonicalType()->isFunctionType())
      return finished(plainFunctionTypeText(pointee, "*"));
    if (std::string text; aroundArray(pointee, "*", text))
      return finished(text);
    return finished(plainTypeText(pointee) + " *");
  }

  // 7, 8. References.
  if (const auto *ref = t->getAs<LValueReferenceType>()) {
    QualType referenced = ref->getPointeeType();
    if (referenced.getCanonicalType()->isFunctionType())
      return finished(plainFunctionTypeText(referenced, "&"));
    if (std::string text; aroundArray(referenced, "&", text))
      return finished(text);
    return finished(plainTypeText(referenced) + " &");
  }
  if (const auto *ref = t->getAs<RValueReferenceType>()) {
    if (std::string text; aroundArray(ref->getPointeeType(), "&&", text))
      return finished(text);
    return finished(plainTypeText(ref->getPointeeType()) + " &&");
  }

  // 9. Function types.
  if (const auto *proto = t->getAs<FunctionProtoType>()) {
    std::string text = plainTypeText(proto->getReturnType()) + " (";
    for (unsigned i = 0; i < proto->getNumParams(); ++i)
      text += (i ? ", " : "") + plainTypeText(proto->getParamType(i));
    if (proto->isVariadic())
      text += proto->getNumParams() ? ", ..." : "...";
    text += ")";
    return finished(text + protoQualifiersText(proto) + noexceptText(proto));
  }

  // 10. Enumerations.
  if (const auto *enumType = canonical->getAs<EnumType>()) {
    const auto *e = cast<EnumDecl>(definitionOrSelf(enumType->getDecl()));
    const DeclContext *owner = e->getDeclContext();
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(owner);
        spec && !isa<ClassTemplatePartialSpecializationDecl>(spec) &&
        hasIdentifierName(e) && !isOutsideConvertedCode(spec->getLocation())) {
      std::string text =
          plainTypeText(QualType(context.getCanonicalTagType(spec)));
      if (!text.empty())
        return prefixed(text + "::" + e->getName().str());
    }
    if (const auto *ownerClass = dyn_cast<CXXRecordDecl>(owner);
        ownerClass && hasIdentifierName(e) &&
        !isOutsideConvertedCode(ownerClass->getLocation())) {
      for (const DeclContext *dc = ownerClass; dc && isa<CXXRecordDecl>(dc);
           dc = dc->getParent()) {
        const auto *cls = cast<CXXRecordDecl>(dc);
        if (cls->getDescribedClassTemplate() ||
            isa<ClassTemplatePartialSpecializationDecl>(cls))
          return prefixed("typename " + namespacePrefixText(ownerClass) +
                          recordPathText(ownerClass) + "::" +
                          e->getName().str());
      }
    }
    if (hasIdentifierName(e))
      return finished(stripAnonymousPrefixes(e->getQualifiedNameAsString()));
    if (const TypedefNameDecl *td = e->getTypedefNameForAnonDecl())
      return finished(stripAnonymousPrefixes(td->getQualifiedNameAsString()));
    // An enumeration without any name is reached through one of its
    // enumerators, which have its type.
    if (!e->enumerators().empty()) {
      const EnumConstantDecl *first = *e->enumerators().begin();
      bool local = false;
      for (const DeclContext *dc = e->getDeclContext(); dc; dc = dc->getParent())
        local = local || isFunctionLikeContext(dc);
      std::string name =
          local ? first->getName().str()
                : stripAnonymousPrefixes(first->getQualifiedNameAsString());
      return finished("decltype(" + name + ")");
    }
    return finished(stripAnonymousPrefixes(e->getQualifiedNameAsString()));
  }

  // 11. Template type parameters the compiler invented (abbreviated
  // function templates) have no written name.
  if (const auto *param = t->getAs<TemplateTypeParmType>()) {
    const TemplateTypeParmDecl *decl = param->getDecl();
    if (decl && decl->isImplicit())
      return finished(
          positionalParamName(param->getDepth(), param->getIndex()));
    return finished(t.getAsString(plainPolicy()));
  }

  // 12. Dependent member types.
  if (const auto *dependent = dyn_cast<DependentNameType>(t.getTypePtr())) {
    bool typenameKeyword =
        dependent->getKeyword() == ElaboratedTypeKeyword::Typename;
    NestedNameSpecifier qualifier = dependent->getQualifier();
    std::string q;
    if (qualifier.getKind() == NestedNameSpecifier::Kind::Type)
      q = plainTypeText(QualType(qualifier.getAsType(), 0));
    // A qualifier spelled as "typename X::template Y<...>" brings its own
    // keyword; a second one would not compile.
    if (!q.empty() && dependent->getIdentifier())
      return finished(
          (typenameKeyword && !llvm::StringRef(q).starts_with("typename ")
               ? "typename "
               : "") +
          q + "::" + dependent->getIdentifier()->getName().str());
    std::string text = t.getAsString(plainPolicy());
    if (typenameKeyword && !llvm::StringRef(text).starts_with("typename "))
      text = "typename " + text;
    return finished(text);
  }

  // 13. Everything else as the front end spells it.
  return finished(t.getAsString(plainPolicy()));
}

std::string Emitter::protoQualifiersText(const FunctionProtoType *proto) {
  std::string text;
  Qualifiers quals = proto->getMethodQuals();
  if (quals.hasConst())
    text += " const";
  if (quals.hasVolatile())
    text += " volatile";
  if (proto->getRefQualifier() == RQ_LValue)
    text += " &";
  else if (proto->getRefQualifier() == RQ_RValue)
    text += " &&";
  return text;
}
