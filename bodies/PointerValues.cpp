// Where a raw value meets a converted one: string literals as runtime
// arrays, `this` and `&x` as smart pointers, and each call argument
// converted for the parameter that receives it.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"
#include "bodies/FunctionPointerCasts.h"
#include "policy/FunctionKinds.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

#include <optional>

using namespace clang;

static const char BuiltinPointerTemplate[] = "::boost::brelm_ptr";

// The literal's bytes between double quotes: control bytes escaped (three
// octal digits where there is no letter escape, so that a following digit
// cannot join them), everything else as it is.
static std::string escapedBytes(llvm::StringRef bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    switch (c) {
    case '\\':
      text += "\\\\";
      break;
    case 7:
      text += "\\a";
      break;
    case 8:
      text += "\\b";
      break;
    case 9:
      text += "\\t";
      break;
    case 10:
      text += "\\n";
      break;
    case 11:
      text += "\\v";
      break;
    case 12:
      text += "\\f";
      break;
    case 13:
      text += "\\r";
      break;
    case '"':
      text += "\\\"";
      break;
    default:
      if (c < 32 || c == 127) {
        char buf[5];
        snprintf(buf, sizeof buf, "\\%03o", c);
        text += buf;
      } else {
        text += char(c);
      }
    }
  }
  return text;
}

namespace {

// What tells a literal's kind in the output: its prefix and its element
// type.
struct LiteralKind {
  const char *prefix;
  const char *element;
};

LiteralKind literalKind(const StringLiteral *literal, const ASTContext &context) {
  switch (literal->getKind()) {
  case StringLiteralKind::Wide:
    return {"L", "wchar_t const"};
  case StringLiteralKind::UTF16:
    return {"u", "char16_t const"};
  case StringLiteralKind::UTF32:
    return {"U", "char32_t const"};
  case StringLiteralKind::UTF8:
    // Before C++20 a u8 literal is an array of char: printed without the
    // prefix (its bytes escaped), it stays one where the output is built
    // as C++20.
    if (!context.getLangOpts().Char8)
      return {"", "char const"};
    return {"u8", "char8_t const"};
  default:
    return {"", "char const"};
  }
}

bool isHexDigit(unsigned c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
         (c >= 'A' && c <= 'F');
}

// A literal whose characters are wider than a byte, code unit by code unit:
// printable ASCII as it is, the usual letter escapes, anything else as a
// hexadecimal escape.  A hexadecimal escape would swallow a following hex
// digit, so the literal is closed and reopened there (adjacent literals
// join).
std::string escapedCodeUnits(const StringLiteral *literal, const char *prefix) {
  std::string text;
  unsigned length = literal->getLength();
  for (unsigned i = 0; i < length; ++i) {
    uint32_t c = literal->getCodeUnit(i);
    switch (c) {
    case '\\':
      text += "\\\\";
      continue;
    case 7:
      text += "\\a";
      continue;
    case 8:
      text += "\\b";
      continue;
    case 9:
      text += "\\t";
      continue;
    case 10:
      text += "\\n";
      continue;
    case 11:
      text += "\\v";
      continue;
    case 12:
      text += "\\f";
      continue;
    case 13:
      text += "\\r";
      continue;
    case '"':
      text += "\\\"";
      continue;
    default:
      break;
    }
    if (c >= 32 && c < 127) {
      text += char(c);
      continue;
    }
    char buf[16];
    snprintf(buf, sizeof buf, "\\x%x", unsigned(c));
    text += buf;
    if (i + 1 < length && isHexDigit(literal->getCodeUnit(i + 1)))
      text += std::string("\" ") + prefix + "\"";
  }
  return text;
}

} // namespace

std::string Emitter::stringLiteralText(const StringLiteral *literal) {
  LiteralKind kind = literalKind(literal, context);
  if (literal->getCharByteWidth() == 1)
    return std::string(kind.prefix) + "\"" + escapedBytes(literal->getBytes()) +
           "\"";
  return std::string(kind.prefix) + "\"" +
         escapedCodeUnits(literal, kind.prefix) + "\"";
}

std::string Emitter::stringLiteralElementText(const StringLiteral *literal) {
  return literalKind(literal, context).element;
}

std::string Emitter::writableLiteralText(const Expr *e) {
  // The value as the context takes it: only full-expression and default
  // initialiser wrappers are seen through, not the conversions.
  for (;;) {
    if (!e)
      return std::string();
    if (const auto *full = dyn_cast<FullExpr>(e))
      e = full->getSubExpr();
    else if (const auto *defaulted = dyn_cast<CXXDefaultInitExpr>(e))
      e = defaulted->getExpr();
    else if (const auto *paren = dyn_cast<ParenExpr>(e))
      e = paren->getSubExpr();
    else
      break;
  }
  QualType type = e->getType();
  const auto *pointer = type.getCanonicalType()->getAs<PointerType>();
  if (!pointer || pointer->getPointeeType().isConstQualified() ||
      !pointer->getPointeeType()->isAnyCharacterType() ||
      !isConvertedPointerType(type))
    return std::string();
  const auto *literal = dyn_cast<StringLiteral>(e->IgnoreParenImpCasts());
  if (!literal)
    return std::string();
  // Where literals stay literals (constant expressions, raw bodies) the
  // front end's own conversion stands.
  std::string text = rewriteStringLiteral(literal, "", 0);
  if (text.rfind("::boost::", 0) != 0)
    return std::string();
  return applyNameSubstitutions(pointerTypeText(type)) + "{__y(), " + text +
         "}";
}

