// Names of declarations in the output: generated names for unnamed classes,
// flattened names of nested classes, and the small qualifier texts built
// from namespaces and enclosing classes.

#include "emitter/Emitter.h"
#include "emitter/NodeParents.h"
#include "types/RuntimeTraits.h"

#include "clang/AST/DeclTemplate.h"
#include "clang/AST/GlobalDecl.h"
#include "clang/AST/Mangle.h"
#include "clang/Basic/SourceManager.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/ADT/StringSwitch.h"

#include <cstdio>

using namespace clang;

// Builds the texts by which the output refers to declarations. declName is the base: it passes an
// existing name on to nameText and otherwise generates one from the enclosing scopes, the nesting
// depth and an index, with a hash where those could coincide. It stores generated names in
// anonymousNames under the canonical declaration, so redeclarations share one. flattenedName,
// recordPathText and recordBraceInitText build on it, while the qualifier functions walk the
// enclosing contexts outward and join the pieces outermost first. The trait functions near the end
// map std names to their runtime replacements, with an empty result meaning there is none.
static bool hasIdentifierName(const NamedDecl *d) {
  return d && d->getIdentifier() && !d->getName().empty();
}

// Closure types of lambdas are records without an identifier, so they count here beside unnamed
// structs, classes and unions. Unnamed enumerations are not records and do not count.
static bool isUnnamedRecord(const Decl *d) {
  const auto *record = dyn_cast<RecordDecl>(d);
  return record && !hasIdentifierName(record);
}

// Bytes outside [A-Za-z0-9_] become "_" and their decimal value.
static std::string sanitizedScopeName(const std::string &name) {
  std::string text;
  // The byte is read as unsigned so that non-ASCII text gives values from 128 to 255; a signed
  // char would put a minus sign into the name. For example, "operator+" becomes "operator_43".
  for (unsigned char c : name) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
        (c >= '0' && c <= '9') || c == '_')
      text += char(c);
    else
      text += "_" + std::to_string(unsigned(c));
  }
  return text;
}

static std::string hexPart(uint64_t value) {
  char buffer[16];
  // The mask keeps the low 32 bits, so the result is one underscore and exactly eight digits, and
  // with the terminator it needs 10 of the 16 bytes. The value 0x1a gives "_0000001a".
  snprintf(buffer, sizeof buffer, "_%08llx",
           (unsigned long long)(value & 0xffffffffULL));
  return buffer;
}

// A 32-bit FNV-1a hash: the same text gives the same number in every run
// and on every host.
static uint32_t stableHash(llvm::StringRef text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    // The product is meant to wrap at 32 bits, which unsigned arithmetic guarantees.
    hash *= 16777619u;
  }
  return hash;
}

namespace {
// Where a declaration starts: the file it is expanded in and the offset.
struct FilePosition {
  FileID file;
  unsigned offset = 0;
};

// A declaration with no valid location gets an invalid file and offset 0. Code that comes from a
// macro is placed where the macro is expanded, not where it is defined.
FilePosition positionOf(const SourceManager &sm, const Decl *d) {
  SourceLocation loc = d->getBeginLoc();
  if (loc.isInvalid())
    loc = d->getLocation();
  if (loc.isInvalid())
    return {};
  std::pair<FileID, unsigned> decomposed =
      sm.getDecomposedLoc(sm.getExpansionLoc(loc));
  return {decomposed.first, decomposed.second};
}
} // namespace

