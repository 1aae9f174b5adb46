// Built-in binary operators and calls of overloaded operators.  Operands
// are printed through the expression rewriter, which may turn them into
// runtime calls, so built-in operators re-parenthesise them from their own
// precedence scale; an overloaded operator that takes the proxy is called
// through its "__operator_<word>" wrapper with "__y()" first; assignments
// bridge raw and smart pointers and store into members of lowered unions.

#include "bodies/OperatorTable.h"
#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

// Precedence of the built-in binary operators, by opcode.
int binaryPrecedence(BinaryOperatorKind op) {
  switch (op) {
  case BO_PtrMemD:
  case BO_PtrMemI:
    return 15;
  case BO_Mul:
  case BO_Div:
  case BO_Rem:
    return 14;
  case BO_Add:
  case BO_Sub:
    return 13;
  case BO_Shl:
  case BO_Shr:
    return 12;
  case BO_Cmp:
    return 100;
  case BO_LT:
  case BO_GT:
  case BO_LE:
  case BO_GE:
    return 11;
  case BO_EQ:
  case BO_NE:
    return 10;
  case BO_And:
    return 9;
  case BO_Xor:
    return 8;
  case BO_Or:
    return 7;
  case BO_LAnd:
    return 6;
  case BO_LOr:
    return 5;
  case BO_Assign:
  case BO_MulAssign:
  case BO_DivAssign:
  case BO_RemAssign:
  case BO_AddAssign:
  case BO_SubAssign:
  case BO_ShlAssign:
  case BO_ShrAssign:
  case BO_AndAssign:
  case BO_XorAssign:
  case BO_OrAssign:
    return 3;
  case BO_Comma:
    return 1;
  }
  return 100;
}

bool isNullConstant(ASTContext &context, const Expr *e) {
  return e->isNullPointerConstant(context, Expr::NPC_ValueDependentIsNotNull) !=
         Expr::NPCK_NotNull;
}

bool isNonStaticMember(const FunctionDecl *fn) {
  const auto *method = dyn_cast_or_null<CXXMethodDecl>(fn);
  return method && !method->isStatic();
}

// An operator that one instantiation applies through the proxy-taking
// wrapper "__operator_<word>" and another as written: an immediately called
// generic lambda that picks the form its operand types accept. A unary
// operator has one operand, spelled before it.
std::string adaptiveOperatorText(const std::string &word,
                                 const std::string &spelling,
                                 const std::vector<std::string> &operands) {
  const char *const L = "static_cast<decltype(__l)>(__l)";
  const char *const R = "static_cast<decltype(__r)>(__r)";
  std::string wrapper = "__operator_" + word;
  std::string member, free, plain;
  if (operands.size() == 1) {
    member = std::string(L) + "." + wrapper + "(__y())";
    free = wrapper + "(__y(), " + L + ")";
    plain = spelling + L;
  } else {
    member = std::string(L) + "." + wrapper + "(__y(), " + R + ")";
    free = wrapper + "(__y(), " + L + ", " + R + ")";
    plain = std::string(L) + " " + spelling + " " + R;
  }
  std::string text = operands.size() == 1 ? "[&](auto && __l)"
                                          : "[&](auto && __l, auto && __r)";
  text += " -> decltype(auto) { if constexpr (requires { " + member +
          "; }) return " + member + "; else if constexpr (requires { " + free +
          "; }) return " + free + "; else return " + plain + "; }(";
  for (size_t i = 0; i < operands.size(); ++i)
    text += (i ? ", " : "") + operands[i];
  return text + ")";
}

const FunctionDecl *calleeFunction(const CallExpr *call) {
  return dyn_cast_or_null<FunctionDecl>(
      call->getCallee()->getReferencedDeclOfCallee());
}

// Whether an operand of an overloaded operator is a null literal that the
// operator takes as std::nullptr_t (no conversion to a pointer applies).
bool isNullLiteralOperand(const Expr *operand) {
  return isa<CXXNullPtrLiteralExpr>(operand->IgnoreParenImpCasts()) &&
         operand->IgnoreParens()->getType().getCanonicalType()->isNullPtrType();
}

