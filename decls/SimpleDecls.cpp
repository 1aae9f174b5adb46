// Printers of the simple declarations: fields, enumerations, typedefs,
// static_assert, using-directives and using-declarations, friend functions,
// concepts, and the small specifier texts that the function and record printers
// share.

#include "decls/KeptAttributes.h"
#include "driver/Options.h"
#include "decls/AlignasText.h"
#include "emitter/Emitter.h"
#include "types/RuntimeTraits.h"

#include "llvm/Support/SaveAndRestore.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclFriend.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

SourceLocation Emitter::declLineLoc(const Decl *d, SourceLocation start) {
  if (start.isMacroID() && d->getLocation().isValid())
    return d->getLocation();
  return start;
}

void Emitter::printField(const FieldDecl *field) {
  const Decl *savedDecl = currentDecl;
  bool savedRaw = rawOutsideBody;
  struct Restore {
    Emitter &e;
    const Decl *decl;
    bool raw;
    ~Restore() {
      e.currentDecl = decl;
      e.rawOutsideBody = raw;
    }
  } restore{*this, savedDecl, savedRaw};
  currentDecl = field;
  if (isRawDecl(field))
    rawOutsideBody = true;

  if (field->isAnonymousStructOrUnion()) {
    const RecordDecl *record = field->getType()->getAsRecordDecl();
    if (!record)
      return;
    if (const RecordDecl *definition = record->getDefinition())
      record = definition;
    if (record->isUnion()) {
      printUnionWrapper(record,
                        dyn_cast<CXXRecordDecl>(field->getDeclContext()),
                        field->getOuterLocStart());
      return;
    }
    // The members of an anonymous struct appear directly in the enclosing
    // class; a nested anonymous struct or union is handled the same way.
    for (const FieldDecl *member : record->fields())
      printField(member);
    return;
  }

  emitLineDirective(declLineLoc(field, field->getOuterLocStart()));
  std::string declarator =
      valueDeclaratorText(field->getType(), field->getName());
  *out << indentText();
  // alignas is part of the layout: sizeof and alignof of the class keep it.
  // Only an aligned field needs its converted type text a second time.
  *out << keptAttributesText(*this, field)
       << alignasText(*this, field,
                      field->hasAttr<AlignedAttr>()
                          ? typeText(field->getType(), false)
                          : std::string())
       << gnuAttributesText(*this, field) << ownPackedAttributeText(field);
  if (field->isMutable())
    *out << "mutable ";
  *out << declarator;
  // The width of a bit-field is part of the layout.
  if (field->isBitField())
    *out << " : " << exprText(field->getBitWidth());
  if (const Expr *init = field->getInClassInitializer()) {
    const Expr *bare = skipExprWrappers(init);
    std::string make = makeCallText(field, init);
    std::string literal = declarator.find("::boost::brelm_array<") !=
                                  std::string::npos
                              ? arrayMemberLiteralText(field->getType(), init)
                              : std::string();
    std::string writable = writableLiteralText(init);
    if (!literal.empty())
      *out << " = " << literal;
    else if (!writable.empty())
      *out << " = " << writable;
    else if (isa_and_nonnull<InitListExpr>(bare) &&
        declarator.find("::boost::brelm_array<") != std::string::npos &&
        context.getAsConstantArrayType(field->getType()))
      *out << " = "
           << arrayInitText(field->getType(), cast<InitListExpr>(bare), true,
                            nullptr);
    else if (isa_and_nonnull<InitListExpr>(bare) &&
             declarator.find("::boost::brelm_array<") != std::string::npos &&
             isa<DependentSizedArrayType>(
                 field->getType().getCanonicalType()))
      *out << " = " << arrayTypeText(field->getType())
           << arrayMemberListInitText(field->getType(),
                                      cast<InitListExpr>(bare));
    else if (!make.empty())
      *out << " = " << make;
    else if (const auto *list = dyn_cast_or_null<InitListExpr>(bare);
             list && list->getNumInits() == 1 &&
             field->getType()->isPointerType())
      // `T *p{x}`: the braces would copy-list-initialise the smart
      // pointer, which takes the value as it takes `= x`.
      *out << " = " << exprText(list->getInit(0));
    else
      *out << " = " << exprText(init);
  }
  *out << ";\n";
}