// The index of an unnamed record among the unnamed records of a namespace
// or the translation unit.  Declarations at that level come from many
// files, and which headers precede a record differs between translation
// units; counting only the records of the record's own file that come
// before it, across every block of the namespace, gives a header type the
// same index in every unit.  The file's hash, added to the name, keeps
// records of different files apart.
static unsigned fileLevelIndex(const SourceManager &sm,
                               const DeclContext *scope, const Decl *target) {
  FilePosition where = positionOf(sm, target);
  const Decl *canonical = target->getCanonicalDecl();
  std::set<const Decl *> counted;
  unsigned index = 0;
  // The closure calls itself through this variable, which is why it is a std::function and
  // captures by reference. Records inside extern "C" and export blocks belong to the surrounding
  // namespace, so the scan descends into those blocks; it does not descend into nested namespaces,
  // whose records are counted on their own.
  std::function<void(const DeclContext *)> scan =
      [&](const DeclContext *block) {
        for (const Decl *d : block->decls()) {
          if (isa<LinkageSpecDecl, ExportDecl>(d)) {
            scan(cast<DeclContext>(d));
            continue;
          }
          if (!isUnnamedRecord(d) || d->getCanonicalDecl() == canonical)
            continue;
          FilePosition at = positionOf(sm, d);
          // With unnamed records at offsets 100, 250 and 400 of one file, the one at 400 gets
          // index 2. A target without a location has offset 0, so nothing passes this test and its
          // index is 0.
          if (at.file != where.file || at.offset >= where.offset)
            continue;
          // The set holds canonical declarations, so a record reached through several declarations
          // raises the index once.
          if (counted.insert(d->getCanonicalDecl()).second)
            ++index;
        }
      };
  if (const auto *ns = dyn_cast<NamespaceDecl>(scope)) {
    for (const NamespaceDecl *block : ns->redecls())
      scan(block);
  } else {
    scan(scope);
  }
  return index;
}

static std::string fileHashPart(const SourceManager &sm, const Decl *d) {
  FilePosition where = positionOf(sm, d);
  std::string path;
  if (where.file.isValid())
    if (OptionalFileEntryRef entry = sm.getFileEntryRefForID(where.file)) {
      path = std::string(entry->getFileEntry().tryGetRealPathName());
      if (path.empty())
        path = std::string(entry->getName());
    }
  return hexPart(stableHash(path));
}

// Returns an empty text for null. For an unnamed declaration the parts are joined as "__anon", the
// enclosing scope names, depth, index, hash and typedef name; the first result is cached and
// returned from then on, so later calls agree with text already written.
std::string Emitter::declName(const NamedDecl *d) {
  if (!d)
    return std::string();
  if (hasIdentifierName(d))
    return nameText(d->getDeclName());

  const Decl *canonical = d->getCanonicalDecl();
  auto cached = anonymousNames.find(canonical);
  if (cached != anonymousNames.end())
    return cached->second;

  const DeclContext *scope = d->getDeclContext();
  const SourceManager &sm = sourceManager();

  // The depth counts each enclosing context below the translation unit, including the namespaces
  // and unnamed contexts that the scope names below leave out.
  unsigned depth = 0;
  for (const DeclContext *dc = scope; dc && !isa<TranslationUnitDecl>(dc);
       dc = dc->getParent())
    ++depth;

  std::vector<std::string> scopeParts;
  for (const DeclContext *dc = scope; dc && !isa<TranslationUnitDecl>(dc);
       dc = dc->getParent()) {
    const auto *named = dyn_cast<NamedDecl>(Decl::castFromDeclContext(dc));
    if (!named || isa<NamespaceDecl>(named))
      continue;
    std::string name = nameText(named->getDeclName());
    // The walk goes from the inside out, so inserting at the front leaves the outermost name
    // first. Names such as those of operators need sanitizing before they can be part of an
    // identifier.
    if (!name.empty())
      scopeParts.insert(scopeParts.begin(), sanitizedScopeName(name));
  }

  unsigned index = 0;
  std::string hash;
  // getRedeclContext looks through extern "C" and export blocks, so a record directly inside one
  // is still treated as being at namespace level and gets the file hash.
  const DeclContext *level = scope ? scope->getRedeclContext() : nullptr;
  if (level && level->isFileContext()) {
    index = fileLevelIndex(sm, level, d);
    hash = fileHashPart(sm, d);
  } else if (scope) {
    // Within a class or function the members have one fixed order, so counting the unnamed records
    // ahead of this one is enough: the third gets index 2.
    for (const Decl *member : scope->decls()) {
      if (!isUnnamedRecord(member))
        continue;
      if (member->getCanonicalDecl() == canonical)
        break;
      ++index;
    }
  }

  // Closure types of one lambda in different instantiations of a function
  // template are told apart by the instantiation's mangled name.
  const auto *record = dyn_cast<RecordDecl>(d);
  // An empty hash means the lambda is not at file level. Lambdas in a context that is still
  // dependent are left out, since no instantiation exists there to name.
  if (hash.empty() && record && record->isLambda() &&
      !record->isDependentContext()) {
    // Only the nearest enclosing function is considered: the loop stops there even if it is not an
    // instantiation, and the name then has no hash.
    for (const DeclContext *dc = scope; dc; dc = dc->getParent()) {
      const auto *fn = dyn_cast<FunctionDecl>(dc);
      if (!fn)
        continue;
      if (fn->isTemplateInstantiation()) {
        if (!mangler)
          mangler.reset(context.createMangleContext());
        std::string mangled;
        llvm::raw_string_ostream stream(mangled);
        // Constructors and destructors have several variants under the C++ ABI, and a GlobalDecl
        // for one must state which is meant. The complete-object variant is used throughout, so
        // the choice is the same for each lambda.
        if (const auto *ctor = dyn_cast<CXXConstructorDecl>(fn))
          mangler->mangleName(GlobalDecl(ctor, Ctor_Complete), stream);
        else if (const auto *dtor = dyn_cast<CXXDestructorDecl>(fn))
          mangler->mangleName(GlobalDecl(dtor, Dtor_Complete), stream);
        else
          mangler->mangleName(GlobalDecl(fn), stream);
        hash = hexPart(llvm::hash_value(llvm::StringRef(mangled)));
      }
      break;
    }
  }

  std::string typedefPart;
  // For "typedef struct {} T;" this part is "_T", and the whole name ends in it.
  if (const auto *tag = dyn_cast<TagDecl>(d))
    if (const TypedefNameDecl *td = tag->getTypedefNameForAnonDecl())
      typedefPart = "_" + (td->getIdentifier() ? td->getName().str() : "");

  std::string name = "__anon";
  for (const std::string &part : scopeParts)
    name += "_" + part;
  // The underscore between the numbers keeps depth 1 with index 12 ("_1_12") apart from depth 11
  // with index 2 ("_11_2"). The first unnamed struct in a class S inside a namespace becomes
  // "__anon_S_2_0" if nameText returns "S".
  name += "_" + std::to_string(depth) + "_" + std::to_string(index) + hash +
          typedefPart;
  anonymousNames[canonical] = name;
  return name;
}

