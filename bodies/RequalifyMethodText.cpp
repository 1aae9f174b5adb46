// The deferred-method printer writes an out-of-class member definition
// into a buffer, naming the class as the front end spells it.  Before the
// text reaches the output it is requalified here: qualifiers naming the
// class (and its enclosing class templates) take the output's spelling with
// positional template arguments, an unqualified mention of the class in
// the head gets the class's scope, and dependent member types in the head
// get the "typename" keyword an out-of-class definition needs.

#include "emitter/Emitter.h"

using namespace clang;

namespace {

bool isIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

// Where the head of a definition ends: at the first "\n{\n", or earlier at
// the newline before a line that opens a constructor initialiser list
// (first non-blank characters ": ").
size_t headEnd(const std::string &text) {
  size_t body = text.find("\n{\n");
  if (body == std::string::npos)
    body = text.size();
  for (size_t nl = text.find('\n'); nl != std::string::npos && nl < body;
       nl = text.find('\n', nl + 1)) {
    size_t i = nl + 1;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
    if (i + 1 < text.size() && text[i] == ':' && text[i + 1] == ' ')
      return nl;
  }
  return body;
}

// Replaces `from` by `to` wherever `from` + "::" stands at the start of the
// text or after a character that cannot continue an identifier.
void replaceQualifier(std::string &text, const std::string &from,
                      const std::string &to) {
  if (from.empty())
    return;
  std::string pattern = from + "::";
  size_t at = text.find(pattern);
  while (at != std::string::npos) {
    if (at == 0 || !isIdentifierChar(text[at - 1])) {
      text.replace(at, from.size(), to);
      at = text.find(pattern, at + to.size());
    } else {
      at = text.find(pattern, at + 1);
    }
  }
}

// Whether the "<" or ">" at `i` belongs to an operator name
// ("operator<", "operator>>=", "operator<=>"); the name takes the longest
// operator token after "operator", so a bracket may follow it.
bool isInOperatorName(const std::string &text, size_t i) {
  size_t start = i;
  while (start > 0 && (text[start - 1] == '<' || text[start - 1] == '>' ||
                       text[start - 1] == '='))
    --start;
  static const std::string word = "operator";
  if (start < word.size() ||
      text.compare(start - word.size(), word.size(), word) != 0 ||
      (start > word.size() && isIdentifierChar(text[start - word.size() - 1])))
    return false;
  static const char *const tokens[] = {"<=>", "<<=", ">>=", "<<", ">>",
                                       "<=",  ">=",  "<",   ">"};
  for (const char *token : tokens) {
    size_t length = std::char_traits<char>::length(token);
    if (text.compare(start, length, token) == 0)
      return i < start + length;
  }
  return false;
}

size_t skipBlanks(const std::string &text, size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  return i;
}

} // namespace