// Whether some expression under `e` (itself included) calls, constructs or
// allocates.
bool containsCallLike(const Stmt *s) {
  if (!s)
    return false;
  if (isa<CallExpr, CXXNewExpr, CXXConstructExpr>(s))
    return true;
  for (const Stmt *child : s->children())
    if (containsCallLike(child))
      return true;
  return false;
}

const char *infixText(OverloadedOperatorKind kind) {
  switch (kind) {
  case OO_Slash:
    return " / ";
  case OO_Percent:
    return " % ";
  case OO_Caret:
    return " ^ ";
  case OO_Pipe:
    return " | ";
  case OO_Less:
    return " < ";
  case OO_Greater:
    return " > ";
  case OO_PlusEqual:
    return " += ";
  case OO_MinusEqual:
    return " -= ";
  case OO_StarEqual:
    return " *= ";
  case OO_SlashEqual:
    return " /= ";
  case OO_PercentEqual:
    return " %= ";
  case OO_CaretEqual:
    return " ^= ";
  case OO_AmpEqual:
    return " &= ";
  case OO_PipeEqual:
    return " |= ";
  case OO_LessLess:
    return " << ";
  case OO_GreaterGreater:
    return " >> ";
  case OO_LessLessEqual:
    return " <<= ";
  case OO_GreaterGreaterEqual:
    return " >>= ";
  case OO_EqualEqual:
    return " == ";
  case OO_ExclaimEqual:
    return " != ";
  case OO_LessEqual:
    return " <= ";
  case OO_GreaterEqual:
    return " >= ";
  case OO_Spaceship:
    return " <=> ";
  case OO_AmpAmp:
    return " && ";
  case OO_PipePipe:
    return " || ";
  default:
    return nullptr;
  }
}

} // namespace

int Emitter::exprPrecedence(const Expr *e) {
  e = e->IgnoreImplicit()->IgnoreParens();
  if (const auto *unary = dyn_cast<UnaryOperator>(e))
    return unary->isPostfix() ? 17 : 16;
  if (isa<CStyleCastExpr>(e))
    return 16;
  if (const auto *call = dyn_cast<CXXOperatorCallExpr>(e)) {
    const OperatorInfo *info =
        lookupOperatorInfo(call->getOperator(), call->getNumArgs() == 1, false);
    if (!info)
      return 100;
    const FunctionDecl *callee = calleeFunction(call);
    if (callee && takesProxy(callee))
      return 100;
    return info->precedence;
  }
  if (const auto *binary = dyn_cast<BinaryOperator>(e))
    return binaryPrecedence(binary->getOpcode());
  // A comparison rewritten through another operator is printed as written.
  if (const auto *rewritten = dyn_cast<CXXRewrittenBinaryOperator>(e))
    return binaryPrecedence(rewritten->getOpcode());
  if (isa<ConditionalOperator>(e))
    return 4;
  if (isa<CoawaitExpr, DependentCoawaitExpr>(e))
    return 16;
  if (isa<CoyieldExpr>(e))
    return 3;
  return 100;
}

