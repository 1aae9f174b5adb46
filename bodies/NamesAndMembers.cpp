// Expressions that name things: references to declarations, member
// accesses, the dependent names of templates, and the unary operators.
// Each name is written so that it is valid where the converted program
// prints it: flattened and specialised classes under their output names,
// template parameters under their positional names, enumerators and static
// members qualified, proxy-taking function templates with their full
// argument lists, lowered-union fields through their wrapper, and `this->`
// where a template left it implicit.

#include "emitter/Emitter.h"
#include "types/RuntimeTraits.h"
#include "emitter/NodeParents.h"
#include "emitter/TemplateArgs.h"
#include "records/TemplateDefinitions.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"
#include "clang/Lex/Lexer.h"

#include <set>

using namespace clang;

namespace {

// Where a member named through a dependent class type lives.  The name is
// looked up in each definition the template arguments may pick and, where
// a definition does not declare it, in that definition's bases, dependent
// ones included.  One of the fields found answers when every one is
// reached by the same path (the lowered union it sits in, or none) and
// activated under the same key; otherwise, or when a base cannot be
// searched (a template parameter, a dependent name), nothing answers.
class DependentFieldSearch {
public:
  DependentFieldSearch(Emitter &e, DeclarationName name) : e(e), name(name) {}

  // The class itself: the current instantiation or a complete class.
  void searchRecord(const CXXRecordDecl *record, int depth = 0) {
    const CXXRecordDecl *definition = record ? record->getDefinition() : nullptr;
    if (!definition || depth > 16) {
      unknown = true;
      return;
    }
    if (!seen.insert(definition).second)
      return;
    DeclContext::lookup_result found = definition->lookup(name);
    if (!found.empty()) {
      for (const NamedDecl *member : found) {
        if (const auto *field = dyn_cast<FieldDecl>(member))
          note(field);
        else if (const auto *indirect = dyn_cast<IndirectFieldDecl>(member))
          note(indirect->getAnonField());
        else
          ways.insert({"", ""});
      }
      return;
    }
    for (const CXXBaseSpecifier &base : definition->bases())
      searchType(base.getType(), depth + 1);
  }

  // A class named by a type: a specialisation with dependent arguments
  // may be any definition of its template.
  void searchType(QualType type, int depth = 0) {
    if (type.isNull() || depth > 16) {
      unknown = true;
      return;
    }
    if (const auto *named = type->getAs<TemplateSpecializationType>())
      if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
              named->getTemplateName().getAsTemplateDecl());
          tmpl && type->isDependentType()) {
        for (const CXXRecordDecl *definition : templateDefinitions(tmpl))
          searchRecord(definition, depth);
        return;
      }
    searchRecord(type->getAsCXXRecordDecl(), depth);
  }

  const FieldDecl *answer() const {
    return unknown || ways.size() != 1 ? nullptr : first;
  }

private:
  void note(const FieldDecl *field) {
    if (!field) {
      unknown = true;
      return;
    }
    auto path = e.fieldPaths.find(field);
    const RecordDecl *parent = field->getParent();
    std::string text = path == e.fieldPaths.end() ? "" : path->second;
    // A union of a pattern printed later than a specialisation made from
    // it: the specialisation's union has the pattern's wrapper name, and
    // its member stands for the pattern's.
    if (path == e.fieldPaths.end() && parent && parent->isUnion())
      if (const FieldDecl *printed = instantiatedField(field)) {
        field = printed;
        text = e.fieldPaths.find(printed)->second;
      }
    // A member of a union not lowered yet (a definition that no
    // instantiation has used so far) has no path to agree on: the others
    // decide.
    if (text.empty() && parent && parent->isUnion())
      return;
    auto key = e.unionMemberFields.find(field);
    ways.insert({text, key == e.unionMemberFields.end() ? "" : key->second});
    if (!first)
      first = field;
  }

  const FieldDecl *instantiatedField(const FieldDecl *field) const {
    const auto *pattern = dyn_cast<CXXRecordDecl>(field->getParent());
    if (!pattern)
      return nullptr;
    for (const auto &[other, path] : e.fieldPaths) {
      const auto *owner = dyn_cast<CXXRecordDecl>(other->getParent());
      const CXXRecordDecl *from =
          owner ? owner->getInstantiatedFromMemberClass() : nullptr;
      if (from && from->getCanonicalDecl() == pattern->getCanonicalDecl() &&
          other->getDeclName() == field->getDeclName() && !path.empty())
        return other;
    }
    return nullptr;
  }

  Emitter &e;
  DeclarationName name;
  std::set<const CXXRecordDecl *> seen;
  std::set<std::pair<std::string, std::string>> ways;
  const FieldDecl *first = nullptr;
  bool unknown = false;
};

