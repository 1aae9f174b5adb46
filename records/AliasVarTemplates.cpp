// Alias templates and variable templates, with the partial and explicit
// specialisations of variable templates:
//
//   template <typename  __TTP_0_0>
//   using Ptr = ::boost::brelm_ptr<__TTP_0_0>;
//   template <typename  __TTP_0_0> constexpr __TTP_0_0 pi = __TTP_0_0(3);
//   template <> constexpr int pi<int> = 7;
//
// Specialisations are printed where the source declares them, after what
// their initialisers use.

#include "emitter/Emitter.h"
#include "emitter/Switches.h"

#include "clang/AST/DeclTemplate.h"

using namespace clang;

// Writes alias templates, variable templates and variable template specialisations as source text
// to `*out`. Each printer that has template parameters copies the current parameter names,
// registers its own and passes its text through applyNameSubstitutions, with a
// RestoreNameSubstitutions object bounding the change. emittedOnce keeps an alias or a
// specialisation from being printed twice. printVarTemplate writes the template first and then,
// unless instantiations are disabled, hands its implicit instantiations to printVarTemplateSpec,
// which also handles explicit and partial specialisations.
void Emitter::printAliasTemplate(const TypeAliasTemplateDecl *tmpl) {
  const TypeAliasDecl *alias = tmpl ? tmpl->getTemplatedDecl() : nullptr;
  // The insertion is part of the test: the first redeclaration to arrive claims the canonical
  // declaration, and later ones return here.
  if (!alias || !emittedOnce.insert(tmpl->getCanonicalDecl()).second)
    return;
  traceEmit("alias-template", tmpl);
  emitLineDirective(declLineLoc(tmpl, tmpl->getBeginLoc()));
  // The copies have to be taken before registerTemplateParams changes the names. Being declared
  // before `restore`, they also outlive it.
  std::map<std::string, std::string> savedNames = templateParamNames;
  bool savedRename = renameTemplateParams;
  RestoreNameSubstitutions restore(*this, savedRename, savedNames);
  registerTemplateParams(tmpl->getTemplateParameters());
  std::string ind = indentText();
  *out << ind << "template <"
       << templateParamListText(tmpl->getTemplateParameters(), tmpl) << ">\n"
       << ind << "using " << alias->getName() << " = "
       << applyNameSubstitutions(typeText(alias->getUnderlyingType())) << ";\n";
}

namespace {
// "constexpr " and "static " as the variable was declared.
std::string varSpecifiersText(const VarDecl *var) {
  // Each word brings its own trailing blank, so the result goes straight before the type and is
  // empty when nothing applies.
  std::string text;
  if (var->getStorageClass() == SC_Static)
    text += "static ";
  // Only a written `inline` counts, not the one that constexpr implies for a static data member.
  if (var->isInlineSpecified())
    text += "inline ";
  if (var->isConstexpr())
    text += "constexpr ";
  return text;
}
} // namespace

