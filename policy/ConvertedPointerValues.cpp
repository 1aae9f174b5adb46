// Whether an expression's value is, in the output, already the runtime's
// smart pointer (or runtime array), or still a raw pointer: a raw pointer
// handed to converted code is wrapped, a converted one is not wrapped
// twice.  The answer follows the expression to the declaration, call or
// cast whose treatment decides it; calls in templates go through the
// dependent callee resolution.

#include "emitter/Emitter.h"
#include "decls/FunctionHeads.h"
#include "policy/KeptParameters.h"
#include "policy/OverloadSets.h"
#include "emitter/DeclHelpers.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {
// The climb starts at the context around the declaration, so a class specialization passed in does
// not count itself, while a field of one, or a local of its member functions, does.
bool withinClassTemplateSpecialization(const Decl *d) {
  for (const DeclContext *dc = d->getDeclContext(); dc; dc = dc->getParent())
    if (isa<ClassTemplateSpecializationDecl>(dc))
      return true;
  return false;
}

} // namespace

// The steps run in order and the first one that can answer returns; a step that cannot decide
// falls through to the next. Reordering them changes results: step 5 rejects whatever is not a
// pointer, so arrays and dependent forms must be handled before it. Null gives false.
bool Emitter::yieldsConvertedPointer(const Expr *e) {
  if (!e)
    return false;
  // Dropping implicit casts also drops array decay, so an array used as a pointer still shows its
  // array type in step 3.
  e = e->IgnoreParenImpCasts();
  QualType T = e->getType();
  bool dependent = T->isDependentType();
  const auto *call = dyn_cast<CallExpr>(e);
  const Expr *callee =
      call && call->getCallee() ? call->getCallee()->IgnoreParenImpCasts() : nullptr;
  // The canonical test comes first because a function returning a reference to a pointer, or a
  // bare template parameter, does not return a pointer here.
  auto returnsConvertedPointer = [this](const FunctionDecl *fn) {
    QualType result = fn->getReturnType();
    return result.getCanonicalType()->isPointerType() &&
           isConvertedPointerType(result);
  };

  // 1. A dependent call whose callee is only a name: its representative.
  if (dependent && callee) {
    if (const auto *scoped = dyn_cast<DependentScopeDeclRefExpr>(callee)) {
      if (const FunctionDecl *fn = resolveDependentScopeCallee(scoped))
        return !isOutsideConvertedCode(fn->getLocation()) &&
               returnsConvertedPointer(fn);
    } else if (const auto *member = dyn_cast<CXXDependentScopeMemberExpr>(callee)) {
      // The returned answer is ignored; the call is made for resolvedCallee, which is read
      // straight afterwards, so no other resolution may come between. Only when it is null is the
      // member looked up by name.
      callTakesProxyInInstantiations(call);
      const FunctionDecl *fn = resolvedCallee;
      if (!fn)
        fn = resolveDependentMemberCallee(member);
      if (fn) {
        if (isRawDecl(fn))
          return false;
        if (const auto *method = dyn_cast<CXXMethodDecl>(fn);
            method && isRawRecord(method->getParent()))
          return false;
        // For an instantiated function the location of its pattern decides whether it is converted
        // code; a function without a pattern answers for itself.
        const FunctionDecl *pattern = fn->getTemplateInstantiationPattern();
        if (isOutsideConvertedCode((pattern ? pattern : fn)->getLocation()))
          return false;
        return returnsConvertedPointer(fn);
      }
    }
  }

  // 2. Both arms of ?:.
  if (const auto *conditional = dyn_cast<ConditionalOperator>(e))
    return yieldsConvertedPointer(conditional->getTrueExpr()) &&
           yieldsConvertedPointer(conditional->getFalseExpr());
  // The comma operator: its right operand.
  if (const auto *comma = dyn_cast<BinaryOperator>(e);
      comma && comma->isCommaOp())
    return yieldsConvertedPointer(comma->getRHS());

  // 3. Arrays are runtime arrays.
  QualType canonical = T.getCanonicalType();
  // Array forms not listed here, such as one of unknown bound, go on and fail the pointer test of
  // step 5 unless step 4 answers.
  if (isa<ConstantArrayType, DependentSizedArrayType, ArrayParameterType>(
          canonical))
    return true;

  // 4. Dependent values whose form is known without instantiating.
  if (dependent) {
    // Pointer arithmetic keeps the form of its pointer, so the question passes to that operand.
    // This is asked before step 5, which a dependent result type might not get past.
    if (const Expr *operand = pointerArithmeticOperand(e))
      return yieldsConvertedPointer(operand);
    if (callee) {
      const NamedDecl *named = nullptr;
      if (const auto *overloads = dyn_cast<OverloadExpr>(callee)) {
        // With two or more candidates the name alone does not tell which function is called, so
        // only a set of exactly one is used.
        if (overloads->getNumDecls() == 1)
          named = *overloads->decls_begin();
      } else if (const auto *ref = dyn_cast<DeclRefExpr>(callee)) {
        named = ref->getDecl();
      } else if (const auto *member = dyn_cast<MemberExpr>(callee)) {
        named = member->getMemberDecl();
      }
      if (const FunctionDecl *fn = functionOf(named);
          fn && !isOutsideConvertedCode(fn->getLocation()) &&
          !fn->getReturnType()->isDependentType())
        return returnsConvertedPointer(fn);
    }
    // Such a cast produces the pointer type it names, whatever its operand was. A const_cast only
    // changes qualifiers, so it is left for the later steps, where its operand can decide.
    if (const auto *cast = dyn_cast<CXXNamedCastExpr>(e)) {
      QualType written = cast->getTypeInfoAsWritten()->getType();
      if (written.getCanonicalType()->isPointerType() &&
          isConvertedPointerType(written) && !isa<CXXConstCastExpr>(cast))
        return true;
    }
  }

  // 5. Only converted pointer types remain.
  if (!canonical->isPointerType() || !isConvertedPointerType(T))
    return false;
  // 6. Placement new gives a raw pointer.
  if (const auto *allocation = dyn_cast<CXXNewExpr>(e))
    return allocation->getNumPlacementArgs() == 0;
  // 7. `this` is a smart pointer only inside a closure class.
  if (isa<CXXThisExpr>(e))
    return inClosureClass;

  // 8. A dependent call of library functions only.
  if (dependent)
    if (const auto *lookup = dyn_cast_or_null<UnresolvedLookupExpr>(callee)) {
      // An empty lookup proves nothing about the callee, so it starts as false. One candidate that
      // is no function, or that lies in converted code, is enough to leave the question to the
      // later steps.
      bool allOutside = lookup->getNumDecls() > 0;
      for (const NamedDecl *candidate : lookup->decls()) {
        const FunctionDecl *fn = functionOf(candidate);
        if (!fn || !isOutsideConvertedCode(fn->getLocation())) {
          allOutside = false;
          break;
        }
      }
      if (allOutside)
        return false;
    }

  // 9. Elements and dereferences of raw variables.
  const Expr *base = e;
  // Peels subscripts and dereferences down to the variable underneath: `*a[1]` becomes `a[1]`,
  // then `a`. Since `1[a]` is also valid C++, the side without integer type is taken as the array
  // or pointer. An expression with neither operator is its own base, so a plain raw variable is
  // caught here too.
  for (;;) {
    base = base->IgnoreParenImpCasts();
    if (const auto *subscript = dyn_cast<ArraySubscriptExpr>(base))
      base = hasIntegerType(subscript->getRHS()) ? subscript->getLHS()
                                                 : subscript->getRHS();
    else if (const auto *unary = dyn_cast<UnaryOperator>(base);
             unary && unary->getOpcode() == UO_Deref)
      base = unary->getSubExpr();
    else
      break;
  }
  if (const auto *ref = dyn_cast<DeclRefExpr>(base))
    if (const auto *var = dyn_cast<VarDecl>(ref->getDecl()))
      if (isRawVariable(var) || isRawDecl(var))
        return false;

  // 10-11. Parameters and variables.
  if (const auto *ref = dyn_cast<DeclRefExpr>(e)) {
    const ValueDecl *decl = ref->getDecl();
    if (const auto *param = dyn_cast<ParmVarDecl>(decl)) {
      // Null for a parameter of a free function, which skips the lambda and closure tests but
      // still meets the two raw parameter tests below.
      const auto *method = dyn_cast_or_null<CXXMethodDecl>(
          dyn_cast<FunctionDecl>(param->getDeclContext()));
      // A lambda's parameters keep their written types, except the pointer
      // parameters of a lambda in an overload set.
      bool convertedInSet =
          method && policy::overloadSetPointerParam(
                        *this, method, param->getFunctionScopeIndex());
      if (method && method->getParent()->isLambda() && !convertedInSet)
        return false;
      if (method && method->getOverloadedOperator() == OO_Call &&
          isSystemCalledClosure(method->getParent()) && !convertedInSet)
        return false;
      if (isRawDecl(param))
        return false;
      if (keepsWrittenParameterType(*this, param))
        return false;
    } else if (isa<VarDecl>(decl)) {
      // The two tests split on location: a static data member in converted code is raw, and so is
      // an outside variable, unless it belongs to a class template specialization, whose types may
      // come from converted arguments.
      bool outside = isOutsideConvertedCode(decl->getLocation());
      if (isRecordMember(decl) && !outside)
        return false;
      if (outside && !withinClassTemplateSpecialization(decl))
        return false;
    }
  }

  // 12. Members.
  if (const auto *member = dyn_cast<MemberExpr>(e)) {
    const ValueDecl *decl = member->getMemberDecl();
    if (!isa<FieldDecl>(decl))
      return true;
    // A library field normally holds a raw pointer, but `first` of a `std::pair<Node *, int>`
    // takes its type from the template argument and so is not ruled out here.
    if (isOutsideConvertedCode(decl->getLocation()) &&
        !withinClassTemplateSpecialization(decl))
      return false;
  }

  // 13. Calls of functions returning pointers.
  if (call && !isa<CXXOperatorCallExpr>(call)) {
    // A call through a function pointer variable refers to no FunctionDecl, so fn is null and this
    // step has no say.
    const auto *fn = dyn_cast_or_null<FunctionDecl>(
        call->getCallee()->getReferencedDeclOfCallee());
    if (fn && fn->getReturnType().getCanonicalType()->isPointerType()) {
      const FunctionDecl *pattern = fn;
      if (const FunctionTemplateDecl *primary = fn->getPrimaryTemplate())
        pattern = primary->getTemplatedDecl();
      // Consteval always counts as constant, constexpr only when isConstantEvaluated says so. Both
      // the specialization and its template are asked, and a yes from either keeps the result raw.
      auto constant = [this](const FunctionDecl *f) {
        return f->getConstexprKind() == ConstexprSpecKind::Consteval ||
               (f->getConstexprKind() == ConstexprSpecKind::Constexpr &&
                isConstantEvaluated(f));
      };
      if (isOutsideConvertedCode(fn->getLocation()))
        return false;
      if (constant(fn) || constant(pattern))
        return false;
      if (isRawDecl(fn))
        return false;
      // Functions declared `extern`, with C linkage or called back keep
      // their written return type.
      if (fn->getOverloadedOperator() == OO_None &&
          function_heads::hasPlainHead(*this, fn))
        return false;
      if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
        if (isRawRecord(method->getParent()))
          return false;
      // Concerns function template specializations only, as pattern equals fn otherwise. For
      // `template <class T> T get()` with T a pointer, the result is raw unless the specialization
      // takes the proxy.
      if (pattern != fn && !takesProxy(fn) &&
          pattern->getReturnType()->isDependentType())
        return false;
    }
  }

  // 14. Members of raw classes called on an object.
  if (call)
    if (const auto *member = dyn_cast_or_null<MemberExpr>(callee);
        member && !isa<CXXThisExpr>(member->getBase()->IgnoreParenImpCasts()) &&
        !member->getBase()->isImplicitCXXThis()) {
      // For `p->f()` the base has pointer type, so one level is removed to reach the class. A
      // dependent specialization may have no record to ask, which is why its template is checked
      // before the record.
      QualType object = member->getBase()->getType().getNonReferenceType();
      if (member->isArrow())
        if (const auto *pointer = object->getAs<PointerType>())
          object = pointer->getPointeeType();
      if (const auto *spec = object->getAs<TemplateSpecializationType>())
        if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
                spec->getTemplateName().getAsTemplateDecl());
            tmpl && isRawClassTemplate(tmpl))
          return false;
      if (const CXXRecordDecl *record = object->getAsCXXRecordDecl();
          record && isRawRecord(record))
        return false;
    }

  // 15-16. Operators and casts.
  if (const auto *unary = dyn_cast<UnaryOperator>(e)) {
    // Taking an address makes a raw pointer even of a converted object. The other unary operators,
    // such as `++p` or `*pp`, take the answer of their operand.
    if (unary->getOpcode() == UO_AddrOf)
      return false;
    return yieldsConvertedPointer(unary->getSubExpr());
  }
  if (const auto *cast = dyn_cast<CXXNamedCastExpr>(e)) {
    QualType written = cast->getTypeInfoAsWritten()->getType();
    if (written.getCanonicalType()->isPointerType() &&
        isConvertedPointerType(written) && !isa<CXXConstCastExpr>(cast))
      return true;
    // Reached by const_cast, among others: it keeps the form its operand already has, so wrapping
    // depends on that operand.
    return yieldsConvertedPointer(cast->getSubExpr());
  }
  if (const Expr *operand = pointerArithmeticOperand(e))
    return yieldsConvertedPointer(operand);
  // Whatever has a converted pointer type and was not excluded above counts as converted, for
  // instance a C-style cast to such a type. A new source of raw pointers therefore needs its own
  // test before this point.
  return true;
}

// True only when the callee is a dependent name and the lookups used by step 1 of
// yieldsConvertedPointer find no function. Both must keep the same resolution order, or a call
// could count as unresolved here and still be answered there.
bool Emitter::isUnresolvedDependentCall(const Expr *e) {
  const auto *call = dyn_cast_or_null<CallExpr>(e ? e->IgnoreParenImpCasts() : nullptr);
  if (!call || !call->isTypeDependent() || !call->getCallee())
    return false;
  const Expr *callee = call->getCallee()->IgnoreParenImpCasts();
  if (const auto *scoped = dyn_cast<DependentScopeDeclRefExpr>(callee))
    return !resolveDependentScopeCallee(scoped);
  if (const auto *member = dyn_cast<CXXDependentScopeMemberExpr>(callee)) {
    // Called for resolvedCallee, as in step 1; the result itself is not needed.
    callTakesProxyInInstantiations(call);
    if (resolvedCallee)
      return false;
    return !resolveDependentMemberCallee(member);
  }
  // Overload sets and direct references are not reported as unresolved, even when the call is
  // type-dependent.
  return false;
}
