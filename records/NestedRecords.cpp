// Type-like members of a class (nested classes, typedefs, aliases, alias
// and member class templates, using-declarations, static assertions), and
// the placement of nested classes: in place inside the enclosing body, or,
// with flattening on, at namespace scope under their joined name, before the
// enclosing class when its signatures or the bodies of its methods use them
// and after it otherwise.

#include "emitter/Emitter.h"
#include "records/TemplatePrinting.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

static bool hasIdentifierName(const NamedDecl *d) {
  return d->getIdentifier() && !d->getName().empty();
}

void Emitter::printMemberTypeDecl(const CXXRecordDecl *record,
                                  const Decl *member) {
  if (const auto *alias = dyn_cast<TypeAliasTemplateDecl>(member)) {
    if (alias->getDeclContext() == record)
      printAliasTemplate(alias);
    return;
  }
  if (const auto *tmpl = dyn_cast<ClassTemplateDecl>(member)) {
    const CXXRecordDecl *pattern = tmpl->getTemplatedDecl();
    if (tmpl->getDeclContext() != record || !pattern)
      return;
    if (pattern->isCompleteDefinition()) {
      std::map<std::string, std::string> savedNames = templateParamNames;
      bool savedRename = renameTemplateParams;
      RestoreNameSubstitutions restore(*this, savedRename, savedNames);
      printClassTemplate(tmpl, nullptr);
      return;
    }
    std::string text = indentText() + "template <";
    bool first = true;
    for (const NamedDecl *param : *tmpl->getTemplateParameters()) {
      if (!first)
        text += ", ";
      first = false;
      if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param))
        text += std::string("typename") +
                (type->isParameterPack() ? "..." : "") + " " +
                positionalParamName(type->getDepth(), type->getIndex());
      else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
        text += templateParamText(value);
      else if (const auto *inner = dyn_cast<TemplateTemplateParmDecl>(param))
        text += templateTemplateParamText(inner);
    }
    *out << text << "> struct " << tmpl->getName() << ";\n";
    return;
  }
  if (flatteningDisabled() && printNestedRecord(member, record))
    return;

  switch (member->getKind()) {
  case Decl::Using:
  case Decl::UnresolvedUsingValue:
  case Decl::UnresolvedUsingTypename: {
    // The qualifier names the class template's parameters ("Base<T>::")
    // under their positional names like every other text of the body.
    std::string text = usingDeclText(cast<NamedDecl>(member), context);
    // Inherited constructors of a base whose arguments are known (in a
    // printed specialisation) name that base as the output spells it, with
    // its converted arguments.
    if (const auto *u = dyn_cast<UsingDecl>(member);
        u && u->getDeclName().getNameKind() ==
                 DeclarationName::CXXConstructorName) {
      NestedNameSpecifier qualifier = u->getQualifier();
      if (qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
        QualType base(qualifier.getAsType(), 0);
        const CXXRecordDecl *named = base->getAsCXXRecordDecl();
        if (!base->isDependentType() && named && named->getIdentifier())
          text = "using " + recordTypeText(base) + "::" +
                 named->getName().str() + ";\n";
      }
    }
    // A member brought in from a base of a pack (`using Fs::operator()...`
    // in a specialisation), or from a closure, names that base as the base
    // list spells it: the front end's spelling of a closure is no name.
    if (const auto *u = dyn_cast<UsingDecl>(member);
        u && u->getDeclName().getNameKind() !=
                 DeclarationName::CXXConstructorName) {
      NestedNameSpecifier qualifier = u->getQualifier();
      const auto *from = dyn_cast_or_null<UnresolvedUsingValueDecl>(
          context.getInstantiatedFromUsingDecl(const_cast<UsingDecl *>(u)));
      if (qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
        QualType base(qualifier.getAsType(), 0);
        const CXXRecordDecl *named = base->getAsCXXRecordDecl();
        if (!base->isDependentType() && named &&
            (named->isLambda() || (from && from->isPackExpansion())))
          text = "using " + recordTypeText(base) + "::" +
                 u->getDeclName().getAsString() + ";\n";
      }
    }
    // `using T::T;` inherits the constructors of a base that is a template
    // parameter: both names are the parameter's.
    if (const auto *u = dyn_cast<UnresolvedUsingValueDecl>(member)) {
      NestedNameSpecifier qualifier = u->getQualifier();
      if (qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
        QualType base(qualifier.getAsType(), 0);
        const auto *param = base->getAs<TemplateTypeParmType>();
        bool constructors =
            u->getDeclName().getNameKind() ==
                DeclarationName::CXXConstructorName ||
            (param && param->getIdentifier() &&
             u->getDeclName().getAsIdentifierInfo() == param->getIdentifier());
        if (param && constructors) {
          std::string name = applyNameSubstitutions(
              base.getAsString(context.getPrintingPolicy()));
          text = "using " + name + "::" + name +
                 (u->isPackExpansion() ? "..." : "") + ";\n";
        }
      }
    }
    if (!text.empty())
      *out << indentText() << "  " << applyNameSubstitutions(text);
    return;
  }
  case Decl::StaticAssert: {
    std::string text = staticAssertText(cast<StaticAssertDecl>(member));
    if (!text.empty())
      *out << indentText() << "  " << text;
    return;
  }
  case Decl::Typedef:
  case Decl::TypeAlias: {
    const auto *td = cast<TypedefNameDecl>(member);
    if (td->isImplicit() || !hasIdentifierName(td))
      return;
    QualType underlying = td->getUnderlyingType();
    if (isa<TypedefDecl>(td)) {
      // A typedef that names an unnamed class or enumeration: the
      // enumeration carries the name itself.  The class is printed under a
      // generated name (or, flattened, reached through an alias of this
      // name), so in place the typedef names it.
      if (const TagDecl *tag = underlying->getAsTagDecl()) {
        if (const TagDecl *definition = tag->getDefinition())
          tag = definition;
        const TypedefNameDecl *linkageName = tag->getTypedefNameForAnonDecl();
        if (linkageName &&
            linkageName->getCanonicalDecl() == td->getCanonicalDecl()) {
          const auto *named = dyn_cast<RecordDecl>(tag);
          if (named && flatteningDisabled() && td->getDeclContext() == record) {
            emitLineDirective(td->getLocation());
            *out << indentText() << "typedef " << tagKeywordText(named)
                 << flattenedName(named) << " " << td->getName() << ";\n";
          }
          return;
        }
      }
    }
    if (td->getDeclContext() != record)
      return;
    std::string type = typeText(underlying, false);
    if (renameTemplateParams)
      type = applyNameSubstitutions(type);
    emitLineDirective(td->getLocation());
    if (isa<TypeAliasDecl>(td))
      *out << indentText() << "using " << td->getName() << " = " << type
           << ";\n";
    else
      *out << indentText() << "typedef "
           << typedefDeclaratorText(underlying, td->getName().str()) << ";\n";
    return;
  }
  default:
    return;
  }
}

