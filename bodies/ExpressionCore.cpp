// rewriteExpr: the one road by which an expression becomes text of the
// converted program.  It drops the implicit nodes the front end adds,
// writes literals, parentheses, sizeof, offsetof, subscripts, ?: and the
// wrapper nodes itself, and hands every other expression class to the
// printer that owns it; what has no rule of its own is printed by the front
// end unchanged.

#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"
#include "policy/ArgumentConversions.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"
#include "llvm/Support/SaveAndRestore.h"

using namespace clang;

namespace {

// A conditional that a template leaves open, with a string literal for an
// arm, as its instantiations use it (literalConditionalInInstantiations):
// the literal makes the library class the other arm is (`p ? "ptr" + s :
// "null"`); two literals that a library class is built from stay raw
// inside it (`return c ? "yes" : "no";` returning a std::string), since a
// converted literal builds no library class; and pointer-valued arms are
// the runtime's pointer, so that arrays of different bounds meet.  Empty
// where the instantiations tell nothing.
std::string dependentLiteralConditionalText(Emitter &e,
                                            const ConditionalOperator *c,
                                            const std::string &trueText,
                                            const std::string &falseText) {
  const auto *first =
      dyn_cast<StringLiteral>(c->getTrueExpr()->IgnoreParenImpCasts());
  const auto *second =
      dyn_cast<StringLiteral>(c->getFalseExpr()->IgnoreParenImpCasts());
  if (!first && !second)
    return std::string();
  LiteralConditional use = literalConditionalInInstantiations(e, c);
  std::string cond = e.exprText(c->getCond());
  switch (use.kind) {
  case LiteralConditional::Unknown:
    return std::string();
  case LiteralConditional::ClassValue: {
    std::string klass = e.applyNameSubstitutions(e.typeText(use.klass));
    auto arm = [&](const StringLiteral *literal, const std::string &text) {
      return literal ? klass + "(" + e.stringLiteralText(literal) + ")" : text;
    };
    return cond + " ? " + arm(first, trueText) + " : " + arm(second, falseText);
  }
  case LiteralConditional::PointerIntoClass:
    if (first && second)
      return e.applyNameSubstitutions(e.typeText(use.klass)) + "(" + cond +
             " ? " + e.stringLiteralText(first) + " : " +
             e.stringLiteralText(second) + ")";
    [[fallthrough]];
  case LiteralConditional::Pointer: {
    auto arm = [&](const StringLiteral *literal, const std::string &text) {
      if (!literal || text.rfind("::boost::", 0) != 0)
        return text;
      return e.currentPointerTemplate() + "<" +
             e.stringLiteralElementText(literal) + ">{__y(), " + text + "}";
    };
    return cond + " ? " + arm(first, trueText) + " : " + arm(second, falseText);
  }
  }
  return std::string();
}

// The literal's value in decimal with the suffix its type needs: "u" for
// unsigned types, then "l" or "ll".
std::string integerLiteralText(const IntegerLiteral *literal) {
  QualType type = literal->getType();
  bool isSigned = type->isSignedIntegerType();
  std::string text = llvm::toString(literal->getValue(), 10, isSigned);
  const auto *builtin = type->getAs<BuiltinType>();
  if (!builtin)
    return text;
  if (type->isUnsignedIntegerType() && !type->isBooleanType())
    text += "u";
  switch (builtin->getKind()) {
  case BuiltinType::Long:
  case BuiltinType::ULong:
    text += "l";
    break;
  case BuiltinType::LongLong:
  case BuiltinType::ULongLong:
    text += "ll";
    break;
  default:
    break;
  }
  return text;
}

// The literal's value with enough digits to read back the same number.
std::string floatingLiteralText(const FloatingLiteral *literal) {
  llvm::SmallString<32> digits;
  literal->getValue().toString(digits, 0, 3, true);
  std::string text(digits.str());
  if (text.find_first_of(".eE") == std::string::npos)
    text += ".";
  const auto *builtin = literal->getType()->getAs<BuiltinType>();
  if (builtin && builtin->getKind() == BuiltinType::Float)
    text += "f";
  // A long double literal keeps its suffix: read as a double it would lose
  // precision, and a variadic callee would read the wrong type.
  else if (builtin && builtin->getKind() == BuiltinType::LongDouble)
    text += "L";
  return text;
}

bool isNullConstant(ASTContext &context, const Expr *e) {
  return e->isNullPointerConstant(context, Expr::NPC_ValueDependentIsNotNull) !=
         Expr::NPCK_NotNull;
}

// The operand of a co_yield as the source wrote it: the argument of the
// front end's `__promise.yield_value(operand)` call.
const Expr *writtenYieldOperand(const Expr *operand) {
  const Expr *inner = operand->IgnoreImplicit();
  if (const auto *call = dyn_cast<CXXMemberCallExpr>(inner))
    if (const CXXMethodDecl *method = call->getMethodDecl())
      if (method->getIdentifier() && method->getName() == "yield_value" &&
          call->getNumArgs() == 1)
        if (const auto *object = dyn_cast<DeclRefExpr>(
                call->getImplicitObjectArgument()->IgnoreImplicit()))
          if (object->getDecl()->isImplicit())
            return call->getArg(0);
  return operand;
}

// The C "struct hack": the last member of a class is an array of bound 0
// or 1 that the program indexes past its bound, the class being allocated
// larger (`malloc(offsetof(S, a) + n * sizeof *a)`). Such an element is
// reached through the array's first address, unchecked, as a pointer
// into the allocation is.
bool isTrailingArrayMember(const Expr *base) {
  const auto *member = dyn_cast<MemberExpr>(base->IgnoreParenImpCasts());
  if (!member)
    return false;
  const auto *field = dyn_cast<FieldDecl>(member->getMemberDecl());
  if (!field || field->getParent()->isUnion())
    return false;
  const auto *array =
      dyn_cast<ConstantArrayType>(field->getType().getCanonicalType());
  if (!array || array->getSize().ugt(1))
    return false;
  const FieldDecl *last = nullptr;
  for (const FieldDecl *f : field->getParent()->fields())
    last = f;
  return last == field;
}

// Whether a `nullptr` meets its destination as std::nullptr_t itself, with
// no conversion to a pointer that the runtime's null object would stand
// in for: an argument of a construction (`std::shared_ptr<T> p(nullptr)`,
// a member initialised with `= nullptr`), or an operand of an equality
// comparison the template leaves open (`p != nullptr` for a `p` of
// dependent type, which may be a library smart pointer; the runtime's
// pointers compare with nullptr too), or the value returned by a function
// whose declared return type (not deduced) converts it.
bool meetsNullptrAsItself(ASTContext &context, const FunctionDecl *function,
                          const Expr *literal) {
  DynTypedNode node = DynTypedNode::create(*literal);
  for (int step = 0; step < 4; ++step) {
    DynTypedNodeList parents = parentsOutsideSystemHeaders(context, node);
    if (parents.empty())
      return false;
    const Stmt *parent = parents[0].get<Stmt>();
    if (!parent) {
      // The initialiser of a variable or member whose type a template
      // parameter decides.
      const auto *value = parents[0].get<ValueDecl>();
      return value && value->getType()->isDependentType();
    }
    if (isa<ParenExpr>(parent)) {
      node = parents[0];
      continue;
    }
    if (isa<CXXConstructExpr>(parent))
      return true;
    // An argument of a construction the template leaves open.
    // (A braced list of a template has the placeholder type void.)
    if (isa<InitListExpr, ParenListExpr, CXXUnresolvedConstructExpr>(parent))
      return cast<Expr>(parent)->getType().isNull() ||
             cast<Expr>(parent)->getType()->isVoidType() ||
             cast<Expr>(parent)->isTypeDependent();
    if (isa<ReturnStmt>(parent))
      return function && !function->getReturnType().isNull() &&
             !function->getReturnType()->getContainedDeducedType() &&
             !isa<CXXConversionDecl>(function);
    if (const auto *binary = dyn_cast<BinaryOperator>(parent))
      return binary->isEqualityOp() && binary->isTypeDependent();
    if (const auto *call = dyn_cast<CXXOperatorCallExpr>(parent))
      return (call->getOperator() == OO_EqualEqual ||
              call->getOperator() == OO_ExclaimEqual) &&
             call->isTypeDependent();
    return false;
  }
  return false;
}

// The items of a std::initializer_list of pointers: an array (a string
// literal above all) is a runtime array in the output, each of its own
// length, where the list holds pointers.  Each such item is made the
// list's pointer type, so that a deduced list (`for (const char *s :
// {"ab", "c"})`, `auto l = {...}`) has one element type, the pointer.
std::string initializerListText(Emitter &e,
                                const CXXStdInitializerListExpr *list) {
  const auto *items =
      dyn_cast<InitListExpr>(list->getSubExpr()->IgnoreImplicit());
  const auto *array = items ? e.context.getAsConstantArrayType(items->getType())
                            : nullptr;
  if (!array || e.constantContext || e.constexprBody || e.hasRawBody() ||
      !e.isConvertedPointerType(array->getElementType()))
    return e.exprText(list->getSubExpr());
  bool decays = llvm::any_of(items->inits(), [](const Expr *item) {
    const auto *cast = dyn_cast<ImplicitCastExpr>(item->IgnoreParens());
    return cast && cast->getCastKind() == CK_ArrayToPointerDecay;
  });
  if (!decays)
    return e.exprText(list->getSubExpr());
  std::string pointer =
      e.applyNameSubstitutions(e.pointerTypeText(array->getElementType()));
  std::string text = "{";
  for (unsigned i = 0; i < items->getNumInits(); ++i) {
    const Expr *item = items->getInit(i);
    const auto *cast = dyn_cast<ImplicitCastExpr>(item->IgnoreParens());
    std::string itemText = e.applyNameSubstitutions(e.rewriteExpr(item));
    // A literal left a literal (a pointer template of the user's) decays
    // as written.
    if (cast && cast->getCastKind() == CK_ArrayToPointerDecay &&
        (!isa<StringLiteral>(cast->getSubExpr()->IgnoreParens()) ||
         llvm::StringRef(itemText).starts_with("::boost::")))
      itemText = pointer + "(" + itemText + ")";
    text += (i ? ", " : "") + itemText;
  }
  return text + "}";
}

// The object an explicit destructor call destroys, if the call is one:
// `x.~T()` of a class, or `x.~T()` of a template parameter's type.
const Expr *destroyedObject(const Expr *e) {
  if (const auto *member = dyn_cast<CXXMemberCallExpr>(e))
    return isa_and_nonnull<CXXDestructorDecl>(member->getMethodDecl())
               ? member->getImplicitObjectArgument()
               : nullptr;
  if (const auto *call = dyn_cast<CallExpr>(e))
    if (const auto *pseudo = dyn_cast<CXXPseudoDestructorExpr>(
            call->getCallee()->IgnoreParens());
        pseudo && !pseudo->isArrow())
      return pseudo->getBase();
  return nullptr;
}

// After an explicit destructor call on a member of a lowered union the
// wrapper holds no live member: the enclosing class's destructor, which
// destroys the wrapper's live member, must not destroy it a second time.
std::string unionSlotResetText(Emitter &e, const Expr *call) {
  const Expr *object = destroyedObject(call);
  if (!object || e.fieldPaths.empty())
    return std::string();
  object = object->IgnoreParenImpCasts();
  const Expr *base = nullptr;
  bool arrow = false;
  const FieldDecl *field = nullptr;
  if (const auto *member = dyn_cast<MemberExpr>(object)) {
    field = dyn_cast<FieldDecl>(member->getMemberDecl());
    // The anonymous union (or struct) the member is reached through has
    // no name to write: the wrapper's slots are members of the object
    // that holds it.
    const MemberExpr *access = member;
    while (const auto *inner =
               dyn_cast<MemberExpr>(access->getBase()->IgnoreParenImpCasts())) {
      const ValueDecl *decl = inner->getMemberDecl();
      if (decl->getIdentifier() && !decl->getName().empty())
        break;
      access = inner;
    }
    base = access->getBase();
    arrow = access->isArrow();
  } else if (const auto *dependent =
                 dyn_cast<CXXDependentScopeMemberExpr>(object);
             dependent && !dependent->isImplicitAccess()) {
    field = e.dependentMemberField(dependent);
    base = dependent->getBase();
    arrow = dependent->isArrow();
  }
  if (!field || !base)
    return std::string();
  auto path = e.fieldPaths.find(field);
  if (path == e.fieldPaths.end() || path->second.empty())
    return std::string();
  return "(void)(" + e.exprText(base) + (arrow ? "->" : ".") + path->second +
         "dtor = nullptr)";
}

} // namespace

