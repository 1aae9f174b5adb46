// New-expressions: an allocation becomes a runtime node placed on the
// current proxy and handed to the smart pointer; a raw body keeps a plain
// `new` with the proxy as first placement argument.  Placement `new`,
// allocations handed straight to a system unique_ptr or shared_ptr, arrays
// of fixed and of run-time bound and objects of dependent type, of
// converted classes and of every other type each have their own form.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/ExprCXX.h"

using namespace clang;

namespace {

const Expr *strippedInitializer(const CXXNewExpr *n) {
  const Expr *init = n->getInitializer();
  return init ? init->IgnoreImplicit() : nullptr;
}

bool isConstruction(const Expr *e) {
  return isa_and_nonnull<CXXConstructExpr>(e);
}

bool isPointerTyped(const Expr *e) {
  QualType type = e->IgnoreParenImpCasts()->getType();
  return !type.isNull() && type.getCanonicalType()->isPointerType();
}

// The allocated type: the pointee of the expression's own type.
QualType allocatedTypeOf(const CXXNewExpr *n) {
  QualType type = n->getType();
  if (!isa<PointerType>(type.getTypePtr()))
    type = QualType(type->getUnqualifiedDesugaredType(), 0);
  if (const auto *pointer = type->getAs<PointerType>())
    return pointer->getPointeeType();
  return n->getAllocatedType();
}

// Whether one of the arguments is a braced list: a list has no type of its
// own, so it cannot be forwarded through ::boost::make.
bool hasBracedArgument(const Expr *init) {
  auto braced = [](const Expr *arg) {
    return isa_and_nonnull<InitListExpr>(arg->IgnoreImplicit());
  };
  if (const auto *unresolved = dyn_cast_or_null<CXXUnresolvedConstructExpr>(init))
    return llvm::any_of(unresolved->arguments(), braced);
  if (const auto *list = dyn_cast_or_null<ParenListExpr>(init))
    return llvm::any_of(const_cast<ParenListExpr *>(list)->exprs(), braced);
  return false;
}

// The value `::boost::make<T>()(__y()` + args + `)` builds, for arguments
// that hold a braced list: T built in place, with the proxy first when T
// takes it. `args` begins with ", ".
std::string bracedMakeText(const std::string &T, const std::string &args) {
  std::string plain = args.size() >= 2 ? args.substr(2) : std::string();
  return "[&]{ if constexpr (requires { " + T + "(__y()" + args +
         "); }) return " + T + "(__y()" + args + "); else return " + T + "(" +
         plain + "); }()";
}

} // namespace

std::string Emitter::placeArgText(const Expr *arg) {
  QualType type = arg->IgnoreParenImpCasts()->getType();
  if (!type.isNull() && !type->isDependentType()) {
    QualType canonical = type.getCanonicalType();
    if (!canonical->isPointerType() ||
        canonical->getPointeeType()->isFunctionType())
      return exprText(arg);
  }
  return "::boost::place_arg(__y(), " + applyNameSubstitutions(rewriteExpr(arg)) +
         ")";
}

std::string Emitter::placementArgsText(const CXXNewExpr *n) {
  const FunctionDecl *F =
      allocatedTypeOf(n)->isDependentType() ? nullptr : n->getOperatorNew();
  std::string text;
  for (unsigned i = 0; i < n->getNumPlacementArgs(); ++i) {
    const Expr *arg = n->getPlacementArg(i);
    text += ", " + (F && i + 1 < F->getNumParams()
                        ? convertArgument(F, i + 1, arg)
                        : placeArgText(arg));
  }
  return text;
}