std::string Emitter::rewriteStringLiteral(const StringLiteral *literal,
                                          std::string_view elementType,
                                          unsigned n) {
  std::string quoted = stringLiteralText(literal);
  if (constantContext || constexprBody || hasRawBody() ||
      currentPointerTemplate() != BuiltinPointerTemplate)
    return quoted;
  unsigned length = literal->getLength();
  unsigned N = n ? n : length + 1;
  std::string count = std::to_string(N);
  if (elementType.empty()) {
    std::string element = stringLiteralElementText(literal);
    return "::boost::brelm_array<" + element + ", " + count +
           ">(__y(), new (__y()) ::boost::node<std::array<" + element + ", " +
           count + ">>{" + quoted + "})";
  }
  // Each character as an item: a printable one as a character literal,
  // any other as its code (the node converts each item to the element
  // type).  Wide literals give their code units, narrow ones their bytes.
  std::string items;
  unsigned written = std::min(N, length);
  for (unsigned i = 0; i < written; ++i) {
    uint32_t c = literal->getCodeUnit(i);
    if (i)
      items += ", ";
    if (c >= 32 && c <= 126 && c != '\'' && c != '\\')
      items += std::string("'") + char(c) + "'";
    else
      items += std::to_string(c);
  }
  if (written < N && written > 0)
    items += ", 0";
  else if (written == 0 && N != 0)
    items = "0";
  std::string element(elementType);
  return "::boost::brelm_array<" + element + ", " + count +
         ">(__y(), new (__y()) ::boost::node<std::array<" + element + ", " +
         count + ">>{" + items + "})";
}

std::string Emitter::pointerSourceText(const Expr *e, bool addConst) {
  if (std::string writable = writableLiteralText(e); !writable.empty())
    return writable;
  const Expr *s = e->IgnoreParenImpCasts();
  if (const auto *self = dyn_cast<CXXThisExpr>(s)) {
    if (inClosureClass)
      return exprText(e);
    std::string T =
        applyNameSubstitutions(typeText(self->getType()->getPointeeType()));
    if (addConst && !llvm::StringRef(T).starts_with("const "))
      T = "const " + T;
    return currentPointerTemplate() + "<" + T + ">(__y(), this)";
  }
  const auto *unary = dyn_cast<UnaryOperator>(s);
  if (!unary || unary->getOpcode() != UO_AddrOf)
    return exprText(e);
  const Expr *x = unary->getSubExpr();
  QualType X = x->getType();
  if (X->isArrayType() || X->isFunctionType())
    return exprText(e);
  std::string T;
  std::string converted = typeText(X.getUnqualifiedType());
  if (X->getContainedDeducedType() ||
      converted.find("<dependent") != std::string::npos ||
      converted.find("type-parameter-") != std::string::npos) {
    T = "std::remove_reference_t<decltype(" + exprText(x) + ")>";
  } else {
    T = applyNameSubstitutions(converted);
    if ((X.isConstQualified() || addConst) &&
        !llvm::StringRef(T).starts_with("const "))
      T = "const " + T;
  }
  return currentPointerTemplate() + "<" + T + ">(__y(), " + exprText(e) + ")";
}

namespace {

bool isPointerSource(const Expr *stripped) {
  if (isa<CXXThisExpr>(stripped))
    return true;
  const auto *unary = dyn_cast<UnaryOperator>(stripped);
  return unary && unary->getOpcode() == UO_AddrOf;
}

// A value reached from a pointer parameter of main (argv, envp): main keeps
// the signature the system calls it with, so these pointers are raw, unless
// main writes them and rebuilds them converted.
bool isRawMainValue(const Expr *e) {
  const ParmVarDecl *param = policy::mainPointerParamUnder(e);
  return param && !policy::mainWritesPointerParam(
                      cast<FunctionDecl>(param->getDeclContext()));
}

bool isCallLike(const Expr *e) {
  return isa<CallExpr, UserDefinedLiteral>(e);
}

// The value under the implicit conversions and constructions that make a
// class value of it (`std::string s = "ab"`).
const Expr *valueUnderConversion(const Expr *e) {
  for (;;) {
    e = e->IgnoreParenImpCasts();
    if (const auto *temporary = dyn_cast<MaterializeTemporaryExpr>(e))
      e = temporary->getSubExpr();
    else if (const auto *bind = dyn_cast<CXXBindTemporaryExpr>(e))
      e = bind->getSubExpr();
    else if (const auto *construct = dyn_cast<CXXConstructExpr>(e);
             construct && !isa<CXXTemporaryObjectExpr>(construct) &&
             construct->getNumArgs() >= 1 &&
             construct->getParenOrBraceRange().isInvalid())
      e = construct->getArg(0);
    else
      return e;
  }
}

// The declared type of parameter `index` of `fn`, the last parameter
// standing for a trailing pack; null past the end otherwise.
QualType parameterTypeAt(const FunctionDecl *fn, unsigned index,
                         const ParmVarDecl **param) {
  *param = nullptr;
  if (!fn || fn->getNumParams() == 0)
    return QualType();
  if (index < fn->getNumParams())
    *param = fn->getParamDecl(index);
  else if (fn->getParamDecl(fn->getNumParams() - 1)->isParameterPack())
    *param = fn->getParamDecl(fn->getNumParams() - 1);
  if (!*param)
    return QualType();
  QualType type = (*param)->getType();
  if (const auto *expansion = type->getAs<PackExpansionType>())
    type = expansion->getPattern();
  return type;
}

} // namespace