std::string Emitter::prettyExprText(const Expr *e) {
  std::string text;
  llvm::raw_string_ostream stream(text);
  e->printPretty(stream, nullptr, context.getPrintingPolicy(), 0, "\n");
  return text;
}

std::string Emitter::exprText(const Expr *e) {
  std::string text = rewriteExpr(e);
  // Outside a renaming template the text is final: no copy of it is made.
  if (!renameTemplateParams || templateParamNames.empty())
    return text;
  return applyNameSubstitutions(text);
}

void Emitter::wrapRawPointerOperand(const std::string &pointeeText,
                                    const Expr *a, std::string &aText,
                                    const Expr *b) {
  const Expr *strippedA = a->IgnoreParenImpCasts();
  const Expr *strippedB = b->IgnoreParenImpCasts();
  if (isNullConstant(context, strippedA) || yieldsConvertedPointer(a))
    return;
  if (!isNullConstant(context, strippedB) && !yieldsConvertedPointer(b))
    return;
  if (strippedA->getType().getCanonicalType()->isPointerType())
    aText = currentPointerTemplate() + "<" + pointeeText + ">{__y(), " + aText +
            "}";
}

std::string Emitter::rewriteExpr(const Expr *e) {
  if (!e)
    return std::string();

  // The implicit move of a returned or thrown local.
  if (const auto *cast = dyn_cast<ImplicitCastExpr>(e))
    if (cast->getCastKind() == CK_NoOp && cast->isXValue() &&
        cast->getSubExpr()->isLValue())
      return "std::move(" + exprText(cast->getSubExpr()) + ")";

  const Expr *e1 = e->IgnoreImpCasts();
  if (const auto *paren = dyn_cast<ParenExpr>(e1)) {
    std::string text = exprText(paren->getSubExpr());
    text.insert(text.begin(), '(');
    text += ')';
    return text;
  }
  const Expr *e2 = e1->IgnoreParens();
  bool constant = constantContext || constexprBody;

  switch (e2->getStmtClass()) {
  case Stmt::UnaryOperatorClass:
    return rewriteUnaryOperator(cast<UnaryOperator>(e2));

  case Stmt::UnaryExprOrTypeTraitExprClass: {
    const auto *trait = cast<UnaryExprOrTypeTraitExpr>(e2);
    if (trait->getKind() != UETT_SizeOf)
      return prettyExprText(e2);
    if (trait->isArgumentType()) {
      QualType argument = trait->getArgumentType();
      return "::boost::size_of_t<" +
             hiddenTagKeywordText(
                 argument, applyNameSubstitutions(plainTypeText(argument))) +
             ">::value";
    }
    const Expr *argument = trait->getArgumentExpr();
    if (const auto *paren = dyn_cast<ParenExpr>(argument))
      argument = paren->getSubExpr();
    if (const auto *ref =
            dyn_cast<DeclRefExpr>(argument->IgnoreParenImpCasts()))
      if (isa<FieldDecl, ObjCIvarDecl, ObjCAtDefsFieldDecl>(ref->getDecl()))
        return "::boost::size_of_t<" +
               applyNameSubstitutions(typeText(ref->getType())) + ">::value";
    // The operand of sizeof is not evaluated: `p = malloc(sizeof *p)` must
    // not read the null p.  Its converted type is asked for instead.
    return "::boost::size_of_t<std::remove_reference_t<decltype(" +
           exprText(argument) + ")>>::value";
  }

  case Stmt::StringLiteralClass:
    return rewriteStringLiteral(cast<StringLiteral>(e2), "", 0);

  case Stmt::PredefinedExprClass: {
    const auto *predefined = cast<PredefinedExpr>(e2);
    if (const StringLiteral *name = predefined->getFunctionName())
      return rewriteStringLiteral(name, "", 0);
    std::string text = prettyExprText(e2);
    if (constant)
      return text;
    return "::boost::brelm_ptr<char const>(__y(), " + text + ")";
  }

  case Stmt::PackExpansionExprClass:
    return exprText(cast<PackExpansionExpr>(e2)->getPattern()) + "...";

  case Stmt::ConceptSpecializationExprClass: {
    // `std::integral<T>`, also for the invented parameter of
    // `std::integral auto x`, which has no name of its own to write.
    const auto *concept_ = cast<ConceptSpecializationExpr>(e2);
    const ConceptDecl *named = concept_->getNamedConcept();
    if (!named)
      return prettyExprText(e2);
    bool anonymous = false;
    for (const DeclContext *dc = named->getDeclContext(); dc; dc = dc->getParent())
      if (const auto *ns = dyn_cast<NamespaceDecl>(dc); ns && ns->isAnonymousNamespace())
        anonymous = true;
    std::string text = anonymous ? named->getNameAsString()
                                 : named->getQualifiedNameAsString();
    text += "<";
    bool first = true;
    // A pointer among the arguments is named as the converted code names
    // it: `std::same_as<T, const char *>` is asked of the smart pointer
    // that T is deduced as.
    for (const TemplateArgument &arg : concept_->getTemplateArguments()) {
      if (!first)
        text += ", ";
      first = false;
      if (arg.getKind() != TemplateArgument::Type) {
        text += templateArgText(arg, false);
        continue;
      }
      QualType type = arg.getAsType();
      text += type->isPointerType() && !type->isFunctionPointerType() &&
                      isConvertedPointerType(type)
                  ? typeText(type, false)
                  : plainTypeText(type);
    }
    return text + ">";
  }

  case Stmt::UnresolvedMemberExprClass:
    return rewriteUnresolvedMember(cast<UnresolvedMemberExpr>(e2));
  case Stmt::UnresolvedLookupExprClass:
    return rewriteUnresolvedLookup(cast<UnresolvedLookupExpr>(e2));
  case Stmt::DependentScopeDeclRefExprClass:
    return rewriteDependentScopeDeclRef(cast<DependentScopeDeclRefExpr>(e2));
  case Stmt::CXXDependentScopeMemberExprClass:
    return rewriteDependentMember(cast<CXXDependentScopeMemberExpr>(e2));

  case Stmt::OffsetOfExprClass: {
    const auto *offset = cast<OffsetOfExpr>(e2);
    std::string path;
    bool first = true;
    for (unsigned i = 0; i < offset->getNumComponents(); ++i) {
      const OffsetOfNode &node = offset->getComponent(i);
      switch (node.getKind()) {
      case OffsetOfNode::Field: {
        const FieldDecl *field = node.getField();
        // An anonymous struct or union has no name to write: its members
        // are reached through their own paths.
        if (field->isAnonymousStructOrUnion())
          break;
        if (!first)
          path += ".";
        auto found = fieldPaths.find(field);
        if (found != fieldPaths.end())
          path += found->second + ".";
        path += field->getNameAsString();
        first = false;
        break;
      }
      case OffsetOfNode::Identifier:
        if (!first)
          path += ".";
        if (const IdentifierInfo *id = node.getFieldName())
          path += id->getName().str();
        first = false;
        break;
      case OffsetOfNode::Array:
        path += "[" + exprText(offset->getIndexExpr(node.getArrayExprIndex())) +
                "]";
        break;
      case OffsetOfNode::Base:
        break;
      }
    }
    return "__builtin_offsetof(" +
           plainTypeText(offset->getTypeSourceInfo()->getType()) + ", " + path +
           ")";
  }

  case Stmt::MemberExprClass:
    return rewriteMemberExpr(cast<MemberExpr>(e2));

  case Stmt::MaterializeTemporaryExprClass:
    return exprText(cast<MaterializeTemporaryExpr>(e2)->getSubExpr());
  case Stmt::ExprWithCleanupsClass:
    return exprText(cast<ExprWithCleanups>(e2)->getSubExpr());
  case Stmt::CXXStdInitializerListExprClass:
    return initializerListText(*this, cast<CXXStdInitializerListExpr>(e2));
  case Stmt::CXXBindTemporaryExprClass:
    return exprText(cast<CXXBindTemporaryExpr>(e2)->getSubExpr());

  case Stmt::LambdaExprClass:
    return rewriteLambdaExpr(cast<LambdaExpr>(e2));
  case Stmt::IntegerLiteralClass:
    return integerLiteralText(cast<IntegerLiteral>(e2));
  case Stmt::InitListExprClass:
    return rewriteInitListExpr(cast<InitListExpr>(e2));
  case Stmt::FloatingLiteralClass:
    return floatingLiteralText(cast<FloatingLiteral>(e2));
  case Stmt::DeclRefExprClass:
    return rewriteDeclRefExpr(cast<DeclRefExpr>(e2));

  case Stmt::CXXStaticCastExprClass:
  case Stmt::CXXReinterpretCastExprClass:
  case Stmt::CXXDynamicCastExprClass:
  case Stmt::CXXConstCastExprClass:
    return rewriteNamedCast(cast<CXXNamedCastExpr>(e2));
  case Stmt::CStyleCastExprClass:
    return rewriteCStyleCast(cast<CStyleCastExpr>(e2));
  case Stmt::CXXFunctionalCastExprClass:
    return rewriteFunctionalCast(cast<CXXFunctionalCastExpr>(e2));
  case Stmt::CXXUnresolvedConstructExprClass:
    return rewriteUnresolvedConstruct(cast<CXXUnresolvedConstructExpr>(e2));

  case Stmt::CallExprClass:
  case Stmt::UserDefinedLiteralClass:
  case Stmt::CUDAKernelCallExprClass:
    if (std::string reset = unionSlotResetText(*this, e2); !reset.empty())
      return "(" + rewriteCallExpr(cast<CallExpr>(e2)) + ", " + reset + ")";
    return rewriteCallExpr(cast<CallExpr>(e2));
  case Stmt::CXXOperatorCallExprClass:
    return rewriteOperatorCall(cast<CXXOperatorCallExpr>(e2));
  case Stmt::CXXMemberCallExprClass: {
    const auto *call = cast<CXXMemberCallExpr>(e2);
    if (std::string reset = unionSlotResetText(*this, call); !reset.empty())
      return "(" + rewriteMemberCall(call) + ", " + reset + ")";
    if (isa_and_nonnull<CXXConversionDecl>(call->getMethodDecl()) &&
        call->getNumArgs() == 0) {
      const Expr *object = call->getImplicitObjectArgument();
      const auto *member =
          dyn_cast<MemberExpr>(call->getCallee()->IgnoreParens());
      bool written = member &&
                     (!member->getBase() || !member->isImplicitAccess()) &&
                     member->getMemberLoc().isValid() && object &&
                     object->getBeginLoc().isValid() &&
                     object->getBeginLoc() != member->getMemberLoc();
      // An implicit conversion to an object pointer is called by name:
      // the pointer the class converts to must not be taken for the object
      // itself by the smart pointer built around it.
      QualType result = call->getMethodDecl()->getReturnType();
      bool toPointer = result.getCanonicalType()->isPointerType() &&
                       !result->isFunctionPointerType() && member && object;
      // A library class's operator may be declared through its own
      // typedefs: the conversion is spelled as a cast to the pointer.
      if (!written && toPointer &&
          isOutsideConvertedCode(call->getMethodDecl()->getLocation()))
        return "static_cast<" + plainTypeText(result.getCanonicalType()) +
               ">(" + exprText(object) + ")";
      if (written || toPointer) {
        std::string objectText = exprText(object);
        if (!written && exprPrecedence(object) < 17)
          objectText = "(" + objectText + ")";
        bool arrow = written && member->isArrow();
        // A class template's conversion to a converted pointer is declared
        // under the converted type: `operator T *` of `Vec<C *>` is not
        // spelt `operator C **` in the output, but it is
        // `operator ::boost::brelm_ptr<...>`.  So is any conversion to a
        // pointer to pointer: only its outer pointer is raw in the output.
        std::string target = result.getAsString(context.getPrintingPolicy());
        if (toPointer && isConvertedPointerType(result) &&
            (call->getMethodDecl()->getTemplateInstantiationPattern() ||
             result->getPointeeType().getCanonicalType()->isPointerType()) &&
            !isOutsideConvertedCode(call->getMethodDecl()->getLocation()))
          target = applyNameSubstitutions(typeText(result));
        return objectText + (arrow ? "->" : ".") + "operator " + target +
               " ()";
      }
      return exprText(object);
    }
    return rewriteMemberCall(call);
  }

  case Stmt::CXXThisExprClass:
    return inClosureClass ? "__this" : "this";
  case Stmt::CXXNullPtrLiteralExprClass:
    // Code evaluated at compile time keeps raw pointers and has no proxy.
    if (constantContext || constexprBody ||
        meetsNullptrAsItself(context, currentFunction, cast<Expr>(e2)))
      return "nullptr";
    return "::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)";
  case Stmt::CXXNewExprClass:
    return rewriteNewExpr(cast<CXXNewExpr>(e2));

  case Stmt::CXXScalarValueInitExprClass: {
    // `T()` of a type that the substitution of a template parameter spelt
    // with several words (`const Node *()`, `unsigned int()`) is no
    // expression: such a type is named through an alias template.
    std::string type =
        e2->getType().getUnqualifiedType().getAsString(context.getPrintingPolicy());
    if (type.find_first_of(" *&[(") == std::string::npos)
      return prettyExprText(e2);
    return "::std::type_identity_t<" + type + ">()";
  }

  case Stmt::CXXDefaultInitExprClass: {
    const Expr *init = cast<CXXDefaultInitExpr>(e2)->getExpr();
    return init ? exprText(init) : "{}";
  }

  case Stmt::CXXDefaultArgExprClass: {
    const auto *arg = cast<CXXDefaultArgExpr>(e2);
    QualType P = arg->getParam()->getType();
    const Expr *D = arg->getExpr();
    const Expr *d = D->IgnoreParenImpCasts();
    if (P.getCanonicalType()->isPointerType()) {
      std::string T = typeText(P);
      if (T.find("brelm_ptr<") != std::string::npos)
        return T + "(__y(), " + exprText(d) + ")";
      return "(" + plainTypeText(P) + ")(" +
             (isNullConstant(context, d) ? std::string("nullptr")
                                         : exprText(d)) +
             ")";
    }
    std::string x;
    if (isa<CXXNullPtrLiteralExpr>(d) && P.getNonReferenceType()->isNullPtrType())
      return "nullptr";
    if (const auto *ref = dyn_cast<DeclRefExpr>(d))
      x = stripAnonymousPrefixes(ref->getDecl()->getQualifiedNameAsString());
    else
      x = exprText(D);
    if (P.getCanonicalType()->isRecordType())
      return x;
    return "(" + plainTypeText(P) + ")(" + x + ")";
  }

  case Stmt::CXXConstructExprClass:
  case Stmt::CXXTemporaryObjectExprClass: {
    const auto *construct = cast<CXXConstructExpr>(e2);
    if (construct->getNumArgs() == 1 && !construct->isListInitialization() &&
        construct->getParenOrBraceRange().isInvalid()) {
      const CXXConstructorDecl *ctor = construct->getConstructor();
      const Expr *arg = construct->getArg(0);
      if (ctor && (ctor->isCopyConstructor() || ctor->isMoveConstructor()))
        return exprText(arg);
      const CXXRecordDecl *own = ctor ? ctor->getParent() : nullptr;
      const CXXRecordDecl *argument =
          arg->getType().getNonReferenceType()->getAsCXXRecordDecl();
      if (own && argument && isOutsideConvertedCode(own->getLocation()) &&
          isOutsideConvertedCode(argument->getLocation()))
        return exprText(arg);
    }
    return rewriteConstructExpr(construct);
  }

  case Stmt::CXXBoolLiteralExprClass:
    return cast<CXXBoolLiteralExpr>(e2)->getValue() ? "true" : "false";

  // In a specialisation the pack is expanded into separate parameters:
  // its size is a number, not the pack's name any more.
  case Stmt::SizeOfPackExprClass: {
    const auto *size = cast<SizeOfPackExpr>(e2);
    if (!size->isValueDependent())
      return "(" + std::to_string(size->getPackLength()) + "ul)";
    return prettyExprText(e2);
  }

  case Stmt::BinaryOperatorClass:
  case Stmt::CompoundAssignOperatorClass:
    return rewriteBinaryOperator(cast<BinaryOperator>(e2));

  case Stmt::ArraySubscriptExprClass: {
    const auto *subscript = cast<ArraySubscriptExpr>(e2);
    const Expr *lhs = subscript->getLHS();
    const Expr *rhs = subscript->getRHS();
    // `i[a]` is printed `a[i]`: a runtime array takes no integer on the
    // left.  Only a known integer on the left swaps: in a template the
    // operands' types may be unknown (`items[key]` on a dependent map).
    const Expr *base = lhs, *index = rhs;
    if (!lhs->getType().isNull() && !rhs->getType().isNull() &&
        !lhs->getType()->isDependentType() &&
        lhs->getType()->isIntegralOrUnscopedEnumerationType() &&
        !rhs->getType()->isIntegralOrUnscopedEnumerationType())
      std::swap(base, index);
    if (!constant && isTrailingArrayMember(base))
      return "::std::data(" + exprText(base) + ")[" + exprText(index) + "]";
    if (constant || base->getType().isNull() ||
        !base->getType()->isDependentType())
      return exprText(base) + "[" + exprText(index) + "]";
    return "::boost::subscript(__y(), " + exprText(base) + ", " +
           exprText(index) + ")";
  }

  case Stmt::ConditionalOperatorClass: {
    const auto *conditional = cast<ConditionalOperator>(e2);
    const Expr *trueArm = conditional->getTrueExpr();
    const Expr *falseArm = conditional->getFalseExpr();
    std::string tT = exprText(trueArm);
    std::string tF = exprText(falseArm);
    QualType type = conditional->getType();
    if (!type->isDependentType() && type.getCanonicalType()->isPointerType() &&
        isConvertedPointerType(type) && !type->isFunctionPointerType() &&
        !constant) {
      std::string P = applyNameSubstitutions(typeText(type->getPointeeType()));
      wrapRawPointerOperand(P, trueArm, tT, falseArm);
      wrapRawPointerOperand(P, falseArm, tF, trueArm);
      // Arms that are arrays of different bounds (`c ? "yes" : "no"`) have
      // no common type once converted: both become the pointer.
      auto isArray = [](const Expr *arm) {
        QualType type = arm->IgnoreParenImpCasts()->getType();
        return !type.isNull() && type->isArrayType();
      };
      if (isArray(trueArm) || isArray(falseArm)) {
        std::string pointer = currentPointerTemplate() + "<" + P + ">";
        if (isArray(trueArm))
          tT = pointer + "{__y(), " + tT + "}";
        if (isArray(falseArm))
          tF = pointer + "{__y(), " + tF + "}";
      }
    }
    if (type->isDependentType() && !constant)
      if (std::string text = dependentLiteralConditionalText(
              *this, conditional, tT, tF);
          !text.empty())
        return text;
    return exprText(conditional->getCond()) + " ? " + tT + " : " + tF;
  }

  // These four are converted like any other expression: their operands
  // meet the same converted declarations.
  case Stmt::CXXThrowExprClass: {
    const Expr *operand = cast<CXXThrowExpr>(e2)->getSubExpr();
    return operand ? "throw " + exprText(operand) : std::string("throw");
  }
  // The operands as written: for co_yield the front end keeps the call of
  // the promise's yield_value on its own implicit variable, which cannot be
  // named in the output.
  case Stmt::CoyieldExprClass:
    return "co_yield " +
           exprText(writtenYieldOperand(cast<CoyieldExpr>(e2)->getOperand()));
  case Stmt::CoawaitExprClass:
    return "co_await " + exprText(cast<CoawaitExpr>(e2)->getOperand());
  case Stmt::DependentCoawaitExprClass:
    return "co_await " + exprText(cast<DependentCoawaitExpr>(e2)->getOperand());
  // Outside raw bodies a delete only evaluates its operand: the runtime
  // frees nothing.
  case Stmt::CXXDeleteExprClass: {
    const auto *del = cast<CXXDeleteExpr>(e2);
    if (hasRawBody())
      return std::string("delete ") + (del->isArrayForm() ? "[] " : "") +
             exprText(del->getArgument());
    return "(void)(" + exprText(del->getArgument()) + ")";
  }
  // A GNU statement expression: its statements are converted like any
  // others, under the enclosing block's proxy, since its value may point
  // into what they allocate.
  case Stmt::StmtExprClass: {
    std::string text;
    llvm::raw_string_ostream stream(text);
    llvm::SaveAndRestore<llvm::raw_ostream *> restoreOut(out, &stream);
    llvm::SaveAndRestore<int> restoreIndent(indent);
    std::string I = indentText();
    stream << "({\n";
    ++indent;
    for (const Stmt *statement : cast<StmtExpr>(e2)->getSubStmt()->body())
      printStmt(statement);
    stream << I << "})";
    return text;
  }
  case Stmt::CXXNoexceptExprClass: {
    // Unevaluated, like a decltype operand: the calls in it are spelt as
    // the converted code makes them, so that they ask about the same
    // functions.
    llvm::SaveAndRestore<bool> notConstant(constantContext, false);
    llvm::SaveAndRestore<bool> notConstexpr(constexprBody, false);
    ++decltypeDepth;
    std::string operand = exprText(cast<CXXNoexceptExpr>(e2)->getOperand());
    --decltypeDepth;
    return "noexcept(" + operand + ")";
  }
  case Stmt::CXXFoldExprClass: {
    const auto *fold = cast<CXXFoldExpr>(e2);
    std::string op = BinaryOperator::getOpcodeStr(fold->getOperator()).str();
    std::string text = "(";
    if (const Expr *lhs = fold->getLHS())
      text += exprText(lhs) + " " + op + " ";
    text += "...";
    if (const Expr *rhs = fold->getRHS())
      text += " " + op + " " + exprText(rhs);
    return text + ")";
  }
  case Stmt::CXXRewrittenBinaryOperatorClass: {
    CXXRewrittenBinaryOperator::DecomposedForm form =
        cast<CXXRewrittenBinaryOperator>(e2)->getDecomposedForm();
    int p = exprPrecedence(e2);
    // A null literal compared with a class (nullptr == owner) stays the
    // literal: the operator takes it as std::nullptr_t.
    auto operandText = [&](const Expr *operand) {
      if (isa<CXXNullPtrLiteralExpr>(operand->IgnoreParenImpCasts()) &&
          operand->IgnoreParens()->getType().getCanonicalType()->isNullPtrType())
        return std::string("nullptr");
      return rewrittenOperandText(cast<CXXRewrittenBinaryOperator>(e2),
                                  operand);
    };
    std::string L = operandText(form.LHS);
    std::string R = operandText(form.RHS);
    if (exprPrecedence(form.LHS) < p)
      L = "(" + L + ")";
    if (exprPrecedence(form.RHS) <= p)
      R = "(" + R + ")";
    return L + " " + BinaryOperator::getOpcodeStr(form.Opcode).str() + " " + R;
  }

  default:
    return prettyExprText(e2);
  }
}
