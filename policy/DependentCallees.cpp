// The function a dependent call in a template stands for.  `T::make()` or
// `x.run()` with a dependent `x` has no callee until instantiation, but the
// printer must decide now whether the call passes the proxy and whether its
// result is a converted pointer.  One representative function is chosen,
// from (in this order) the owner type's default argument, the
// specialisations of the function template being printed, those of its
// class template, and last an index of every method of the converted files
// by name.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {
// Bounds the walk through operator-> in resolveDependentMemberCallee. A class whose operator->
// returns its own type would otherwise keep that loop going for ever; with 4, the steps are 0 to
// 3.
constexpr int MaxArrowSteps = 4;

// The type with references stripped and, when `throughPointer`, one
// pointer replaced by its pointee.
QualType pointeeOrSelf(QualType type, bool throughPointer) {
  // The reference goes first, because a pointer under it would not be seen: `Node *&` becomes
  // `Node *` and then Node. One level at most is removed, so `Node **` stays a pointer, `Node *`.
  type = type.getNonReferenceType();
  if (throughPointer)
    if (const auto *pointer = type->getAs<PointerType>())
      type = pointer->getPointeeType();
  return type;
}

// Accepts a null function. `*tmpl` is written on each path, and stays null for a plain class and
// also for a partial specialisation, which describes no class template of its own. Callers that
// care about partial specialisations must therefore test the returned record as well.
const CXXRecordDecl *describedTemplateClass(const FunctionDecl *fn,
                                            const ClassTemplateDecl **tmpl) {
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(fn);
  *tmpl = nullptr;
  if (!method)
    return nullptr;
  const CXXRecordDecl *record = method->getParent();
  *tmpl = record->getDescribedClassTemplate();
  return record;
}

// The class a type stands for, taking a record's definition first.
const CXXRecordDecl *classOfReturn(QualType type) {
  // `Node`, `Node &` and `Node *` all answer with Node, since the caller wants the class whose
  // members can be called on the result.
  type = pointeeOrSelf(type, true);
  QualType canonical = type.getCanonicalType();
  const CXXRecordDecl *record = nullptr;
  // Inside its own template a class may be named by its injected name, which is not a RecordType
  // and needs its own case.
  if (const auto *injected = dyn_cast<InjectedClassNameType>(canonical))
    record = injected->getDecl();
  else if (const auto *tag = dyn_cast<RecordType>(canonical))
    record = dyn_cast<CXXRecordDecl>(tag->getDecl());
  if (record) {
    // Members can be looked up only in a definition; a class that is merely declared is still
    // returned, so that candidates can be compared by class.
    const CXXRecordDecl *definition = record->getDefinition();
    return definition ? definition : record;
  }
  return Emitter::recordDeclOfType(type.getTypePtrOrNull());
}

const ClassTemplateSpecializationDecl *
mostRecent(const ClassTemplateSpecializationDecl *spec) {
  // The const_cast is there because Clang offers this getMostRecentDecl on non-const
  // specialisations only; nothing is modified.
  return const_cast<ClassTemplateSpecializationDecl *>(spec)->getMostRecentDecl();
}

const FunctionDecl *candidateFunction(const NamedDecl *candidate) {
  // Looks through using-declarations to the function they bring in. A function template answers
  // with its pattern, and anything that is not a function gives null, which callers treat as no
  // agreement among the candidates.
  candidate = candidate->getUnderlyingDecl();
  if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(candidate))
    return tmpl->getTemplatedDecl();
  return dyn_cast<FunctionDecl>(candidate);
}
} // namespace