void Emitter::printEnum(const EnumDecl *e) {
  if (!e || !emittedOnce.insert(e->getCanonicalDecl()).second)
    return;
  emitLineDirective(declLineLoc(e, e->getBeginLoc()));
  std::string indentation = indentText();
  *out << indentation << "enum ";
  if (e->isScoped())
    *out << "class ";
  if (e->getIdentifier() && !e->getName().empty())
    *out << e->getName() << " ";
  else if (const TypedefNameDecl *td = e->getTypedefNameForAnonDecl())
    *out << td->getName() << " ";
  QualType integer = e->getIntegerType();
  if (!integer.isNull() && !integer->isDependentType())
    *out << ": " << integer.getAsString(context.getPrintingPolicy()) << " ";
  *out << "{\n";
  const EnumDecl *definition = e->getDefinition() ? e->getDefinition() : e;
  for (const Decl *member : definition->decls()) {
    const auto *constant = dyn_cast<EnumConstantDecl>(member);
    if (!constant)
      continue;
    *out << indentation << "    " << constant->getName();
    // An enumerator's value is a constant expression: literals stay
    // literals and nothing in it becomes a runtime object.
    if (const Expr *value = constant->getInitExpr()) {
      llvm::SaveAndRestore<bool> constant(constantContext, true);
      *out << " = " << applyNameSubstitutions(rewriteExpr(value));
    }
    *out << ",\n";
  }
  *out << indentation << "};\n";
}

void Emitter::printTypedef(const TypedefNameDecl *td) {
  const Decl *savedDecl = currentDecl;
  currentDecl = td;
  struct Restore {
    Emitter &e;
    const Decl *saved;
    ~Restore() { e.currentDecl = saved; }
  } restore{*this, savedDecl};
  emitLineDirective(declLineLoc(td, td->getBeginLoc()));
  QualType underlying = td->getUnderlyingType();
  std::string name = td->getName().str();
  std::string indentation = indentText();
  // GNU attributes of the typedef (an alignment, may_alias, ...) follow its
  // declarator.
  std::string ending = aliasAttributesText(*this, td) + ";\n";

  if (isRawDecl(td)) {
    // Pointers to functions, arrays and function types keep their
    // declarator form around the name.
    QualType canonical = underlying.getCanonicalType();
    std::string declarator;
    if (const auto *pointer = underlying->getAs<PointerType>();
        pointer && pointer->getPointeeType()->getAs<FunctionProtoType>())
      declarator = plainFunctionTypeText(pointer->getPointeeType(), "*" + name);
    else if (canonical->isArrayType() || canonical->isFunctionType() ||
             canonical->isMemberPointerType()) {
      llvm::raw_string_ostream stream(declarator);
      underlying.print(stream, context.getPrintingPolicy(), name, 0);
    } else
      declarator = plainTypeText(underlying) + " " + name;
    *out << indentation << "typedef "
         << applyNameSubstitutions(
                loweredUnionKeywordsText(underlying, declarator))
         << ending;
    return;
  }

  if (isFunctionPointerType(underlying) &&
      underlying->getPointeeType()->isFunctionType()) {
    const auto *proto = underlying->getPointeeType()->getAs<FunctionProtoType>();
    const auto *function = underlying->getPointeeType()->getAs<FunctionType>();
    // The return type is converted like the parameters: the converted
    // functions this type points to return converted types.
    *out << indentation << "typedef "
         << typeText(function->getReturnType(), false) << " (* " << name
         << ")(::boost::node_proxy const &";
    if (proto) {
      for (QualType param : proto->getParamTypes())
        *out << ", " << typeText(param, false);
      if (proto->isVariadic())
        *out << ", ...";
    }
    *out << ")" << ending;
    return;
  }

  if (const auto *enumType = underlying->getAs<EnumType>()) {
    const EnumDecl *e = enumType->getDecl();
    const TypedefNameDecl *anonName = e->getTypedefNameForAnonDecl();
    if (!e->getDeclName() && anonName &&
        anonName->getCanonicalDecl() == td->getCanonicalDecl()) {
      printEnum(e->getDefinition() ? e->getDefinition() : e);
      return;
    }
  }

  if (const auto *recordType = underlying->getAs<RecordType>()) {
    const RecordDecl *record = recordType->getDecl();
    if (!record->getIdentifier() || record->getName().empty()) {
      *out << indentation << "typedef " << tagKeywordText(record)
           << flattenedName(record) << " " << name << ending;
      return;
    }
  }

  *out << indentation << "typedef " << declaratorText(underlying, name)
       << ending;
}