bool Emitter::printNestedRecord(const Decl *member,
                                const CXXRecordDecl *enclosing) {
  const auto *nested = dyn_cast<CXXRecordDecl>(member);
  if (!nested)
    return false;
  if (nested->isInjectedClassName() || nested->isImplicit() ||
      nested->isAnonymousStructOrUnion() || nested->isLambda() ||
      nested->getDescribedClassTemplate() ||
      nested->getDeclContext() != enclosing)
    return true;
  if (nested->isCompleteDefinition()) {
    llvm::SaveAndRestore<std::set<std::string>> signatures(printedSignatures);
    ++namespaceSwitchLock;
    ++indent;
    printRecord(nested);
    --namespaceSwitchLock;
    if (indent > 0)
      --indent;
    return true;
  }
  *out << indentText() << "  struct " << nested->getDeclName().getAsString()
       << ";\n";
  return true;
}

// The nested classes that may be printed at namespace scope under
// flattening: complete, written and defined inside the class, named.
static std::vector<const CXXRecordDecl *>
flatteningCandidates(const CXXRecordDecl *record) {
  std::vector<const CXXRecordDecl *> candidates;
  for (const Decl *member : record->decls()) {
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (!nested || nested->isInjectedClassName() || nested->isImplicit() ||
        !nested->isCompleteDefinition() ||
        nested->getDeclContext() != nested->getLexicalDeclContext() ||
        nested->isAnonymousStructOrUnion())
      continue;
    if (!hasIdentifierName(nested) && !nested->getTypedefNameForAnonDecl())
      continue;
    candidates.push_back(nested);
  }
  return candidates;
}

// The classes whose members a body reaches or whose objects it makes:
// `p->next`, `new Node`, `Node n(...)` need the class complete.
static void noteCompleteUses(const Stmt *s,
                             std::set<const CXXRecordDecl *> &used) {
  if (!s)
    return;
  auto note = [&](QualType type) {
    if (type.isNull())
      return;
    if (const auto *pointer = type->getAs<PointerType>())
      type = pointer->getPointeeType();
    if (const CXXRecordDecl *found = type->getAsCXXRecordDecl())
      used.insert(found->getCanonicalDecl());
  };
  if (const auto *member = dyn_cast<MemberExpr>(s))
    note(member->getBase()->getType());
  else if (const auto *allocation = dyn_cast<CXXNewExpr>(s))
    note(allocation->getAllocatedType());
  else if (const auto *construct = dyn_cast<CXXConstructExpr>(s))
    note(construct->getType());
  for (const Stmt *child : s->children())
    noteCompleteUses(child, used);
}

