// Treatment annotations and the raw decisions: which declarations, classes,
// callbacks and pointer types keep the form they were written in.
//
// Everything here is a question: nothing prints, and the only state touched
// is the raw-body cache shared with hasRawBody.

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"

#include "clang/AST/Attr.h"
#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"
#include "clang/AST/Type.h"

using namespace clang;

namespace {

const char RawText[] = "vultix::raw";

// Whether one declaration carries an annotation whose text is exactly
// `text`.
bool carriesAnnotation(const Decl *d, llvm::StringRef text) {
  if (!d || !d->hasAttrs())
    return false;
  for (const auto *annotate : d->specific_attrs<AnnotateAttr>())
    if (annotate->getAnnotation() == text)
      return true;
  return false;
}

// Same question over every redeclaration of `d`.
template <class DeclT>
bool anyRedeclCarries(const DeclT *d, llvm::StringRef text) {
  if (!d)
    return false;
  for (const DeclT *redecl : d->redecls())
    if (carriesAnnotation(redecl, text))
      return true;
  return false;
}

// Folds the annotations of every redeclaration of `fn` into `verdict`: the
// first text wins over the second whatever the order they are met in.
void scanAnnotationPair(const FunctionDecl *fn, llvm::StringRef first,
                        llvm::StringRef second, int &verdict) {
  if (!fn)
    return;
  for (const FunctionDecl *redecl : fn->redecls()) {
    if (!redecl->hasAttrs())
      continue;
    for (const auto *annotate : redecl->specific_attrs<AnnotateAttr>()) {
      llvm::StringRef text = annotate->getAnnotation();
      if (text == first)
        verdict = 1;
      else if (text == second && verdict == 0)
        verdict = -1;
    }
  }
}

// The texts of the pairs that are asked about: every function's answer is
// kept as one bit per text it carries.
constexpr llvm::StringLiteral PairTexts[] = {
    "vultix::proxy",      "vultix::no_proxy",   "vultix::raw_params",
    "vultix::converted_params", "vultix::raw_body", "vultix::converted_body"};
static_assert(std::size(PairTexts) <= 8, "one bit per text in a byte");

int pairTextBit(llvm::StringRef text) {
  for (size_t i = 0; i < std::size(PairTexts); ++i)
    if (text == PairTexts[i])
      return int(i);
  return -1;
}

// The bits of the pair texts that the redeclarations of `fn` carry.
uint8_t pairTextsCarriedBy(const FunctionDecl *fn) {
  uint8_t carried = 0;
  if (!fn)
    return carried;
  for (const FunctionDecl *redecl : fn->redecls()) {
    if (!redecl->hasAttrs())
      continue;
    for (const auto *annotate : redecl->specific_attrs<AnnotateAttr>())
      if (int bit = pairTextBit(annotate->getAnnotation()); bit >= 0)
        carried |= uint8_t(1u << bit);
  }
  return carried;
}

} // namespace

int Emitter::lookupAnnotationPair(const FunctionDecl *fn, const char *first,
                                  const char *second) const {
  int verdict = 0;
  if (!fn || !first || !second)
    return verdict;
  int firstBit = pairTextBit(first), secondBit = pairTextBit(second);
  if (firstBit < 0 || secondBit < 0) {
    scanAnnotationPair(fn, first, second, verdict);
    scanAnnotationPair(fn->getTemplateInstantiationPattern(true), first,
                       second, verdict);
    return verdict;
  }
  auto known = answerCachesOf(*this).pairTextsCarried.try_emplace(fn, 0);
  if (known.second)
    known.first->second =
        pairTextsCarriedBy(fn) |
        pairTextsCarriedBy(fn->getTemplateInstantiationPattern(true));
  uint8_t carried = known.first->second;
  if (carried & (1u << firstBit))
    return 1;
  if (carried & (1u << secondBit))
    return -1;
  return 0;
}

bool Emitter::annotatedRaw(const Decl *d) const {
  if (carriesAnnotation(d, RawText))
    return true;
  if (const auto *fn = dyn_cast<FunctionDecl>(d))
    if (anyRedeclCarries(fn, RawText))
      return true;

  // A raw namespace keeps everything inside it raw, in every block of it.
  // Classes on the way are left to isRawRecord.
  // A namespace reopened in many places has as many redeclarations: its
  // answer is remembered, or every declaration inside it would walk them
  // all.
  for (const DeclContext *dc = d->getDeclContext(); dc; dc = dc->getParent())
    if (const auto *ns = dyn_cast<NamespaceDecl>(dc)) {
      auto found = rawNamespaces.try_emplace(ns->getCanonicalDecl(), false);
      if (found.second)
        found.first->second = anyRedeclCarries(ns, RawText);
      if (found.first->second)
        return true;
    }
  return false;
}

