// Forward declarations of classes: the block written once per translation
// unit after the framing texts (when it is switched on), grouped by
// namespace, and the single forward declarations that emission on demand
// writes where a class is named before its definition is printed.
//
// Every class is declared with "struct": the record printer defines every
// class, union and class template of the converted code as a struct (unions
// are lowered into structs that hold the union), and a class key that
// differs from the definition's is rejected for unions.

#include "emitter/Emitter.h"

#include "clang/AST/DeclCXX.h"
#include "clang/AST/DeclTemplate.h"

#include <map>

using namespace clang;

static bool hasIdentifierName(const NamedDecl *d) {
  return d->getIdentifier() && !d->getName().empty();
}

const ClassTemplateDecl *Emitter::enclosingClassTemplateOf(
    const CXXRecordDecl *record,
    const ClassTemplateSpecializationDecl **specOut) {
  if (specOut)
    *specOut = nullptr;
  if (!record || !hasIdentifierName(record) ||
      record->isAnonymousStructOrUnion() ||
      record->getDescribedClassTemplate() || record->isLambda() ||
      isOutsideConvertedCode(record->getLocation()))
    return nullptr;
  const DeclContext *parent = record->getDeclContext();
  if (isa<ClassTemplatePartialSpecializationDecl>(parent))
    return nullptr;
  const ClassTemplateDecl *tmpl = nullptr;
  if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(parent)) {
    if (!record->getInstantiatedFromMemberClass())
      return nullptr;
    tmpl = spec->getSpecializedTemplate();
    if (specOut)
      *specOut = spec;
  } else if (const auto *cls = dyn_cast<CXXRecordDecl>(parent)) {
    tmpl = cls->getDescribedClassTemplate();
  } else {
    return nullptr;
  }
  if (!tmpl || isOutsideConvertedCode(tmpl->getLocation())) {
    if (specOut)
      *specOut = nullptr;
    return nullptr;
  }
  return tmpl;
}

std::string Emitter::classTemplateHeadText(const CXXRecordDecl *record) {
  const ClassTemplateSpecializationDecl *spec = nullptr;
  const ClassTemplateDecl *tmpl = enclosingClassTemplateOf(record, &spec);
  if (!tmpl || spec)
    return std::string();
  return "template <" +
         templateParamListText(tmpl->getTemplateParameters(), nullptr) + "> ";
}

// Whether a class inside a function body (or nested in such a class).
static bool isInsideFunction(const CXXRecordDecl *record) {
  for (const DeclContext *dc = record->getDeclContext(); dc;
       dc = dc->getParent())
    if (dc->isFunctionOrMethod())
      return true;
  return false;
}

// Whether printDecl has taken a declaration of the class that declares it
// in the output: its definition, or a declaration written in place (with
// the block on, such a declaration prints nothing).
static bool isDeclaredByPrintDecl(const Emitter &e,
                                  const CXXRecordDecl *record) {
  if (e.printedDecls.count(record))
    return true;
  for (const TagDecl *redecl : record->redecls())
    if (e.printedDecls.count(redecl) &&
        (redecl->isCompleteDefinition() ||
         !Emitter::forwardDeclarationBlockEnabled()))
      return true;
  return false;
}

void Emitter::printRecordForwardDecl(const CXXRecordDecl *record) {
  if (namespaceSwitchLock || !record)
    return;
  if (flatteningDisabled() && record->getDeclContext()->isRecord())
    return;
  if (isOutsideConvertedCode(record->getLocation()) ||
      !hasIdentifierName(record))
    return;
  // Local classes are declared in their function; written at namespace
  // scope the line would declare another class.
  if (isInsideFunction(record))
    return;
  std::string key = record->getQualifiedNameAsString();
  if (forwardDeclaredRecords.count(key) || isDeclaredByPrintDecl(*this, record))
    return;
  forwardDeclaredRecords.insert(key);
  const ClassTemplateSpecializationDecl *spec = nullptr;
  if (enclosingClassTemplateOf(record, &spec) && spec)
    return;
  NamespaceScopeGuard guard(*this, record);
  *out << indentText() << classTemplateHeadText(record) << "struct "
       << flattenedName(record) << ";\n";
}