std::string plainName(const NamedDecl *d) {
  return nameText(d->getDeclName());
}

// The semantic context of a declaration with linkage specifications
// skipped.
const DeclContext *contextOf(const Decl *d) {
  const DeclContext *dc = d->getDeclContext();
  while (dc && isa<LinkageSpecDecl>(dc))
    dc = dc->getParent();
  return dc;
}

// "<a, b>" of the explicitly written template arguments, each through
// `text`.
std::string writtenArgsText(
    ArrayRef<TemplateArgumentLoc> args,
    const std::function<std::string(const TemplateArgument &)> &text) {
  std::string result = "<";
  bool first = true;
  for (const TemplateArgumentLoc &loc : args) {
    result += (first ? "" : ", ") + text(loc.getArgument());
    first = false;
  }
  return result + ">";
}

std::string qualifierText(NestedNameSpecifier qualifier,
                          const PrintingPolicy &policy) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  qualifier.print(stream, policy);
  return text;
}

const CXXRecordDecl *qualifierClass(NestedNameSpecifier qualifier) {
  if (qualifier.getKind() != NestedNameSpecifier::Kind::Type)
    return nullptr;
  return qualifier.getAsType()->getAsCXXRecordDecl();
}

bool isStatementContext(const DeclContext *dc) {
  return isa<FunctionDecl, BlockDecl, CapturedDecl, TopLevelStmtDecl>(dc);
}

// A friend function declared only inside its class: no qualified name
// finds it, only argument-dependent lookup of the name as written.
bool isHiddenFriend(const FunctionDecl *fn) {
  for (const FunctionDecl *redecl : fn->redecls())
    if (redecl->getFriendObjectKind() == Decl::FOK_None)
      return false;
  return true;
}

} // namespace

// Whether the explicit type argument of a library function template picks
// an element of a class the call takes (`std::get_if<Node *>(&v)`,
// `std::holds_alternative<const char *>(v)`): the class holds its pointers
// converted, so the argument must name the converted type too.
bool selectsConvertedElement(Emitter &e, const FunctionDecl *fn,
                             QualType argType) {
  QualType wanted = argType.getCanonicalType();
  if (!wanted->isPointerType() || !e.isConvertedPointerType(argType))
    return false;
  auto holds = [&](const TemplateArgument &arg) {
    return arg.getKind() == TemplateArgument::Type &&
           arg.getAsType().getCanonicalType() == wanted;
  };
  for (const ParmVarDecl *param : fn->parameters()) {
    QualType type = param->getType().getNonReferenceType();
    if (type->isPointerType())
      type = type->getPointeeType();
    const auto *spec = dyn_cast_or_null<ClassTemplateSpecializationDecl>(
        type->getAsCXXRecordDecl());
    if (!spec)
      continue;
    if (anyTemplateArgument(spec->getTemplateArgs().asArray(), holds))
      return true;
  }
  return false;
}