// A function with a plain signature (declared `extern`, called back, or
// outside the conversion) where the converted function pointer `target` is
// expected: a captureless lambda with the target's converted parameters
// that calls it with the arguments it takes (converted pointers become
// raw) and converts a raw pointer it returns; the proxy the caller passes
// serves as `__y` there.  The runtime keeps the first such lambda of each
// function, so that every adapter of it is the same pointer.  Empty when the types do not allow it (variadic
// functions and targets, mismatched parameter counts).
static std::string plainFunctionAdapterText(Emitter &e, const DeclRefExpr *ref,
                                            const FunctionDecl *function,
                                            QualType target) {
  const auto *pointer = target->getAs<PointerType>();
  const auto *proto =
      pointer ? pointer->getPointeeType()->getAs<FunctionProtoType>() : nullptr;
  if (!proto || proto->isVariadic() || function->isVariadic() ||
      function->getNumParams() != proto->getNumParams() ||
      target->isDependentType() || function->getType()->isDependentType())
    return std::string();
  std::string params = "::boost::node_proxy const & __y";
  std::string args;
  for (unsigned i = 0; i < proto->getNumParams(); ++i) {
    std::string name = "__a" + std::to_string(i);
    params += ", " + e.applyNameSubstitutions(e.typeText(proto->getParamType(i), false)) +
              " " + name;
    args += (i ? ", " : "") + std::string("static_cast<decltype(") + name +
            ") &&>(" + name + ")";
  }
  QualType result = proto->getReturnType();
  std::string resultText = e.applyNameSubstitutions(e.typeText(result, false));
  std::string call = e.exprText(ref) + "(" + args + ")";
  if (result.getCanonicalType()->isPointerType() &&
      e.isConvertedPointerType(result) &&
      function->getReturnType().getCanonicalType()->isPointerType())
    call = resultText + "{__y(), " + call + "}";
  // The adapter of one function is one pointer, so that what was stored
  // compares equal with the function again.
  // The function is named by its address; an overloaded one through a
  // cast to its own type, spelled as declared (`va_list` has no other
  // spelling).
  std::string key = "&" + e.exprText(ref);
  unsigned overloads = 0;
  for (const NamedDecl *found :
       function->getDeclContext()->getRedeclContext()->lookup(
           function->getDeclName()))
    if (isa<FunctionDecl, FunctionTemplateDecl, UsingShadowDecl>(found))
      ++overloads;
  if (overloads != 1)
    key = "static_cast<" +
          e.context.getPointerType(function->getType())
              .getAsString(e.context.getPrintingPolicy()) +
          ">(" + key + ")";
  return "::boost::plain_function_adapter<" + key + ">(+[](" + params +
         ") -> " + resultText + " { return " + call + "; })";
}

// A function or lambda that keeps its written signature (code outside the
// conversion calls it back; lambdas keep the one written) given where a
// converted function pointer is expected, which takes the proxy: a
// captureless wrapper that drops the proxy converts to that pointer.
// Empty for anything else.
std::string Emitter::proxyDroppingWrapperText(const Expr *value,
                                              QualType target) {
  if (!value || target.isNull() || !target->isFunctionPointerType())
    return std::string();
  // A typedef of a function pointer (`BinOp`) names the converted pointer
  // unless it is kept raw.
  QualType spelled = target;
  if (const auto *typedefType = target->getAs<TypedefType>())
    if (!isRawDecl(typedefType->getDecl()))
      spelled = target.getCanonicalType();
  if (typeText(spelled).find("::boost::node_proxy const &") == std::string::npos)
    return std::string();
  const Expr *named = value->IgnoreParenImpCasts();
  // `(fn)f`: the function itself.
  while (const auto *cast = dyn_cast<ExplicitCastExpr>(named)) {
    if (!isNoOpFunctionPointerCast(context, cast->getType(), cast->getSubExpr()))
      break;
    named = cast->getSubExpr()->IgnoreParenImpCasts();
  }
  // A lambda converted to a function pointer, implicitly or with unary +.
  if (const auto *plus = dyn_cast<UnaryOperator>(named);
      plus && plus->getOpcode() == UO_Plus)
    named = plus->getSubExpr()->IgnoreParenImpCasts();
  if (const auto *conversion = dyn_cast<CXXMemberCallExpr>(named);
      conversion && isa_and_nonnull<CXXConversionDecl>(conversion->getMethodDecl()))
    named = conversion->getImplicitObjectArgument()->IgnoreImplicit()
                ->IgnoreParenImpCasts();
  // `c ? hooks->release : free`: each branch as it is stored.
  if (const auto *conditional = dyn_cast<ConditionalOperator>(named)) {
    std::string yes = proxyDroppingWrapperText(conditional->getTrueExpr(), target);
    std::string no = proxyDroppingWrapperText(conditional->getFalseExpr(), target);
    if (yes.empty() && no.empty())
      return std::string();
    return "(" + exprText(conditional->getCond()) + " ? " +
           (yes.empty() ? exprText(conditional->getTrueExpr()) : yes) + " : " +
           (no.empty() ? exprText(conditional->getFalseExpr()) : no) + ")";
  }
  std::string callable;
  const CXXRecordDecl *closure = named->getType()->getAsCXXRecordDecl();
  if (const auto *lambda = dyn_cast<LambdaExpr>(named)) {
    if (lambda->capture_size() == 0)
      callable = "(" + exprText(lambda) + ")";
  } else if (closure && closure->isLambda()) {
    // A variable holding a captureless closure: the wrapper cannot name
    // the variable, but builds a closure of the same type.
    if (closure->capture_size() == 0)
      if (const auto *ref = dyn_cast<DeclRefExpr>(named))
        callable = "decltype(" + exprText(ref) + "){}";
  } else {
    if (const auto *address = dyn_cast<UnaryOperator>(named);
        address && address->getOpcode() == UO_AddrOf)
      named = address->getSubExpr()->IgnoreParens();
    if (const auto *ref = dyn_cast<DeclRefExpr>(named))
      if (const auto *function = dyn_cast<FunctionDecl>(ref->getDecl());
          function && !isa<CXXMethodDecl>(function) && !takesProxy(function)) {
        std::string adapter = plainFunctionAdapterText(*this, ref, function,
                                                       spelled);
        if (!adapter.empty())
          return adapter;
        if (!isOutsideConvertedCode(function->getLocation()))
          callable = exprText(ref);
      }
  }
  if (callable.empty())
    return std::string();
  return "[](::boost::node_proxy const &, auto... __a) -> decltype(auto) "
         "{ return " +
         callable + "(__a...); }";
}