void Emitter::printVarTemplate(const VarTemplateDecl *tmpl) {
  const VarDecl *var = tmpl ? tmpl->getTemplatedDecl() : nullptr;
  if (!var)
    return;
  traceEmit("var-template", tmpl);
  std::string ind = indentText();
  {
    // The enclosing block ends before the specialisations are printed, so this template's
    // parameter names do not reach them.
    std::map<std::string, std::string> savedNames = templateParamNames;
    bool savedRename = renameTemplateParams;
    RestoreNameSubstitutions restore(*this, savedRename, savedNames);
    registerTemplateParams(tmpl->getTemplateParameters());
    // Default arguments are written once, on the first declaration printed.
    bool defaults = templateDefaultsPrinted.insert(tmpl->getCanonicalDecl()).second;
    emitLineDirective(declLineLoc(tmpl, tmpl->getBeginLoc()));
    *out << ind << "template <"
         << templateParamListText(tmpl->getTemplateParameters(),
                                  defaults ? tmpl : nullptr)
         << "> " << varSpecifiersText(var)
         << applyNameSubstitutions(valueDeclaratorText(
                var->getType().getUnqualifiedType(), var->getName()));
    if (var->hasInit()) {
      bool savedConstant = constantContext;
      // Set only while the initialiser is turned into text, then put back, so a constexpr variable
      // does not affect what is printed after it.
      constantContext = var->isConstexpr();
      *out << " = " << exprText(var->getInit());
      constantContext = savedConstant;
    }
    *out << ";\n";
  }
  // Instantiation mode adds the specialisations the unit uses.
  if (instantiationsDisabled())
    return;
  for (const VarTemplateSpecializationDecl *spec : tmpl->specializations()) {
    // The latest redeclaration is the one asked for its kind. The cast is there because the set
    // yields const pointers and this call wants the non-const overload.
    const auto *latest =
        const_cast<VarTemplateSpecializationDecl *>(spec)->getMostRecentDecl();
    // Explicit and partial specialisations are left out, as they are printed at their own place in
    // the source.
    if (latest->getSpecializationKind() == TSK_ImplicitInstantiation)
      printVarTemplateSpec(latest);
  }
}

void Emitter::printVarTemplateSpec(const VarTemplateSpecializationDecl *spec) {
  // A specialisation without an initialiser has no value to write, and one from outside the
  // converted code is not repeated.
  if (!spec || !spec->hasInit() || isOutsideConvertedCode(spec->getLocation()))
    return;
  if (!emittedOnce.insert(spec).second)
    return;
  traceEmit("var-spec", spec);
  std::string ind = indentText();
  bool savedConstant = constantContext;
  constantContext = spec->isConstexpr();
  emitLineDirective(declLineLoc(spec, spec->getOuterLocStart()));
  std::string specifiers = varSpecifiersText(spec);
  // A partial specialisation is a kind of VarTemplateSpecializationDecl, so it has to be
  // recognised first; the other branch writes an empty parameter list.
  if (const auto *partial =
          dyn_cast<VarTemplatePartialSpecializationDecl>(spec)) {
    std::map<std::string, std::string> savedNames = templateParamNames;
    bool savedRename = renameTemplateParams;
    RestoreNameSubstitutions restore(*this, savedRename, savedNames);
    registerTemplateParams(partial->getTemplateParameters());
    // The arguments are taken as written because they mention the specialisation's own parameters,
    // as in `size<T *>`, and those names go through the substitution just registered.
    std::string args;
    for (const TemplateArgumentLoc &arg :
         partial->getTemplateArgsAsWritten()->arguments())
      args += (args.empty() ? "" : ", ") +
              applyNameSubstitutions(templateArgText(arg.getArgument(), true));
    *out << ind << "template <"
         << templateParamListText(partial->getTemplateParameters(), nullptr)
         << "> " << specifiers
         << applyNameSubstitutions(
                typeText(partial->getType().getUnqualifiedType()))
         << " " << partial->getName() << "<" << args
         << "> = " << exprText(partial->getInit()) << ";\n";
  } else {
    // Packs are flattened into the list: arguments `int` and a pack of `char, long` give `int,
    // char, long`. An empty pack adds neither text nor a comma.
    std::string args;
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      if (arg.getKind() == TemplateArgument::Pack) {
        for (const TemplateArgument &element : arg.pack_elements())
          args += (args.empty() ? "" : ", ") + templateArgText(element, true);
      } else {
        args += (args.empty() ? "" : ", ") + templateArgText(arg, true);
      }
    }
    *out << ind << "template <> " << specifiers
         << typeText(spec->getType().getUnqualifiedType()) << " "
         << spec->getName() << "<" << args << "> = "
         << exprText(spec->getInit()) << ";\n";
  }
  // Both branches end here, and the early returns come before the flag is changed, so it is put
  // back on every path.
  constantContext = savedConstant;
}
