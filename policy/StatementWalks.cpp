// Searches through statements, types and template arguments.

#include "emitter/Emitter.h"
#include "policy/StatementSearch.h"

#include "clang/AST/Expr.h"
#include "clang/AST/ExprCXX.h"
#include "clang/Basic/SourceManager.h"
#include "llvm/ADT/SmallPtrSet.h"

#include <cctype>

using namespace clang;

// Answers questions about clang statements and types on which printing depends: closures still to
// be defined, methods and templates that are named, classes that have to be complete. The
// yes-or-no searches stop at the first match, while the collecting walks go through the whole tree
// and may report the same thing twice. forEachClassUsedAsObject picks out the class types whose
// objects a tree uses; collectUsedSpecializationTypes and undefinedClassUsedBy filter what it
// reports. Several answers are read from sets the emitter holds, such as definedRecords, so they
// are good only for the moment of the call.
bool Emitter::typeUsesUnprintedClosure(QualType type) const {
  if (type.isNull())
    return false;
  type = type.getNonReferenceType();
  if (const auto *pointer = type->getAs<PointerType>())
    return typeUsesUnprintedClosure(pointer->getPointeeType());
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  if (!record)
    return false;
  if (record->isLambda()) {
    const CXXRecordDecl *definition = record->getDefinition();
    // A closure already in definedRecords, or one with no definition to print, holds nothing back.
    if (!definition || definedRecords.count(definition))
      return false;
    // A closure written in an included file does not count as unprinted here.
    return sourceManager().isInMainFile(definition->getLocation());
  }
  // A closure can hide in the arguments: `std::vector<Closure>` has it as a plain argument,
  // `std::tuple<int, Closure>` inside a pack. The recursion also finds it deeper, as in
  // `std::vector<Closure *>`.
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record)) {
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      if (arg.getKind() == TemplateArgument::Type &&
          typeUsesUnprintedClosure(arg.getAsType()))
        return true;
      if (arg.getKind() == TemplateArgument::Pack)
        for (const TemplateArgument &element : arg.pack_elements())
          if (element.getKind() == TemplateArgument::Type &&
              typeUsesUnprintedClosure(element.getAsType()))
            return true;
    }
  }
  return false;
}

// Only expressions have a type to test. A declaration or a loop counts through the expressions
// beneath it, such as an initialiser.
bool Emitter::statementUsesType(
    const Stmt *s, const std::function<bool(QualType)> &test) const {
  if (!s)
    return false;
  if (const auto *e = dyn_cast<Expr>(s))
    if (test(e->getType()))
      return true;
  for (const Stmt *child : s->children())
    if (statementUsesType(child, test))
      return true;
  return false;
}

static bool isIdentifierChar(char c) {
  // isalnum is undefined for a negative value, which a plain char holds for non-ASCII bytes where
  // char is signed; hence the cast.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A hit counts only when no identifier character touches it on either side. For `Foo` in `FooBar
// Foo`, the hit at 0 is followed by `B` and is rejected; the search resumes at 1, finds the hit at
// 7, which ends the text, and returns true.
bool Emitter::containsWholeWord(const std::set<std::string> &words,
                                const std::string &text) {
  for (const std::string &word : words) {
    // find reports an empty word at every position, so it could match without naming anything.
    if (word.empty())
      continue;
    for (size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + 1)) {
      size_t end = at + word.size();
      bool before = at > 0 && isIdentifierChar(text[at - 1]);
      bool after = end < text.size() && isIdentifierChar(text[end]);
      if (!before && !after)
        return true;
    }
  }
  return false;
}

bool Emitter::containsCallOrConstruction(const Stmt *s) {
  // Every call form; temporary objects are constructions.
  return anyStatementUnder(s, [](const Stmt *s) {
    // A variable initialised through a constructor has a CXXConstructExpr as well, so declaring an
    // object of class type is enough to answer true.
    return isa<CallExpr, CXXNewExpr, CXXConstructExpr>(s);
  });
}