// Whether a function outside the conversion has a function template of the
// same name beside it (`put(const char *)` and `put(const T &)`): a runtime
// array or smart pointer handed to the function would pick the template,
// which takes it exactly, where the original chose the function.
static bool hasTemplateOverload(const FunctionDecl *callee) {
  if (!callee || !callee->getDeclName())
    return false;
  const FunctionTemplateDecl *own = callee->getPrimaryTemplate();
  if (!own)
    own = callee->getDescribedFunctionTemplate();
  auto *context = const_cast<DeclContext *>(callee->getDeclContext());
  for (const NamedDecl *found :
       context->getPrimaryContext()->lookup(callee->getDeclName())) {
    const auto *tmpl = dyn_cast<FunctionTemplateDecl>(found->getUnderlyingDecl());
    if (tmpl && (!own || tmpl->getCanonicalDecl() != own->getCanonicalDecl()))
      return true;
  }
  return false;
}

// A pointer parameter of such a function, not deduced: it takes the raw
// pointer, a literal and an array as the original handed them over.
static bool isRawPointerParamBesideTemplate(const FunctionDecl *callee,
                                            unsigned index) {
  if (index >= callee->getNumParams())
    return false;
  QualType type = callee->getParamDecl(index)->getType();
  if (type->isDependentType() ||
      !type.getNonReferenceType().getCanonicalType()->isPointerType())
    return false;
  if (const FunctionDecl *pattern = callee->getTemplateInstantiationPattern())
    if (index < pattern->getNumParams() &&
        pattern->getParamDecl(index)->getType()->isDependentType())
      return false;
  return hasTemplateOverload(callee);
}

