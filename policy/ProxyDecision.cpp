// The proxy decision: which functions receive the injected
// "::boost::node_proxy const & __y" parameter (first, or second for the
// non-standard allocation functions), which bodies open a proxy of their
// own, which parameters are converted, and the proxy questions of
// constructions and value-initialisations.

#include "bodies/OperatorTable.h"
#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"
#include "policy/FunctionKinds.h"
#include "policy/OverloadSets.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"
#include "clang/Basic/SourceManager.h"

using namespace clang;
using namespace policy;

namespace {

bool isLambdaMember(const FunctionDecl *fn) {
  const auto *method = dyn_cast<CXXMethodDecl>(fn);
  return method && method->getParent() && method->getParent()->isLambda();
}

const FunctionDecl *patternOrSelf(const FunctionDecl *fn) {
  const FunctionDecl *pattern = fn->getTemplateInstantiationPattern(true);
  return pattern ? pattern : fn;
}

// A class type's declaration with the given name, in any namespace.
const CXXRecordDecl *classNamed(QualType type, llvm::StringRef name) {
  if (type.isNull())
    return nullptr;
  const CXXRecordDecl *record =
      type.getNonReferenceType().getCanonicalType()->getAsCXXRecordDecl();
  if (!record || !record->getIdentifier() || record->getName() != name)
    return nullptr;
  return record;
}

} // namespace

// Whether a location lies in a converted file, for the proxy decision.  A
// location in a buffer without a file entry answers `bufferAnswer` while the
// converted-file set is known.
static bool isInConvertedFile(const Emitter &e, SourceLocation loc,
                              bool bufferAnswer) {
  if (loc.isInvalid())
    return true;
  const SourceManager &sm = e.sourceManager();
  FileID fid = sm.getFileID(sm.getExpansionLoc(loc));
  if (fid == sm.getMainFileID())
    return true;
  if (!e.convertedFiles || e.convertedFiles->empty())
    return !e.isOutsideConvertedCode(loc);
  bool invalid = false;
  const SrcMgr::SLocEntry &entry = sm.getSLocEntry(fid, &invalid);
  OptionalFileEntryRef file;
  if (!invalid && entry.isFile())
    file = entry.getFile().getContentCache().OrigEntry;
  if (!file)
    return bufferAnswer;
  return e.convertedFiles->count(std::string(file->getName())) != 0;
}

bool Emitter::takesProxy(const FunctionDecl *fn) {
  if (!fn)
    return false;
  // Asked many times per function.  The answer follows from the AST, the
  // annotations and two sets that only grow while the unit is printed
  // (raw callbacks, closures that system code calls): answers are kept
  // while their sizes stay the same.
  AnswerCaches &caches = answerCachesOf(*this);
  std::pair<size_t, size_t> sizes{rawCallbacks.size(),
                                  systemCalledClosures.size()};
  if (caches.proxyAnswersFor != sizes) {
    caches.proxyAnswers.clear();
    caches.proxyAnswersFor = sizes;
  }
  auto known = caches.proxyAnswers.find(fn);
  if (known != caches.proxyAnswers.end())
    return known->second;
  bool answer = decideTakesProxy(fn);
  // An answer reached while a set grew is not kept.
  if (caches.proxyAnswersFor == sizes &&
      sizes == std::pair<size_t, size_t>{rawCallbacks.size(),
                                         systemCalledClosures.size()})
    caches.proxyAnswers[fn] = answer;
  return answer;
}

