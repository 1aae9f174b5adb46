// New-expressions: an allocation becomes a runtime node placed on the
// current proxy and handed to the smart pointer; a raw body keeps a plain
// `new` with the proxy as first placement argument.
//
// First form: the raw form, constant-size and run-time-size arrays, objects
// of converted classes and of other types, and placement with a
// non-dependent type.  Still to come: allocations owned by a system
// unique_ptr or shared_ptr, the dependent-type forms, member placement
// arguments and array initialisers.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

const Expr *strippedInitializer(const CXXNewExpr *n) {
  const Expr *init = n->getInitializer();
  return init ? init->IgnoreParenImpCasts() : nullptr;
}

bool isConvertedClass(Emitter &e, QualType type) {
  const CXXRecordDecl *record = type->getAsCXXRecordDecl();
  return record && !e.isOutsideConvertedCode(record->getLocation());
}

} // namespace

std::string Emitter::rawNewText(const CXXNewExpr *n) {
  std::string T = applyNameSubstitutions(plainTypeText(n->getAllocatedType()));
  std::string placement;
  for (const Expr *arg : n->placement_arguments())
    placement += ", " + exprText(arg);
  std::string text =
      std::string(n->isGlobalNew() ? "::new (__y()" : "new (__y()") +
      placement + ") " + T;
  const Expr *init = strippedInitializer(n);
  if (n->isArray()) {
    if (std::optional<const Expr *> size = n->getArraySize(); size && *size)
      text += "[" + exprText(*size) + "]";
    if (isa_and_nonnull<InitListExpr>(init))
      text += exprText(init);
    return text;
  }
  if (!init) {
    if (isConvertedClass(*this, n->getAllocatedType()))
      text += "(__y())";
    return text;
  }
  if (const auto *construct = dyn_cast<CXXConstructExpr>(init)) {
    bool proxy = constructionTakesProxy(construct);
    std::string args;
    for (const Expr *arg : construct->arguments()) {
      if (isa<CXXDefaultArgExpr>(arg))
        break;
      args += (args.empty() && !proxy ? "" : ", ") + exprText(arg);
    }
    return text + "(" + (proxy ? "__y()" : "") + args + ")";
  }
  if (const auto *list = dyn_cast<ParenListExpr>(init)) {
    std::string args;
    for (unsigned i = 0; i < list->getNumExprs(); ++i)
      args += (args.empty() ? "" : ", ") + exprText(list->getExpr(i));
    return text + "(" + args + ")";
  }
  return text + "(" + exprText(n->getInitializer()) + ")";
}

std::string Emitter::rewriteNewExpr(const CXXNewExpr *n) {
  QualType allocated = n->getAllocatedType();
  bool dependent = allocated->isDependentType();
  if ((hasRawBody() && !dependent) || decltypeDepth)
    return rawNewText(n);
  std::string T = typeText(allocated, false);
  std::string pointer = currentPointerTemplate();
  const Expr *init = strippedInitializer(n);

  if (n->getNumPlacementArgs() > 0) {
    if (dependent)
      return rawNewText(n);
    std::string placement;
    for (const Expr *arg : n->placement_arguments())
      placement += ", " + exprText(arg);
    std::string head = std::string(n->isGlobalNew() ? "::new (" : "new (") +
                       "__y()" + placement + ") ";
    if (!init)
      return head + T + (isConvertedClass(*this, allocated) ? "{__y()}" : "{}");
    if (isa<CXXConstructExpr>(init))
      return head + exprText(init);
    if (isa<InitListExpr>(init))
      return head + T + exprText(init);
    return head + T + "{" + exprText(n->getInitializer()) + "}";
  }

  if (n->isArray()) {
    std::optional<const Expr *> size = n->getArraySize();
    std::string N = size && *size ? exprText(*size) : std::string();
    bool convertedClass = isConvertedClass(*this, allocated);
    std::string element = convertedClass ? T + "(__y())" : "(" + T + "){}";
    std::optional<llvm::APSInt> value;
    if (size && *size && !(*size)->isValueDependent())
      value = (*size)->getIntegerConstantExpr(context);
    if (value) {
      std::string prefix = pointer == "::boost::brelm_ptr"
                               ? "::boost::brelm_array<" + T + ", " + N
                               : pointer + "<" + T;
      std::string elements;
      uint64_t count = value->getLimitedValue();
      if (count <= 64 || convertedClass)
        for (uint64_t i = 0; i < count; ++i)
          elements += (i ? ", " : "") + element;
      return prefix + ">{__y(), new (__y()) ::boost::node<std::array<" + T +
             ", " + N + ">>{" + elements + "}}";
    }
    return pointer + "<" + T +
           ">{__y(), new (__y()) ::boost::node<std::vector<" + T +
           ">>(std::vector<" + T + ">(" + N + "))}";
  }

  std::string node = "::boost::node<" + T + ">";
  if (isConvertedClass(*this, allocated)) {
    std::string args;
    if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(init)) {
      for (unsigned i = 0; i < construct->getNumArgs(); ++i) {
        const Expr *arg = construct->getArg(i);
        args +=
            ", " + (isa<CXXDefaultArgExpr>(arg)
                        ? exprText(arg)
                        : convertArgument(construct->getConstructor(), i, arg));
      }
    } else if (const auto *list = dyn_cast_or_null<InitListExpr>(init)) {
      for (const Expr *element : list->inits())
        args += ", " + pointerSourceText(element, false);
    }
    node += "{__y()" + args + "}";
  } else if (!init) {
    node += "{}";
  } else if (const auto *list = dyn_cast<ParenListExpr>(init)) {
    std::string args;
    for (unsigned i = 0; i < list->getNumExprs(); ++i)
      args += (args.empty() ? "" : ", ") + exprText(list->getExpr(i));
    node += "{" + args + "}";
  } else {
    node += "{" + exprText(n->getInitializer()) + "}";
  }
  return pointer + "<" + T + ">{__y(), new (__y()) " + node + "}";
}