std::string Emitter::convertArgument(const FunctionDecl *callee, unsigned index,
                                     const Expr *arg) {
  if (!callee)
    return exprText(arg);
  bool savedLambdaRaw = lambdaArgumentRaw;
  struct Restore {
    Emitter &e;
    bool saved;
    ~Restore() { e.lambdaArgumentRaw = saved; }
  } restore{*this, savedLambdaRaw};

  const Expr *stripped = arg->IgnoreParenImpCasts();
  unsigned count = callee->getNumParams();
  bool hasParam = index < count;
  QualType R =
      hasParam ? callee->getParamDecl(index)->getType().getNonReferenceType()
               : QualType();
  bool constant = constantContext || constexprBody;
  bool outside = isOutsideConvertedCode(callee->getLocation());
  // Asked on several paths below: answered once.
  std::optional<bool> convertedParamAnswer;
  auto convertedParam = [&] {
    if (!convertedParamAnswer)
      convertedParamAnswer = isConvertedParam(callee, index);
    return *convertedParamAnswer;
  };
  auto convertedPointer = [&](QualType type) {
    return !type.isNull() && type.getCanonicalType()->isPointerType() &&
           isConvertedPointerType(type);
  };
  auto dependentName = [](const std::string &text) {
    return text.find("<dependent") != std::string::npos ||
           text.find("type-parameter-") != std::string::npos;
  };
  if (outside || (isa<LambdaExpr>(stripped) &&
                  isParamForwardedToUnconvertedCode(callee, index)))
    lambdaArgumentRaw = true;

  if (hasParam && !outside &&
      !keepsWrittenFunctionPointer(*this, callee->getParamDecl(index)))
    if (std::string wrapper = proxyDroppingWrapperText(arg, R); !wrapper.empty())
      return wrapper;

  // Literal zero, NULL (GNU's __null) and nullptr.
  // `NULL` is an integer too once forwarded (`new N(1, NULL)` through the
  // runtime's node).
  if (hasParam && !constant && isa<IntegerLiteral, GNUNullExpr>(stripped) &&
      stripped->isNullPointerConstant(context,
                                      Expr::NPC_ValueDependentIsNull) &&
      convertedParam() && convertedPointer(R))
    return "::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)";
  if (isa<CXXNullPtrLiteralExpr>(stripped) &&
      (!hasParam || !convertedPointer(R)))
    return "nullptr";

  bool pointerSource = isPointerSource(stripped) ||
                       (stripped->getType()->isPointerType() &&
                        isRawMainValue(stripped));

  // A call with arguments of template parameter types is resolved at
  // instantiation, so no conversion to a library class's parameter
  // (`const std::string &`) stands around its arguments: a string literal
  // goes raw, as the library class takes it, and a value of a dependent
  // type is converted by the runtime as the class converts raw values.
  if (hasParam && !constant && !outside && !R->isDependentType())
    if (const CXXRecordDecl *library = R->getAsCXXRecordDecl();
        library && isOutsideConvertedCode(library->getLocation())) {
      if (isa<StringLiteral>(stripped) && stripped == arg->IgnoreParens())
        return prettyExprText(stripped);
      // So does a converted pointer for it in a call that the
      // template's other arguments leave open (`reg.add(name, [] {...})`
      // with `name` a `const char *`): no construction of the class stands
      // around it either.
      QualType written = arg->IgnoreParens()->getType();
      bool unconvertedValue = !written.isNull() &&
                              !written->isDependentType() &&
                              convertedPointer(written);
      if (arg->isTypeDependent() || unconvertedValue)
        return "::boost::operand<" +
               applyNameSubstitutions(plainTypeText(R.getUnqualifiedType())) +
               ">(__y(), " + exprText(arg) + ")";
    }

  // Parameters of dependent type.
  if (hasParam && R->isDependentType() && !isa<StringLiteral>(stripped)) {
    if (envIsSet("VULTIX_DEBUG_ARGC"))
      llvm::errs() << "[argc] dep-param path callee="
                   << callee->getDeclName().getAsString()
                   << " rawaddr=" << (pointerSource ? 1 : 0)
                   << " system=" << (outside ? 1 : 0) << "\n";
    if (pointerSource && !outside) {
      QualType pointee = R.getCanonicalType()->getPointeeType();
      return pointerSourceText(arg,
                               !pointee.isNull() && pointee.isConstQualified());
    }
    // A converted `T *` for a parameter `const T *` that deduces T: the
    // smart pointer to T deduces nothing from a smart pointer to const T,
    // so the argument goes as a smart pointer to const, as the raw pointer
    // converts.
    if (!outside && !constant && convertedParam() &&
        convertedPointer(R)) {
      QualType pointee = R.getCanonicalType()->getPointeeType();
      QualType argType = stripped->getType().getNonReferenceType();
      if (!pointee.isNull() && pointee.isConstQualified() &&
          pointee->isDependentType() &&
          argType.getCanonicalType()->isPointerType() &&
          !argType.getCanonicalType()->getPointeeType().isConstQualified() &&
          yieldsConvertedPointer(stripped)) {
        std::string value = exprText(arg);
        return "::boost::brelm_ptr<std::remove_reference_t<decltype(*(" +
               value + "))> const>(" + value + ")";
      }
    }
    if (!outside && !constant && arg->isTypeDependent() &&
        !arg->getType()
             .getCanonicalType()
             .getNonReferenceType()
             ->isPointerType() &&
        convertedParam() && convertedPointer(R)) {
      std::string wrapped = "::boost::proxy_wrap(__y(), " + exprText(arg) + ")";
      // A parameter `const N *` deduces N from a smart pointer to const
      // only: a raw `N *` converts to `const N *`, a smart pointer to N
      // does not deduce.
      QualType pointee = R.getCanonicalType()->getPointeeType();
      if (!pointee.isNull() && pointee.isConstQualified() &&
          pointee->isDependentType())
        return "::boost::brelm_ptr<std::remove_reference_t<decltype(*(" +
               wrapped + "))> const>(" + wrapped + ")";
      return wrapped;
    }
    return exprText(arg);
  }

  // Pointer sources for converted pointer parameters.
  if (hasParam && !outside && convertedParam() &&
      convertedPointer(R) && pointerSource) {
    std::string T = applyNameSubstitutions(typeText(R->getPointeeType()));
    if (!dependentName(T))
      return pointerTemplateFor(callee) + "<" + T + ">{__y(), " +
             exprText(arg) + "}";
  }

  // A value converted to a class of converted code: the class's
  // constructors take the proxy, so the conversion is spelled out.
  if (hasParam && !constant && !R->isDependentType() &&
      !isa<CXXNullPtrLiteralExpr>(stripped))
    if (const CXXRecordDecl *C = R->getAsCXXRecordDecl();
        C && !isOutsideConvertedCode(C->getLocation())) {
      QualType argType = stripped->getType().getNonReferenceType();
      const CXXRecordDecl *C2 = argType->getAsCXXRecordDecl();
      bool make = false;
      if (argType->isDependentType())
        make = isClosureValued(arg);
      else if (C2)
        make = C2->getCanonicalDecl() != C->getCanonicalDecl() &&
               (!C->hasDefinition() || !C2->hasDefinition() ||
                !C2->isDerivedFrom(C));
      else
        make = argType->isArithmeticType() || argType->isEnumeralType();
      if (make)
        return "::boost::make<" + applyNameSubstitutions(typeText(R)) +
               ">()(__y(), " + exprText(arg) + ")";
    }

  // String literals.
  if (!constant) {
    const FunctionDecl *typeSource = callee;
    if (instantiationsDisabled() && callee->getPrimaryTemplate())
      if (const FunctionDecl *pattern = callee->getTemplateInstantiationPattern())
        typeSource = pattern;
    const ParmVarDecl *sourceParam = nullptr;
    QualType Q = parameterTypeAt(typeSource, index, &sourceParam);
    QualType QR = Q.isNull() ? Q : Q.getNonReferenceType().getCanonicalType();
    bool dependentNonArray =
        !QR.isNull() && QR->isDependentType() && !QR->isArrayType();
    // A system template deduces its character type from a raw pointer, and
    // a system class converts from one only: a smart pointer would meet
    // neither.
    bool rawForSystem =
        outside && (dependentNonArray ||
                    isRawPointerParamBesideTemplate(callee, index));
    auto wrapped = [&](const StringLiteral *literal) {
      bool saved = constantContext;
      constantContext = true;
      std::string text = rewriteStringLiteral(literal, "", 0);
      constantContext = saved;
      return text;
    };
    const auto *conditional = dyn_cast<ConditionalOperator>(stripped);
    if (conditional && dependentNonArray && !rawForSystem) {
      const auto *first =
          dyn_cast<StringLiteral>(conditional->getTrueExpr()->IgnoreParenImpCasts());
      const auto *second = dyn_cast<StringLiteral>(
          conditional->getFalseExpr()->IgnoreParenImpCasts());
      if (first && second) {
        std::string P = pointerTemplateFor(callee) + "<" +
                        stringLiteralElementText(first) + ">(__y(), ";
        return "(" + exprText(conditional->getCond()) + " ? " + P +
               wrapped(first) + ") : " + P + wrapped(second) + "))";
      }
    }
    if (const auto *literal = dyn_cast<StringLiteral>(stripped)) {
      bool arrayReference = false;
      if (dependentNonArray && Q->isRValueReferenceType()) {
        const ParmVarDecl *own = nullptr;
        QualType ownType = parameterTypeAt(callee, index, &own);
        arrayReference = !ownType.isNull() &&
                         ownType.getNonReferenceType()->isArrayType();
      }
      bool characterPointer = !QR.isNull() && QR->isPointerType() &&
                              QR->getPointeeType()->isAnyCharacterType();
      if (rawForSystem)
        return wrapped(literal);
      // A `char *` parameter (which the front end accepts a literal for)
      // gets a pointer to non-const characters: the runtime's cast drops
      // the const, as the original's conversion does.
      std::string element = stringLiteralElementText(literal);
      if (characterPointer && !QR->getPointeeType().isConstQualified())
        element = applyNameSubstitutions(typeText(QR->getPointeeType()));
      if (!arrayReference && (dependentNonArray || characterPointer))
        return pointerTemplateFor(callee) + "<" + element + ">(__y(), " +
               wrapped(literal) + ")";
    }
  }
  if (outside) {
    // A raw pointer cast for a function outside the conversion
    // (`strtod(s, (char **)&end)` with `end` kept raw): the raw cast, which
    // the callee takes as it is.
    if (const auto *cast = dyn_cast<CStyleCastExpr>(stripped);
        cast && !constant && cast->getType()->isPointerType() &&
        !cast->getType()->isDependentType() &&
        cast->getSubExpr()->getType()->isPointerType() &&
        !yieldsConvertedPointer(cast->getSubExpr()) &&
        (!hasParam || R->isPointerType()))
      return "(" + writtenCastTypeText(cast->getType()) + ")(" +
             exprText(cast->getSubExpr()) + ")";
    std::string raw = systemArgumentText(callee, index, arg);
    if (!raw.empty())
      return raw;
  }
  // Raw pointers handed to converted pointer parameters.
  if (hasParam && convertedParam() && !constant) {
    bool savedRaw = rawOutsideBody;
    bool raw;
    if (isa<PredefinedExpr>(stripped) && stripped->getType()->isArrayType()) {
      raw = true;
    } else {
      raw = !yieldsConvertedPointer(stripped);
      QualType argType = stripped->getType();
      if (!argType.getCanonicalType()->isPointerType())
        raw = raw && argType->isDependentType() && isCallLike(stripped);
    }
    bool deduced = false;
    if (const FunctionDecl *pattern = callee->getTemplateInstantiationPattern();
        pattern && pattern->getNumParams() == count &&
        pattern->getParamDecl(index)
            ->getType()
            .getNonReferenceType()
            ->getAs<TemplateTypeParmType>()) {
      deduced = true;
      if (const TemplateArgumentList *args =
              callee->getTemplateSpecializationArgs();
          args && !hasPointerLikeTemplateArgs(args))
        deduced = isRawFunctionOrClass(callee);
    }
    rawOutsideBody = false;
    bool isConverted = convertedPointer(R);
    std::string typeOfR = isConverted ? typeText(R) : std::string();
    rawOutsideBody = savedRaw;
    if (isConverted && raw && !deduced)
      return applyNameSubstitutions(typeOfR) + "{__y(), " + exprText(arg) + "}";
    if (!R.getCanonicalType()->isPointerType())
      return exprText(arg);
    QualType declared = callee->getParamDecl(index)->getType();
    bool mutableRef = declared->isLValueReferenceType() &&
                      !declared.getNonReferenceType().isConstQualified();
    QualType argType = stripped->getType();
    if (isConverted && !mutableRef &&
        argType.getCanonicalType()->isPointerType() &&
        !argType->isDependentType() && yieldsConvertedPointer(stripped) &&
        !context.hasSameType(argType->getPointeeType().getCanonicalType(),
                             R->getPointeeType().getCanonicalType()))
      return typeOfR + "(" + exprText(arg) + ")";
    if (isConverted && !mutableRef && argType.getCanonicalType()->isArrayType())
      return yieldsConvertedPointer(stripped)
                 ? typeOfR + "(" + exprText(arg) + ")"
                 : applyNameSubstitutions(typeOfR) + "{__y(), " +
                       exprText(arg) + "}";
    return exprText(arg);
  }
  return exprText(arg);
}