// The declaration a reference or a call names.
static const Decl *referencedDecl(const Stmt *s) {
  if (const auto *ref = dyn_cast<DeclRefExpr>(s))
    return ref->getDecl();
  // The result need not be a function: a call through a pointer variable gives that variable, so
  // callers cast it to the kind they want.
  if (const auto *call = dyn_cast<CallExpr>(s))
    if (const Expr *callee = call->getCallee())
      return callee->getReferencedDeclOfCallee();
  return nullptr;
}

// Only a specialisation of a method template has a primary template, so an ordinary method of a
// class template does not count. The parent is compared by pointer: `record` has to be the very
// declaration that contains the method, not a forward declaration of the class.
bool Emitter::refersToMemberTemplateOf(const Stmt *s,
                                       const CXXRecordDecl *record) {
  return anyStatementUnder(s, [&](const Stmt *s) {
    const auto *method = dyn_cast_or_null<CXXMethodDecl>(referencedDecl(s));
    return method && method->getPrimaryTemplate() &&
           method->getParent() == record;
  });
}

bool Emitter::refersToMethodOf(const CXXRecordDecl *record, const Stmt *s) {
  if (!record)
    return false;
  // Canonical declarations are compared, so it does not matter which redeclaration of the class
  // either side holds.
  const CXXRecordDecl *canonical = record->getCanonicalDecl();
  auto isMethodOf = [canonical](const NamedDecl *d) {
    if (!d)
      return false;
    // A name brought in by a using-declaration is followed to what it stands for, and a method
    // template is then replaced by the method it wraps; without both steps the cast below would
    // miss them.
    d = d->getUnderlyingDecl();
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
      d = tmpl->getTemplatedDecl();
    const auto *method = dyn_cast<CXXMethodDecl>(d);
    return method && method->getParent()->getCanonicalDecl() == canonical;
  };
  return anyStatementUnder(s, [&](const Stmt *s) {
    if (const auto *ref = dyn_cast<DeclRefExpr>(s))
      return isMethodOf(ref->getDecl());
    if (const auto *member = dyn_cast<MemberExpr>(s))
      return isMethodOf(member->getMemberDecl());
    // In a template the overload may not be chosen yet. One candidate from the class is enough for
    // a yes, even if another is picked later.
    if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(s))
      for (const NamedDecl *candidate : lookup->decls())
        if (isMethodOf(candidate))
          return true;
    return false;
  });
}

// Works in mutual recursion with isEmittableType, so nested arguments are checked too:
// `std::vector<std::pair<int, Closure>>` depends on Closure. Values and templates given as
// arguments pass unchecked, and a missing list answers false.
bool Emitter::typeArgsAreEmittable(const TemplateArgumentList *args) const {
  if (!args)
    return false;
  for (const TemplateArgument &arg : args->asArray()) {
    if (arg.getKind() == TemplateArgument::Type &&
        !isEmittableType(arg.getAsType()))
      return false;
    if (arg.getKind() == TemplateArgument::Pack)
      for (const TemplateArgument &element : arg.pack_elements())
        if (element.getKind() == TemplateArgument::Type &&
            !isEmittableType(element.getAsType()))
          return false;
  }
  return true;
}

// Only closures can make a type unemittable, either directly or through a template argument. A
// null type, a scalar and an ordinary class all pass.
bool Emitter::isEmittableType(QualType type) const {
  if (type.isNull())
    return true;
  type = type.getNonReferenceType();
  while (const auto *pointer = type->getAs<PointerType>())
    type = pointer->getPointeeType();
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  if (!record)
    return true;
  if (const CXXRecordDecl *definition = record->getDefinition())
    record = definition;
  if (record->isLambda()) {
    // A closure in a context that is still dependent is refused whatever the sets hold.
    if (record->isDependentContext())
      return false;
    const CXXRecordDecl *canonical = record->getCanonicalDecl();
    // Both sets are looked up by canonical declaration. Being in enteredRecords is enough here,
    // whereas typeUsesUnprintedClosure asks definedRecords.
    return enteredRecords.count(canonical) || preludeRecords.count(canonical);
  }
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record))
    return typeArgsAreEmittable(&spec->getTemplateArgs());
  return true;
}