std::string Emitter::rewriteBuiltinBinary(const BinaryOperator *bo) {
  const Expr *lhs = bo->getLHS();
  const Expr *rhs = bo->getRHS();
  BinaryOperatorKind op = bo->getOpcode();
  bool constant = constantContext || constexprBody;

  // A converted function pointer compared with a function of plain
  // signature (`hooks.alloc == malloc`): the function is named through the
  // adapter that assigning it stored.
  if ((op == BO_EQ || op == BO_NE) && !constant &&
      lhs->getType()->isFunctionPointerType() &&
      rhs->getType()->isFunctionPointerType()) {
    auto storage = [&](const Expr *side) -> const ValueDecl * {
      const Expr *s = side->IgnoreParenImpCasts();
      const ValueDecl *d = nullptr;
      if (const auto *member = dyn_cast<MemberExpr>(s))
        d = member->getMemberDecl();
      else if (const auto *ref = dyn_cast<DeclRefExpr>(s))
        d = ref->getDecl();
      if (!d || isa<FunctionDecl>(d) || isOutsideConvertedCode(d->getLocation()))
        return nullptr;
      if (const auto *var = dyn_cast<VarDecl>(d); var && isRawVariable(var))
        return nullptr;
      return d;
    };
    std::string spelling = BinaryOperator::getOpcodeStr(op).str();
    if (storage(lhs))
      if (std::string wrapper = proxyDroppingWrapperText(rhs, lhs->getType());
          !wrapper.empty())
        return exprText(lhs) + " " + spelling + " " + wrapper;
    if (storage(rhs))
      if (std::string wrapper = proxyDroppingWrapperText(lhs, rhs->getType());
          !wrapper.empty())
        return wrapper + " " + spelling + " " + exprText(rhs);
  }

  if (op == BO_Assign) {
    const Expr *S = rhs->IgnoreParenImpCasts();
    QualType leftType = lhs->getType();
    QualType rightType = rhs->getType();
    // 1. nullptr.
    if (isa<CXXNullPtrLiteralExpr>(S))
      return exprText(lhs) + " = nullptr";
    // A braced list of template-dependent values for a converted aggregate.
    if (std::string untyped = untypedListText(
            dyn_cast<InitListExpr>(S), leftType.getNonReferenceType());
        !untyped.empty())
      return exprText(lhs) + " = " + untyped;
    // A plain-signature function or lambda stored in a converted function
    // pointer (not in a field of a structure outside the conversion, which
    // keeps its plain type).
    const ValueDecl *target = nullptr;
    if (const auto *member = dyn_cast<MemberExpr>(lhs->IgnoreParenImpCasts()))
      target = member->getMemberDecl();
    else if (const auto *ref = dyn_cast<DeclRefExpr>(lhs->IgnoreParenImpCasts()))
      target = ref->getDecl();
    const auto *targetVariable = dyn_cast_or_null<VarDecl>(target);
    if (target && !constant && !isOutsideConvertedCode(target->getLocation()) &&
        !(targetVariable && isRawVariable(targetVariable)))
      if (std::string wrapper = proxyDroppingWrapperText(rhs, leftType);
          !wrapper.empty())
        return exprText(lhs) + " = " + wrapper;
    // 2. A dependent left side that names a dependent type.
    if (leftType->isDependentType() && !isa<InitListExpr>(S) && !constant) {
      QualType bare = leftType.getNonReferenceType();
      bool dependentName = bare->getAs<DependentNameType>() != nullptr;
      if (!dependentName)
        if (const auto *td = bare->getAs<TypedefType>())
          dependentName =
              td->getDecl()->getUnderlyingType()->getAs<DependentNameType>() !=
              nullptr;
      const Type *canonical = leftType.getCanonicalType().getTypePtr();
      if (dependentName && !isa<BuiltinType, PointerType, LValueReferenceType,
                                RValueReferenceType, EnumType>(canonical))
        return "::boost::assign(__y(), " + exprText(lhs) + ", " +
               exprText(rhs) + ")";
    }
    // 3. `new` into a variable kept raw.
    if (const auto *allocation = dyn_cast<CXXNewExpr>(S);
        allocation && !allocation->isArray())
      if (const auto *ref = dyn_cast<DeclRefExpr>(lhs->IgnoreParenImpCasts()))
        if (const auto *var = dyn_cast<VarDecl>(ref->getDecl());
            var && (isRawDecl(var) || isRawVariable(var)))
          return exprText(lhs) + " = " + rawNewText(allocation);
    // 4. A converting construction the instantiations perform. Where the
    // left side is dependent, its type is the left side's own in each
    // instantiation, not the type of the one that was looked at.
    if (rightType->isDependentType() || leftType->isDependentType()) {
      QualType constructed = assignedConstructionTypeInInstantiations(bo);
      if (!constructed.isNull() && leftType->isDependentType()) {
        std::string L = exprText(lhs);
        return L + " = ::boost::make<std::remove_cv_t<std::remove_reference_t<"
                   "decltype(" + L + ")>>>()(__y(), " + exprText(rhs) + ")";
      }
      if (!constructed.isNull())
        return exprText(lhs) + " = " +
               applyNameSubstitutions(typeText(constructed)) + "{__y(), " +
               exprText(rhs) + "}";
    }
    // 5. A raw pointer assigned to a converted pointer.
    if (leftType.getCanonicalType()->isPointerType()) {
      if (isConvertedPointerType(leftType)) {
        const auto *unary = dyn_cast<UnaryOperator>(S);
        bool addressOf = unary && unary->getOpcode() == UO_AddrOf;
        // A literal stored in a `char *` points at characters that are
        // const in the runtime's array: the cast drops the const.
        bool literalToMutable =
            isa<StringLiteral>(S) &&
            !leftType.getCanonicalType()->getPointeeType().isConstQualified();
        if (addressOf || literalToMutable ||
            (rightType.getCanonicalType()->isPointerType() &&
             !S->getType()->isDependentType() && !yieldsConvertedPointer(rhs) &&
             !isNullConstant(context, S))) {
          // `auto *p` in a template has no pointee to spell yet: the
          // converted variable names it.
          std::string P = pointerTypeText(leftType);
          if (const DeducedType *deduced = leftType->getContainedDeducedType();
              deduced && (!deduced->isDeduced() || leftType->isDependentType()))
            P = currentPointerTemplate() +
                "<std::remove_reference_t<decltype(*(" + exprText(lhs) +
                "))>>";
          return exprText(lhs) + " = " + P + "{__y(), " + exprText(rhs) + "}";
        }
      }
    } else if (rightType.getCanonicalType()->isPointerType() &&
               isConvertedPointerType(rightType) &&
               !rightType->isDependentType() && !yieldsConvertedPointer(rhs) &&
               !isNullConstant(context, S)) {
      // 6. A raw pointer assigned to a converted class.
      const CXXRecordDecl *record = leftType->getAsCXXRecordDecl();
      if (record && !isOutsideConvertedCode(record->getLocation()))
        return exprText(lhs) + " = " + pointerTypeText(rightType) + "{__y(), " +
               exprText(rhs) + "}";
    }
  }

  int p = binaryPrecedence(op);
  std::string L = exprText(lhs);
  std::string R = exprText(rhs);
  int lp = exprPrecedence(lhs);
  int rp = exprPrecedence(rhs);
  // Pointers to pointers whose pointees differ in const or volatile
  // (`int **` and `const int **`) compare as their common type; the smart
  // pointers they become point at unrelated classes, so each operand is
  // adopted as the common type first.
  if ((bo->isEqualityOp() || bo->isRelationalOp()) && !constant) {
    QualType common = lhs->getType();
    QualType canonical = common.getCanonicalType();
    if (canonical->isPointerType() &&
        canonical->getPointeeType()->isPointerType() &&
        context.hasSameType(common, rhs->getType()) &&
        isConvertedPointerType(common)) {
      std::string P = pointerTypeText(common);
      auto adopt = [&](const Expr *operand, std::string &text, int &prec) {
        const Expr *value = operand->IgnoreParenImpCasts();
        if (context.hasSameType(value->getType(), common) ||
            !value->getType()->isPointerType())
          return;
        text = P + "{__y(), " + text + "}";
        prec = 100;
      };
      adopt(lhs, L, lp);
      adopt(rhs, R, rp);
    }
  }
  auto parenthesise = [](std::string &text) {
    text.insert(text.begin(), '(');
    text += ')';
  };
  if (bo->isAssignmentOp()) {
    if (lp <= p)
      parenthesise(L);
    if (rp < p)
      parenthesise(R);
  } else {
    if (lp < p)
      parenthesise(L);
    if (rp <= p)
      parenthesise(R);
  }
  // The comma reads as it is written: "a, b".  The text is built in the
  // left operand's string.
  llvm::StringRef spelling =
      op == BO_Comma ? llvm::StringRef(",") : BinaryOperator::getOpcodeStr(op);
  L.reserve(L.size() + spelling.size() + R.size() + 2);
  if (op != BO_Comma)
    L += ' ';
  L.append(spelling.data(), spelling.size());
  L += ' ';
  L += R;
  return L;
}