// How a parameter of a function outside the conversion takes a converted
// argument: as usual, bound as it is (a deduced `T &`), or in its raw form
// (a parameter that deduces its type, or a library class that converts from
// the raw pointer: neither accepts the smart pointer or runtime array, as
// the deduction sees another type and the class would need a second user
// conversion).
enum class SystemParameter { Converted, Bound, Raw };

static SystemParameter systemParameterKind(Emitter &e,
                                           const FunctionDecl *callee,
                                           unsigned index) {
  const FunctionDecl *pattern = callee->getTemplateInstantiationPattern();
  const ParmVarDecl *param = nullptr;
  QualType patternType = parameterTypeAt(pattern, index, &param);
  bool deduced = !patternType.isNull() && patternType->isDependentType();
  QualType own = parameterTypeAt(callee, index, &param);
  const CXXRecordDecl *ownClass =
      own.isNull() ? nullptr : own.getNonReferenceType()->getAsCXXRecordDecl();
  bool toClass = ownClass != nullptr;
  // A class of the converted code (`std::vector<Label>::push_back("x")`)
  // converts from the smart pointer: its construction is printed as such.
  if (toClass && !e.isOutsideConvertedCode(ownClass->getLocation()))
    return SystemParameter::Converted;
  if (!deduced && !toClass)
    return isRawPointerParamBesideTemplate(callee, index)
               ? SystemParameter::Raw
               : SystemParameter::Converted;
  // A deduced `T &` (std::swap, std::exchange) binds the argument itself:
  // a cast would be an rvalue it cannot bind, and deducing the smart
  // pointer's type keeps the write visible to the caller.
  if (deduced && patternType->isLValueReferenceType() &&
      !patternType.getNonReferenceType().isConstQualified())
    return SystemParameter::Bound;
  return SystemParameter::Raw;
}