size_t matchingTemplateClose(const std::string &text, size_t open) {
  if (open >= text.size() || text[open] != '<')
    return std::string::npos;
  int depth = 0;
  int parens = 0;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(' || c == '[' || c == '{') {
      ++parens;
    } else if (c == ')' || c == ']' || c == '}') {
      if (parens == 0)
        return std::string::npos;
      --parens;
    } else if (parens > 0 || ((c == '<' || c == '>') && i != open &&
                              isInOperatorName(text, i))) {
      // Comparisons and shifts inside parentheses, and operator names, are
      // no brackets.
      continue;
    } else if (c == '<') {
      // Only a "<" directly after a name opens a template argument list;
      // the front end writes "a < b" with blanks.
      if (i == open || (i > 0 && isIdentifierChar(text[i - 1])))
        ++depth;
    } else if (c == '>') {
      if (i > 0 && text[i - 1] == '-')
        continue; // "->"
      if (--depth == 0)
        return i;
    }
  }
  return std::string::npos;
}

std::string withoutTemplateArgs(const std::string &text) {
  std::string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<' && i > 0 && isIdentifierChar(text[i - 1]) &&
        !isInOperatorName(text, i)) {
      size_t close = matchingTemplateClose(text, i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    result += text[i++];
  }
  return result;
}

std::string requalifyMethodText(
    std::string text, const std::string &oldQualifier,
    const std::string &newQualifier,
    const std::vector<std::pair<std::string, std::string>> &extraRenames) {
  // 1-2. The class's own qualifier, then those of its enclosing classes.
  replaceQualifier(text, oldQualifier, newQualifier);
  for (const auto &rename : extraRenames)
    replaceQualifier(text, rename.first, rename.second);

  size_t head = headEnd(text);

  // 3. An unqualified mention of the class in the head gets its scope.
  size_t lastColons = oldQualifier.rfind("::");
  if (lastColons != std::string::npos) {
    std::string scope = oldQualifier.substr(0, lastColons + 2);
    std::string name = oldQualifier.substr(lastColons + 2);
    if (!name.empty()) {
      for (size_t at = text.find(name); at != std::string::npos && at < head;
           at = text.find(name, at + 1)) {
        if (at > 0 && (text[at - 1] == ':' || isIdentifierChar(text[at - 1])))
          continue;
        size_t end = at + name.size();
        if (text.compare(end, 1, "<") != 0 && text.compare(end, 2, "::") != 0)
          continue;
        text.insert(at, scope);
        head += scope.size();
        at += scope.size();
      }
    }
  }

  // 4. "typename " before dependent member names of the class's
  // specialisations in the head.
  std::vector<std::string> names{oldQualifier};
  for (const auto &rename : extraRenames)
    names.push_back(rename.first);
  static const std::string keyword = "typename ";
  for (const std::string &name : names) {
    if (name.empty())
      continue;
    std::string pattern = name + "<";
    for (size_t at = text.find(pattern); at != std::string::npos && at < head;
         at = text.find(pattern, at + 1)) {
      // A longer name that merely ends in this one is another class.
      if (at > 0 && (isIdentifierChar(text[at - 1]) || text[at - 1] == ':'))
        continue;
      size_t close = matchingTemplateClose(text, at + name.size());
      if (close == std::string::npos || text.compare(close + 1, 2, "::") != 0)
        continue;
      size_t i = close + 3;
      size_t firstStart = i;
      while (i < text.size() && isIdentifierChar(text[i]))
        ++i;
      std::string first = text.substr(firstStart, i - firstStart);
      size_t afterFirst = skipBlanks(text, i);
      unsigned components = 1;
      // The name being defined, an operator or a destructor of a nested
      // class (`List<T>::Iter::operator++`, `List<T>::Iter::~Iter`), is
      // not a type.
      bool namesMember = false;
      while (text.compare(i, 2, "::") == 0) {
        size_t j = i + 2;
        size_t start = j;
        if (text.compare(j, 1, "~") == 0) {
          namesMember = true;
          break;
        }
        while (j < text.size() && isIdentifierChar(text[j]))
          ++j;
        if (j == start)
          break;
        ++components;
        if (text.compare(start, j - start, "operator") == 0)
          namesMember = true;
        i = j;
      }
      if (namesMember)
        continue;
      size_t next = skipBlanks(text, i);
      char after = next < text.size() ? text[next] : '\0';
      char afterFirstChar = afterFirst < text.size() ? text[afterFirst] : '\0';
      if (first.empty() || first == "operator")
        continue;
      if (components >= 2 &&
          (after == ')' || after == ',' || after == ';' || after == '('))
        continue;
      if (afterFirstChar == '<' || afterFirstChar == '(')
        continue;
      if (at >= keyword.size() &&
          text.compare(at - keyword.size(), keyword.size(), keyword) == 0)
        continue;
      text.insert(at, keyword);
      head += keyword.size();
      at += keyword.size();
    }
  }
  return text;
}

void RequalifyDeferredMethodText::operator()() const {
  if (!capture || !captured)
    return;
  capture->flush();
  std::string text = requalifyMethodText(*captured, oldQualifier,
                                         newQualifier, extraRenames);
  emitter.out = saved;
  *saved << text;
}