std::string Emitter::rawOperandText(const Expr *operand, QualType raw) {
  // A string literal stays a literal.
  if (const auto *literal =
          dyn_cast<StringLiteral>(operand->IgnoreParenImpCasts());
      literal && !raw.isNull() && raw->isArrayType()) {
    bool saved = constantContext;
    constantContext = true;
    std::string text = rewriteStringLiteral(literal, "", 0);
    constantContext = saved;
    return text;
  }
  std::string text = exprText(operand);
  if (raw.isNull() || !raw->isPointerType())
    return "(" + text + ")";
  return "static_cast<" + rawPointerTargetText(raw) + ">(" + text + ")";
}

std::string Emitter::rewriteBinaryOperator(const BinaryOperator *bo) {
  // Written on operands of dependent type, with no operator in sight where
  // the template is defined (a member operator): the instantiations tell.
  if (bo->getOpcode() != BO_Assign &&
      (bo->getLHS()->isTypeDependent() || bo->getRHS()->isTypeDependent()))
    if (std::string text = instantiatedOperatorText(
            bo->getOperatorLoc(),
            BinaryOperator::getOverloadedOperator(bo->getOpcode()),
            {bo->getLHS(), bo->getRHS()});
        !text.empty())
      return text;
  // A library operator (`std::string + t.name()`) takes converted pointers
  // raw, as its deduction expects.
  if (bo->getOpcode() != BO_Assign && !bo->isAssignmentOp() &&
      bo->getOpcode() != BO_Comma && !constantContext && !constexprBody &&
      !hasRawBody() &&
      (bo->getLHS()->isTypeDependent() || bo->getRHS()->isTypeDependent())) {
    std::pair<QualType, QualType> raw =
        rawOperandTypesInInstantiations(bo->getOperatorLoc());
    if (!raw.first.isNull() || !raw.second.isNull())
      return rawOperandText(bo->getLHS(), raw.first) + " " +
             BinaryOperator::getOpcodeStr(bo->getOpcode()).str() + " " +
             rawOperandText(bo->getRHS(), raw.second);
  }
  std::string text = rewriteBuiltinBinary(bo);
  if (bo->getOpcode() != BO_Assign || fieldPaths.empty())
    return text;

  // The member of a lowered union that the assignment writes, if any.
  const MemberExpr *found = nullptr;
  const FieldDecl *field = nullptr;
  for (const auto *m =
           dyn_cast<MemberExpr>(bo->getLHS()->IgnoreParenImpCasts());
       m; m = dyn_cast<MemberExpr>(m->getBase()->IgnoreParenImpCasts())) {
    const auto *candidate = dyn_cast<FieldDecl>(m->getMemberDecl());
    if (candidate && fieldPaths.count(candidate)) {
      found = m;
      field = candidate;
      break;
    }
  }
  // In a template, `u.v = x` on a union template `U<T> u` names no field
  // yet: the pattern's field tells where v lives.
  const auto *dependent = dyn_cast<CXXDependentScopeMemberExpr>(
      bo->getLHS()->IgnoreParenImpCasts());
  if (!found && dependent)
    if (const FieldDecl *candidate = dependentMemberField(dependent);
        candidate && fieldPaths.count(candidate))
      field = candidate;
  if (!found && !field)
    return text;
  const Expr *B = found ? found->getBase() : dependent->getBase();
  if (containsCallLike(B))
    return text;
  std::string P = fieldPaths[field];

  bool arrow = found ? found->isArrow() : dependent->isArrow();
  for (const MemberExpr *access = found; access;) {
    arrow = access->isArrow();
    const auto *inner =
        dyn_cast<MemberExpr>(access->getBase()->IgnoreParenImpCasts());
    if (!inner || (inner->getMemberDecl()->getIdentifier() &&
                   !inner->getMemberDecl()->getName().empty()))
      break;
    access = inner;
  }
  std::string O = exprText(B) + (arrow ? "->" : ".");

  bool keyed = askedOfUnions(*this, UnionQuestion::MemberKey, field,
                             unionMemberFields.count(field) != 0);
  bool live;
  if (!keyed)
    live = false;
  else if (askedOfUnions(*this, UnionQuestion::MemberWrapper, field,
                         unionMemberWrappers.count(field) != 0) ||
           field->isBitField())
    live = true; // a bit-field has no address to store through
  else
    live = found && found != bo->getLHS()->IgnoreParenImpCasts();

  if (!live) {
    std::string L = exprText(bo->getLHS());
    std::string head = L + " = ";
    if (text.compare(0, head.size(), head) != 0)
      return text;
    std::string V = text.substr(head.size());
    // A null pointer constant (`0`, `NULL`, `nullptr`) stored into a pointer
    // member arrives as a null pointer, not as the integer it is spelt as.
    if (bo->getLHS()->getType()->isPointerType() &&
        isNullConstant(context, bo->getRHS()->IgnoreParenImpCasts()))
      V = yieldsConvertedPointer(bo->getLHS())
              ? "::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)"
              : "nullptr";
    // A bit-field's value is passed as a value: no reference binds to it.
    else if (bo->getRHS()->IgnoreParenImpCasts()->refersToBitField())
      V = "static_cast<" +
          applyNameSubstitutions(
              typeText(bo->getRHS()->getType().getUnqualifiedType())) +
          ">(" + V + ")";
    return "::boost::union_store(::std::addressof(" + L +
           "), ::std::addressof(" + O + P + "), " + O + P + "dtor, " + O + P +
           "copier, " + V + ")";
  }
  std::string K = unionMemberFields[field];
  std::string U = P.substr(0, P.size() - 1);
  return "(" + O + U + "_live_" + K + "(__y()), " + text + ")";
}