void Emitter::printForwardDeclarations() {
  using NamespacePath = std::vector<std::string>;
  std::map<NamespacePath, std::vector<std::string>> lines;
  std::vector<NamespacePath> order;

  auto candidate = [&](const CXXRecordDecl *record) {
    if (!hasIdentifierName(record) && !record->isLambda())
      return;
    const CXXRecordDecl *definition = record->getDefinition();
    if (isOutsideConvertedCode(
            (definition ? definition : record)->getLocation()))
      return;
    if (flatteningDisabled() && record->getDeclContext()->isRecord())
      return;
    // A local class is no member of the namespace around its function: a
    // declaration there would name another class.
    if (isInsideFunction(record) || record->isInjectedClassName())
      return;
    const DeclContext *dc = record->getDeclContext();
    while (dc && !dc->isTranslationUnit()) {
      if (const auto *ns = dyn_cast<NamespaceDecl>(dc)) {
        if (hasIdentifierName(ns))
          break;
        return; // an anonymous namespace
      }
      if (!isa<CXXRecordDecl, FunctionDecl, BlockDecl, CapturedDecl,
               TopLevelStmtDecl>(dc))
        return;
      dc = dc->getParent();
    }
    NamespacePath path;
    for (; dc && !dc->isTranslationUnit(); dc = dc->getParent()) {
      const auto *ns = dyn_cast<NamespaceDecl>(dc);
      if (!ns || !hasIdentifierName(ns))
        return;
      path.push_back(ns->getName().str());
    }
    std::reverse(path.begin(), path.end());
    if (!forwardDeclaredRecords.insert(record->getQualifiedNameAsString())
             .second)
      return;
    const ClassTemplateSpecializationDecl *spec = nullptr;
    if (enclosingClassTemplateOf(record, &spec) && spec)
      return;
    auto found = lines.find(path);
    if (found == lines.end()) {
      found = lines.emplace(path, std::vector<std::string>()).first;
      order.push_back(path);
    }
    found->second.push_back(classTemplateHeadText(record) + "struct " +
                            flattenedName(record) + ";");
  };

  std::vector<const DeclContext *> stack{context.getTranslationUnitDecl()};
  while (!stack.empty()) {
    const DeclContext *dc = stack.back();
    stack.pop_back();
    for (const Decl *d : dc->decls()) {
      if (const auto *ns = dyn_cast<NamespaceDecl>(d)) {
        stack.push_back(ns);
      } else if (const auto *fn = dyn_cast<FunctionDecl>(d)) {
        if (fn->doesThisDeclarationHaveABody())
          stack.push_back(fn);
      } else if (const auto *tmpl = dyn_cast<FunctionTemplateDecl>(d)) {
        if (tmpl->getTemplatedDecl()->doesThisDeclarationHaveABody())
          stack.push_back(tmpl->getTemplatedDecl());
        for (const FunctionDecl *spec : tmpl->specializations()) {
          const FunctionDecl *latest = spec->getMostRecentDecl();
          if (latest->doesThisDeclarationHaveABody())
            stack.push_back(latest);
        }
      } else if (const auto *tmpl = dyn_cast<ClassTemplateDecl>(d)) {
        if (const CXXRecordDecl *pattern = tmpl->getTemplatedDecl();
            pattern && pattern->isCompleteDefinition())
          stack.push_back(pattern);
        for (const ClassTemplateSpecializationDecl *spec :
             tmpl->specializations()) {
          const auto *latest =
              cast<ClassTemplateSpecializationDecl>(
              const_cast<ClassTemplateSpecializationDecl *>(spec)
                  ->getMostRecentDecl());
          if (latest->isCompleteDefinition())
            stack.push_back(latest);
        }
      } else if (const auto *record = dyn_cast<CXXRecordDecl>(d)) {
        if (isa<ClassTemplateSpecializationDecl>(record)) {
          if (record->isCompleteDefinition() &&
              (!record->isDependentContext() || record->isLambda()))
            stack.push_back(record);
          continue;
        }
        // A class declared and never defined is declared here too: with
        // the block on, its own declaration prints nothing.
        if (record->isCompleteDefinition() &&
            (!record->isDependentContext() || record->isLambda()))
          stack.push_back(record);
        candidate(record);
      }
    }
  }

  if (order.empty())
    return;
  *out << "// Forward declarations (resolve forward-referenced types)\n";
  for (const NamespacePath &path : order) {
    std::string line;
    for (size_t i = 0; i < path.size(); ++i)
      line += (isInlineNamespacePrefix(path, i) ? "inline namespace "
                                                : "namespace ") +
              path[i] + " { ";
    const std::vector<std::string> &items = lines[path];
    for (size_t i = 0; i < items.size(); ++i)
      line += (i ? " " : "") + items[i];
    for (size_t i = 0; i < path.size(); ++i)
      line += " }";
    *out << line << "\n";
  }
  *out << "\n";
}