bool Emitter::decideTakesProxy(const FunctionDecl *fn) {
  int verdict = lookupAnnotationPair(fn, "vultix::proxy", "vultix::no_proxy");
  if (verdict == -1)
    return false;

  // Closures that code outside the conversion calls back keep the
  // signature that code expects.
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (const CXXRecordDecl *parent = method->getParent())
      if ((parent->isLambda() || fn->getOverloadedOperator() == OO_Call) &&
          isSystemCalledClosure(parent))
        return false;
  // A generic lambda keeps its written head wherever it is printed; the
  // closures that the instantiations of an enclosing template make of it
  // (`[=](auto x) {...}` returned by another generic lambda) are called
  // the same way.
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (const CXXRecordDecl *parent = method->getParent();
        parent && parent->isLambda() && parent->isGenericLambda() &&
        method->getOverloadedOperator() == OO_Call && verdict != 1)
      return false;

  const FunctionDecl *p = patternOrSelf(fn);
  const auto *method = dyn_cast<CXXMethodDecl>(p);
  if (!p->isDefaulted() && !p->isImplicit() && !isLambdaMember(p)) {
    if (p->getConstexprKind() == ConstexprSpecKind::Consteval)
      return false;
    if (p->getConstexprKind() == ConstexprSpecKind::Constexpr && verdict == 0)
      return false;
  }

  OverloadedOperatorKind op = p->getOverloadedOperator();
  if (isAllocationForm(op))
    return false;

  if (isCalledByTheLanguage(p)) {
    bool nonStaticMember = method && !method->isStatic();
    if (nonStaticMember && p->getNumParams() == 0)
      return false;
    if (!nonStaticMember && p->getNumParams() == 1)
      return false;
  }
  if (isCoroutineHook(p) || isCoroutine(p) || isCoroutine(fn))
    return false;
  // A coroutine's return object is built by the compiler from what
  // get_return_object returns, through a converting constructor.
  if (const auto *ctor = dyn_cast<CXXConstructorDecl>(p))
    if (ctor->getNumParams() == 1 && !ctor->isExplicit() &&
        !ctor->isCopyOrMoveConstructor() &&
        !ctor->getParent()->lookup(&context.Idents.get("promise_type")).empty())
      return false;

  if (p->getLocation().isValid() &&
      !isInConvertedFile(*this, p->getLocation(), false))
    return false;
  if (isDeclaredExtern(p) || p->isMain() || runsAtStartOrExit(p))
    return false;

  if (op != OO_None && op != OO_Call) {
    if (verdict != 1)
      return false;
    if (!operatorInfoOfDecl(p))
      return false;
    if (p->isImplicit() || p->isDefaulted())
      return false;
  }

  if (isa<CXXDestructorDecl, CXXConversionDecl>(p))
    return false;
  if (isRawCallback(p))
    return false;
  if (p->getLiteralIdentifier())
    return false;
  if (p->isExternC())
    return false;

  if (!method)
    return !isa<LinkageSpecDecl>(p->getLexicalDeclContext());
  const auto *record = dyn_cast_or_null<CXXRecordDecl>(p->getDeclContext());
  if (!record || record->getLocation().isInvalid())
    return true;
  return isInConvertedFile(*this, record->getLocation(), true);
}

bool Emitter::omitsProxyPrologue(const FunctionDecl *fn) {
  if (!fn)
    return false;
  auto cached = prologueOmittedCache.find(fn);
  if (cached != prologueOmittedCache.end())
    return cached->second;

  auto decide = [&]() {
    if (takesProxy(fn))
      return false;
    if (isCoroutine(fn) || isCoroutine(patternOrSelf(fn)))
      return true;
    int verdict =
        lookupAnnotationPair(fn, "vultix::proxy", "vultix::no_proxy");
    if (verdict == -1)
      return true;
    if (verdict == 1)
      return false;
    const FunctionDecl *p = patternOrSelf(fn);
    if (isLambdaMember(p))
      return false;
    OverloadedOperatorKind op = p->getOverloadedOperator();
    if (op != OO_None)
      return !isAllocationForm(op) && op != OO_Call;
    if (p->isDefaulted() || p->isImplicit())
      return false;
    return p->isConstexpr();
  };
  bool omitted = decide();
  prologueOmittedCache[fn] = omitted;
  return omitted;
}

bool Emitter::isSystemCalledClosure(const CXXRecordDecl *record) const {
  if (!record)
    return false;
  auto listed = [this](const CXXRecordDecl *r) {
    return r && systemCalledClosures.count(r->getCanonicalDecl()) != 0;
  };
  if (listed(record) || listed(record->getTemplateInstantiationPattern()))
    return true;
  // A lambda of a template: unconverted code calls the closures of its
  // instantiations (`std::all_of(a.begin(), a.end(), [](int x) {...})`
  // resolves only there), which share the lambda's place in the source.
  if (record->isLambda() && record->isDependentContext() &&
      record->getLocation().isValid())
    for (const CXXRecordDecl *called : systemCalledClosures)
      if (called != record && called->isLambda() &&
          called->getLocation() == record->getLocation())
        return true;
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record)) {
    if (const ClassTemplateDecl *tmpl = spec->getSpecializedTemplate())
      if (listed(tmpl->getTemplatedDecl()))
        return true;
    auto from = spec->getInstantiatedFrom();
    if (const auto *partial =
            from.dyn_cast<ClassTemplatePartialSpecializationDecl *>())
      if (listed(partial))
        return true;
  }
  return false;
}

bool Emitter::isAlignValType(QualType type) {
  if (type.isNull())
    return false;
  const auto *enumType =
      type.getNonReferenceType().getCanonicalType()->getAs<EnumType>();
  return enumType && enumType->getDecl()->getIdentifier() &&
         enumType->getDecl()->getName() == "align_val_t";
}

bool Emitter::isNothrowTagType(QualType type) {
  return classNamed(type, "nothrow_t") != nullptr;
}