bool Emitter::isRawDecl(const Decl *d) const {
  if (!d)
    return false;
  auto &annotated = answerCachesOf(*this).annotatedRawAnswers;
  auto known = annotated.find(d);
  if (known == annotated.end())
    known = annotated.try_emplace(d, annotatedRaw(d)).first;
  if (known->second)
    return true;

  const auto *param = dyn_cast<ParmVarDecl>(d);
  if (!param)
    return false;
  const auto *fn = dyn_cast_or_null<FunctionDecl>(param->getDeclContext());
  if (!fn)
    return false;
  unsigned count = fn->getNumParams();
  unsigned index = count;
  for (unsigned i = 0; i < count; ++i)
    if (fn->getParamDecl(i) == param) {
      index = i;
      break;
    }
  // The pointer handed to a deallocation function is whatever the runtime
  // or the program allocated: it stays a plain pointer.
  OverloadedOperatorKind op = fn->getOverloadedOperator();
  if ((op == OO_Delete || op == OO_Array_Delete) && count >= 1 && index == 0)
    return true;
  if (lookupAnnotationPair(fn, "vultix::raw_params",
                           "vultix::converted_params") == 1)
    return true;
  return index < count &&
         rawParameters.count({fn->getCanonicalDecl(), index}) != 0;
}

bool Emitter::isRawCallback(const FunctionDecl *fn) const {
  if (!fn)
    return false;
  // The answer follows from the annotations and the raw-callback set, which
  // only grows: answers are kept while its size stays the same.
  AnswerCaches &caches = answerCachesOf(*this);
  if (caches.rawCallbackAnswersFor != rawCallbacks.size()) {
    caches.rawCallbackAnswers.clear();
    caches.rawCallbackAnswersFor = rawCallbacks.size();
    caches.rawCallbackPatterns.clear();
    for (const FunctionDecl *callback : rawCallbacks)
      if (const FunctionDecl *pattern =
              callback->getTemplateInstantiationPattern(false))
        caches.rawCallbackPatterns.insert(pattern->getCanonicalDecl());
  }
  auto known = caches.rawCallbackAnswers.try_emplace(fn, false);
  if (!known.second)
    return known.first->second;
  bool raw = [&] {
    if (rawCallbacks.count(fn->getCanonicalDecl()))
      return true;
    // A template is printed once for all its instantiations: when the
    // address of one of them reaches code outside the conversion, the
    // template and every instantiation keep the plain signature.
    if (caches.rawCallbackPatterns.count(fn->getCanonicalDecl()))
      return true;
    if (const FunctionDecl *pattern = fn->getTemplateInstantiationPattern(false))
      if (caches.rawCallbackPatterns.count(pattern->getCanonicalDecl()))
        return true;
    for (const FunctionDecl *redecl : fn->redecls())
      if (isRawDecl(redecl))
        return true;
    if (const FunctionDecl *pattern = fn->getTemplateInstantiationPattern(true))
      for (const FunctionDecl *redecl : pattern->redecls())
        if (isRawDecl(redecl))
          return true;
    return false;
  }();
  // The map may have grown while the redeclarations were asked about.
  caches.rawCallbackAnswers[fn] = raw;
  return raw;
}

bool Emitter::isStdAtomic(const NamedDecl *d) {
  if (!d || nameText(d->getDeclName()) != "atomic")
    return false;
  const DeclContext *dc = d->getDeclContext();
  return dc && isa<NamespaceDecl>(dc) && dc->isStdNamespace();
}

bool Emitter::isRawRecord(const CXXRecordDecl *record) {
  if (!record)
    return false;
  if (isStdAtomic(record) || isRawDecl(record))
    return true;
  const ClassTemplateDecl *tmpl = nullptr;
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record))
    tmpl = spec->getSpecializedTemplate();
  if (!tmpl)
    tmpl = record->getDescribedClassTemplate();
  if (!tmpl || !tmpl->getTemplatedDecl())
    return false;
  return isRawDecl(tmpl->getTemplatedDecl());
}

bool Emitter::isRawFunctionOrClass(const FunctionDecl *fn) {
  if (!fn)
    return false;
  const FunctionDecl *pattern = fn->getTemplateInstantiationPattern(true);
  if (!pattern)
    pattern = fn;
  if (isRawDecl(fn) || isRawDecl(pattern))
    return true;
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn))
    if (isRawRecord(method->getParent()))
      return true;
  if (const auto *method = dyn_cast<CXXMethodDecl>(pattern))
    if (isRawRecord(method->getParent()))
      return true;
  return false;
}

bool Emitter::isRawClassTemplate(const ClassTemplateDecl *tmpl) {
  if (!tmpl)
    return false;
  if (isStdAtomic(tmpl))
    return true;
  return tmpl->getTemplatedDecl() && isRawDecl(tmpl->getTemplatedDecl());
}

bool Emitter::isConstantEvaluated(const FunctionDecl *fn) const {
  if (!fn)
    return false;
  if (constantEvaluatedFunctions.count(fn->getCanonicalDecl()))
    return true;
  if (const FunctionTemplateDecl *tmpl = fn->getDescribedFunctionTemplate())
    for (const FunctionDecl *spec : tmpl->specializations())
      if (constantEvaluatedFunctions.count(spec->getCanonicalDecl()))
        return true;
  if (const FunctionTemplateDecl *primary = fn->getPrimaryTemplate())
    if (const FunctionDecl *pattern = primary->getTemplatedDecl())
      if (constantEvaluatedFunctions.count(pattern->getCanonicalDecl()))
        return true;
  return false;
}