std::string Emitter::rewriteDeclRefExpr(const DeclRefExpr *e) {
  const ValueDecl *D = e->getDecl();

  if (const auto *fn = dyn_cast<FunctionDecl>(D)) {
    std::string N = calleeNameText(fn);
    std::string text;
    bool skipArgs = false;
    bool done = false;
    if (e->hasQualifier())
      if (const auto *method = dyn_cast<CXXMethodDecl>(fn)) {
        const CXXRecordDecl *record = method->getParent();
        if (!method->isStatic() && record &&
            isa<ClassTemplateSpecializationDecl>(record) &&
            !record->isDependentContext()) {
          // `&Box<int>::get`: the specialisation with its arguments.
          text = plainTypeText(context.getCanonicalTagType(record)) + "::" + N;
          skipArgs = done = true;
        } else if (!method->isStatic() && record) {
          text = flattenedName(record) + "::" + N;
          skipArgs = done = true;
        } else if (method->isStatic() && record &&
                   (record->getDescribedClassTemplate() ||
                    isa<ClassTemplatePartialSpecializationDecl>(record))) {
          text = applyNameSubstitutions(namespacePrefixText(record) +
                                        recordPathText(record)) +
                 "::" + N;
          skipArgs = done = true;
        }
      }
    if (!done) {
      const DeclContext *C = contextOf(fn);
      if (C && !C->isTranslationUnit()) {
        // A function of an anonymous namespace called by its bare name:
        // through the enclosing namespace's name, qualified lookup would
        // not see it beside that namespace's own overloads.
        bool anonymous = false;
        for (const DeclContext *dc = C; dc; dc = dc->getParent())
          if (const auto *ns = dyn_cast<NamespaceDecl>(dc);
              ns && ns->isAnonymousNamespace())
            anonymous = true;
        if (anonymous && !e->hasQualifier()) {
          text = N;
        } else if (N == plainName(fn) && !isHiddenFriend(fn)) {
          std::string qualified = qualifiedFunctionName(fn);
          text = qualified.find("::") != std::string::npos ? qualified : N;
        } else {
          text = N;
        }
      } else {
        text = N;
        if (e->hasQualifier() && !llvm::StringRef(N).starts_with("::"))
          text = "::" + N;
      }
    }
    if (!skipArgs) {
      bool convert =
          takesProxy(fn) && !isRawFunctionOrClass(fn) && !hasRawBody();
      const TemplateArgumentList *specArgs =
          fn->getTemplateSpecializationArgs();
      if (convert && specArgs && fn->getPrimaryTemplate()) {
        text += templateArgListText(*specArgs, true);
      } else if (e->hasExplicitTemplateArgs()) {
        bool flag = convert && !fn->getPrimaryTemplate();
        bool library = fn->getPrimaryTemplate() &&
                       isOutsideConvertedCode(fn->getLocation());
        text += writtenArgsText(e->template_arguments(),
                                [&](const TemplateArgument &arg) {
                                  if (!flag && library &&
                                      arg.getKind() == TemplateArgument::Type &&
                                      selectsConvertedElement(*this, fn,
                                                              arg.getAsType()))
                                    return templateArgText(arg, true);
                                  return templateArgText(arg, flag);
                                });
      }
    }
    return text;
  }

  if (const auto *spec = dyn_cast<VarTemplateSpecializationDecl>(D)) {
    std::string name = stripAnonymousPrefixes(spec->getQualifiedNameAsString());
    if (name.find("::") == std::string::npos)
      name = plainName(spec);
    // A variable template of the converted code is printed converted:
    // `rank<int *>` names its specialisation for the smart pointer.
    bool converted = !isOutsideConvertedCode(
        spec->getSpecializedTemplate()->getLocation());
    return name + templateArgListText(spec->getTemplateArgs(), converted);
  }

  if (isa<FieldDecl, ObjCIvarDecl, ObjCAtDefsFieldDecl>(D)) {
    const auto *record = dyn_cast<CXXRecordDecl>(D->getDeclContext());
    if (record && D->getIdentifier() && !D->getName().empty() &&
        record->getIdentifier() && !record->getName().empty())
      return recordTypeText(context.getCanonicalTagType(record)) +
             "::" + plainName(D);
    return plainName(D);
  }

  if (const auto *enumerator = dyn_cast<EnumConstantDecl>(D)) {
    const auto *E = cast<EnumDecl>(enumerator->getDeclContext());
    const DeclContext *W = E->getDeclContext();
    if (const auto *record = dyn_cast<CXXRecordDecl>(W);
        record && !isOutsideConvertedCode(record->getLocation())) {
      if (record->getDescribedClassTemplate())
        return plainName(enumerator);
      if (isa<ClassTemplateSpecializationDecl>(record)) {
        std::string type = plainTypeText(context.getCanonicalTagType(record));
        if (!type.empty()) {
          std::string text = type + "::";
          if (E->getIdentifier() && !E->getName().empty())
            text += E->getNameAsString() + "::";
          return text + plainName(enumerator);
        }
      }
    }
    for (const DeclContext *dc = E; dc; dc = dc->getParent())
      if (isStatementContext(dc))
        return plainName(enumerator);
    return stripAnonymousPrefixes(enumerator->getQualifiedNameAsString());
  }

  if (isa<VarDecl, ImplicitParamDecl, BindingDecl>(D)) {
    const DeclContext *dc = contextOf(D);
    if (dc && isa<NamespaceDecl>(dc))
      return stripAnonymousPrefixes(D->getQualifiedNameAsString());
    if (const auto *param = dyn_cast<ParmVarDecl>(D))
      return uniqueParamName(param);
    if (dc && dc->isRecord()) {
      const auto *record = dyn_cast<CXXRecordDecl>(dc);
      if (!record)
        return stripAnonymousPrefixes(D->getQualifiedNameAsString());
      return recordTypeText(context.getCanonicalTagType(record)) +
             "::" + plainName(D);
    }
    return plainName(D);
  }

  if (const auto *param = dyn_cast<NonTypeTemplateParmDecl>(D))
    return positionalParamName(param->getDepth(), param->getPosition());

  return plainName(D);
}

