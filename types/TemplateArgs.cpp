// Template arguments as text: types converted, template parameters under
// their positional names, declarations with "&", integral values with their
// enumeration type, everything else through the front end's printer.

#include "emitter/Emitter.h"
#include "types/TypeArgQualifiers.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/TemplateBase.h"

using namespace clang;

// An integral value in decimal, signed unless its type is unsigned.
static std::string integralText(const llvm::APSInt &value) {
  return llvm::toString(value, 10, value.isSigned());
}

// `convertTypes` matters for type arguments alone. When false, a typedef from converted code keeps
// its name and a converted pointer keeps the front end's spelling; when true, both go through
// typeText. Packs are taken apart by the list functions below before they call this.
std::string Emitter::templateArgText(const TemplateArgument &arg,
                                     bool convertTypes) {
  const PrintingPolicy &policy = context.getPrintingPolicy();
  switch (arg.getKind()) {
  case TemplateArgument::Type: {
    QualType type = arg.getAsType();
    std::string text;
    bool done = false;
    if (!convertTypes) {
      if (const auto *td = type->getAs<TypedefType>()) {
        const TypedefNameDecl *decl = td->getDecl();
        // A typedef declared outside the converted code is not kept by name; its type is handled
        // by the steps that follow.
        if (decl && !isOutsideConvertedCode(decl->getLocation())) {
          text = applyNameSubstitutions(
              stripAnonymousPrefixes(decl->getQualifiedNameAsString()));
          done = true;
        }
      }
      // Reached only if no typedef name was used. The canonical type lets a pointer hidden behind
      // other sugar be recognised.
      if (!done && type.getCanonicalType()->isPointerType() &&
          isConvertedPointerType(type)) {
        text = applyNameSubstitutions(
            loweredUnionKeywordsText(type, type.getAsString(policy)));
        done = true;
      }
    }
    if (!done)
      text = keepPointerArgConst(type,
                                 applyNameSubstitutions(typeText(type, false)));
    // References are taken off for the test only, so that `T::type &` is recognised by the
    // dependent name it refers to. The text keeps its reference.
    QualType bare = type;
    while (const auto *ref = bare->getAs<ReferenceType>())
      bare = ref->getPointeeType();
    // C++ needs `typename` before a dependent type name. A text that already has it is left alone,
    // and so is one that starts with `const`, because the keyword belongs directly before the name
    // and not before the qualifier.
    if (isa<DependentNameType>(bare.getTypePtr()) &&
        !llvm::StringRef(text).starts_with("typename ") &&
        !llvm::StringRef(text).starts_with("const "))
      text = "typename " + text;
    return text;
  }
  case TemplateArgument::Declaration: {
    const ValueDecl *decl = arg.getAsDecl();
    // A class-type argument (`get<Point{2, 3}>()`) is a value, spelled as
    // the class and its members' values.
    if (const auto *object = dyn_cast<TemplateParamObjectDecl>(decl)) {
      std::string text;
      llvm::raw_string_ostream stream(text);
      object->printAsExpr(stream, policy);
      return applyNameSubstitutions(text);
    }
    std::string name = stripAnonymousPrefixes(decl->getQualifiedNameAsString());
    // A reference parameter binds to the object itself, so the argument is `ns::x`; a pointer
    // parameter takes its address, `&ns::x`.
    if (arg.getParamTypeForDecl().getCanonicalType()->isReferenceType())
      return name;
    return "&" + name;
  }
  case TemplateArgument::NullPtr:
    return "nullptr";
  case TemplateArgument::Integral: {
    llvm::APSInt value = arg.getAsIntegral();
    QualType type = arg.getIntegralType();
    // Must come before the number is formed, or a bool would be written as a digit.
    if (type->isSpecificBuiltinType(BuiltinType::Bool))
      return value != 0 ? "true" : "false";
    std::string text = integralText(value);
    // The cast gives the number its enumeration type again: value 2 of `ns::Color` is written
    // `(ns::Color)2`.
    if (type->isEnumeralType())
      text = "(" + stripAnonymousPrefixes(type.getAsString(policy)) + ")" +
             text;
    return text;
  }
  case TemplateArgument::Template:
  case TemplateArgument::TemplateExpansion: {
    // Serves both kinds: for an expansion it yields the pattern, so no "..." is added here.
    TemplateName name = arg.getAsTemplateOrTemplatePattern();
    const TemplateDecl *decl = name.getAsTemplateDecl();
    if (const auto *param = dyn_cast_or_null<TemplateTemplateParmDecl>(decl))
      return positionalParamName(param->getDepth(), param->getPosition());
    // With no declaration behind the name, as for a dependent template, the front end prints it as
    // written and the parameter names in it are substituted.
    if (decl)
      return stripAnonymousPrefixes(decl->getQualifiedNameAsString());
    std::string text;
    llvm::raw_string_ostream stream(text);
    name.print(stream, policy, TemplateName::Qualified::AsWritten);
    return applyNameSubstitutions(text);
  }
  default: {
    std::string text;
    llvm::raw_string_ostream stream(text);
    arg.print(policy, stream, /*IncludeType=*/false);
    return applyNameSubstitutions(text);
  }
  }
}