// The record and the records around it, outermost first; a function or
// namespace in between ends the chain.
static std::vector<const RecordDecl *> recordChain(const RecordDecl *record) {
  std::vector<const RecordDecl *> chain;
  for (const RecordDecl *r = record; r;
       r = dyn_cast_or_null<RecordDecl>(r->getDeclContext()))
    chain.insert(chain.begin(), r);
  return chain;
}

// Each record in a nested chain is followed by "__", the last one too, so B inside A becomes
// "A__B__" and differs from a class the user named A__B. A record that is not nested in another,
// lies outside the converted code, or is met while flattening is off keeps its plain declName.
std::string Emitter::flattenedName(const RecordDecl *record) {
  if (!record)
    return std::string();
  if (isOutsideConvertedCode(record->getLocation()) || flatteningDisabled())
    return declName(record);
  std::vector<const RecordDecl *> chain = recordChain(record);
  if (chain.size() == 1)
    return declName(record);
  std::string name;
  for (const RecordDecl *r : chain)
    name += declName(r) + "__";
  return name;
}

std::string Emitter::namespacePrefixText(const Decl *d) const {
  std::string prefix;
  if (!d)
    return prefix;
  for (const DeclContext *dc = d->getDeclContext(); dc; dc = dc->getParent()) {
    const auto *ns = dyn_cast<NamespaceDecl>(dc);
    // Unnamed and inline namespaces are skipped, since names in them can be reached without naming
    // them. For b inside inline v1 inside a, the prefix is "a::b::"; enclosing classes add
    // nothing.
    if (ns && hasIdentifierName(ns) && !ns->isInline())
      prefix.insert(0, ns->getName().str() + "::");
  }
  return prefix;
}