std::string Emitter::staticAssertText(const StaticAssertDecl *d) {
  if (NoStaticAssert || !d || !d->getAssertExpr())
    return std::string();
  // Both operands are constant expressions: the message must stay a string
  // literal, and nothing in them may become a runtime object.
  bool savedConstant = constantContext;
  constantContext = true;
  std::string text = "static_assert(" + exprText(d->getAssertExpr());
  if (const Expr *message = d->getMessage())
    text += ", " + exprText(message);
  constantContext = savedConstant;
  return text + ");\n";
}

void Emitter::printUsingDirective(const UsingDirectiveDecl *d) {
  // The directive the compiler adds for an anonymous namespace comes back
  // with the namespace itself.
  if (d->isImplicit())
    return;
  const NamespaceDecl *nominated = d->getNominatedNamespace();
  if (!nominated)
    return;
  *out << indentText() << "using namespace "
       << stripAnonymousPrefixes(nominated->getQualifiedNameAsString())
       << ";\n";
}

std::string Emitter::usingDeclText(const NamedDecl *d, ASTContext &context) {
  NestedNameSpecifier qualifier = std::nullopt;
  bool typenameForm = false;
  if (const auto *u = dyn_cast<UsingDecl>(d))
    qualifier = u->getQualifier();
  else if (const auto *u = dyn_cast<UnresolvedUsingValueDecl>(d))
    qualifier = u->getQualifier();
  else if (const auto *u = dyn_cast<UnresolvedUsingTypenameDecl>(d)) {
    qualifier = u->getQualifier();
    typenameForm = true;
  } else
    return std::string();

  // `using Fs::operator()...;` brings in the member of every base of a pack.
  bool pack = false;
  if (const auto *u = dyn_cast<UnresolvedUsingValueDecl>(d))
    pack = u->isPackExpansion();
  else if (const auto *u = dyn_cast<UnresolvedUsingTypenameDecl>(d))
    pack = u->isPackExpansion();

  std::string q;
  if (qualifier) {
    llvm::raw_string_ostream stream(q);
    qualifier.print(stream, context.getPrintingPolicy(),
                    /*ResolveTemplateArguments=*/false,
                    /*PrintFinalScopeResOp=*/true);
  }
  if (d->getDeclName().getNameKind() == DeclarationName::CXXConstructorName) {
    llvm::StringRef trimmed(q);
    if (trimmed.ends_with("::"))
      trimmed = trimmed.drop_back(2);
    // The class's name follows the last "::" outside template arguments.
    llvm::StringRef last = trimmed;
    int depth = 0;
    for (size_t i = 0; i + 1 < trimmed.size(); ++i) {
      if (trimmed[i] == '<')
        ++depth;
      else if (trimmed[i] == '>')
        --depth;
      else if (depth == 0 && trimmed[i] == ':' && trimmed[i + 1] == ':')
        last = trimmed.substr(i + 2);
    }
    last = last.take_until([](char c) { return c == '<'; });
    if (trimmed.empty() || last.empty())
      return std::string();
    return "using " + trimmed.str() + "::" + last.str() + (pack ? "..." : "") +
           ";\n";
  }
  return "using " + std::string(typenameForm ? "typename " : "") + q +
         d->getDeclName().getAsString() + (pack ? "..." : "") + ";\n";
}

void Emitter::printUnionWrapperDestroyCall(const FunctionDecl *dtor) {
  if (!dtor)
    return;
  const auto *record = dyn_cast<CXXRecordDecl>(dtor->getDeclContext());
  if (!record)
    return;
  auto found = unionWrappersByRecord.find(record->getCanonicalDecl());
  if (found == unionWrappersByRecord.end())
    return;
  for (const std::string &wrapper : found->second)
    *out << indentText() << "this->" << wrapper << "_destroy();\n";
}

