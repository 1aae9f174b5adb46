// Template parameters reach the output under positional names
// "__TTP_<depth>_<index>", never under the names the user wrote.  The
// template printers fill Emitter::templateParamNames before they print a
// template; applyNameSubstitutions then rewrites every finished piece of
// text.  The rewrite works on C++ text: string and character literals and
// comments are copied unchanged, and an identifier that names a member
// ("obj.T", "p->T") or follows "::" is not a parameter.

#include "emitter/Emitter.h"

#include "clang/AST/DeclTemplate.h"
#include "llvm/ADT/STLExtras.h"

using namespace clang;

std::string Emitter::positionalParamName(unsigned depth, unsigned index) {
  return "__TTP_" + std::to_string(depth) + "_" + std::to_string(index);
}

void Emitter::registerTemplateParams(const TemplateParameterList *params) {
  if (params) {
    for (const NamedDecl *param : *params) {
      if (const auto *type = dyn_cast<TemplateTypeParmDecl>(param)) {
        std::string key = type->getNameAsString();
        if (key.empty())
          key = "type-parameter-" + std::to_string(type->getDepth()) + "-" +
                std::to_string(type->getIndex());
        templateParamNames[key] =
            positionalParamName(type->getDepth(), type->getIndex());
      } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(param)) {
        if (!value->getName().empty())
          templateParamNames[value->getNameAsString()] =
              positionalParamName(value->getDepth(), value->getPosition());
      } else if (const auto *tmpl = dyn_cast<TemplateTemplateParmDecl>(param)) {
        if (!tmpl->getName().empty())
          templateParamNames[tmpl->getNameAsString()] =
              positionalParamName(tmpl->getDepth(), tmpl->getPosition());
      }
    }
  }
  renameTemplateParams = true;
}

void Emitter::registerEnclosingTemplateParams(
    const RedeclarableTemplateDecl *tmpl) {
  if (!tmpl)
    return;
  registerTemplateParams(tmpl->getTemplateParameters());
  // Other declarations of the same class template may name the parameters
  // differently; their names map to the same positions.
  for (const RedeclarableTemplateDecl *redecl : tmpl->redecls()) {
    const auto *other = dyn_cast<ClassTemplateDecl>(redecl);
    if (!other || redecl == tmpl)
      continue;
    const TemplateParameterList *params = other->getTemplateParameters();
    unsigned depth = params->getDepth();
    for (unsigned i = 0; i < params->size(); ++i) {
      const NamedDecl *param = params->getParam(i);
      if (param->getName().empty())
        continue;
      templateParamNames.emplace(param->getNameAsString(),
                                 positionalParamName(depth, i));
    }
  }
}

namespace {

bool isIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         c == '$' || (unsigned char)c >= 0x80;
}