std::string Emitter::recordPathText(const RecordDecl *record) {
  std::string path;
  if (!record)
    return path;
  std::vector<const RecordDecl *> chain = recordChain(record);
  for (size_t i = 0; i < chain.size(); ++i) {
    const RecordDecl *r = chain[i];
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(r)) {
      // The flag is raised only while this record's arguments are printed. It must be restored
      // before the next record in the chain, or one raw specialization would change how the later
      // ones are spelled.
      bool saved = rawOutsideBody;
      if (isRawRecord(spec))
        rawOutsideBody = true;
      std::string args;
      llvm::raw_string_ostream stream(args);
      printTemplateArgList(stream, spec->getTemplateArgs());
      rawOutsideBody = saved;
      path += spec->getNameAsString() + "<" + args + ">";
    } else if (const auto *cxx = dyn_cast<CXXRecordDecl>(r);
               cxx && cxx->getDescribedClassTemplate()) {
      const TemplateParameterList *params =
          cxx->getDescribedClassTemplate()->getTemplateParameters();
      std::string items;
      // A class template itself has no arguments yet, so its parameters are listed by depth and
      // position. For a template with a type T and a pack N, the list is the name for (0, 0), then
      // the name for (0, 1) followed by "...".
      for (unsigned k = 0; k < params->size(); ++k) {
        const NamedDecl *param = params->getParam(k);
        unsigned depth = 0;
        if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param))
          depth = type->getDepth();
        else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param))
          depth = value->getDepth();
        else if (const auto *tmpl = dyn_cast<TemplateTemplateParmDecl>(param))
          depth = tmpl->getDepth();
        if (k)
          items += ", ";
        items += positionalParamName(depth, k);
        if (param->isParameterPack())
          items += "...";
      }
      path += declName(r) + "<" + items + ">";
    } else {
      path += declName(r);
    }
    if (i + 1 < chain.size() && !path.empty())
      path += "::";
  }
  return path;
}

std::string Emitter::contextQualifierText(const DeclContext *dc) {
  std::vector<std::string> pieces;
  for (; dc; dc = dc->getParent()) {
    if (const auto *ns = dyn_cast<NamespaceDecl>(dc)) {
      if (hasIdentifierName(ns) && !ns->isInline())
        pieces.push_back(ns->getName().str());
      continue;
    }
    if (const auto *spec = dyn_cast<ClassTemplateSpecializationDecl>(dc)) {
      std::string text =
          plainTypeText(QualType(context.getCanonicalTagType(spec)));
      // A specialization with a usable text ends the walk, so anything that qualifies it must
      // already be in that text. If the text is empty, the walk goes on outward without it.
      if (!text.empty()) {
        pieces.push_back(text);
        break;
      }
      continue;
    }
    if (const auto *record = dyn_cast<CXXRecordDecl>(dc))
      if (!record->getDescribedClassTemplate() && hasIdentifierName(record))
        pieces.push_back(record->getName().str());
  }
  std::string text;
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
    text += *piece + "::";
  return text;
}

std::string Emitter::flattenedTemplateArgsText(const Decl *d) {
  if (flatteningDisabled())
    return std::string();
  const ClassTemplateSpecializationDecl *spec = nullptr;
  // The call also fills spec when the class belongs to a specialization. That decides between real
  // arguments and positional parameter names below.
  const ClassTemplateDecl *tmpl =
      enclosingClassTemplateOf(dyn_cast_or_null<CXXRecordDecl>(d), &spec);
  if (!tmpl)
    return std::string();
  std::vector<std::string> items;
  if (spec) {
    const PrintingPolicy &policy = context.getPrintingPolicy();
    auto add = [&](const TemplateArgument &arg) {
      if (arg.getKind() == TemplateArgument::Type) {
        items.push_back(typeText(arg.getAsType(), false));
        return;
      }
      std::string text;
      llvm::raw_string_ostream stream(text);
      arg.print(policy, stream, /*IncludeType=*/false);
      items.push_back(text);
    };
    for (const TemplateArgument &arg : spec->getTemplateArgs().asArray()) {
      // A pack is a single argument in the list, so its elements are added one by one: int with
      // the pack {char, long} gives three items, and an empty pack gives none.
      if (arg.getKind() == TemplateArgument::Pack) {
        for (const TemplateArgument &element : arg.pack_elements())
          add(element);
      } else {
        add(arg);
      }
    }
  } else {
    const TemplateParameterList *params = tmpl->getTemplateParameters();
    for (unsigned i = 0; i < params->size(); ++i)
      items.push_back(positionalParamName(params->getDepth(), i) +
                      (params->getParam(i)->isParameterPack() ? "..." : ""));
  }
  std::string text = "<";
  for (size_t i = 0; i < items.size(); ++i)
    text += (i ? ", " : "") + items[i];
  return text + ">";
}

