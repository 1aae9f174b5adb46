// Template specialisation types as the output names them: a non-dependent
// one as the class it denotes; a dependent one as a template name valid at
// the place of output, the written arguments, then the template's default
// arguments spelled out in terms of the written ones.

#include "emitter/Emitter.h"
#include "types/RuntimeTraits.h"
#include "types/TypeArgQualifiers.h"

#include "llvm/Support/SaveAndRestore.h"
#include "clang/AST/DeclTemplate.h"

using namespace clang;

// Decides where replaceWord sees a name end: the `T` in `T*` or `<T>` stands alone, the one in
// `T1` or `my_T` is part of a longer word.
static bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// Replaces every whole-word occurrence of `name` in `text` by `replacement`,
// taken literally.
static std::string replaceWord(const std::string &text, const std::string &name,
                               const std::string &replacement) {
  // An empty name is found at every position and has no length, so `i` would never move and the
  // loop would not end.
  if (name.empty())
    return text;
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    size_t at = text.find(name, i);
    if (at == std::string::npos)
      break;
    size_t end = at + name.size();
    // Both neighbours must be outside a word. With `T` replaced by `int`, "T, Tr<T>" gives "int,
    // Tr<int>": the match at 3 is followed by `r` and is copied as it stands, the one at 6 lies
    // between `<` and `>`.
    bool whole = (at == 0 || !isWordChar(text[at - 1])) &&
                 (end >= text.size() || !isWordChar(text[end]));
    out.append(text, i, at - i);
    out += whole ? replacement : name;
    // The search goes on behind the match in the source text, so a replacement that contains the
    // name itself is not searched again in this call.
    i = end;
  }
  out.append(text, i, std::string::npos);
  return out;
}

// The sign comes from the value itself: eight set bits read as -1 when signed and 255 when
// unsigned.
static std::string decimalText(const llvm::APSInt &value) {
  return llvm::toString(value, 10, value.isSigned());
}