bool isIdentifierChar(char c) {
  return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the identifier spelled just before a quote is a literal's
// encoding prefix, and whether that literal is a raw string.
bool isLiteralPrefix(llvm::StringRef word, bool &raw) {
  static const char *const plain[] = {"L", "u", "U", "u8"};
  static const char *const rawPrefixes[] = {"R", "LR", "uR", "UR", "u8R"};
  for (const char *prefix : plain)
    if (word == prefix) {
      raw = false;
      return true;
    }
  for (const char *prefix : rawPrefixes)
    if (word == prefix) {
      raw = true;
      return true;
    }
  return false;
}

// The end of the literal whose opening quote is at `at`.
size_t skipLiteral(const std::string &text, size_t at, bool raw) {
  size_t n = text.size();
  char quote = text[at];
  if (raw && quote == '"') {
    size_t open = text.find('(', at + 1);
    if (open == std::string::npos)
      return n;
    std::string closing = ")" + text.substr(at + 1, open - at - 1) + "\"";
    size_t close = text.find(closing, open + 1);
    return close == std::string::npos ? n : close + closing.size();
  }
  // An unterminated literal ends with its line.
  size_t i = at + 1;
  while (i < n && text[i] != quote && text[i] != '\n') {
    if (text[i] == '\\' && i + 1 < n)
      ++i;
    ++i;
  }
  return i < n && text[i] == quote ? i + 1 : i;
}

// Marks the characters of C++ text that may hold names: everything but
// string and character literals (with their encoding prefixes), comments
// and numbers.
std::vector<bool> codeMask(const std::string &text) {
  size_t n = text.size();
  std::vector<bool> code(n, true);
  auto clear = [&code](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      code[k] = false;
  };
  size_t i = 0;
  while (i < n) {
    char c = text[i];
    size_t end = i;
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      end = text.find('\n', i);
      end = end == std::string::npos ? n : end;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      end = text.find("*/", i + 2);
      end = end == std::string::npos ? n : end + 2;
    } else if (c == '"' || c == '\'') {
      end = skipLiteral(text, i, false);
    } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(text[i + 1]))) {
      // A number, with digit separators, exponents and suffixes.
      end = i + 1;
      while (end < n) {
        char d = text[end];
        char before = text[end - 1];
        if ((d == '+' || d == '-') && (before == 'e' || before == 'E' ||
                                       before == 'p' || before == 'P'))
          ++end;
        else if (isIdentifierChar(d) || d == '.' ||
                 (d == '\'' && end + 1 < n && isIdentifierChar(text[end + 1])))
          ++end;
        else
          break;
      }
    } else if (isIdentifierStart(c)) {
      size_t wordEnd = i + 1;
      while (wordEnd < n && isIdentifierChar(text[wordEnd]))
        ++wordEnd;
      bool raw = false;
      if (wordEnd < n && (text[wordEnd] == '"' || text[wordEnd] == '\'') &&
          isLiteralPrefix(llvm::StringRef(text).slice(i, wordEnd), raw))
        clear(i, end = skipLiteral(text, wordEnd, raw));
      else
        end = wordEnd; // an identifier: code
      i = end;
      continue;
    } else {
      ++i;
      continue;
    }
    clear(i, end);
    i = end;
  }
  return code;
}