std::string Emitter::operatorArgCastText(const FunctionDecl *callee,
                                         unsigned paramIndex, const Expr *arg) {
  if (!callee || paramIndex >= callee->getNumParams())
    return std::string();
  const auto *method = dyn_cast<CXXMethodDecl>(callee);
  if (!method || !method->getParent()->isLambda())
    return std::string();
  const FunctionDecl *pattern = callee->getTemplateInstantiationPattern(true);
  if (!pattern || paramIndex >= pattern->getNumParams() ||
      !pattern->getParamDecl(paramIndex)->getType()->isDependentType())
    return std::string();
  QualType T = callee->getParamDecl(paramIndex)->getType();
  if (!T.getCanonicalType()->isPointerType() || T->isDependentType() ||
      !yieldsConvertedPointer(arg->IgnoreParenImpCasts()))
    return std::string();
  return "static_cast<" + applyNameSubstitutions(plainTypeText(T)) + ">(" +
         exprText(arg) + ")";
}

std::string
Emitter::instantiatedOperatorText(SourceLocation loc, OverloadedOperatorKind k,
                                  llvm::ArrayRef<const Expr *> operands) {
  if (constantContext || constexprBody || operands.empty() ||
      operands.size() > 2)
    return std::string();
  bool unary = operands.size() == 1;
  // && and || keep their short circuit, the comma its order; an increment
  // or decrement is left as written.
  if (k == OO_None || k == OO_AmpAmp || k == OO_PipePipe || k == OO_Comma ||
      k == OO_PlusPlus || k == OO_MinusMinus || k == OO_ArrowStar ||
      (unary && k != OO_Plus && k != OO_Minus && k != OO_Tilde &&
       k != OO_Exclaim))
    return std::string();
  const FunctionDecl *G = proxyOperatorCalleeInInstantiations(loc);
  if (!G || !takesProxy(G))
    return std::string();
  const OperatorInfo *info = lookupOperatorInfo(k, unary, false);
  if (!info)
    return std::string();
  std::string N = info->name;
  std::vector<std::string> texts;
  for (const Expr *operand : operands)
    texts.push_back(exprText(operand));
  if (plainOperatorInInstantiations(loc))
    return adaptiveOperatorText(N, getOperatorSpelling(k), texts);
  if (isNonStaticMember(G))
    return "(" + texts[0] + ").__operator_" + N + "(__y()" +
           (unary ? std::string() : ", " + texts[1]) + ")";
  return "__operator_" + N + "(__y(), " + texts[0] +
         (unary ? std::string() : ", " + texts[1]) + ")";
}