// Builds the text in three steps: the template's name, the written arguments, the missing
// defaults. The text of each written argument is also kept in `recorded`, because the last step
// puts it in place of the parameter names found in the defaults.
std::string Emitter::specializationTypeText(const TemplateSpecializationType *spec) {
  const PrintingPolicy &contextPolicy = context.getPrintingPolicy();

  // The class a non-dependent specialisation denotes is spelled as that
  // class, with its full argument list.
  if (!spec->isDependentType()) {
    QualType denoted = spec->isTypeAlias()
                           ? spec->getAliasedType()
                           : QualType(spec, 0).getCanonicalType();
    // An alias may denote something other than a class template's specialisation, such as `int`.
    // It has no such declaration here and goes on to be printed by its template name and
    // arguments.
    if (isa_and_nonnull<ClassTemplateSpecializationDecl>(
            denoted->getAsCXXRecordDecl()))
      return plainTypeText(denoted);
  }

  TemplateName templateName = spec->getTemplateName();
  const TemplateDecl *tmpl = templateName.getAsTemplateDecl();
  std::string text;
  // This test comes first because a template template parameter is a TemplateDecl too, but is
  // known in the output only by its depth and position.
  if (const auto *param = dyn_cast_or_null<TemplateTemplateParmDecl>(tmpl)) {
    text = positionalParamName(param->getDepth(), param->getPosition());
  } else if (tmpl) {
    const DeclContext *owner = tmpl->getDeclContext();
    const auto *ownerClass = dyn_cast<RecordDecl>(owner);
    if (!flatteningDisabled() || !ownerClass) {
      text = contextQualifierText(owner) + tmpl->getName().str();
    } else {
      const auto *cxx = dyn_cast<CXXRecordDecl>(ownerClass);
      // Inside a class template or partial specialisation the owner's path is dependent. C++ then
      // needs `typename` for the result to be a type and `template` for the following `<` to open
      // an argument list.
      if (cxx && (cxx->getDescribedClassTemplate() ||
                  isa<ClassTemplatePartialSpecializationDecl>(cxx)))
        text = "typename " + namespacePrefixText(ownerClass) +
               recordPathText(ownerClass) + "::template " +
               tmpl->getName().str();
      else
        text = namespacePrefixText(ownerClass) + recordPathText(ownerClass) +
               "::" + tmpl->getName().str();
    }
  } else if (const DependentTemplateName *dependent =
                 templateName.getAsDependentTemplateName()) {
    std::string qualifier;
    NestedNameSpecifier nns = dependent->getQualifier();
    // Only a type before the `::` gives a qualifier. With any other kind the string stays empty
    // and the template is named bare.
    if (nns.getKind() == NestedNameSpecifier::Kind::Type)
      qualifier = plainTypeText(QualType(nns.getAsType(), 0));
    // Null when the dependent name is an overloaded operator, which has no identifier to print.
    const IdentifierInfo *identifier = dependent->getName().getIdentifier();
    if (!qualifier.empty() && identifier)
      text = "typename " + qualifier + "::template " +
             identifier->getName().str();
    else if (identifier)
      text = identifier->getName().str();
    else
      text = "unknown";
  } else {
    text = "unknown";
  }

  text += "<";
  bool wroteAny = false;
  // The separator depends on what has been written, not on the argument's index: an empty pack
  // writes nothing and must not leave a comma behind.
  auto write = [&](const std::string &item) {
    if (wroteAny)
      text += ", ";
    wroteAny = true;
    text += item;
  };
  // Stays false for alias templates and template template parameters, since neither has a class as
  // its templated declaration.
  bool rawTemplate = false;
  if (tmpl)
    if (const auto *pattern = dyn_cast_or_null<CXXRecordDecl>(tmpl->getTemplatedDecl()))
      rawTemplate = isRawRecord(pattern);

  // Entry j is the text of written argument j. The default step relies on this match with
  // parameter j.
  std::vector<std::string> recorded;
  bool hasPack = false;
  for (const TemplateArgument &arg : spec->template_arguments()) {
    switch (arg.getKind()) {
    case TemplateArgument::Type: {
      QualType type = arg.getAsType();
      std::string item;
      if (rawOutsideBody || rawTemplate) {
        item = plainTypeText(type);
      } else {
        // The canonical type is asked so that a typedef of a pointer counts as one. Function
        // pointers are left to plainTypeText.
        QualType canonical = type.getCanonicalType();
        // decltype keeps its operand, converted, as everywhere else.
        if (isa<DecltypeType>(type.getTypePtr()))
          item = typeText(type, false);
        else if (canonical->isPointerType() &&
            !canonical->getPointeeType()->isFunctionType() &&
            isConvertedPointerType(type))
          item = keepPointerArgConst(
              type, applyNameSubstitutions(typeText(type, false)));
        else
          item = plainTypeText(type);
      }
      write(item);
      recorded.push_back(item);
      break;
    }
    case TemplateArgument::Expression: {
      const Expr *e = arg.getAsExpr();
      Expr::EvalResult result;
      std::string item;
      // The dependence test must stay in front, as the evaluator may not be called on a
      // value-dependent expression. What can be evaluated is written as its result: `2 * 4`
      // becomes 8.
      if (!e->isValueDependent() && e->EvaluateAsInt(result, context)) {
        item = decimalText(result.Val.getInt());
        // A plain integer does not convert implicitly to an enumeration, so the value carries a
        // cast, as in `(Color)1`.
        if (e->getType().getCanonicalType()->isEnumeralType())
          item = "(" + plainTypeText(e->getType().getUnqualifiedType()) + ")" +
                 item;
      } else {
        // A template argument is a constant expression.
        llvm::SaveAndRestore<bool> constant(constantContext, true);
        item = applyNameSubstitutions(exprText(e));
      }
      write(item);
      recorded.push_back(item);
      break;
    }
    case TemplateArgument::Pack:
      // Pack elements are not put in `recorded`, so its entries no longer line up with the
      // parameters; the flag turns the default step off.
      hasPack = true;
      for (const TemplateArgument &element : arg.pack_elements())
        write(element.getKind() == TemplateArgument::Type
                  ? plainTypeText(element.getAsType())
                  : templateArgText(element, false));
      break;
    default: {
      std::string item = templateArgText(arg, false);
      write(item);
      recorded.push_back(item);
      break;
    }
    }
  }

  // The defaults of the parameters not written, each spelled in terms of
  // the written arguments.
  if (tmpl && !hasPack) {
    const TemplateParameterList *params = tmpl->getTemplateParameters();
    size_t written = spec->template_arguments().size();
    // A copy, so that the full qualification needed for the defaults does not change the context's
    // own policy.
    PrintingPolicy typePolicy = contextPolicy;
    typePolicy.FullyQualifiedName = true;
    typePolicy.SuppressUnwrittenScope = false;
    for (size_t i = written; i < params->size(); ++i) {
      const NamedDecl *param = params->getParam(i);
      std::string item;
      if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
        // Arguments are positional: once one parameter has no default, nothing after it can be
        // written either, so the loop ends instead of skipping it. A parameter pack ends it the
        // same way.
        if (!type->hasDefaultArgument())
          break;
        llvm::raw_string_ostream stream(item);
        type->getDefaultArgument().getArgument().print(typePolicy, stream,
                                                       /*IncludeType=*/false);
      } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
        if (!value->hasDefaultArgument())
          break;
        const TemplateArgument &def = value->getDefaultArgument().getArgument();
        // Set only when `item` is a plain number; an expression printed as source gets no
        // enumeration cast.
        bool decimal = false;
        if (def.getKind() == TemplateArgument::Integral) {
          item = decimalText(def.getAsIntegral());
          decimal = true;
        } else if (def.getKind() == TemplateArgument::Expression) {
          const Expr *e = def.getAsExpr();
          Expr::EvalResult result;
          llvm::raw_string_ostream stream(item);
          // A default such as `sizeof(T)` has no value yet. It is printed as source so that `T`
          // can be replaced below.
          if (e->isValueDependent()) {
            e->printPretty(stream, nullptr, typePolicy);
          } else if (e->EvaluateAsInt(result, context)) {
            item = decimalText(result.Val.getInt());
            decimal = true;
          } else {
            e->printPretty(stream, nullptr, typePolicy);
          }
        } else {
          llvm::raw_string_ostream stream(item);
          def.print(typePolicy, stream, /*IncludeType=*/false);
        }
        QualType paramType = value->getType();
        if (decimal && paramType.getCanonicalType()->isEnumeralType() &&
            !paramType->isDependentType())
          item = "(" + plainTypeText(paramType.getUnqualifiedType()) + ")" +
                 item;
      } else {
        break;
      }
      // Puts the written arguments into the default: for `<class K, class C = std::less<K>>` with
      // one argument recorded as `X`, the default "std::less<K>" becomes "std::less<X>".
      for (size_t j = 0; j < written && j < params->size() && j < recorded.size();
           ++j) {
        const NamedDecl *earlier = params->getParam(j);
        // A default cannot refer to an unnamed parameter, so there is nothing to replace.
        if (earlier->getIdentifier() && !earlier->getName().empty())
          item = replaceWord(item, earlier->getName().str(), recorded[j]);
      }
      // The traits are renamed first because renamePointerTraits expects Clang's spelling; the
      // remaining parameter names are substituted afterwards.
      write(applyNameSubstitutions(renamePointerTraits(item)));
    }
  }
  return text + ">";
}