// Recurses through namespaces, linkage blocks, classes and the patterns of class templates, but
// not into function bodies, so methods of local classes are not indexed. A method declared in its
// class and defined outside it is met at both places and entered twice.
void Emitter::indexMethodsByName(const DeclContext *dc) {
  for (const Decl *d : dc->decls()) {
    const Decl *member = d;
    if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d))
      member = tmpl->getTemplatedDecl();
    if (const auto *method = dyn_cast<CXXMethodDecl>(member)) {
      // Methods outside the converted code are dropped here, so a library method with a common
      // name such as `size` can never answer in step 5.
      if (!isOutsideConvertedCode(method->getLocation()))
        methodsByName.emplace(method->getDeclName().getAsString(), method);
      continue;
    }
    if (const auto *tmpl = dyn_cast<ClassTemplateDecl>(d)) {
      if (tmpl->getTemplatedDecl())
        indexMethodsByName(tmpl->getTemplatedDecl());
      continue;
    }
    if (isa<LinkageSpecDecl, CXXRecordDecl, NamespaceDecl>(d))
      indexMethodsByName(cast<DeclContext>(d));
  }
}

// Tries its sources from the most specific to the vaguest and returns the first hit. Steps 2 to 5
// apply to a template parameter alone: any other owner is answered by its own class, or with null,
// and never reaches the name index.
const FunctionDecl *Emitter::resolveDependentCallee(const Type *owner,
                                                    DeclarationName name) {
  // Cleared before the first return, so that an earlier question's result cannot leak into this
  // one. Callers must read the flag before they ask about another call.
  calleeUnresolved = false;
  if (!owner)
    return nullptr;

  // 1. The parameter the owner stands for; any other dependent owner is
  // searched as the class it names.
  const TemplateTypeParmType *param = dyn_cast<TemplateTypeParmType>(owner);
  // The owner may be an alias of a parameter, as in `using Value = T;`. It is desugared rather
  // than made canonical because a canonical parameter type has lost its declaration, which step 2
  // reads for the default argument.
  if (!param && isa<TemplateTypeParmType>(owner->getCanonicalTypeInternal()))
    param = dyn_cast<TemplateTypeParmType>(owner->getUnqualifiedDesugaredType());
  if (!param) {
    if (owner->isDependentType())
      return findMethodInBases(recordDeclOfType(owner), name, 0);
    return nullptr;
  }
  // Depth and index together identify a parameter. In `template <class T> struct Box { template
  // <class U> void put(); }`, T is (0, 0) and U is (1, 0), so the index alone would confuse them.
  unsigned depth = param->getDepth();
  unsigned index = param->getIndex();
  const FunctionDecl *current = currentFunction;
  const ClassTemplateDecl *classTemplate = nullptr;
  const CXXRecordDecl *currentClass =
      describedTemplateClass(current, &classTemplate);

  // 2. A default argument of the parameter, or of the class template's
  // parameter at that position.
  auto searchDefault = [&](const TemplateTypeParmDecl *holder) {
    // Valid only for a parameter that has a default argument; both callers check this first.
    QualType type = holder->getDefaultArgument().getArgument().getAsType();
    return findMethodInBases(recordDeclOfType(type.getTypePtrOrNull()), name, 0);
  };
  // May be null for a canonical type. It may also lack a default that the class has: a member
  // defined outside its class repeats the parameter list, where the language allows no defaults.
  // Both cases go on to the class template's own list, matched by depth and index.
  const TemplateTypeParmDecl *decl = param->getDecl();
  if (decl && decl->hasDefaultArgument()) {
    if (const FunctionDecl *found = searchDefault(decl))
      return found;
  } else if (classTemplate) {
    const TemplateParameterList *params = classTemplate->getTemplateParameters();
    if (params->getDepth() == depth && index < params->size())
      if (const auto *classParam =
              dyn_cast<TemplateTypeParmDecl>(params->getParam(index));
          classParam && classParam->hasDefaultArgument())
        if (const FunctionDecl *found = searchDefault(classParam))
          return found;
  }

  // 3. The specialisations of the function template being printed (and of
  // the same-named member templates of the class template's
  // specialisations): the class given for the parameter.
  if (const FunctionTemplateDecl *tmpl =
          current ? current->getDescribedFunctionTemplate() : nullptr;
      tmpl && tmpl->getTemplateParameters()->getDepth() == depth) {
    // The pattern of a member template is instantiated through its copies in the class's
    // specialisations, so those copies have to be searched besides the template itself.
    std::vector<const FunctionTemplateDecl *> templates{tmpl};
    // Null while a partial specialisation is being printed; the primary template, which holds the
    // list of specialisations, is then reached through the partial one.
    const ClassTemplateDecl *owning = classTemplate;
    if (!owning)
      if (const auto *partial =
              dyn_cast_or_null<ClassTemplatePartialSpecializationDecl>(
                  currentClass))
        owning = partial->getSpecializedTemplate();
    if (owning)
      for (const ClassTemplateSpecializationDecl *spec :
           owning->specializations()) {
        const auto *latest =
            mostRecent(spec);
        // This lookup goes by name, so it also returns overloads with other parameter lists. That
        // is why the index is checked against each argument list below.
        for (const NamedDecl *found : latest->lookup(tmpl->getDeclName()))
          if (const auto *member = dyn_cast<FunctionTemplateDecl>(found))
            templates.push_back(member);
      }
    for (const FunctionTemplateDecl *candidate : templates)
      for (const FunctionDecl *spec : candidate->specializations()) {
        // These are the arguments of the function's own level, which is why the depth was compared
        // before: with T at depth 0 and the function template at depth 1, index 0 would wrongly
        // give the argument for U.
        const TemplateArgumentList *args = spec->getTemplateSpecializationArgs();
        if (!args || index >= args->size() ||
            args->get(index).getKind() != TemplateArgument::Type)
          continue;
        if (const FunctionDecl *found = findMethodInBases(
                recordDeclOfType(args->get(index).getAsType().getTypePtr()),
                name, 0))
          return found;
      }
  }

  // 4. A representative specialisation of the class template.
  bool trace = envIsSet("VULTIX_DEBUG_REP");
  // Hands `found` back unchanged and prints it when tracing is on, so it can wrap a return without
  // affecting the result.
  auto answer = [&](const char *label, const FunctionDecl *found) {
    if (trace)
      llvm::errs() << "[rep] " << name.getAsString() << " depth=" << depth
                   << " idx=" << index << " cur="
                   << (current ? current->getQualifiedNameAsString() : "-")
                   << " " << label
                   << (found ? found->getQualifiedNameAsString() : "none")
                   << "\n";
    return found;
  };
  if (isa_and_nonnull<CXXMethodDecl>(current)) {
    const ClassTemplateDecl *C = classTemplate;
    const auto *Q =
        dyn_cast_or_null<ClassTemplatePartialSpecializationDecl>(currentClass);
    if (!C && Q)
      C = Q->getSpecializedTemplate();
    if (trace) {
      size_t count = 0;
      if (C)
        for (auto *spec : C->specializations()) {
          (void)spec;
          ++count;
        }
      llvm::errs() << "[rep]   owner=" << (C ? C->getNameAsString() : "none")
                   << " specs=" << count << " ops=" << (Q ? "yes" : "no")
                   << "\n";
    }
    // True when the parameter belongs to the class template's own list, so that its index is also
    // the position of its argument.
    bool atDepth = C && C->getTemplateParameters()->getDepth() == depth;
    // The passes differ only for a partial specialisation: the first accepts just the classes
    // instantiated from it, the second any specialisation of the primary template.
    for (int pass = 0; C && pass < 2; ++pass)
      for (const ClassTemplateSpecializationDecl *spec : C->specializations()) {
        const auto *latest =
            mostRecent(spec);
        const TemplateArgumentList &args = latest->getTemplateArgs();
        if (pass == 0 && Q) {
          auto from = latest->getInstantiatedFrom();
          if (from.dyn_cast<ClassTemplatePartialSpecializationDecl *>() != Q)
            continue;
        } else if (!Q && atDepth) {
          // The argument at this position is exactly what the parameter stands for, so no other
          // argument of the specialisation is tried.
          if (index < args.size() &&
              args[index].getKind() == TemplateArgument::Type)
            if (const FunctionDecl *found = findMethodInBases(
                    recordDeclOfType(args[index].getAsType().getTypePtr()),
                    name, 0))
              return answer("primary-arg=", found);
          continue;
        }
        // Here the index does not give the position. In a partial specialisation `Map<int, T>`, T
        // has index 0 but `Map<int, Node>` holds Node at position 1, so each type argument is
        // tried in turn: int, then Node.
        for (const TemplateArgument &arg : args.asArray()) {
          if (arg.getKind() != TemplateArgument::Type)
            continue;
          const CXXRecordDecl *record =
              recordDeclOfType(arg.getAsType().getTypePtr());
          if (trace)
            llvm::errs() << "[rep]   pass=" << pass
                         << " arg=" << arg.getAsType().getAsString()
                         << " pat=" << (record ? record->getNameAsString() : "none")
                         << " def="
                         << (record && record->hasDefinition() ? "yes" : "no")
                         << "\n";
          if (const FunctionDecl *found = findMethodInBases(record, name, 0))
            return answer(pass == 0 ? "partial-arg=" : "any-arg=", found);
        }
      }
  }

  // 5. Every method of the converted files with that name; the first one
  // answers, and when they disagree about the proxy the call is printed so
  // that it works either way.
  if (methodsByName.empty()) {
    // Built on the first question that gets this far, then kept.
    indexMethodsByName(context.getTranslationUnitDecl());
    // The null entry keeps the map from being empty, so a unit without methods is not walked again
    // at each question. The loop below skips null candidates.
    if (methodsByName.empty())
      methodsByName.emplace(std::string(), nullptr);
  }
  const FunctionDecl *first = nullptr;
  auto range = methodsByName.equal_range(name.getAsString());
  for (auto it = range.first; it != range.second; ++it) {
    const FunctionDecl *candidate = it->second;
    if (!candidate || candidate->isTemplateInstantiation())
      continue;
    if (!first) {
      first = candidate;
      continue;
    }
    // One differing candidate is enough. If two methods `run` take the proxy and a third does not,
    // the third sets the flag, and the first is still returned as the representative.
    if (takesProxy(candidate) != takesProxy(first)) {
      calleeUnresolved = true;
      return answer("user-index=", first);
    }
  }
  calleeUnresolved = false;
  return answer(first ? "user-index=" : "unresolved=", first);
}