// `userData` is handed to the callback untouched. Constructor templates are passed over, and so
// are specialisations that come from an explicit instantiation.
void Emitter::forEachMemberTemplateSpecialization(
    const CXXRecordDecl *record,
    void (*callback)(void *, const FunctionDecl *), void *userData) {
  if (!record || !callback)
    return;
  for (const Decl *member : record->decls()) {
    const auto *tmpl = dyn_cast<FunctionTemplateDecl>(member);
    if (!tmpl || isa<CXXConstructorDecl, CXXDestructorDecl>(
                     tmpl->getTemplatedDecl()))
      continue;
    for (const FunctionDecl *spec : tmpl->specializations()) {
      TemplateSpecializationKind kind = spec->getTemplateSpecializationKind();
      if (kind == TSK_ImplicitInstantiation ||
          kind == TSK_ExplicitSpecialization)
        callback(userData, spec);
    }
  }
}

// The class a friend function is defined in, when it is declared nowhere
// else; null for any other function.
static const CXXRecordDecl *hiddenFriendOwner(const FunctionDecl *fn) {
  if (!fn)
    return nullptr;
  const CXXRecordDecl *owner = nullptr;
  for (const FunctionDecl *redecl : fn->redecls()) {
    // One declaration outside the friend form makes the function visible to ordinary lookup, so
    // its class is not needed to find it.
    if (redecl->getFriendObjectKind() == Decl::FOK_None)
      return nullptr;
    // The lexical context is the class the body stands in; the semantic context of a friend
    // function is the enclosing namespace. Without a body in any redeclaration the owner stays
    // null.
    if (redecl->doesThisDeclarationHaveABody())
      owner = dyn_cast<CXXRecordDecl>(redecl->getLexicalDeclContext());
  }
  return owner;
}

// Each node yields at most one class, reported before its children are walked, and repeated uses
// are reported again. The callback receives class types only, so callers use getAsCXXRecordDecl on
// them without a null check.
void Emitter::forEachClassUsedAsObject(
    const Stmt *s, llvm::function_ref<void(QualType)> visit) const {
  std::function<void(const Stmt *)> walk = [&](const Stmt *s) {
    if (!s)
      return;
    QualType object;
    if (const auto *member = dyn_cast<MemberExpr>(s)) {
      object = member->getBase()->getType();
    } else if (const auto *call = dyn_cast<CXXMemberCallExpr>(s)) {
      // A member call is also a CallExpr, so it has to be tested before the general form. For
      // `p->f()` this is the pointer type of `p`, which is unwrapped further down.
      if (const Expr *base = call->getImplicitObjectArgument())
        object = base->getType();
    } else if (const auto *call = dyn_cast<CallExpr>(s)) {
      const Decl *callee =
          call->getCallee() ? call->getCallee()->getReferencedDeclOfCallee()
                            : nullptr;
      // Overloaded operators and static methods arrive here, and the class comes from the method
      // itself instead of from an argument.
      if (const auto *method = dyn_cast_or_null<CXXMethodDecl>(callee))
        object = QualType(context.getCanonicalTagType(method->getParent()));
      else if (const CXXRecordDecl *owner = hiddenFriendOwner(
                   dyn_cast_or_null<FunctionDecl>(callee)))
        // A friend defined in its class and declared nowhere else is found
        // only once that class is.
        object = QualType(context.getCanonicalTagType(owner));
    } else if (const auto *construct = dyn_cast<CXXConstructExpr>(s)) {
      object = QualType(
          context.getCanonicalTagType(construct->getConstructor()->getParent()));
    } else if (const auto *ref = dyn_cast<DeclRefExpr>(s)) {
      // A static member named through its class (Traits<int>::depth).
      if (const auto *owner =
              dyn_cast<CXXRecordDecl>(ref->getDecl()->getDeclContext()))
        object = QualType(context.getCanonicalTagType(owner));
    } else if (isa<CXXStaticCastExpr, CXXDynamicCastExpr>(s)) {
      // A cast between base and derived class needs both complete.
      object = cast<Expr>(s)->getType();
    } else if (const auto *subscript = dyn_cast<ArraySubscriptExpr>(s)) {
      // Indexing and pointer arithmetic step over whole elements.
      object = subscript->getType();
    } else if (const auto *binary = dyn_cast<BinaryOperator>(s);
               binary && (binary->isAdditiveOp() ||
                          binary->getOpcode() == BO_AddAssign ||
                          binary->getOpcode() == BO_SubAssign)) {
      // `p + 1` takes the type from the left, `1 + p` from the right. Arithmetic without a pointer
      // leaves `object` null.
      if (binary->getLHS()->getType()->isPointerType())
        object = binary->getLHS()->getType();
      else if (binary->getRHS()->getType()->isPointerType())
        object = binary->getRHS()->getType();
    } else if (const auto *unary = dyn_cast<UnaryOperator>(s);
               unary && unary->isIncrementDecrementOp() &&
               unary->getSubExpr()->getType()->isPointerType()) {
      object = unary->getSubExpr()->getType();
    } else if (const auto *trait = dyn_cast<UnaryExprOrTypeTraitExpr>(s)) {
      // sizeof and alignof measure the class itself (or the elements of an
      // array of it), never what a pointer points to.
      if (trait->getKind() == UETT_SizeOf || trait->getKind() == UETT_AlignOf ||
          trait->getKind() == UETT_PreferredAlignOf) {
        // For `sizeof(Item[4])` this gives Item, and for a reference the type it refers to.
        QualType measured = context.getBaseElementType(
            trait->getTypeOfArgument().getNonReferenceType());
        // Calling visit directly bypasses the pointer step below, so `sizeof(Item *)` does not
        // report Item.
        if (!measured->isDependentType() && measured->getAsCXXRecordDecl())
          visit(measured);
      }
    }
    if (!object.isNull()) {
      object = object.getNonReferenceType();
      // Just one pointer level is removed. Stepping an `Item *` needs Item complete and reports
      // it; stepping an `Item **` leaves `Item *`, which is no class, and reports nothing.
      if (const auto *pointer = object->getAs<PointerType>())
        object = pointer->getPointeeType();
      if (object->getAsCXXRecordDecl())
        visit(object);
    }
    for (const Stmt *child : s->children())
      walk(child);
  };
  walk(s);
}