// The raw pointer type a converted pointer value is passed as: a pointer to
// pointers (`const char **`) points at smart pointers.
std::string Emitter::rawPointerTargetText(QualType type) {
  QualType pointee = type.getCanonicalType()->getPointeeType();
  if (pointee->isPointerType() || pointee->isArrayType())
    return applyNameSubstitutions(typeText(pointee)) + " *";
  // A member typedef (`Set::const_iterator`) means nothing where the
  // argument is written: the pointer it stands for.
  for (QualType sugar = type;;) {
    const auto *typedefType = sugar->getAs<TypedefType>();
    if (!typedefType)
      break;
    const TypedefNameDecl *td = typedefType->getDecl();
    if (td->getDeclContext()->isRecord() && !type->isDependentType())
      return applyNameSubstitutions(typeText(pointee)) + " *";
    QualType next = td->getUnderlyingType();
    if (next.getTypePtr() == sugar.getTypePtr())
      break;
    sugar = next;
  }
  // A class spelled as its scope wrote it (`CharReader *` inside namespace
  // Json) is named in full where the argument is written.
  if (!type->isDependentType() && (pointee->isRecordType() || pointee->isEnumeralType()))
    return applyNameSubstitutions(plainTypeText(type->getPointeeType())) + " *";
  return type.getAsString(context.getPrintingPolicy());
}

QualType Emitter::systemRawPointerArgumentType(const FunctionDecl *callee,
                                               unsigned index,
                                               const Expr *arg) {
  if (!callee || !arg || !isOutsideConvertedCode(callee->getLocation()) ||
      systemParameterKind(*this, callee, index) != SystemParameter::Raw)
    return QualType();
  const Expr *value = valueUnderConversion(arg);
  QualType type = value->getType();
  if (isa<StringLiteral>(value))
    return type;
  if (type.getCanonicalType()->isPointerType() && isConvertedPointerType(type) &&
      yieldsConvertedPointer(value))
    return type;
  return QualType();
}