bool Emitter::isProxiedAllocationFunction(const FunctionDecl *fn) {
  if (!fn)
    return false;
  OverloadedOperatorKind op = fn->getOverloadedOperator();
  if (!isAllocationForm(op))
    return false;
  if (isOutsideConvertedCode(fn->getLocation()))
    return false;

  unsigned count = fn->getNumParams();
  auto param = [fn](unsigned i) { return fn->getParamDecl(i)->getType(); };
  if (isNewForm(op)) {
    if (isa<CXXMethodDecl>(fn))
      return true;
    if (count == 1)
      return false;
    if (count == 2)
      return !(isAlignValType(param(1)) || isNothrowTagType(param(1)));
    if (count == 3)
      return !(isAlignValType(param(1)) && isNothrowTagType(param(2)));
    return true;
  }

  if (count == 1)
    return false;
  if (count >= 2 && classNamed(param(1), "destroying_delete_t"))
    return false;
  if (count == 2)
    return !(param(1)->isIntegerType() || isAlignValType(param(1)) ||
             isNothrowTagType(param(1)));
  if (count == 3) {
    if (param(1)->isIntegralOrUnscopedEnumerationType() &&
        isAlignValType(param(2)))
      return false;
    if (isAlignValType(param(1)) && isNothrowTagType(param(2)))
      return false;
    return true;
  }
  return true;
}

bool Emitter::isConvertedParam(const FunctionDecl *fn, unsigned index) {
  if (!fn)
    return false;
  const FunctionDecl *p = patternOrSelf(fn);
  if (isOutsideConvertedCode(p->getLocation()))
    return false;
  if (const auto *method = dyn_cast<CXXMethodDecl>(p))
    if (isOutsideConvertedCode(method->getParent()->getLocation()))
      return false;
  if (isRawDecl(p))
    return false;
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (isRawRecord(method->getParent()))
      return false;
  if (index < fn->getNumParams() && isRawDecl(fn->getParamDecl(index)))
    return false;
  if (p != fn && index < p->getNumParams() &&
      isRawDecl(p->getParamDecl(index)))
    return false;

  if (lookupAnnotationPair(p, "vultix::raw_params",
                           "vultix::converted_params") == -1)
    return true;
  if (p->getConstexprKind() == ConstexprSpecKind::Consteval)
    return false;
  if (p->getConstexprKind() == ConstexprSpecKind::Constexpr &&
      isConstantEvaluated(p))
    return false;
  if (overloadSetPointerParam(*this, fn, index))
    return true;
  if (isRawCallback(p) || p->isMain() || p->isExternC() ||
      isDeclaredExtern(p))
    return false;
  if (isa<LinkageSpecDecl>(p->getLexicalDeclContext()) &&
      !isa<CXXMethodDecl>(p))
    return false;
  if (isProxiedAllocationFunction(p))
    return true;
  if (isAllocationForm(p->getOverloadedOperator()) || p->getLiteralIdentifier())
    return false;
  return true;
}

bool Emitter::canKeepConstexprConstructor(const CXXConstructorDecl *ctor) {
  if (!ctor || ctor->isDefaulted() || ctor->getCanonicalDecl()->isDeleted())
    return false;
  if (!ctor->doesThisDeclarationHaveABody() || takesProxy(ctor))
    return false;

  const CXXRecordDecl *record = ctor->getParent();
  if (!record || !record->isCompleteDefinition() || record->isLambda() ||
      record->isUnion())
    return false;
  if (record->getNumBases() || record->getNumVBases() ||
      record->isPolymorphic() || record->hasUserDeclaredDestructor())
    return false;

  auto builtinOrEnum = [](QualType type) {
    QualType canonical = type.getCanonicalType();
    return canonical->isBuiltinType() || canonical->isEnumeralType();
  };
  for (const FieldDecl *field : record->fields())
    if (!builtinOrEnum(field->getType()))
      return false;
  for (const ParmVarDecl *param : ctor->parameters())
    if (!builtinOrEnum(param->getType().getNonReferenceType()))
      return false;

  const auto *body = dyn_cast_or_null<CompoundStmt>(ctor->getBody());
  if (!body || !body->body_empty())
    return false;
  for (const CXXCtorInitializer *init : ctor->inits())
    if (!init->isAnyMemberInitializer())
      return false;
  return true;
}

bool Emitter::isEmptyConvertedRecord(const CXXRecordDecl *record) {
  const CXXRecordDecl *def = record ? record->getDefinition() : nullptr;
  if (!def || isOutsideConvertedCode(def->getLocation()))
    return false;
  return !def->isPolymorphic() && def->getNumBases() == 0 &&
         def->getNumVBases() == 0 && def->field_empty();
}

bool Emitter::isDefaultedEmptyClassConstructor(const FunctionDecl *fn) {
  const auto *ctor = dyn_cast_or_null<CXXConstructorDecl>(fn);
  return ctor && ctor->isDefaulted() &&
         !ctor->getCanonicalDecl()->isDeleted() && takesProxy(ctor) &&
         isEmptyConvertedRecord(ctor->getParent());
}