// Appends to `types` without clearing it or removing duplicates.
void Emitter::collectUsedSpecializationTypes(
    const Stmt *s, const ClassTemplateSpecializationDecl *printing,
    llvm::SmallVectorImpl<QualType> &types) const {
  forEachClassUsedAsObject(s, [&](QualType object) {
    const CXXRecordDecl *record = object->getAsCXXRecordDecl();
    const CXXRecordDecl *definition = record->getDefinition();
    const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(
        definition ? definition : record);
    // A specialisation that has no definition yet is collected too, since only a definition can be
    // found in definedRecords.
    if (spec && spec != printing &&
        !isOutsideConvertedCode(spec->getLocation()) &&
        !(definition && definedRecords.count(definition)))
      types.push_back(object);
  });
}

// Returns the first class that still lacks its printed definition, looking through the body, then
// the lambdas it calls, then a constructor's initialisers. Null means nothing is lacking, or that
// this declaration has no body.
const CXXRecordDecl *
Emitter::undefinedClassUsedBy(const FunctionDecl *fn) const {
  if (!fn || !fn->doesThisDeclarationHaveABody())
    return nullptr;
  const auto *method = dyn_cast<CXXMethodDecl>(fn);
  const CXXRecordDecl *found = nullptr;
  // Declared ahead of its value because the lambda calls itself for template arguments.
  std::function<void(QualType, unsigned)> examineAt;
  auto examine = [&](QualType object) { examineAt(object, 0); };
  examineAt = [&](QualType object, unsigned depth) {
    // The walks cannot be broken off from the callback, so later visits do nothing and the first
    // class found stands.
    if (found)
      return;
    // The unchecked dereference relies on class types alone arriving here:
    // forEachClassUsedAsObject guarantees it, and `argument` tests for it below.
    const CXXRecordDecl *definition =
        object->getAsCXXRecordDecl()->getDefinition();
    if (!definition || definition->isLambda() ||
        definedRecords.count(definition))
      return;
    // A library container used as an object (`a.size()`, `a[i]`, a range
    // over it, with `a` a std::vector<Value>) instantiates members that
    // need its elements complete.
    if (isOutsideConvertedCode(definition->getLocation())) {
      const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(definition);
      // Library templates are opened at depths 0 to 2. `std::vector<std::vector<Value>>` reaches
      // Value at depth 2; a library template met at depth 3 is not opened.
      if (!spec || depth > 2)
        return;
      auto argument = [&](const TemplateArgument &arg) {
        if (arg.getKind() == TemplateArgument::Type &&
            arg.getAsType()->getAsCXXRecordDecl())
          examineAt(arg.getAsType(), depth + 1);
      };
      for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
        if (arg.getKind() == TemplateArgument::Pack)
          for (const TemplateArgument &element : arg.pack_elements())
            argument(element);
        else
          argument(arg);
      }
      return;
    }
    // The method's own class and those around it are being printed.
    for (const DeclContext *dc = method ? method->getParent() : nullptr;
         dc && dc->isRecord(); dc = dc->getParent())
      if (cast<CXXRecordDecl>(dc)->getCanonicalDecl() ==
          definition->getCanonicalDecl())
        return;
    found = definition;
  };
  // The call operator of a generic lambda, or one whose result type is
  // deduced, is instantiated where it is called: the classes its body uses
  // must be complete here too.
  llvm::SmallPtrSet<const FunctionDecl *, 4> lambdasSeen;
  std::function<void(const Stmt *)> walkCalledLambdas = [&](const Stmt *s) {
    if (!s || found)
      return;
    if (const auto *call = dyn_cast<CallExpr>(s)) {
      const auto *callee = dyn_cast_or_null<CXXMethodDecl>(
          call->getCallee() ? call->getCallee()->getReferencedDeclOfCallee()
                            : nullptr);
      const FunctionDecl *definition = nullptr;
      // The order of the tests matters: hasBody fills in `definition`, which the insertion then
      // reads. The set lets each lambda body be entered once, so recursive lambdas end.
      if (callee && callee->getParent()->isLambda() &&
          callee->hasBody(definition) && lambdasSeen.insert(definition).second) {
        forEachClassUsedAsObject(definition->getBody(), examine);
        walkCalledLambdas(definition->getBody());
      }
    }
    for (const Stmt *child : s->children())
      walkCalledLambdas(child);
  };
  forEachClassUsedAsObject(fn->getBody(), examine);
  walkCalledLambdas(fn->getBody());
  // Member and base initialisers are not part of the body statement, so they need a walk of their
  // own.
  if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fn))
    for (const CXXCtorInitializer *init : ctor->inits())
      if (init->getInit())
        forEachClassUsedAsObject(init->getInit(), examine);
  return found;
}

// A call and the reference to its callee both name the function, so one call can add the same
// template twice.
void Emitter::collectUnprintedCalledTemplates(
    const Stmt *s, llvm::SmallVectorImpl<const FunctionTemplateDecl *> &found) {
  std::function<void(const Stmt *)> walk = [&](const Stmt *s) {
    if (!s)
      return;
    // Kept are specialisations that takesProxy accepts, whose template is outside any class and in
    // converted code. The last test goes by qualified name, so one entry covers all overloads of
    // that name.
    if (const auto *fn = dyn_cast_or_null<FunctionDecl>(referencedDecl(s)))
      if (fn->getTemplateSpecializationInfo() && takesProxy(fn))
        if (const FunctionTemplateDecl *tmpl = fn->getPrimaryTemplate())
          if (!tmpl->getDeclContext()->isRecord() &&
              !isOutsideConvertedCode(tmpl->getLocation()) &&
              !forwardDeclaredClassTemplates.count(
                  tmpl->getQualifiedNameAsString()))
            found.push_back(tmpl);
    for (const Stmt *child : s->children())
      walk(child);
  };
  walk(s);
}
