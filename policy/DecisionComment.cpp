// The comment written ahead of a converted function: the conversion
// decisions that no annotation fixed, with the reason for each one that
// departs from the default.

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"
#include "policy/FunctionKinds.h"
#include "policy/OverloadSets.h"

#include "clang/AST/DeclCXX.h"

using namespace clang;
using namespace policy;

namespace {

// A template name from an annotation goes into a C comment: it must neither
// end the comment nor open a nested one.
std::string commentSafe(const std::string &text) {
  std::string safe;
  for (char c : text) {
    if (!safe.empty() && ((safe.back() == '*' && c == '/') ||
                          (safe.back() == '/' && c == '*')))
      safe += ' ';
    safe += c;
  }
  return safe;
}

} // namespace

// Builds up to four items in a fixed order: proxy, parameters, body, pointer template. An item
// that an annotation already settles is left out, and with no items the result is an empty string.
std::string Emitter::decisionCommentText(const FunctionDecl *fn) {
  // The comment is only ever written out: the capture pass skips it.
  if (!fn || outputDiscarded(*this))
    return std::string();
  // Questions about how the function was written go mostly to the pattern p, while decisions that
  // can differ between instantiations, such as takesProxy, are asked of fn. Outside templates both
  // are the same declaration.
  const FunctionDecl *p = fn->getTemplateInstantiationPattern(true);
  if (!p)
    p = fn;
  OverloadedOperatorKind op = p->getOverloadedOperator();
  bool allocation = isNewForm(op) || isDeleteForm(op);
  const auto *method = dyn_cast<CXXMethodDecl>(p);
  // A raw function gets none of the first three items, but its pointer template can still be
  // reported.
  bool raw = isRawDecl(fn);
  // The items are written straight into the comment's text.
  std::string text;
  auto add = [&text](llvm::StringRef item, llvm::StringRef reason = {}) {
    text += text.empty() ? "/* vultix: " : ", ";
    text += item;
    if (!reason.empty()) {
      text += " (";
      text += reason;
      text += ")";
    }
  };

  if (!raw && lookupAnnotationPair(fn, "vultix::proxy", "vultix::no_proxy") == 0) {
    if (takesProxy(fn))
      add("VULTIX_PROXY");
    else if (isProxiedAllocationFunction(fn))
      add("VULTIX_PROXY", "allocation function: second parameter");
    else {
      bool lambdaMember = method && method->getParent()->isLambda();
      // The first match supplies the reason, so order matters: a constexpr conversion operator is
      // reported as constexpr. The last branch guarantees that reason is set before add reads it.
      const char *reason;
      if (method && isSystemCalledClosure(method->getParent()))
        reason = "closure called by system code";
      else if (p->isConstexpr() && !p->isDefaulted() && !p->isImplicit() &&
               !lambdaMember)
        reason = "constexpr";
      else if (isNewForm(op))
        reason = "replaceable global allocation function";
      else if (isDeleteForm(op))
        reason = "usual deallocation function";
      else if (op != OO_None && op != OO_Call)
        reason = "unary/binary operator";
      else if (isa<CXXDestructorDecl>(p))
        reason = "destructor";
      else if (isa<CXXConversionDecl>(p))
        reason = "conversion operator";
      else if (p->getLiteralIdentifier())
        reason = "literal operator";
      else if (p->isMain())
        reason = "main";
      else if (p->isExternC() || isDeclaredExtern(p))
        reason = "C linkage";
      else if (isRawCallback(fn))
        reason = "C callback";
      else if (isCalledByTheLanguage(p) || runsAtStartOrExit(p) ||
               isCoroutineHook(p) ||
               isCoroutine(p) || isCoroutine(fn))
        reason = "called by the language";
      else if (isOutsideConvertedCode(p->getLocation()))
        reason = "system header";
      else
        reason = "fixed signature";
      add("VULTIX_NO_PROXY", reason);
    }
  }

  if (fn->getNumParams() > 0 && !raw &&
      lookupAnnotationPair(fn, "vultix::raw_params",
                           "vultix::converted_params") == 0) {
    // Stays null when nothing keeps the parameters as written, which selects
    // VULTIX_CONVERTED_PARAMS below.
    const char *reason = nullptr;
    ConstexprSpecKind kind = fn->getConstexprKind();
    if (kind == ConstexprSpecKind::Consteval ||
        (kind == ConstexprSpecKind::Constexpr && isConstantEvaluated(fn)))
      reason = "constexpr used in a constant expression";
    else if (isRawCallback(fn))
      reason = "C callback";
    else if (isNewForm(op) && !isProxiedAllocationFunction(fn))
      reason = "replaceable global allocation function";
    else if (isDeleteForm(op) && !isProxiedAllocationFunction(fn))
      reason = "usual deallocation function";
    else if (p->getLiteralIdentifier())
      reason = "literal operator";
    else if (p->isExternC() || p->isMain() || isDeclaredExtern(p))
      reason = "C linkage";
    else if (method && op == OO_Call &&
             systemCalledClosures.count(method->getParent()->getCanonicalDecl()))
      reason = "called by system code";
    // The pointer parameters of a lambda in an overload set are converted
    // whatever else keeps the head as written.
    bool pointerConvertedInSet = false;
    // One parameter converted through the overload set raises the flag, but the second loop lowers
    // it if another convertible pointer is not in the set. With two such pointers and only the
    // first in the set, the function is still reported as VULTIX_RAW_PARAMS.
    for (unsigned i = 0; i < fn->getNumParams(); ++i)
      if (policy::overloadSetPointerParam(*this, fn, i))
        pointerConvertedInSet = true;
    if (reason && pointerConvertedInSet)
      for (unsigned i = 0; i < fn->getNumParams(); ++i) {
        QualType type = fn->getParamDecl(i)->getType().getNonReferenceType();
        if (type.getCanonicalType()->isPointerType() &&
            isConvertedPointerType(type) &&
            !policy::overloadSetPointerParam(*this, fn, i))
          pointerConvertedInSet = false;
      }
    if (reason && !pointerConvertedInSet)
      add("VULTIX_RAW_PARAMS", reason);
    else
      add("VULTIX_CONVERTED_PARAMS");
  }

  // hasBody also looks at other declarations of fn, so a prototype whose definition is known gets
  // a body item; a function without any body gets none.
  if ((p->doesThisDeclarationHaveABody() || fn->hasBody()) && !raw &&
      lookupAnnotationPair(fn, "vultix::raw_body", "vultix::converted_body") ==
          0) {
    // Allocation and deallocation operators are excepted: in a raw class their bodies are still
    // reported as converted.
    if (method && isRawRecord(method->getParent()) && !allocation)
      add("VULTIX_RAW_BODY", "member of a VULTIX_RAW template");
    else
      add("VULTIX_CONVERTED_BODY");
  }

  if (pointerAnnotationValue(fn).empty()) {
    const std::string &tmpl = pointerTemplateFor(fn);
    // Only a template other than the default is worth a mention. The joined string is a temporary,
    // which is fine because add copies it into text before the statement ends.
    if (tmpl != "::boost::brelm_ptr")
      add("VULTIX_POINTER(" + commentSafe(tmpl) + ")",
          "enclosing class, namespace or translation unit");
  }

  // With no items nothing was opened, so nothing is closed and the caller receives an empty
  // string.
  if (!text.empty())
    text += " */";
  return text;
}