void Emitter::printFriends(const CXXRecordDecl *record) {
  for (const Decl *member : record->decls()) {
    const auto *friendDecl = dyn_cast<FriendDecl>(member);
    if (!friendDecl || friendDecl->getFriendType())
      continue;
    const NamedDecl *befriended = friendDecl->getFriendDecl();
    if (!befriended)
      continue;
    const auto *tmpl = dyn_cast<FunctionTemplateDecl>(befriended);
    const FunctionDecl *fn = tmpl ? tmpl->getTemplatedDecl()
                                  : dyn_cast<FunctionDecl>(befriended);
    if (!fn)
      continue;
    if (!fn->doesThisDeclarationHaveABody()) {
      if (isa<CXXMethodDecl>(fn) || tmpl || fn->isTemplated())
        continue;
      bool defaults = false;
      for (const ParmVarDecl *param : fn->parameters())
        defaults = defaults || param->hasDefaultArg();
      if (defaults)
        continue;
    }
    if (isOutsideConvertedCode(fn->getLocation()))
      continue;
    if (isa<CXXMethodDecl>(fn) && fn->getDeclContext() != record)
      continue;

    std::string text;
    llvm::raw_string_ostream buffer(text);
    llvm::raw_ostream *saved = out;
    out = &buffer;
    if (tmpl && !instantiationsDisabled() &&
        fn->doesThisDeclarationHaveABody()) {
      // A friend template defined in its class is found by argument-
      // dependent lookup only: no specialisation can be declared for it,
      // in the class or after it.  It keeps its body, from which the
      // compiler instantiates what the program uses.
      printedFunctionTemplates.insert(tmpl);
      printedTemplateBodies.insert(tmpl->getCanonicalDecl());
      std::map<std::string, std::string> savedNames = templateParamNames;
      bool savedRename = renameTemplateParams;
      RestoreNameSubstitutions restore(*this, savedRename, savedNames);
      registerTemplateParams(tmpl->getTemplateParameters());
      emitLineDirective(declLineLoc(tmpl, tmpl->getBeginLoc()));
      printFunctionPrefixed(indentText() + "template <" +
                                templateParamListText(
                                    tmpl->getTemplateParameters(), tmpl) +
                                "> \n",
                            fn, false);
    } else if (tmpl) {
      ++namespaceSwitchLock;
      printFunctionTemplate(tmpl, false);
      --namespaceSwitchLock;
    } else if (!instantiationsDisabled() && fn->doesThisDeclarationHaveABody() &&
               isa<ClassTemplateSpecializationDecl>(record) &&
               undefinedClassUsedBy(fn)) {
      // A friend of an instantiated specialisation whose body uses a class
      // defined later (a CRTP base comparing its derived class) is declared
      // in the class and defined once that class is, as the front end
      // instantiates it at the end.
      printFunction(fn, true);
      functionSpecsAwaitingClasses.push_back(fn);
    } else {
      printFunction(fn, false);
    }
    out = saved;

    // "friend " goes before the first line that is no #line directive,
    // template head or comment.
    size_t lineStart = 0;
    while (lineStart < text.size()) {
      size_t lineEnd = text.find('\n', lineStart);
      if (lineEnd == std::string::npos)
        lineEnd = text.size();
      size_t first = text.find_first_not_of(" \t", lineStart);
      if (first != std::string::npos && first < lineEnd) {
        llvm::StringRef rest = llvm::StringRef(text).substr(first);
        if (!rest.starts_with("#") && !rest.starts_with("template ") &&
            !rest.starts_with("template<") && !rest.starts_with("/*")) {
          text.insert(first, "friend ");
          break;
        }
      }
      lineStart = lineEnd + 1;
    }
    *out << text;
  }
}

std::string Emitter::constexprSpecifierText(const FunctionDecl *fn) {
  if (!fn)
    return std::string();
  if (fn->isConsteval())
    return "consteval ";
  if (!fn->isConstexpr())
    return std::string();
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (!isOutsideLambdaClass(method))
      return std::string();
  if (constantEvaluatedFunctions.count(fn->getCanonicalDecl()))
    return "constexpr ";
  return std::string();
}

std::string Emitter::methodQualifiersText(const FunctionDecl *fn) {
  if (!fn)
    return std::string();
  const auto *proto = fn->getType()->getAs<FunctionProtoType>();
  if (!proto)
    return std::string();
  return protoQualifiersText(proto);
}

void Emitter::printConversionForwarder(const std::string &rawText,
                                       const std::string &indentation,
                                       const FunctionDecl *conversion,
                                       const std::string &convertedText) {
  if (rawText.empty())
    return;
  *out << indentation << "operator " << rawText << " ()"
       << methodQualifiersText(conversion) << "\n";
  *out << indentation << "{\n";
  *out << indentation << "    return this->operator " << convertedText
       << "();\n";
  *out << indentation << "}\n";
}

// A concept names no pointer and no function of its own: it stays as
// written, except that the pointer questions it asks of <type_traits> go to
// the runtime's traits, which answer for converted pointers too.
void Emitter::printConcept(const ConceptDecl *concept_) {
  emitLineDirective(concept_->getLocation());
  std::string text;
  llvm::raw_string_ostream stream(text);
  concept_->print(stream, context.getPrintingPolicy(), indent);
  *out << indentText() << renamePointerTraits(std::move(text)) << ";\n";
}