// A type that is not a record gives just "{}". A C record or a class outside the converted code
// gives its type text and "{}", while a converted class gets the "__y()" argument, as in
// "n::S{__y(), }".
std::string Emitter::recordBraceInitText(QualType type) {
  QualType canonical = type.getCanonicalType();
  const auto *record = canonical->getAsRecordDecl();
  if (!canonical->isRecordType() || !record)
    return "{}";
  const PrintingPolicy &policy = context.getPrintingPolicy();
  if (!isa<CXXRecordDecl>(record))
    return type.getAsString(policy) + "{}";
  // The definition replaces a forward declaration first, because the location tested next must be
  // that of the class body.
  if (const RecordDecl *definition = record->getDefinition())
    record = definition;
  if (isOutsideConvertedCode(record->getLocation()))
    return type.getAsString(policy) + "{}";
  std::string name = hasIdentifierName(record)
                         ? stripAnonymousPrefixes(
                               record->getQualifiedNameAsString())
                         : declName(record);
  return name + "{__y(), }";
}

llvm::StringRef Emitter::proxyInvokeResultName(TemplateName name) {
  const TemplateDecl *tmpl = name.getAsTemplateDecl();
  if (!tmpl)
    return llvm::StringRef();
  std::string qualified = tmpl->getQualifiedNameAsString();
  if (qualified == "std::invoke_result")
    return "::boost::proxy_invoke_result";
  if (qualified == "std::invoke_result_t")
    return "::boost::proxy_invoke_result_t";
  return llvm::StringRef();
}

llvm::StringRef runtimePointerTraitName(const NamedDecl *tmpl) {
  // Operator templates have no identifier, and getName may only be called on a declaration that
  // has one, so this test must come first.
  if (!tmpl || !tmpl->getIdentifier())
    return llvm::StringRef();
  if (!tmpl->isInStdNamespace())
    return llvm::StringRef();
  return llvm::StringSwitch<llvm::StringRef>(tmpl->getName())
      .Case("is_pointer", "::boost::proxy_is_pointer")
      .Case("is_pointer_v", "::boost::proxy_is_pointer_v")
      .Case("remove_pointer", "::boost::proxy_remove_pointer")
      .Case("remove_pointer_t", "::boost::proxy_remove_pointer_t")
      .Default(llvm::StringRef());
}

llvm::StringRef runtimePointerTraitName(TemplateName name) {
  return runtimePointerTraitName(name.getAsTemplateDecl());
}

// Works on finished text, where no declaration is left to ask, and replaces whole qualified names
// only. Since "std::is_pointer" is refused when a letter, digit or underscore follows, it does not
// match inside "std::is_pointer_v".
std::string renamePointerTraits(std::string text) {
  static const char *const names[][2] = {
      {"std::is_pointer_v", "::boost::proxy_is_pointer_v"},
      {"std::is_pointer", "::boost::proxy_is_pointer"},
      {"std::remove_pointer_t", "::boost::proxy_remove_pointer_t"},
      {"std::remove_pointer", "::boost::proxy_remove_pointer"},
  };
  auto word = [](char c) { return isalnum((unsigned char)c) || c == '_'; };
  for (const auto &name : names) {
    llvm::StringRef from = name[0];
    for (size_t at = text.find(from.data()); at != std::string::npos;
         at = text.find(from.data(), at + 1)) {
      size_t start = at;
      // A leading "::" is taken into the match, so "::std::is_pointer<T>" becomes
      // "::boost::proxy_is_pointer<T>" without doubled colons. The test below then looks at what
      // precedes it, which rejects "a::std::is_pointer" and "mystd::is_pointer".
      if (start >= 2 && text.compare(start - 2, 2, "::") == 0)
        start -= 2;
      size_t end = at + from.size();
      if ((start > 0 && (word(text[start - 1]) || text[start - 1] == ':')) ||
          (end < text.size() && word(text[end])))
        continue;
      text.replace(start, end - start, name[1]);
      // The loop adds one before searching again, so this resumes right behind the inserted text.
      at = start + strlen(name[1]) - 1;
    }
  }
  return text;
}

std::string Emitter::operatorWrapperName(const char *suffix) {
  return std::string("__operator_") + (suffix ? suffix : "");
}
