// Where a raw value meets a converted one: string literals as runtime
// arrays, `this` and `&x` as smart pointers, and each call argument
// converted for the parameter that receives it.
//
// First form: the literal and pointer-source rules are complete; argument
// conversion covers the non-dependent rules (null pointers, pointer
// sources, values for parameters of converted classes, string literals,
// raw pointers for converted pointer parameters).  The dependent-parameter
// rules, closures for class parameters, the argument trace and the
// lambdas forwarded to code outside the conversion are still to come.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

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

std::string Emitter::rewriteStringLiteral(const StringLiteral *literal,
                                          std::string_view elementType,
                                          unsigned n) {
  llvm::StringRef bytes = literal->getBytes();
  std::string quoted = "\"" + escapedBytes(bytes) + "\"";
  if (constantContext || constexprBody || hasRawBody() ||
      currentPointerTemplate() != BuiltinPointerTemplate)
    return quoted;
  unsigned N = n ? n : literal->getLength() + 1;
  std::string count = std::to_string(N);
  if (elementType.empty())
    return "::boost::brelm_array<char const, " + count +
           ">(__y(), new (__y()) ::boost::node<std::array<char const, " +
           count + ">>{" + quoted + "})";
  std::string items;
  unsigned written = std::min<size_t>(N, bytes.size());
  for (unsigned i = 0; i < written; ++i) {
    unsigned char c = bytes[i];
    if (i)
      items += ", ";
    if (c >= 32 && c <= 126 && c != '\'' && c != '\\')
      items += std::string("'") + char(c) + "'";
    else
      items += std::to_string(unsigned(c));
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
  auto convertedPointer = [&](QualType type) {
    return !type.isNull() && type.getCanonicalType()->isPointerType() &&
           isConvertedPointerType(type);
  };
  if (outside)
    lambdaArgumentRaw = true;

  // Literal zero and nullptr.
  if (hasParam && !constant && isa<IntegerLiteral>(stripped) &&
      stripped->isNullPointerConstant(context,
                                      Expr::NPC_ValueDependentIsNull) &&
      isConvertedParam(callee, index) && convertedPointer(R))
    return "::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)";
  if (isa<CXXNullPtrLiteralExpr>(stripped) &&
      (!hasParam || !convertedPointer(R)))
    return "nullptr";

  bool pointerSource = isa<CXXThisExpr>(stripped);
  if (const auto *unary = dyn_cast<UnaryOperator>(stripped))
    pointerSource = unary->getOpcode() == UO_AddrOf;

  // Pointer sources for converted pointer parameters.
  if (hasParam && !outside && isConvertedParam(callee, index) &&
      convertedPointer(R) && pointerSource) {
    std::string T = applyNameSubstitutions(typeText(R->getPointeeType()));
    if (T.find("<dependent") == std::string::npos &&
        T.find("type-parameter-") == std::string::npos)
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
      if (C2)
        make = C2->getCanonicalDecl() != C->getCanonicalDecl() &&
               (!C->hasDefinition() || !C2->hasDefinition() ||
                !C2->isDerivedFrom(C));
      else
        make = argType->isArithmeticType() || argType->isEnumeralType();
      if (make)
        return "::boost::make<" + applyNameSubstitutions(typeText(R)) +
               ">()(__y(), " + exprText(arg) + ")";
    }

  // String literals for character pointers stay plain literals inside a
  // smart pointer to constant characters.
  if (!constant && hasParam && isa<StringLiteral>(stripped)) {
    QualType Q = R.getCanonicalType();
    if (Q->isPointerType() && Q->getPointeeType()->isCharType()) {
      bool saved = constantContext;
      constantContext = true;
      std::string literal =
          rewriteStringLiteral(cast<StringLiteral>(stripped), "", 0);
      constantContext = saved;
      return "::boost::brelm_ptr<char const>(__y(), " + literal + ")";
    }
  }

  // Raw pointers handed to converted pointer parameters.
  if (hasParam && isConvertedParam(callee, index) && !constant) {
    bool savedRaw = rawOutsideBody;
    bool raw;
    if (isa<PredefinedExpr>(stripped) && stripped->getType()->isArrayType()) {
      raw = true;
    } else {
      raw = !yieldsConvertedPointer(stripped);
      if (!stripped->getType().getCanonicalType()->isPointerType())
        raw = raw && stripped->getType()->isDependentType() &&
              isa<CallExpr>(stripped);
    }
    rawOutsideBody = false;
    bool isConverted = convertedPointer(R);
    std::string typeOfR = isConverted ? typeText(R) : std::string();
    rawOutsideBody = savedRaw;
    if (isConverted && raw)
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