std::string Emitter::rewriteMemberExpr(const MemberExpr *e) {
  const ValueDecl *M = e->getMemberDecl();
  std::string name = plainName(M);
  const SourceManager &sm = sourceManager();

  // A member of code outside the conversion that a macro names over nested
  // members (a signal action's handler field): written as in the source,
  // so that the macro expands again when the output is compiled.
  SourceLocation memberLoc = e->getMemberLoc();
  if (memberLoc.isMacroID() &&
      Lexer::getImmediateMacroName(memberLoc, sm, context.getLangOpts()) ==
          name &&
      isOutsideConvertedCode(M->getLocation())) {
    const MemberExpr *last = nullptr;
    for (const auto *inner =
             dyn_cast<MemberExpr>(e->getBase()->IgnoreParenImpCasts());
         inner && inner->getMemberLoc().isMacroID();
         inner = dyn_cast<MemberExpr>(inner->getBase()->IgnoreParenImpCasts()))
      last = inner;
    if (last)
      return exprText(last->getBase()) + (last->isArrow() ? "->" : ".") + name;
  }

  if (name.empty())
    return exprText(e->getBase());

  const MemberExpr *access = e;
  for (const auto *inner =
           dyn_cast<MemberExpr>(e->getBase()->IgnoreParenImpCasts());
       inner;
       inner = dyn_cast<MemberExpr>(inner->getBase()->IgnoreParenImpCasts())) {
    const ValueDecl *member = inner->getMemberDecl();
    if (!member->getIdentifier() || member->getName().empty())
      access = inner;
    else
      break;
  }
  std::string text = exprText(e->getBase()) + (access->isArrow() ? "->" : ".");
  // `a->x` on an array `a` (C's `printbuffer buffer[1]` idiom): the array
  // object has no `->`, so the first element is named.
  if (access == e && e->isArrow() &&
      e->getBase()->IgnoreParenImpCasts()->getType()->isArrayType()) {
    const Expr *array = e->getBase()->IgnoreParenImpCasts();
    std::string base = exprText(array);
    if (!isa<ParenExpr>(array) && exprPrecedence(array) < 16)
      base = "(" + base + ")";
    text = base + "[0].";
  }
  if (e->hasExplicitTemplateArgs() && renameTemplateParams &&
      e->getBase()->getType()->isDependentType())
    text += "template ";
  // `b.A::v` names the member of the base A, which one of B may hide:
  // the qualifier stays.
  if (access == e)
    if (NestedNameSpecifier qualifier = e->getQualifier();
        qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
      std::string owner = recordTypeText(QualType(qualifier.getAsType(), 0));
      if (!owner.empty())
        text += applyNameSubstitutions(owner) + "::";
    }
  if (const auto *field = dyn_cast<FieldDecl>(M)) {
    auto found = fieldPaths.find(field);
    if (found != fieldPaths.end())
      text += found->second + ".";
  }
  text += name;
  if (e->hasExplicitTemplateArgs()) {
    const PrintingPolicy &policy = context.getPrintingPolicy();
    text += writtenArgsText(e->template_arguments(),
                            [&](const TemplateArgument &arg) {
                              std::string one;
                              llvm::raw_string_ostream stream(one);
                              printTemplateArgument(arg, policy, stream);
                              return one;
                            });
  }
  return text;
}

