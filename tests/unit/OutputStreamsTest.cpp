// The streams between the printers and the output: the writer that turns
// statement marks into #line directives, and the holder of the capture
// pass's text.  Both must give the same bytes however the text reaches
// them: in one write, in pieces that split lines and directives anywhere,
// or through the holder's temporary file or its memory.

#include "emitter/LineDirectives.h"

#include "llvm/Support/raw_ostream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Runs `text` through a line writer in pieces of `piece` bytes (0: in one
// write) and returns what reached the target.
std::string throughLines(const std::string &text, size_t piece) {
  std::string result;
  llvm::raw_string_ostream target(result);
  {
    BodyLineWriter lines(target);
    // Every write reaches the writer as it is made.
    lines.SetUnbuffered();
    if (!piece)
      lines << text;
    else
      for (size_t at = 0; at < text.size(); at += piece)
        lines << text.substr(at, piece);
    lines.finish();
  }
  target.flush();
  return result;
}

// A mark as the printers write it in front of a statement.
std::string mark(unsigned line, const char *file) {
  return "\x01#line " + std::to_string(line) + " \"" + file + "\"\n";
}

TEST(BodyLineWriter, KeepsDirectivesOnlyWhereLinesDrift) {
  struct Case {
    const char *what;
    std::string in, out;
  } cases[] = {
      {"a statement on the line its mark names needs no directive; one "
       "further down does",
       "#line 10 \"a.cpp\"\nint f()\n{\n" + mark(12, "a.cpp") + "  x;\n" +
           mark(20, "a.cpp") + "  y;\n}\n",
       "#line 10 \"a.cpp\"\nint f()\n{\n  x;\n#line 20 \"a.cpp\"\n  y;\n}\n"},
      {"a mark before any directive always becomes one",
       mark(3, "b.cpp") + "z;\n", "#line 3 \"b.cpp\"\nz;\n"},
      {"another file on the same line number",
       "#line 4 \"a.cpp\"\n" + mark(5, "b.cpp") + "q;\n",
       "#line 4 \"a.cpp\"\n#line 5 \"b.cpp\"\nq;\n"},
      {"blank lines between a mark and its statement go before the "
       "directive, and count",
       "#line 1 \"a.cpp\"\nx;\n" + mark(2, "a.cpp") + "\n  \n" + "y;\n" +
           mark(3, "a.cpp") + "w;\n",
       "#line 1 \"a.cpp\"\nx;\n\n\n#line 2 \"a.cpp\"\ny;\nw;\n"},
      {"a later mark replaces one still waiting",
       mark(7, "a.cpp") + mark(9, "a.cpp") + "v;\n",
       "#line 9 \"a.cpp\"\nv;\n"},
      {"a directive written as such replaces a waiting mark",
       mark(7, "a.cpp") + "#line 30 \"c.cpp\"\nu;\n" + mark(31, "c.cpp") +
           "t;\n",
       "#line 30 \"c.cpp\"\nu;\nt;\n"},
      {"a mark after text on its line joins that line to the next",
       "#line 1 \"c.cpp\"\nif (c) " + mark(7, "c.cpp") + "    w();\nnext;\n" +
           mark(3, "c.cpp") + "last;\n",
       "#line 1 \"c.cpp\"\nif (c)     w();\nnext;\nlast;\n"},
      {"a mark that names no place is dropped with what waited",
       "#line 1 \"a.cpp\"\n" + mark(8, "a.cpp") + "\x01junk\ns;\n",
       "#line 1 \"a.cpp\"\ns;\n"},
      {"#line text that is no directive, or not at the start of its line, "
       "is plain text",
       "#line x \"a\"\nint y; // #line 5 \"z\"\n#line 5 \"open\n" +
           mark(1, "a.cpp") + "r;\n",
       "#line x \"a\"\nint y; // #line 5 \"z\"\n#line 5 \"open\n"
       "#line 1 \"a.cpp\"\nr;\n"},
      {"the last line may lack its line break",
       "#line 2 \"a.cpp\"\nend;\n" + mark(9, "a.cpp") + "tail",
       "#line 2 \"a.cpp\"\nend;\n#line 9 \"a.cpp\"\ntail"},
      {"nothing after a trailing mark", "a;\n" + mark(9, "a.cpp"), "a;\n"},
      {"no text", "", ""},
  };
  for (const Case &c : cases)
    for (size_t piece : {0, 1, 2, 3, 5, 7, 16})
      EXPECT_EQ(throughLines(c.in, piece), c.out)
          << c.what << " (pieces of " << piece << ")";
}

TEST(BodyLineWriter, CountsLinesAcrossLongRunsOfPlainText) {
  // Many plain lines between two marks: the second mark's line is reached
  // exactly when the lines in between are counted right, whatever the
  // pieces.
  std::string body;
  for (int i = 0; i < 5000; ++i)
    body += "    int v" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  std::string text = "#line 100 \"big.cpp\"\n" + body + mark(5100, "big.cpp") +
                     "hit;\n" + body + mark(10100, "big.cpp") + "miss;\n";
  std::string expected = "#line 100 \"big.cpp\"\n" + body + "hit;\n" + body +
                         "#line 10100 \"big.cpp\"\nmiss;\n";
  for (size_t piece : {0, 1, 13, 4096, 65536})
    EXPECT_EQ(throughLines(text, piece), expected) << "pieces of " << piece;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char *name, const char *value) : name(name) {
    if (const char *old = std::getenv(name))
      saved = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }

private:
  const char *name;
  std::optional<std::string> saved;
};

std::string heldAndWritten(const std::string &text, bool discardFirst) {
  std::string result;
  llvm::raw_string_ostream target(result);
  HeldText held;
  if (discardFirst) {
    held << "thrown away\n";
    held.discard();
  }
  // Writes of every size, some larger than the holder's own buffer.
  for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 3 % 700001)
    held << text.substr(at, step);
  held.writeTo(target);
  target.flush();
  return result;
}

TEST(HeldText, GivesBackWhatItWasGivenInFileOrMemory) {
  std::string text;
  for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
    text += "line " + std::to_string(i * 7919 % 100003) + " of the held text\n";
  // The system's temporary directory, then one that does not exist: the
  // text is held in memory instead.
  EXPECT_EQ(heldAndWritten(text, false), text);
  EXPECT_EQ(heldAndWritten(text, true), text);
  {
    ScopedEnv tmpdir("TMPDIR", "/nonexistent/vultix-held-text-test");
    EXPECT_EQ(heldAndWritten(text, false), text);
    EXPECT_EQ(heldAndWritten(text, true), text);
  }
  EXPECT_EQ(heldAndWritten("", false), "");
}

TEST(HeldText, ForgetsWhatItDiscards) {
  std::string result;
  llvm::raw_string_ostream target(result);
  HeldText held;
  held << std::string(1 << 20, 'x');
  held.discard();
  held.writeTo(target);
  target.flush();
  EXPECT_EQ(result, "");
}

} // namespace