// Whether the name at `at` names a member of an object: it follows "." or
// "->", blanks allowed in between.
bool followsMemberAccess(const std::string &text, size_t at) {
  size_t i = at;
  while (i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t'))
    --i;
  if (i >= 1 && text[i - 1] == '.')
    return true;
  return i >= 2 && text[i - 1] == '>' && text[i - 2] == '-';
}

// "type-parameter-D-I" / "value-parameter-D-I" starting with the word
// [at, wordEnd): the front end's spelling of a parameter it knows no name
// for.  Sets `end` past it.
bool matchInventedParam(const std::string &text, size_t at, size_t wordEnd,
                        std::string &depth, std::string &index, size_t &end) {
  llvm::StringRef word = llvm::StringRef(text).slice(at, wordEnd);
  if (word != "type" && word != "value")
    return false;
  static const char tail[] = "-parameter-";
  size_t i = wordEnd;
  if (text.compare(i, sizeof tail - 1, tail) != 0)
    return false;
  i += sizeof tail - 1;
  size_t start = i;
  while (i < text.size() && isDigit(text[i]))
    ++i;
  if (i == start || i >= text.size() || text[i] != '-')
    return false;
  depth = text.substr(start, i - start);
  start = ++i;
  while (i < text.size() && isDigit(text[i]))
    ++i;
  if (i == start)
    return false;
  index = text.substr(start, i - start);
  end = i;
  return true;
}

// Rewrites the class-rename pair in code: "From::name" loses its
// qualifier, any other whole-word "From" not followed by "<" becomes `to`.
// Neither happens to a name that follows "." or "->".
std::string renameClass(const std::string &text, const std::string &from,
                        const std::string &to) {
  std::vector<bool> code = codeMask(text);
  size_t n = text.size();
  auto isWord = [&](size_t k) { return k < n && isIdentifierChar(text[k]); };
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    if (code[i] && text.compare(i, from.size(), from) == 0) {
      size_t end = i + from.size();
      bool wordBefore = i > 0 && isWord(i - 1);
      bool colonBefore = i > 0 && text[i - 1] == ':';
      bool member = followsMemberAccess(text, i);
      if (!wordBefore && !colonBefore && !member &&
          text.compare(end, 2, "::") == 0 && isWord(end + 2)) {
        i = end + 2;
        continue;
      }
      if (!wordBefore && !member && !isWord(end) &&
          !(end < n && text[end] == '<')) {
        out += to;
        i = end;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

} // namespace

std::string Emitter::applyNameSubstitutions(const std::string &text) const {
  if (!renameTemplateParams || templateParamNames.empty())
    return text;
  // Most texts name none of the parameters: a text in which no name of the
  // map and no invented spelling occurs anywhere comes back as it is.
  if (classRenameFrom.empty() && templateParamNames.size() <= 16 &&
      text.find("-parameter-") == std::string::npos &&
      llvm::none_of(templateParamNames, [&](const auto &entry) {
        return text.find(entry.first) != std::string::npos;
      }))
    return text;

  // Parameter names and the front end's invented parameter spellings.
  std::vector<bool> code = codeMask(text);
  size_t n = text.size();
  std::string result;
  result.reserve(n + 16);
  size_t i = 0;
  while (i < n) {
    bool wordStart = code[i] && isIdentifierStart(text[i]) &&
                     !(i > 0 && code[i - 1] && isIdentifierChar(text[i - 1]));
    if (!wordStart) {
      result += text[i++];
      continue;
    }
    size_t end = i + 1;
    while (end < n && code[end] && isIdentifierChar(text[end]))
      ++end;
    std::string depth, index;
    size_t inventedEnd;
    if (matchInventedParam(text, i, end, depth, index, inventedEnd)) {
      result += "__TTP_" + depth + "_" + index;
      i = inventedEnd;
      continue;
    }
    auto found = templateParamNames.end();
    if (!(i > 0 && text[i - 1] == ':') && !followsMemberAccess(text, i))
      found = templateParamNames.find(text.substr(i, end - i));
    if (found != templateParamNames.end())
      result += found->second;
    else
      result.append(text, i, end - i);
    i = end;
  }

  if (!classRenameFrom.empty())
    result = renameClass(result, classRenameFrom, classRenameTo);
  return result;
}

std::string
Emitter::templateTemplateParamText(const TemplateTemplateParmDecl *param) const {
  std::string text = "template <";
  const TemplateParameterList *params = param->getTemplateParameters();
  bool first = true;
  for (const NamedDecl *inner : *params) {
    if (!first)
      text += ", ";
    first = false;
    if (const auto *type = dyn_cast<TemplateTypeParmDecl>(inner)) {
      text += "typename";
      if (type->isParameterPack())
        text += "...";
    } else if (const auto *value = dyn_cast<NonTypeTemplateParmDecl>(inner)) {
      text += applyNameSubstitutions(
          value->getType().getAsString(context.getPrintingPolicy()));
      if (value->isParameterPack())
        text += "...";
    } else {
      text += "template <typename> class";
    }
  }
  text += "> class";
  if (param->isParameterPack())
    text += " ...";
  text += " " + positionalParamName(param->getDepth(), param->getPosition());
  return text;
}

std::function<std::string(QualType)> Emitter::asWrittenTypeTextFn() const {
  const Emitter *self = this;
  return [self](QualType type) {
    return self->applyNameSubstitutions(
        type.getAsString(self->context.getPrintingPolicy()));
  };
}

RestoreNameSubstitutions::~RestoreNameSubstitutions() {
  emitter.renameTemplateParams = savedSwitch;
  if (&savedMap != &emitter.templateParamNames)
    emitter.templateParamNames = savedMap;
}