std::string Emitter::rewriteUnaryOperator(const UnaryOperator *e) {
  const Expr *operand = e->getSubExpr();
  UnaryOperatorKind op = e->getOpcode();
  if (operand->isTypeDependent() && !e->isPostfix())
    if (std::string text = instantiatedOperatorText(
            e->getOperatorLoc(), UnaryOperator::getOverloadedOperator(op),
            {operand});
        !text.empty())
      return text;
  std::string t = exprText(operand);
  // An operand written in parentheses already has them.
  if (!isa<ParenExpr>(operand->IgnoreImpCasts()) &&
      exprPrecedence(operand) < 16)
    t = "(" + t + ")";

  if (op == UO_AddrOf) {
    if (hasRawBody() &&
        isExpandedFromMacro(e->getOperatorLoc(), "OBJECT_OFFSETOF"))
      return "std::addressof(" + exprText(operand) + ")";
    QualType canonical = operand->getType().getCanonicalType();
    if ((canonical->isPointerType() &&
         isConvertedPointerType(operand->getType())) ||
        canonical->isArrayType())
      return "::std::addressof(" + exprText(operand) + ")";
    return "&" + t;
  }

  std::string spelling = UnaryOperator::getOpcodeStr(op).str();
  if (e->isPostfix())
    return t + spelling;
  switch (op) {
  case UO_Real:
  case UO_Imag:
  case UO_Extension:
  case UO_Coawait:
    return spelling + " " + t;
  default:
    break;
  }
  // `- -x` must not become the decrement `--x`.
  if (!t.empty() && (spelling.back() == '-' || spelling.back() == '+') &&
      t.front() == spelling.back())
    return spelling + " " + t;
  return spelling + t;
}

std::string Emitter::rewriteUnresolvedMember(const UnresolvedMemberExpr *e) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  std::string text;
  NestedNameSpecifier qualifier = e->getQualifier();
  if (!e->isImplicitAccess()) {
    text = exprText(e->getBase()) + (e->isArrow() ? "->" : ".");
    if (e->hasExplicitTemplateArgs() && renameTemplateParams && !qualifier &&
        e->getBaseType()->isDependentType())
      text += "template ";
  }
  if (qualifier)
    text += qualifierText(qualifier, policy);
  text += e->getMemberNameInfo().getAsString();
  if (e->hasExplicitTemplateArgs())
    text += writtenArgsText(e->template_arguments(),
                            [&](const TemplateArgument &arg) {
                              return templateArgText(arg, false);
                            });
  return text;
}

std::string Emitter::rewriteUnresolvedLookup(const UnresolvedLookupExpr *e) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  NestedNameSpecifier qualifier = e->getQualifier();
  std::string prefix;
  if (qualifier.getKind() == NestedNameSpecifier::Kind::Type)
    prefix = applyNameSubstitutions(
                 plainTypeText(QualType(qualifier.getAsType(), 0))) +
             "::";
  else if (qualifier)
    prefix = applyNameSubstitutions(qualifierText(qualifier, policy));
  if (prefix.empty() || prefix == "::")
    if (const CXXRecordDecl *record = qualifierClass(qualifier);
        record && !isOutsideConvertedCode(record->getLocation()))
      prefix = applyNameSubstitutions(namespacePrefixText(record) +
                                      recordPathText(record)) +
               "::";
  std::string text = prefix + e->getNameInfo().getAsString();
  // `std::is_pointer_v<T>` asks the runtime's trait, which answers for its
  // pointer class as for a raw pointer.
  if (e->getNumDecls() == 1)
    if (llvm::StringRef trait = runtimePointerTraitName(*e->decls_begin());
        !trait.empty())
      text = trait.str();
  if (e->hasExplicitTemplateArgs()) {
    // A variable template asked about a dependent type and a written one
    // (`std::is_same_v<T, const char *>`) compares them as the converted
    // code names them: T is deduced as the smart pointer.
    bool all = true, variables = e->getNumDecls() > 0;
    for (const NamedDecl *candidate : e->decls()) {
      if (isOutsideConvertedCode(candidate->getLocation()))
        all = false;
      if (!isa<VarTemplateDecl>(candidate->getUnderlyingDecl()))
        variables = false;
    }
    all = all || variables;
    text += writtenArgsText(
        e->template_arguments(),
        [&](const TemplateArgument &arg) { return templateArgText(arg, all); });
  }
  return text;
}