std::string Emitter::systemArgumentText(const FunctionDecl *callee,
                                        unsigned index, const Expr *arg) {
  if (!callee || constantContext || constexprBody || hasRawBody() ||
      !isOutsideConvertedCode(callee->getLocation()))
    return std::string();
  SystemParameter kind = systemParameterKind(*this, callee, index);
  if (kind == SystemParameter::Converted)
    return std::string();
  // A converted array bound to a library's reference to an array (`char
  // (&)[N]`): the array itself, as the source handed it over, which the
  // runtime's array holds in place.
  const ParmVarDecl *arrayParam = nullptr;
  QualType arrayParamType = parameterTypeAt(
      callee->getTemplateInstantiationPattern(), index, &arrayParam);
  // A forwarding reference that deduced the array (`KeyType &&` taking
  // `char (&)[8]`) binds it the same way.
  const ParmVarDecl *ownParam = nullptr;
  QualType ownType = parameterTypeAt(callee, index, &ownParam);
  bool boundArray = !ownType.isNull() && ownType->isLValueReferenceType() &&
                    ownType.getNonReferenceType()->isArrayType() &&
                    !arrayParamType.isNull() && arrayParamType->isReferenceType();
  if ((!arrayParamType.isNull() && arrayParamType->isLValueReferenceType() &&
       arrayParamType.getNonReferenceType()->isArrayType()) ||
      boundArray)
    if (const auto *array = context.getAsConstantArrayType(
            valueUnderConversion(arg)->getType())) {
      const Expr *value = valueUnderConversion(arg);
      const Expr *named = value->IgnoreParenImpCasts();
      const auto *ref = dyn_cast<DeclRefExpr>(named);
      const auto *var = ref ? dyn_cast<VarDecl>(ref->getDecl()) : nullptr;
      const auto *member = dyn_cast<MemberExpr>(named);
      const auto *field =
          member ? dyn_cast<FieldDecl>(member->getMemberDecl()) : nullptr;
      if ((var && !isRawVariable(var) && !isRawDecl(var)) ||
          (field && !isOutsideConvertedCode(field->getLocation()) &&
           !isRawDecl(field) &&
           !isRawRecord(dyn_cast<CXXRecordDecl>(field->getParent()))))
        return "reinterpret_cast<" +
               applyNameSubstitutions(typeText(array->getElementType())) +
               " (&)[" + std::to_string(array->getSize().getZExtValue()) +
               "]>(*(" + exprText(value) + ").data())";
    }
  if (kind == SystemParameter::Bound)
    return exprText(arg);
  const Expr *value = valueUnderConversion(arg);
  if (const auto *literal = dyn_cast<StringLiteral>(value)) {
    bool saved = constantContext;
    constantContext = true;
    std::string text = rewriteStringLiteral(literal, "", 0);
    constantContext = saved;
    return text;
  }
  QualType type = value->getType();
  if (type.getCanonicalType()->isPointerType() && isConvertedPointerType(type) &&
      yieldsConvertedPointer(value))
    return "static_cast<" + rawPointerTargetText(type) + ">(" +
           exprText(value) + ")";
  // A converted array decays for a deduced parameter (`std::sort(a, a + n)`)
  // to the raw pointer to its elements, as the other end of the range does.
  const FunctionDecl *pattern = callee->getTemplateInstantiationPattern();
  const ParmVarDecl *param = nullptr;
  QualType patternType = parameterTypeAt(pattern, index, &param);
  bool deduced = !patternType.isNull() && patternType->isDependentType();
  if ((deduced && !patternType->isReferenceType()) ||
      isRawPointerParamBesideTemplate(callee, index))
    if (const auto *array = context.getAsConstantArrayType(type))
      return "static_cast<" +
             applyNameSubstitutions(typeText(array->getElementType())) +
             " *>(" + exprText(value) + ")";
  return std::string();
}

std::string
Emitter::rewrittenOperandText(const CXXRewrittenBinaryOperator *e,
                              const Expr *operand) {
  const Expr *semantic = e->getSemanticForm()->IgnoreImplicit();
  if (const auto *negation = dyn_cast<UnaryOperator>(semantic))
    semantic = negation->getSubExpr()->IgnoreImplicit();
  // `a < b` through `operator<=>`: `(a <=> b) < 0`, or `0 < (b <=> a)`
  // when the operands were swapped.
  // The comparison with 0 is a built-in operator or a call of the
  // ordering type's operator.
  auto spaceship = [](const Expr *x) {
    const auto *call = dyn_cast<CXXOperatorCallExpr>(x->IgnoreImplicit());
    return call && call->getOperator() == OO_Spaceship ? call : nullptr;
  };
  if (const auto *comparison = dyn_cast<BinaryOperator>(semantic)) {
    if (const auto *inner = spaceship(comparison->getLHS()))
      semantic = inner;
    else if (const auto *inner = spaceship(comparison->getRHS()))
      semantic = inner;
  } else if (const auto *comparison = dyn_cast<CXXOperatorCallExpr>(semantic);
             comparison && comparison->getOperator() != OO_Spaceship) {
    for (const Expr *arg : comparison->arguments())
      if (const auto *inner = spaceship(arg)) {
        semantic = inner;
        break;
      }
  }
  if (const auto *call = dyn_cast<CXXOperatorCallExpr>(semantic))
    if (const auto *F = dyn_cast_or_null<FunctionDecl>(call->getCalleeDecl())) {
      bool member = isa<CXXMethodDecl>(F);
      for (unsigned i = member ? 1 : 0; i < call->getNumArgs(); ++i)
        if (call->getArg(i)->IgnoreImplicit() == operand->IgnoreImplicit()) {
          std::string raw =
              systemArgumentText(F, member ? i - 1 : i, call->getArg(i));
          if (!raw.empty())
            return raw;
        }
    }
  return exprText(operand);
}

std::string Emitter::makeCallText(const FieldDecl *field, const Expr *init) {
  if (!field || !init)
    return std::string();
  QualType type = field->getType();
  QualType canonical = type.getCanonicalType();
  if (!type->isDependentType() || canonical->isArrayType() ||
      canonical->isBuiltinType() || canonical->isPointerType() ||
      canonical->isReferenceType() || canonical->isEnumeralType())
    return std::string();
  const auto *list = dyn_cast<InitListExpr>(skipExprWrappers(init));
  if (!list)
    return std::string();
  for (const Expr *element : list->inits())
    if (isa<InitListExpr>(element->IgnoreParenImpCasts()))
      return std::string();
  std::string text =
      "::boost::make<" + applyNameSubstitutions(plainTypeText(type)) +
      ">()(__y()";
  for (const Expr *element : list->inits())
    text += ", " + pointerSourceText(element, false);
  return text + ")";
}

// A converted pointer given to the variadic part of a call: the raw
// pointer, which is what `va_arg` reads.  Spelled canonically: the
// argument's sugar may be a member typedef (`value_type`) that means
// nothing here.
std::string Emitter::variadicArgumentText(const Expr *arg,
                                          const std::string &text) {
  QualType type = arg->getType();
  if (!type.getCanonicalType()->isPointerType() || !isConvertedPointerType(type))
    return text;
  return "static_cast<" +
         type.getCanonicalType().getAsString(context.getPrintingPolicy()) +
         ">(" + text + ")";
}