// Only a type before the `::` gives an owner. Any other qualifier passes null, which still clears
// calleeUnresolved and answers null.
const FunctionDecl *
Emitter::resolveDependentScopeCallee(const DependentScopeDeclRefExpr *e) {
  NestedNameSpecifier qualifier = e->getQualifier();
  const Type *owner = qualifier.getKind() == NestedNameSpecifier::Kind::Type
                          ? qualifier.getAsType()
                          : nullptr;
  return resolveDependentCallee(owner, e->getDeclName());
}

// Each step is a fallback for a null answer from the one before. Step 1 often fails because Clang
// gives many expressions no type beyond "dependent"; the later steps then work from how the object
// was produced. Calls itself for chains such as `x.first().run()`.
const FunctionDecl *
Emitter::resolveDependentMemberCallee(const CXXDependentScopeMemberExpr *e) {
  DeclarationName name = e->getMember();
  // getBase may not be called on an implicit access, which has no base expression.
  const Expr *base = e->isImplicitAccess() ? nullptr : e->getBase();
  bool implicitThis = !base;

  // 1. The object's type.
  QualType object =
      pointeeOrSelf(base ? base->getType() : e->getBaseType(), e->isArrow());
  if (const FunctionDecl *found =
          resolveDependentCallee(object.getTypePtrOrNull(), name))
    return found;

  // 2. A member of the class being printed.
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(currentFunction);
  // Returns in either case, and must: the steps below dereference `base`, which is null for an
  // implicit `this`.
  if (implicitThis)
    return method ? findMethodInBases(method->getParent(), name, 0) : nullptr;

  // 3. Through operator-> of smart-pointer-like classes.
  if (e->isArrow() && !object.isNull() &&
      !object.getCanonicalType()->isPointerType()) {
    QualType current = object;
    DeclarationName arrow =
        context.DeclarationNames.getCXXOperatorName(OO_Arrow);
    // With `Ref<Pair<T>> r` and `r->run()`, step 0 finds that Ref's operator-> returns `U *`,
    // replaces U by argument 0, `Pair<T>`, and step 1 looks for `run` in the class of that type.
    for (int step = 0; step < MaxArrowSteps && !current.isNull(); ++step) {
      const CXXRecordDecl *record = recordDeclOfType(current.getTypePtr());
      if (!record)
        break;
      // The object's own type was already asked about before the loop.
      if (step > 0)
        if (const FunctionDecl *found = findMethodInBases(record, name, 0))
          return found;
      const FunctionDecl *op = findMethodInBases(record, arrow, 0);
      if (!op)
        break;
      QualType next = pointeeOrSelf(op->getReturnType(), true);
      if (const auto *param = next->getAs<TemplateTypeParmType>()) {
        const TemplateArgument *arg = nullptr;
        // Arguments as written may be fewer than the parameters, since defaults can be omitted: a
        // parameter of index 1 in `Ref<T>` finds a size of 1, leaves `arg` null and ends the walk.
        if (const auto *spec = current->getAs<TemplateSpecializationType>()) {
          if (param->getIndex() < spec->template_arguments().size())
            arg = &spec->template_arguments()[param->getIndex()];
        } else if (const auto *classSpec =
                       dyn_cast<ClassTemplateSpecializationDecl>(record)) {
          if (param->getIndex() < classSpec->getTemplateArgs().size())
            arg = &classSpec->getTemplateArgs()[param->getIndex()];
        }
        if (!arg || arg->getKind() != TemplateArgument::Type)
          break;
        next = arg->getAsType();
      }
      // A dependent type is left to the next turn, which finds its class through recordDeclOfType.
      if (!next->isDependentType())
        if (const FunctionDecl *found =
                findMethodInBases(next->getAsCXXRecordDecl(), name, 0))
          return found;
      // A substituted argument can itself be a reference.
      current = next.getNonReferenceType();
    }
  }

  // 4. Through the call that produced the object.
  const Expr *source = base->IgnoreParenImpCasts();
  // For `auto item = make(x); item.run();` the variable's type says nothing, but its initialiser
  // is the call to examine. One variable is followed, not a chain of them.
  if (const auto *ref = dyn_cast<DeclRefExpr>(source))
    if (const auto *var = dyn_cast<VarDecl>(ref->getDecl());
        var && var->getType()->isDependentType() && var->getInit())
      source = var->getInit()->IgnoreParenImpCasts();
  if (const auto *call = dyn_cast<CallExpr>(source)) {
    const Expr *callee = call->getCallee()->IgnoreParenImpCasts();
    const FunctionDecl *function =
        dyn_cast_or_null<FunctionDecl>(callee->getReferencedDeclOfCallee());
    if (!function)
      if (const auto *member = dyn_cast<CXXDependentScopeMemberExpr>(callee))
        function = resolveDependentMemberCallee(member);
    const OverloadExpr *overloads = dyn_cast<OverloadExpr>(callee);
    if (!function)
      if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(callee)) {
        QualType common;
        // False for an empty candidate list, which also protects the read of the first candidate
        // below.
        bool same = lookup->getNumDecls() > 0;
        for (const NamedDecl *candidate : lookup->decls()) {
          const FunctionDecl *fn = candidateFunction(candidate);
          if (!fn) {
            same = false;
            break;
          }
          // Overloads are not resolved yet, but if all return the same canonical type, it does not
          // matter which one is called.
          QualType type = fn->getReturnType().getCanonicalType();
          if (!common.isNull() && type != common)
            same = false;
          common = type;
        }
        if (same)
          function = candidateFunction(*lookup->decls_begin());
      }
    const CXXRecordDecl *record =
        function ? classOfReturn(function->getReturnType()) : nullptr;
    // `std::declval<X>()` stands for an object of X (detection idioms).
    if (!record && overloads && overloads->getName().isIdentifier() &&
        overloads->getName().getAsString() == "declval" &&
        overloads->getNumTemplateArgs() == 1 &&
        overloads->getTemplateArgs()[0].getArgument().getKind() ==
            TemplateArgument::Type)
      record = classOfReturn(
          overloads->getTemplateArgs()[0].getArgument().getAsType());
    // A weaker agreement that also covers member overloads: the classes are compared, not the
    // types. `Node *at(int)` and `const Node &at(int) const` differ in type, yet both lead to
    // Node.
    if (!record && overloads) {
      const CXXRecordDecl *common = nullptr;
      bool same = overloads->getNumDecls() > 0;
      for (const NamedDecl *candidate : overloads->decls()) {
        const FunctionDecl *fn = candidateFunction(candidate);
        const CXXRecordDecl *returned =
            fn ? classOfReturn(fn->getReturnType()) : nullptr;
        // Canonical declarations are compared, because two candidates may name different
        // redeclarations of one class.
        if (!returned || (common && common->getCanonicalDecl() !=
                                        returned->getCanonicalDecl())) {
          same = false;
          break;
        }
        common = returned;
      }
      if (same)
        record = common;
    }
    if (envIsSet("VULTIX_DEBUG_DSME")) {
      llvm::errs() << "[dsme]   through-call callee="
                   << callee->getStmtClassName();
      if (const auto *member = dyn_cast<UnresolvedMemberExpr>(callee)) {
        llvm::errs() << " name=" << member->getName().getAsString()
                     << " cands=" << member->getNumDecls();
        for (const NamedDecl *candidate : member->decls()) {
          if (const FunctionDecl *fn = candidateFunction(candidate))
            llvm::errs() << " [" << fn->getReturnType().getAsString() << "]";
          else
            llvm::errs() << " [" << candidate->getDeclKindName() << "]";
        }
      }
      llvm::errs() << " baserec="
                   << (record ? record->getNameAsString() : "-") << "\n";
    }
    if (const FunctionDecl *found = findMethodInBases(record, name, 0))
      return found;
  }

  // 5. Through a field of the class template being printed.
  DeclarationName fieldName;
  if (const auto *member = dyn_cast<MemberExpr>(source))
    fieldName = member->getMemberDecl()->getDeclName();
  else if (const auto *member = dyn_cast<CXXDependentScopeMemberExpr>(source))
    fieldName = member->getMember();
  // Null outside a method and for a partial specialisation, so this step serves members of a
  // primary class template only.
  const ClassTemplateDecl *classTemplate =
      method ? method->getParent()->getDescribedClassTemplate() : nullptr;
  if (fieldName && classTemplate)
    for (const ClassTemplateSpecializationDecl *spec :
         classTemplate->specializations()) {
      const auto *latest =
          mostRecent(spec);
      // In the specialisation the field has its real type: `T item` of `Box<T>` is a Node in
      // `Box<Node>`, where the method can be found. The first specialisation that has it answers
      // for all.
      for (const NamedDecl *found : latest->lookup(fieldName)) {
        const auto *field = dyn_cast<FieldDecl>(found);
        if (!field)
          continue;
        QualType type = pointeeOrSelf(field->getType(), true);
        if (const FunctionDecl *callee =
                findMethodInBases(recordDeclOfType(type.getTypePtr()), name, 0))
          return callee;
      }
    }
  return nullptr;
}