std::string
Emitter::rewriteDependentScopeDeclRef(const DependentScopeDeclRefExpr *e) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  NestedNameSpecifier qualifier = e->getQualifier();
  std::string prefix;
  if (qualifier.getKind() == NestedNameSpecifier::Kind::Type) {
    QualType type(qualifier.getAsType(), 0);
    if (const auto *td = type->getAs<TypedefType>()) {
      QualType underlying = td->getDecl()->getUnderlyingType();
      if (isa<TemplateTypeParmType>(underlying.getCanonicalType()))
        type = underlying;
    }
    // `decltype(test<T>(0))::value`: the operand's calls are spelt as the
    // converted code makes them.
    prefix = isa<DecltypeType>(type.getTypePtr())
                 ? typeText(type)
                 : applyNameSubstitutions(plainTypeText(type));
    if (llvm::StringRef(prefix).starts_with("typename "))
      prefix.erase(0, strlen("typename "));
  } else if (qualifier) {
    prefix = qualifierText(qualifier, policy);
    if (llvm::StringRef(prefix).ends_with("::"))
      prefix.resize(prefix.size() - 2);
    prefix = applyNameSubstitutions(prefix);
  }
  if (prefix.empty())
    if (const CXXRecordDecl *record = qualifierClass(qualifier);
        record && !isOutsideConvertedCode(record->getLocation()))
      prefix = applyNameSubstitutions(namespacePrefixText(record) +
                                      recordPathText(record));
  std::string separator =
      e->hasExplicitTemplateArgs() || e->hasTemplateKeyword() ? "::template "
                                                              : "::";
  std::string name = e->getNameInfo().getAsString();
  std::string text = prefix.empty() ? name : prefix + separator + name;
  if (e->hasExplicitTemplateArgs())
    text += writtenArgsText(e->template_arguments(),
                            [&](const TemplateArgument &arg) {
                              std::string one;
                              llvm::raw_string_ostream stream(one);
                              printTemplateArgument(arg, policy, stream);
                              return applyNameSubstitutions(one);
                            });
  return text;
}

// The field that a member access with a dependent base names, when the
// base's class is known: the class itself or one of its bases, or the
// definitions of a class template named with dependent arguments
// (`U<T> u; u.v`) when they agree on where the member lives.
const FieldDecl *
Emitter::dependentMemberField(const CXXDependentScopeMemberExpr *e) {
  DeclarationName member = e->getMember();
  if (e->isImplicitAccess() || !member.isIdentifier())
    return nullptr;
  QualType baseType = e->getBaseType();
  if (e->isArrow())
    if (const auto *pointer = baseType->getAs<PointerType>())
      baseType = pointer->getPointeeType();
  // `items[COUNT - 1].next` with a dependent index: the element type of
  // what is indexed.
  if (!e->isArrow() && !baseType->getAsCXXRecordDecl())
    if (const auto *subscript = dyn_cast_or_null<ArraySubscriptExpr>(
            e->getBase()->IgnoreParenImpCasts())) {
      // (With a dependent index, either side may be the array.)
      for (const Expr *side : {subscript->getLHS(), subscript->getRHS()}) {
        QualType indexed = side->IgnoreParenImpCasts()->getType();
        if (const ArrayType *array = indexed->getAsArrayTypeUnsafe()) {
          baseType = array->getElementType();
          break;
        }
        if (const auto *pointer = indexed->getAs<PointerType>()) {
          baseType = pointer->getPointeeType();
          break;
        }
      }
    }
  const CXXRecordDecl *record = baseType->getAsCXXRecordDecl();
  if (record && record->hasDefinition())
    for (const FieldDecl *field : record->getDefinition()->fields())
      if (field->getDeclName() == member)
        return field;
  // A member of a base (`this->v` where a dependent base declares v), or
  // of a class template named with dependent arguments.
  DependentFieldSearch search(*this, member);
  if (record)
    search.searchRecord(record);
  else
    search.searchType(baseType);
  return search.answer();
}

std::string
Emitter::rewriteDependentMember(const CXXDependentScopeMemberExpr *e) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  std::string text;
  if (!e->isImplicitAccess()) {
    text = exprText(e->getBase()) + (e->isArrow() ? "->" : ".");
  } else if (const auto *method =
                 dyn_cast_or_null<CXXMethodDecl>(currentFunction);
             method && !method->isStatic()) {
    text = "this->";
  }
  if (e->hasTemplateKeyword())
    text += "template ";
  DeclarationName member = e->getMember();
  if (const FieldDecl *field = dependentMemberField(e)) {
    auto found = fieldPaths.find(field);
    if (found != fieldPaths.end())
      text += found->second + ".";
  }
  if (member.getNameKind() == DeclarationName::CXXConversionFunctionName)
    text += "operator " +
            applyNameSubstitutions(typeText(member.getCXXNameType())) + " ";
  else
    text += e->getMemberNameInfo().getAsString();
  if (e->hasExplicitTemplateArgs())
    text += writtenArgsText(e->template_arguments(),
                            [&](const TemplateArgument &arg) {
                              std::string one;
                              llvm::raw_string_ostream stream(one);
                              arg.print(policy, stream, false);
                              return one;
                            });
  return text;
}