bool Emitter::constructionTakesProxy(const CXXConstructExpr *construct) {
  if (!construct)
    return true;
  const CXXConstructorDecl *ctor = construct->getConstructor();
  // A constructor inherited through `using Base::Base` takes what the
  // one it inherits takes.
  while (ctor && ctor->isInheritingConstructor() &&
         ctor->getInheritedConstructor().getConstructor())
    ctor = ctor->getInheritedConstructor().getConstructor();
  // A class outside the conversion has no proxy constructors, whatever
  // it defaults (`std::vector<int> v{}`).
  if (ctor && ctor->getParent() &&
      isOutsideConvertedCode(ctor->getParent()->getLocation()))
    return false;
  if (!ctor || ctor->isImplicit() || ctor->isDefaulted())
    return true;
  return takesProxy(ctor);
}

bool Emitter::valueInitTakesProxy(const CXXRecordDecl *record) {
  if (!record || !record->hasDefinition())
    return true;
  for (const CXXConstructorDecl *ctor : record->getDefinition()->ctors()) {
    if (!ctor->isDefaultConstructor() || ctor->getCanonicalDecl()->isDeleted())
      continue;
    if (ctor->isImplicit() || ctor->isDefaulted())
      return true;
    return takesProxy(ctor);
  }
  return true;
}

std::string Emitter::proxyBraceInitText(QualType type) {
  static const char withProxy[] = "{__y()}";
  if (type.isNull())
    return "{}";
  if (const CXXRecordDecl *record =
          type.getCanonicalType()->getAsCXXRecordDecl())
    return valueInitTakesProxy(record) ? withProxy : "{}";
  if (const auto *spec = type->getAs<TemplateSpecializationType>())
    if (const auto *tmpl = dyn_cast_or_null<ClassTemplateDecl>(
            spec->getTemplateName().getAsTemplateDecl())) {
      // A library template (`std::binary_function<T, T, bool>`) is built
      // as written; the program's own specialisations of it have a plain
      // default constructor as well.
      if (isOutsideConvertedCode(tmpl->getLocation()))
        return "{}";
      return valueInitTakesProxy(tmpl->getTemplatedDecl()) ? withProxy : "{}";
    }
  // Only a value of class type can be built from the proxy: a converted
  // pointer is printed as the smart pointer, and a dependent type may still
  // turn out to be a class.  Arithmetic, enumeration, raw pointer and array
  // values are value-initialised with "{}" ("int x{__y()}" does not compile).
  if (type->isDependentType() || isConvertedPointerType(type))
    return withProxy;
  return "{}";
}

const FunctionDecl *Emitter::namedFunctionOf(const Expr *e) {
  while (e) {
    e = e->IgnoreParenImpCasts();
    if (const auto *unary = dyn_cast<UnaryOperator>(e)) {
      if (unary->getOpcode() != UO_AddrOf)
        return nullptr;
      e = unary->getSubExpr();
      continue;
    }
    if (const auto *lookup = dyn_cast<UnresolvedLookupExpr>(e)) {
      for (const NamedDecl *candidate : lookup->decls()) {
        const NamedDecl *underlying = candidate->getUnderlyingDecl();
        if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(underlying))
          return tmpl->getTemplatedDecl();
        if (const auto *fn = dyn_cast<FunctionDecl>(underlying))
          return fn;
      }
      return nullptr;
    }
    if (const auto *ref = dyn_cast<DeclRefExpr>(e))
      return dyn_cast<FunctionDecl>(ref->getDecl());
    if (const auto *conditional = dyn_cast<ConditionalOperator>(e)) {
      if (const FunctionDecl *fn = namedFunctionOf(conditional->getTrueExpr()))
        return fn;
      e = conditional->getFalseExpr();
      continue;
    }
    return nullptr;
  }
  return nullptr;
}

bool Emitter::autoVarBindsProxyFunction(const DeclRefExpr *ref) {
  const auto *var = ref ? dyn_cast<VarDecl>(ref->getDecl()) : nullptr;
  if (!var || var->getType().isNull() || !var->getType()->getContainedAutoType())
    return false;
  const FunctionDecl *fn = namedFunctionOf(var->getInit());
  return fn && takesProxy(fn);
}

std::string Emitter::proxyPrologueText(const FunctionDecl *fn,
                                       const std::string &indentation) {
  if (omitsProxyPrologue(fn))
    return std::string();
  // A member of a class local to a function that receives no proxy must
  // not name the enclosing function's `__y`: it links to the unit's own.
  const char *caller = "__y()";
  if (!takesProxy(fn) && enclosingLocalRecord(fn))
    caller = "::__y()";
  return indentation + "::boost::node_proxy const & __x = " + caller + ";\n" +
         indentation +
         "::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());\n";
}
