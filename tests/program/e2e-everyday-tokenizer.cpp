// A tokenizer for a small expression language: a Token struct with default
// member initialisers, a Lexer class over a std::string_view, keywords in a
// std::unordered_map, and a recursive-descent evaluator over the tokens.
// RUN: %e2e %s
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Turns source text into a list of tokens and computes arithmetic from such a list. Lexer::all
// calls next until an End token is stored, and Evaluator walks the list with a single index.
// Precedence comes from the call chain: expression handles + and -, term handles * and /, and
// factor handles numbers, parentheses and unary minus. The closing End token is what stops the
// operator loops, so it must stay last in the list.
enum class Kind { Number, Name, Keyword, Symbol, End };

struct Token {
  Kind kind = Kind::End;
  std::string text;
  double value = 0;
  int column = 0;
};

class Lexer {
public:
  explicit Lexer(std::string_view source) : source_(source) {}
  // The position is not reset, so a second call returns just the End token.
  std::vector<Token> all() {
    std::vector<Token> tokens;
    for (Token t = next(); ; t = next()) {
      tokens.push_back(t);
      if (t.kind == Kind::End)
        break;
    }
    return tokens;
  }

private:
  Token next() {
    while (pos_ < source_.size() && std::isspace((unsigned char)source_[pos_]))
      ++pos_;
    Token t;
    // Set after the spaces are skipped and before the end test, so End also carries a column, 31
    // for the text in main.
    t.column = static_cast<int>(pos_);
    if (pos_ >= source_.size())
      return t;
    char c = source_[pos_];
    if (std::isdigit((unsigned char)c)) {
      size_t start = pos_;
      while (pos_ < source_.size() &&
             (std::isdigit((unsigned char)source_[pos_]) || source_[pos_] == '.'))
        ++pos_;
      t.kind = Kind::Number;
      t.text = std::string(source_.substr(start, pos_ - start));
      t.value = std::stod(t.text);
    } else if (std::isalpha((unsigned char)c)) {
      size_t start = pos_;
      while (pos_ < source_.size() && std::isalnum((unsigned char)source_[pos_]))
        ++pos_;
      t.text = std::string(source_.substr(start, pos_ - start));
      // A word is read whole before the lookup, so "letter" is a name although it starts with
      // "let".
      t.kind = keywords_.count(t.text) ? Kind::Keyword : Kind::Name;
    } else {
      t.kind = Kind::Symbol;
      t.text = std::string(1, c);
      ++pos_;
    }
    return t;
  }

  std::string_view source_;
  size_t pos_ = 0;
  std::unordered_map<std::string, int> keywords_{{"let", 1}, {"print", 2}};
};

class Evaluator {
public:
  explicit Evaluator(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}
  double expression() {
    double v = term();
    while (peek("+") || peek("-"))
      v = take().text == "+" ? v + term() : v - term();
    return v;
  }

private:
  bool peek(const char *symbol) const {
    return tokens_[at_].kind == Kind::Symbol && tokens_[at_].text == symbol;
  }
  const Token &take() { return tokens_[at_++]; }
  double term() {
    double v = factor();
    while (peek("*") || peek("/"))
      v = take().text == "*" ? v * factor() : v / factor();
    return v;
  }
  double factor() {
    if (peek("(")) {
      // Drops the opening parenthesis; the second take drops the closing one, so the input has to
      // be balanced.
      take();
      double v = expression();
      take();
      return v;
    }
    if (peek("-")) {
      take();
      // Recursing into factor binds the minus tighter than * and /: -4 / (2 - 4) is (-4) / (-2) =
      // 2.
      return -factor();
    }
    return take().value;
  }
  std::vector<Token> tokens_;
  size_t at_ = 0;
};

const char *name(Kind k) {
  switch (k) {
  case Kind::Number: return "num";
  case Kind::Name: return "name";
  case Kind::Keyword: return "kw";
  case Kind::Symbol: return "sym";
  case Kind::End: return "end";
  }
  return "?";
}

int main() {
  Lexer lexer("let x1 = (3 + 4.5) * 2 print x1");
  for (const Token &t : lexer.all())
    std::printf("%s '%s' @%d\n", name(t.kind), t.text.c_str(), t.column);
  const char *inputs[] = {"1 + 2 * 3", "(1 + 2) * 3", "-4 / (2 - 4)", "2 * -3.5"};
  for (const char *input : inputs) {
    // Tokens own their text as std::string, so they outlive the temporary Lexer that produced
    // them.
    Evaluator e(Lexer(input).all());
    std::printf("%s = %g\n", input, e.expression());
  }
  return 0;
}