bool Emitter::isFunctionPointerType(QualType type) const {
  if (type.isNull())
    return false;
  const auto *pointer = type->getAs<PointerType>();
  return pointer && pointer->getPointeeType().getCanonicalType()->isFunctionType();
}

bool Emitter::isBuiltinRecordPointee(QualType type) const {
  if (type.isNull())
    return false;
  QualType inner = type.getCanonicalType();
  while (true) {
    if (const auto *pointer = dyn_cast<PointerType>(inner.getTypePtr()))
      inner = pointer->getPointeeType().getCanonicalType();
    else if (const auto *array = dyn_cast<ArrayType>(inner.getTypePtr()))
      inner = array->getElementType().getCanonicalType();
    else
      break;
  }
  if (!inner->isStructureOrClassType())
    return false;
  const RecordDecl *record = inner->getAsRecordDecl();
  if (!record)
    return false;
  if (record->getLocation().isInvalid())
    return true;
  llvm::StringRef name = record->getName();
  return name.size() > 8 && name.starts_with("__va_list");
}

// Follows a type's chain of typedefs, outermost first, until visit answers
// true (the result) or the chain ends; end receives the last type reached.
static bool anyTypedefOnChain(
    QualType type, llvm::function_ref<bool(const TypedefNameDecl *)> visit,
    QualType *end = nullptr) {
  QualType current = type;
  bool stopped = false;
  while (!current.isNull()) {
    const auto *typedefType = current->getAs<TypedefType>();
    const TypedefNameDecl *decl = typedefType ? typedefType->getDecl() : nullptr;
    if (!decl)
      break;
    if (visit(decl)) {
      stopped = true;
      break;
    }
    QualType underlying = decl->getUnderlyingType();
    if (underlying.isNull() || underlying.getTypePtr() == current.getTypePtr())
      break;
    current = underlying;
  }
  if (end)
    *end = current;
  return stopped;
}

bool Emitter::namesFunctionPointerType(QualType type) const {
  QualType end;
  if (anyTypedefOnChain(
          type,
          [this](const TypedefNameDecl *decl) {
            return isa<TypedefDecl>(decl) &&
                   !isOutsideConvertedCode(decl->getLocation()) &&
                   isFunctionPointerType(decl->getUnderlyingType());
          },
          &end))
    return true;
  return isFunctionPointerType(end);
}

bool Emitter::isConvertedClassType(QualType type) {
  const CXXRecordDecl *record = type.getCanonicalType()->getAsCXXRecordDecl();
  return record && !isOutsideConvertedCode(record->getLocation());
}

bool Emitter::isConvertedPointerType(QualType type) {
  if (type.isNull() || !type->isPointerType())
    return false;
  // Inside a body kept raw, or outside bodies while the declaration being
  // printed is raw.
  if (hasRawBody())
    return false;
  // A body the compiler may evaluate keeps raw pointers: the runtime's are
  // not literal types.
  if (constexprBody && statementDepth > 0)
    return false;

  // A raw typedef anywhere on the sugar chain keeps the pointer raw.
  if (anyTypedefOnChain(type,
                        [this](const TypedefNameDecl *decl) { return isRawDecl(decl); }))
    return false;

  if (type.isLocalRestrictQualified() ||
      type.getCanonicalType().isRestrictQualified())
    return false;
  // Function pointers go through the proxy-aware function-pointer printing.
  if (isFunctionPointerType(type))
    return false;
  // Pointers to records the compiler made (the variadic argument list).
  if (isBuiltinRecordPointee(type))
    return false;
  return true;
}

bool Emitter::templateArgsHoldConvertedPointer(
    const TemplateSpecializationType *spec, int depth) {
  if (!spec || depth > 6)
    return false;
  for (const TemplateArgument &arg : spec->template_arguments()) {
    if (arg.getKind() != TemplateArgument::Type)
      continue;
    QualType argType = arg.getAsType();
    if (argType.isNull())
      continue;
    if (argType.getCanonicalType()->isPointerType() &&
        isConvertedPointerType(argType))
      return true;
    const auto *inner = argType->getAs<TemplateSpecializationType>();
    if (!inner)
      continue;
    const TemplateDecl *tmpl = inner->getTemplateName().getAsTemplateDecl();
    if (tmpl && isStdAtomic(tmpl))
      continue;
    if (const auto *classTmpl = dyn_cast_or_null<ClassTemplateDecl>(tmpl))
      if (classTmpl->getTemplatedDecl() &&
          isRawDecl(classTmpl->getTemplatedDecl()))
        continue;
    if (templateArgsHoldConvertedPointer(inner, depth + 1))
      return true;
  }
  return false;
}