// The classes the class's bases, fields and defined member signatures name
// (array elements looked through), and those whose members or objects the
// bodies of methods defined in the class use.
static std::set<const CXXRecordDecl *>
signatureRecords(Emitter &e, const CXXRecordDecl *record) {
  std::set<const CXXRecordDecl *> used;
  auto note = [&](QualType type) {
    if (const CXXRecordDecl *found = e.arrayElementRecord(type))
      used.insert(found->getCanonicalDecl());
  };
  auto noteSignature = [&](const FunctionDecl *fn) {
    if (!fn->doesThisDeclarationHaveABody())
      return;
    note(fn->getReturnType());
    for (const ParmVarDecl *param : fn->parameters())
      note(param->getType());
    if (!Emitter::flatteningDisabled()) {
      noteCompleteUses(fn->getBody(), used);
      if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fn))
        for (const CXXCtorInitializer *init : ctor->inits())
          noteCompleteUses(init->getInit(), used);
    }
  };
  for (const CXXBaseSpecifier &base : record->bases())
    note(base.getType().getUnqualifiedType());
  for (const FieldDecl *field : record->fields())
    note(field->getType());
  for (const Decl *member : record->decls()) {
    if (const auto *method = dyn_cast<CXXMethodDecl>(member))
      noteSignature(method);
    else if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member))
      noteSignature(tmpl->getTemplatedDecl());
  }
  return used;
}

void Emitter::printFlattenedNestedRecords(const CXXRecordDecl *record,
                                          bool used) {
  std::set<const CXXRecordDecl *> needed = signatureRecords(*this, record);
  for (const CXXRecordDecl *nested : flatteningCandidates(record)) {
    if (needed.count(nested->getCanonicalDecl()) != used)
      continue;
    const CXXRecordDecl *from = nested->getInstantiatedFromMemberClass();
    if (hoistedRecords.count(nested) || (from && hoistedRecords.count(from)))
      continue;
    if (!flattenedNestedRecords.insert(nested).second)
      continue;
    llvm::SaveAndRestore<std::set<std::string>> signatures(printedSignatures);
    printRecord(nested);
  }
}

void Emitter::printFlattenedForwardDecls(const CXXRecordDecl *record) {
  std::set<const CXXRecordDecl *> needed = signatureRecords(*this, record);
  for (const Decl *member : record->decls()) {
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (!nested || nested->isInjectedClassName() || nested->isImplicit() ||
        nested->isAnonymousStructOrUnion() || nested->isLambda() ||
        nested->getDescribedClassTemplate() ||
        isa<ClassTemplateSpecializationDecl>(nested) ||
        nested->getDeclContext() != record)
      continue;
    if (!hasIdentifierName(nested) && !nested->getTypedefNameForAnonDecl())
      continue;
    // Classes printed ahead of this one need no declaration.
    if (nested->isCompleteDefinition() &&
        nested->getLexicalDeclContext() == record &&
        needed.count(nested->getCanonicalDecl()))
      continue;
    if (!flattenedTemplateArgsText(nested).empty())
      continue;
    if (!forwardDeclaredRecords.insert(nested->getQualifiedNameAsString()).second)
      continue;
    *out << indentText() << "struct " << flattenedName(nested) << ";\n";
  }
}

void Emitter::printHoistedNestedRecords(const ClassTemplateDecl *tmpl) {
  if (flatteningDisabled() || !tmpl || !tmpl->getTemplatedDecl())
    return;
  const TemplateParameterList *params = tmpl->getTemplateParameters();
  const CXXRecordDecl *pattern = tmpl->getTemplatedDecl();
  for (const Decl *member : pattern->decls()) {
    const auto *nested = dyn_cast<CXXRecordDecl>(member);
    if (!nested || nested->isInjectedClassName() || nested->isImplicit() ||
        !nested->isCompleteDefinition() || nested->getDescribedClassTemplate() ||
        nested->isAnonymousStructOrUnion() || !hasIdentifierName(nested) ||
        nested->getDeclContext() != nested->getLexicalDeclContext())
      continue;
    if (!flattenedNestedRecords.insert(nested).second)
      continue;

    std::map<std::string, std::string> savedNames = templateParamNames;
    bool savedRename = renameTemplateParams;
    RestoreNameSubstitutions restore(*this, savedRename, savedNames);
    renameTemplateParams = true;
    llvm::SaveAndRestore<const CXXRecordDecl *> owner(typedefOwner, pattern);
    llvm::SaveAndRestore<std::set<std::string>> signatures(printedSignatures);

    registerTemplateParams(params);
    std::string prefix =
        indentText() + "template <" + templateParamListText(params, nullptr) +
        ">\n";

    std::string text;
    {
      llvm::raw_string_ostream stream(text);
      llvm::SaveAndRestore<llvm::raw_ostream *> capture(out, &stream);
      printRecord(nested);
    }
    if (text.empty())
      continue;
    *out << withHeadAfterLineDirective(std::move(text), prefix);
    hoistedRecords.insert(nested);
  }
}