// Writes the arguments without the angle brackets. Types go straight to typeText, so they come out
// converted even where templateArgText with `false` would keep a typedef name or a raw pointer.
void Emitter::printTemplateArgList(llvm::raw_ostream &os,
                                   const TemplateArgumentList &args) {
  bool first = true;
  auto write = [&](const std::string &text) {
    if (!first)
      os << ", ";
    first = false;
    os << text;
  };
  for (const TemplateArgument &arg : args.asArray()) {
    // Pack elements join the same list as the other arguments. They share `first`, so an empty
    // pack adds neither text nor comma.
    if (arg.getKind() == TemplateArgument::Pack) {
      for (const TemplateArgument &element : arg.pack_elements())
        write(element.getKind() == TemplateArgument::Type
                  ? typeText(element.getAsType(), false)
                  : templateArgText(element, false));
    } else if (arg.getKind() == TemplateArgument::Type) {
      write(typeText(arg.getAsType(), false));
    } else {
      write(templateArgText(arg, false));
    }
  }
}

// One call writes one argument. `first` has to outlive the call, since it tells the next one
// whether a comma is due.
void AppendTemplateArgText::operator()(const TemplateArgument &arg) const {
  if (!first)
    os << ", ";
  first = false;
  os << emitter.templateArgText(arg, convertTypes);
}

void Emitter::printTemplateArgument(const TemplateArgument &arg,
                                    const PrintingPolicy &policy,
                                    llvm::raw_ostream &os) {
  // An enumeration value is always a cast and a number here, even if an enumerator has that value.
  // Other arguments are printed with the caller's policy and get no name substitution.
  if (arg.getKind() == TemplateArgument::Integral &&
      arg.getIntegralType().getCanonicalType()->isEnumeralType()) {
    os << "("
       << stripAnonymousPrefixes(arg.getIntegralType().getAsString(policy))
       << ")" << integralText(arg.getAsIntegral());
    return;
  }
  arg.print(policy, os, /*IncludeType=*/false);
}

// Names a class for use as a qualifier or type. A dependent type keeps its parameters, a
// specialisation from converted code gets its arguments converted, and the rest is left to
// plainTypeText.
std::string Emitter::recordTypeText(QualType type) {
  if (type->isDependentType()) {
    std::string text = applyNameSubstitutions(plainTypeText(type));
    // A class template's own type, spelled without its arguments where
    // flattened names are used, is named with its positional parameters.
    const CXXRecordDecl *record = type->getAsCXXRecordDecl();
    // Set only for the class that a template describes, not for a specialisation of it.
    const ClassTemplateDecl *tmpl =
        record ? record->getDescribedClassTemplate() : nullptr;
    // A closing `>` means the arguments are already there. Otherwise they are added: `Box`
    // declared with `<class T, class... R>` at depth 0 becomes `Box<__TTP_0_0, __TTP_0_1...>`.
    if (tmpl && !text.empty() && text.back() != '>') {
      const TemplateParameterList *params = tmpl->getTemplateParameters();
      text += "<";
      for (unsigned i = 0; i < params->size(); ++i)
        text += (i ? ", " : "") +
                positionalParamName(params->getDepth(), i) +
                (params->getParam(i)->isParameterPack() ? "..." : "");
      text += ">";
    }
    return text;
  }
  if (const CXXRecordDecl *record = type.getCanonicalType()->getAsCXXRecordDecl()) {
    // The location test below should see the place where the class is defined. A class that is
    // only declared is judged by the declaration at hand.
    if (const CXXRecordDecl *definition = record->getDefinition())
      record = definition;
    const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(record);
    if (spec && !isOutsideConvertedCode(spec->getLocation())) {
      std::string args;
      llvm::raw_string_ostream stream(args);
      printTemplateArgList(stream, spec->getTemplateArgs());
      return stripAnonymousPrefixes(spec->getQualifiedNameAsString()) + "<" +
             args + ">";
    }
  }
  return plainTypeText(type);
}

std::string Emitter::qualifiedFunctionName(const FunctionDecl *fn) {
  if (const auto *method = dyn_cast<CXXMethodDecl>(fn)) {
    const auto *spec =
        dyn_cast<ClassTemplateSpecializationDecl>(method->getParent());
    // The class part goes through recordTypeText so that its arguments are spelled as they are
    // where the class itself is named.
    if (spec && !isOutsideConvertedCode(spec->getLocation()))
      return recordTypeText(QualType(context.getCanonicalTagType(spec))) +
             "::" + calleeNameText(fn);
    // A class declared in a function is named bare (the front end would
    // qualify it with the function's signature).
    if (method->getParent()->getParentFunctionOrMethod())
      return plainTypeText(
                 QualType(context.getCanonicalTagType(method->getParent()))) +
             "::" + calleeNameText(fn);
  }
  return stripAnonymousPrefixes(fn->getQualifiedNameAsString());
}

// Returns the list with its brackets, "<>" when there are no arguments. Types follow `converted`
// through templateArgText, unlike in printTemplateArgList.
std::string Emitter::templateArgListText(const TemplateArgumentList &args,
                                         bool converted) {
  std::string list;
  auto add = [&](const TemplateArgument &arg) {
    // The text so far decides about the comma, so an empty pack at the front leaves no separator.
    list += (list.empty() ? "" : ", ") + templateArgText(arg, converted);
  };
  for (const TemplateArgument &arg : args.asArray()) {
    if (arg.getKind() == TemplateArgument::Pack)
      for (const TemplateArgument &element : arg.pack_elements())
        add(element);
    else
      add(arg);
  }
  return "<" + list + ">";
}