std::string Emitter::rawNewText(const CXXNewExpr *n) {
  std::string T = applyNameSubstitutions(plainTypeText(allocatedTypeOf(n)));
  std::string text =
      std::string(n->isGlobalNew() ? "::new (__y()" : "new (__y()") +
      placementArgsText(n) + ") " + T;
  const Expr *init = strippedInitializer(n);
  if (n->isArray()) {
    if (std::optional<const Expr *> size = n->getArraySize(); size && *size)
      text += "[" + exprText(*size) + "]";
    if (isa_and_nonnull<InitListExpr>(init))
      text += exprText(init);
    return text;
  }
  if (!init) {
    if (isConvertedClassType(allocatedTypeOf(n)))
      text += "(__y())";
    return text;
  }
  if (const auto *construct = dyn_cast<CXXConstructExpr>(init)) {
    bool proxy = constructionTakesProxy(construct);
    std::string args;
    for (const Expr *arg : construct->arguments()) {
      if (isa<CXXDefaultArgExpr>(arg))
        continue;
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
  QualType allocated = allocatedTypeOf(n);
  bool dependent = allocated->isDependentType();
  if ((hasRawBody() && !dependent) || decltypeDepth)
    return rawNewText(n);
  const Expr *init = strippedInitializer(n);

  // Placement: the form with the placement arguments, unless a member
  // allocation function takes them as plain values.
  std::string memberPlacement;
  if (n->getNumPlacementArgs() > 0) {
    const FunctionDecl *F = n->getOperatorNew();
    bool placementForm = n->isArray() || dependent || !F ||
                         !isa<CXXMethodDecl>(F);
    if (!placementForm) {
      for (unsigned i = 1; i < F->getNumParams(); ++i)
        if (F->getParamDecl(i)->getType().getCanonicalType()->isPointerType())
          placementForm = true;
      for (const Expr *arg : n->placement_arguments())
        if (isPointerTyped(arg))
          placementForm = true;
    }
    if (placementForm) {
      std::string T = typeText(allocated, false);
      std::string head = n->isGlobalNew() ? "::new (" : "new (";
      if (!dependent || isa_and_nonnull<InitListExpr>(init)) {
        head += "__y()" + placementArgsText(n) + ") ";
        // An array keeps its bound: `new (buf) T[n]` makes n elements.
        if (n->isArray()) {
          std::optional<const Expr *> size = n->getArraySize();
          std::string text = head + T + "[" +
                             (size && *size ? exprText(*size) : std::string()) +
                             "]";
          if (const auto *list = dyn_cast_or_null<InitListExpr>(init)) {
            std::string items;
            for (unsigned i = 0; i < list->getNumInits(); ++i) {
              if (isa<ImplicitValueInitExpr>(list->getInit(i)->IgnoreImplicit()))
                break;
              items += (items.empty() ? "" : ", ") + exprText(list->getInit(i));
            }
            return text + "{" + items + "}";
          }
          return n->getInitializationStyle() == CXXNewInitializationStyle::Parens
                     ? text + "()"
                     : text;
        }
        if (!init)
          return head + T +
                 (isConvertedClassType(allocated) ? "{__y()}" : "{}");
        if (isConstruction(init))
          return head + exprText(init);
        if (isa<InitListExpr>(init))
          return head + T + exprText(init);
        if (const auto *list = dyn_cast<ParenListExpr>(init)) {
          std::string args;
          for (unsigned i = 0; i < list->getNumExprs(); ++i)
            args += (i ? ", " : "") + exprText(list->getExpr(i));
          // Arguments of a template's parameter types: no constructor is
          // chosen yet, and a converted class's may want the proxy; the
          // runtime builds it as the instantiation finds it.
          if (isConvertedClassType(allocated))
            return head + T + "(::boost::make<" + T + ">()(__y()" +
                   (args.empty() ? "" : ", " + args) + "))";
          return head + T + "{" + args + "}";
        }
        return head + T + "{" + exprText(n->getInitializer()) + "}";
      }
      std::string args;
      if (const auto *list = dyn_cast_or_null<ParenListExpr>(init)) {
        for (unsigned i = 0; i < list->getNumExprs(); ++i)
          args += ", " + exprText(list->getExpr(i));
      } else if (const auto *unresolved =
                     dyn_cast_or_null<CXXUnresolvedConstructExpr>(init)) {
        for (const Expr *arg : unresolved->arguments())
          args += ", " + exprText(arg);
      } else if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(init)) {
        for (const Expr *arg : construct->arguments())
          if (!isa<CXXDefaultArgExpr>(arg))
            args += ", " + exprText(arg);
      } else if (init && !isa<CXXParenListInitExpr>(init)) {
        args += ", " + exprText(n->getInitializer());
      }
      if (n->getNumPlacementArgs() == 1 && isPointerTyped(n->getPlacementArg(0)))
        return "::boost::make_at<" + T + ">()(" +
               exprText(n->getPlacementArg(0)) + ", __y()" + args + ")";
      if (hasBracedArgument(init))
        return head + "__y()" + placementArgsText(n) + ") " + T + "(" +
               bracedMakeText(T, args) + ")";
      return head + "__y()" + placementArgsText(n) + ") " + T +
             "(::boost::make<" + T + ">()(__y()" + args + "))";
    }
    for (const Expr *arg : n->placement_arguments())
      memberPlacement += (memberPlacement.empty() ? "" : ", ") + exprText(arg);
  }

  std::string T = typeText(allocated, false);
  std::string pointer = currentPointerTemplate();

  // Handed straight to a system smart pointer, which will delete it: a
  // plain allocation that the runtime makes without a node.
  if (isOwnedByStdSmartPointer(n)) {
    // An array stays a plain array allocation: the owner releases it with
    // delete[].
    if (n->isArray()) {
      std::optional<const Expr *> size = n->getArraySize();
      std::string text = std::string(n->isGlobalNew() ? "::new " : "new ") +
                         applyNameSubstitutions(T) + "[" +
                         (size && *size ? exprText(*size) : std::string()) + "]";
      if (const auto *list = dyn_cast_or_null<InitListExpr>(init)) {
        std::string items;
        for (const Expr *item : list->inits()) {
          if (isa<ImplicitValueInitExpr>(item->IgnoreImplicit()))
            break;
          items += (items.empty() ? "" : ", ") + exprText(item);
        }
        return text + "{" + items + "}";
      }
      return n->getInitializationStyle() == CXXNewInitializationStyle::Parens
                 ? text + "()"
                 : text;
    }
    std::string args;
    if (const auto *list = dyn_cast_or_null<ParenListExpr>(init)) {
      for (unsigned i = 0; i < list->getNumExprs(); ++i)
        args += ", " + exprText(list->getExpr(i));
    } else if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(init)) {
      for (const Expr *arg : construct->arguments())
        if (!isa<CXXDefaultArgExpr>(arg))
          args += ", " + exprText(arg);
    } else if (const auto *list = dyn_cast_or_null<InitListExpr>(init)) {
      for (const Expr *element : list->inits())
        args += ", " + exprText(element);
    } else if (init && !isa<CXXParenListInitExpr>(init)) {
      args += ", " + exprText(n->getInitializer());
    }
    return "::boost::new_into_system_owner_use_make_unique<" +
           applyNameSubstitutions(T) + ">(__y()" + args + ")";
  }

  if (n->isArray()) {
    std::optional<const Expr *> size = n->getArraySize();
    std::string N = size && *size ? exprText(*size) : std::string();
    bool convertedClass = isConvertedClassType(allocated);
    std::string element = convertedClass ? T + "(__y())" : "(" + T + "){}";
    // The elements a braced initialiser gives; the others are
    // value-initialised (or proxy-constructed).
    std::vector<std::string> given;
    if (const auto *list = dyn_cast_or_null<InitListExpr>(init))
      for (const Expr *item : list->inits()) {
        if (isa<ImplicitValueInitExpr>(item->IgnoreImplicit()))
          break;
        // A braced element names its type: the node takes values.
        std::string text = exprText(item);
        if (!text.empty() && text.front() == '{')
          text = T + text;
        given.push_back(text);
      }
    Expr::EvalResult value;
    if (size && *size && !(*size)->isValueDependent() &&
        (*size)->EvaluateAsInt(value, context)) {
      std::string prefix = pointer == "::boost::brelm_ptr"
                               ? "::boost::brelm_array<" + T + ", " + N
                               : pointer + "<" + T;
      std::string elements;
      uint64_t count = value.Val.getInt().getLimitedValue();
      if (count <= 64 || convertedClass || !given.empty())
        for (uint64_t i = 0; i < count; ++i)
          elements += (i ? ", " : "") + (i < given.size() ? given[i] : element);
      return prefix + ">{__y(), new (__y()) ::boost::node<std::array<" + T +
             ", " + N + ">>{" + elements + "}}";
    }
    std::string vector = "std::vector<" + T + ">";
    if (given.empty())
      return pointer + "<" + T + ">{__y(), new (__y()) ::boost::node<" +
             vector + ">(" + vector + "(" + N + "))}";
    std::string items;
    for (const std::string &item : given)
      items += (items.empty() ? "" : ", ") + item;
    return pointer + "<" + T + ">{__y(), new (__y()) ::boost::node<" + vector +
           ">(::boost::emplace_tag{}, [&]{ " + vector + " __v{" + items +
           "}; __v.resize(" + N + "); return __v; })}";
  }

  std::string node = "::boost::node<" + T + ">";
  if (dependent) {
    std::string args;
    // The maker forwards `NULL` as the integer it is: it goes as nullptr.
    auto forwarded = [&](const Expr *arg) {
      return isa<GNUNullExpr>(arg->IgnoreParenImpCasts()) ? std::string("nullptr")
                                                          : exprText(arg);
    };
    if (const auto *unresolved =
            dyn_cast_or_null<CXXUnresolvedConstructExpr>(init)) {
      for (const Expr *arg : unresolved->arguments())
        args += ", " + forwarded(arg);
    } else if (const auto *list = dyn_cast_or_null<ParenListExpr>(init)) {
      for (unsigned i = 0; i < list->getNumExprs(); ++i)
        args += ", " + forwarded(list->getExpr(i));
    } else if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(init)) {
      for (const Expr *arg : construct->arguments())
        args += ", " + exprText(arg);
    } else if (const auto *list = dyn_cast_or_null<InitListExpr>(init)) {
      for (const Expr *element : list->inits())
        args += ", " + exprText(element);
    } else if (init) {
      args += ", " + exprText(init);
    }
    if (hasBracedArgument(init))
      node += "{::boost::emplace_tag{}, [&]{ return " + bracedMakeText(T, args) +
              "; }}";
    else
      node += "{::boost::emplace_tag{}, [&]{ return ::boost::make<" + T +
              ">()(__y()" + args + "); }}";
  } else if (isConvertedClassType(allocated)) {
    const auto *list = dyn_cast_or_null<InitListExpr>(init);
    if (allocated->isUnionType() && list) {
      node += exprText(list);
    } else {
      std::string args;
      if (const auto *construct = dyn_cast_or_null<CXXConstructExpr>(init)) {
        const CXXConstructorDecl *ctor = construct->getConstructor();
        for (unsigned i = 0; i < construct->getNumArgs(); ++i) {
          const Expr *arg = construct->getArg(i);
          args += ", " + (isa<CXXDefaultArgExpr>(arg) || !ctor
                              ? exprText(arg)
                              : convertArgument(ctor, i, arg));
        }
      } else if (list || isa_and_nonnull<CXXParenListInitExpr>(init)) {
        // `new S{1, 2}` and C++20's `new S(1, 2)` of an aggregate.
        llvm::ArrayRef<Expr *> elements =
            list ? llvm::ArrayRef<Expr *>(list->getInits(), list->getNumInits())
                 : cast<CXXParenListInitExpr>(init)->getInitExprs();
        for (unsigned i = 0; i < elements.size(); ++i) {
          const Expr *element = elements[i];
          // A member's default initialiser counts as written here: a
          // braced one still needs its type to pass through the node.
          const Expr *item = isa<CXXDefaultInitExpr>(element)
                                 ? skipExprWrappers(element)
                                 : element->IgnoreImplicit();
          std::string literal = list ? memberLiteralText(list, i) : std::string();
          if (!literal.empty())
            args += ", " + literal;
          else if (isa<ImplicitValueInitExpr>(item))
            args += ", ::boost::make<" +
                    applyNameSubstitutions(typeText(element->getType())) +
                    ">()(__y())";
          else if (isa<InitListExpr>(item))
            args += ", " + applyNameSubstitutions(typeText(element->getType())) +
                    exprText(item);
          else
            args += ", " + pointerSourceText(element, false);
        }
      } else if (const auto *parens = dyn_cast_or_null<ParenListExpr>(init)) {
        for (unsigned i = 0; i < parens->getNumExprs(); ++i)
          args += ", " + exprText(parens->getExpr(i));
      } else if (init && !isa<ImplicitValueInitExpr>(init)) {
        // `new S(make())`: a value of the class itself, which the front
        // end passes without a construction (the copy is elided); the node
        // copies or moves it in.
        args += ", " + exprText(n->getInitializer());
      }
      node += "{__y()" + args + "}";
    }
  } else if (!init || isa<ImplicitValueInitExpr>(init)) {
    node += "{}";
  } else if (const auto *construct = dyn_cast<CXXConstructExpr>(init);
             construct && !isa<CXXTemporaryObjectExpr>(construct) &&
             !construct->isListInitialization()) {
    // `new T` and `new T(a, b)`: the node builds the object from the
    // arguments in place; a temporary copied into it would need T to be
    // copyable or movable, which the allocation did not.
    const CXXConstructorDecl *ctor = construct->getConstructor();
    std::string args;
    for (unsigned i = 0; i < construct->getNumArgs(); ++i) {
      const Expr *arg = construct->getArg(i);
      if (isa<CXXDefaultArgExpr>(arg))
        break;
      args += (i ? ", " : "") +
              (ctor ? convertArgument(ctor, i, arg) : exprText(arg));
    }
    node += "{" + args + "}";
  } else if (const auto *list = dyn_cast<ParenListExpr>(init)) {
    std::string args;
    for (unsigned i = 0; i < list->getNumExprs(); ++i)
      args += (i ? ", " : "") + exprText(list->getExpr(i));
    node += "{" + args + "}";
  } else {
    node += "{" + exprText(n->getInitializer()) + "}";
  }
  return pointer + "<" + T + ">{__y(), new (__y()" +
         (memberPlacement.empty() ? "" : ", " + memberPlacement) + ") " + node +
         "}";
}