std::string Emitter::rewriteOperatorCall(const CXXOperatorCallExpr *call) {
  OverloadedOperatorKind k = call->getOperator();
  unsigned n = call->getNumArgs();
  const FunctionDecl *F = calleeFunction(call);
  bool constant = constantContext || constexprBody;
  bool incDec = k == OO_PlusPlus || k == OO_MinusMinus;
  auto A = [&](unsigned i) {
    // A null literal for a std::nullptr_t parameter (unique_ptr == nullptr)
    // stays the literal: the smart pointer's null object is no nullptr_t.
    if (isNullLiteralOperand(call->getArg(i)))
      return std::string("nullptr");
    // Operands of an operator outside the conversion (std::string's ==
    // and +) in the raw form its deduction and conversions expect.
    bool member = isa_and_nonnull<CXXMethodDecl>(F);
    if (F && (!member || i > 0)) {
      std::string raw =
          systemArgumentText(F, member ? i - 1 : i, call->getArg(i));
      if (!raw.empty())
        return raw;
    }
    return exprText(call->getArg(i));
  };

  // 1. Operator calls that only the instantiations resolve.
  if (!F && n == 2 && k != OO_Comma && k != OO_ArrowStar && k != OO_Arrow &&
      k != OO_Call && k != OO_Subscript) {
    std::pair<QualType, QualType> conversions =
        operandConversionsInInstantiations(call);
    // A library operator (`std::string + t.name()`) takes converted
    // pointers raw, as its deduction expects.
    std::pair<QualType, QualType> raw;
    if (!constant && !hasRawBody())
      raw = rawOperandTypesInInstantiations(call->getOperatorLoc());
    const FunctionDecl *G = proxyOperatorCalleeInInstantiations(call);
    auto operandText = [&](unsigned i) {
      QualType T = i == 0 ? conversions.first : conversions.second;
      QualType R = i == 0 ? raw.first : raw.second;
      if (T.isNull() && !R.isNull())
        return rawOperandText(call->getArg(i), R);
      if (T.isNull())
        return A(i);
      return "::boost::operand<" +
             applyNameSubstitutions(typeText(T.getUnqualifiedType())) +
             ">(__y(), " + A(i) + ")";
    };
    if (G && takesProxy(G))
      if (const OperatorInfo *info =
              lookupOperatorInfo(G->getOverloadedOperator(), false, incDec)) {
        std::string N = info->name;
        // Other instantiations apply the operator as a built-in or through
        // one without the proxy. && and || keep their short circuit.
        if (k != OO_AmpAmp && k != OO_PipePipe && !incDec &&
            plainOperatorInInstantiations(call->getOperatorLoc()))
          return adaptiveOperatorText(N, getOperatorSpelling(k), {A(0), A(1)});
        if (isNonStaticMember(G))
          return "(" + operandText(0) + ").__operator_" + N + "(__y(), " +
                 operandText(1) + ")";
        return "__operator_" + N + "(__y(), " + operandText(0) + ", " +
               operandText(1) + ")";
      }
    if (!conversions.first.isNull() || !conversions.second.isNull() ||
        !raw.first.isNull() || !raw.second.isNull())
      return "(" + operandText(0) + " " + getOperatorSpelling(k) + " " +
             operandText(1) + ")";
  }

  // A prefix operator that only the instantiations resolve.
  if (!F && n == 1)
    if (std::string text = instantiatedOperatorText(call->getOperatorLoc(), k,
                                                    {call->getArg(0)});
        !text.empty())
      return text;

  // 2. The wrapper of an operator that takes the proxy.
  if (F && F->getOverloadedOperator() != OO_None && takesProxy(F))
    if (const OperatorInfo *info =
            lookupOperatorInfo(k, n == 1, n == 2 && incDec)) {
      std::string N = info->name;
      std::string text;
      if (isNonStaticMember(F)) {
        text = "(" + A(0) + ").__operator_" + N + "(__y()";
        for (unsigned i = 1; i < n; ++i)
          text += ", " + convertArgument(F, i - 1, call->getArg(i));
      } else {
        text = "__operator_" + N + "(__y()";
        for (unsigned i = 0; i < n; ++i)
          text += ", " + convertArgument(F, i, call->getArg(i));
      }
      return text + ")";
    }

  auto subscriptForm = [&]() {
    if (!F && n == 2 && !constant)
      return "::boost::subscript(__y(), " + A(0) + ", " + A(1) + ")";
    return A(0) + "[" + A(1) + "]";
  };

  // 3. Resolved two-operand operators.
  if (F && n == 2 && k != OO_Call) {
    if (k == OO_Subscript)
      return subscriptForm();
    if (incDec)
      return A(0) + (k == OO_PlusPlus ? "++" : "--");
    if (!isOutsideConvertedCode(F->getLocation())) {
      std::string left, right;
      if (isNonStaticMember(F)) {
        left = A(0);
        right = convertArgument(F, 0, call->getArg(1));
      } else {
        left = convertArgument(F, 0, call->getArg(0));
        right = convertArgument(F, 1, call->getArg(1));
      }
      // The comma reads as it is written: "a, b".
      if (k == OO_Comma)
        return left + ", " + right;
      return left + " " + getOperatorSpelling(k) + " " + right;
    }
  }

  // 4. The spelled forms.
  switch (k) {
  case OO_Plus:
    return n == 2 ? A(0) + " + " + A(1) : "+" + A(0);
  case OO_Minus:
    return n == 2 ? A(0) + " - " + A(1) : "-" + A(0);
  case OO_Star:
    return n == 2 ? A(0) + " * " + A(1) : "(*" + A(0) + ")";
  case OO_Amp:
    return n == 2 ? A(0) + " & " + A(1) : "&" + A(0);
  case OO_Tilde:
    return "~" + A(0);
  case OO_Exclaim:
    return "!" + A(0);
  case OO_PlusPlus:
    return n == 1 ? "++" + A(0) : A(0) + "++";
  case OO_MinusMinus:
    return n == 1 ? "--" + A(0) : A(0) + "--";
  case OO_Equal: {
    if (n == 2) {
      const Expr *source = call->getArg(1);
      const Expr *stripped = source->IgnoreParenImpCasts();
      QualType type = source->getType();
      if (isa<CXXNullPtrLiteralExpr>(stripped))
        return A(0) + " = nullptr";
      if (type.getCanonicalType()->isPointerType() &&
          isConvertedPointerType(type) && !type->isDependentType() &&
          !yieldsConvertedPointer(source) && !isNullConstant(context, stripped))
        return A(0) + " = " + pointerTypeText(type) + "{__y(), " + A(1) + "}";
      return A(0) + " = " + A(1);
    }
    return A(0);
  }
  case OO_Arrow:
    return A(0);
  case OO_Call: {
    std::string text = A(0) + "(";
    bool first = true;
    if (F && takesProxy(F)) {
      text += "__y()";
      first = false;
    }
    for (unsigned i = 1; i < n; ++i) {
      std::string cast = operatorArgCastText(F, i - 1, call->getArg(i));
      text += (first ? "" : ", ") + (cast.empty() ? A(i) : cast);
      first = false;
    }
    return text + ")";
  }
  case OO_Subscript:
    return subscriptForm();
  case OO_Comma:
    return A(0) + ", " + A(1);
  case OO_ArrowStar:
    return A(0) + "->*" + A(1);
  default:
    if (const char *infix = infixText(k); infix && n == 2)
      return A(0) + infix + A(1);
    return prettyExprText(call);
  }
}
