// #line directives: the one in front of each converted declaration, and the
// marks in front of the statements of bodies, which keep the lines of a body
// pointing at their source however many lines the conversion adds.

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

#include "clang/AST/Stmt.h"
#include "clang/Basic/SourceManager.h"

#include <cstring>
#include <optional>

using namespace clang;

// A mark is a directive preceded by this character; only marks that the
// finished text needs become directives, and no mark reaches the output.
static constexpr char Mark = '\x01';

// A file name written between the quotes of a #line directive: quotes,
// backslashes and control characters must not end or break the literal.
static std::string escapeForStringLiteral(llvm::StringRef text) {
  std::string escaped;
  for (unsigned char c : text) {
    switch (c) {
    case '"': escaped += "\\\""; break;
    case '\\': escaped += "\\\\"; break;
    case '\n': escaped += "\\n"; break;
    case '\t': escaped += "\\t"; break;
    case '\r': escaped += "\\r"; break;
    default:
      if (c < 0x20 || c == 0x7f) {
        char buf[5];
        snprintf(buf, sizeof buf, "\\%03o", c);
        escaped += buf;
      } else
        escaped += char(c);
    }
  }
  return escaped;
}

// Writes "#line N \"file\"\n" for a file location, after the given prefix;
// nothing for a location in no file.  The quoted name of the last file asked
// for is kept: consecutive directives nearly always name the same one.
static void writeDirective(Emitter &emitter, llvm::raw_ostream &os,
                           llvm::StringRef prefix, SourceLocation loc) {
  const SourceManager &sm = emitter.sourceManager();
  std::pair<FileID, unsigned> place = sm.getDecomposedLoc(loc);
  AnswerCaches &caches = answerCachesOf(emitter);
  if (place.first != caches.directiveFile || caches.directiveFile.isInvalid()) {
    caches.directiveFile = place.first;
    StringRef file = sm.getFilename(loc);
    caches.directiveFileName =
        file.empty() ? std::string() : escapeForStringLiteral(file);
  }
  if (caches.directiveFileName.empty())
    return;
  os << prefix << "#line " << sm.getLineNumber(place.first, place.second)
     << " \"" << caches.directiveFileName << "\"\n";
}

void Emitter::emitLineDirective(SourceLocation loc) {
  if (loc.isInvalid() || outputDiscarded(*this))
    return;
  writeDirective(*this, *out, "\n", sourceManager().getSpellingLoc(loc));
}

void Emitter::markStatementLine(const Stmt *s) {
  if (!markStatementLines || !s || isa<CompoundStmt>(s) ||
      outputDiscarded(*this))
    return;
  SourceLocation loc = s->getBeginLoc();
  if (loc.isInvalid())
    return;
  // A statement that a macro wrote stands at the macro's use.
  writeDirective(*this, *out, llvm::StringRef(&Mark, 1),
                 sourceManager().getFileLoc(loc));
}

namespace {

// The line and file a #line directive names; the file as written between
// its quotes.
struct LinePlace {
  unsigned line = 0;
  llvm::StringRef file;
};

std::optional<LinePlace> parseDirective(llvm::StringRef line) {
  if (!line.consume_front("#line "))
    return std::nullopt;
  LinePlace place;
  if (line.consumeInteger(10, place.line) || !line.consume_front(" \"") ||
      !line.consume_back("\""))
    return std::nullopt;
  place.file = line;
  return place;
}

} // namespace

// Marks stand at the start of lines; one that text before it on its line
// leaves in the middle goes with its line break, and the line goes on as
// printed.
// The text is compacted in place: what is kept only ever moves towards the
// front.
static void dropMidLineMarks(std::string &buffer) {
  llvm::StringRef text = buffer;
  size_t kept = 0;
  size_t from = 0;
  auto keep = [&](size_t begin, size_t end) {
    if (kept != begin)
      std::memmove(&buffer[kept], &buffer[begin], end - begin);
    kept += end - begin;
  };
  for (size_t mark = text.find(Mark); mark != llvm::StringRef::npos;
       mark = text.find(Mark, mark + 1)) {
    size_t lineStart = text.rfind('\n', mark);
    lineStart = lineStart == llvm::StringRef::npos ? 0 : lineStart + 1;
    if (text.slice(lineStart, mark).trim().empty())
      continue;
    size_t end = text.find('\n', mark);
    end = end == llvm::StringRef::npos ? text.size() : end + 1;
    keep(from, mark);
    from = end;
  }
  keep(from, text.size());
  buffer.resize(kept);
}

void Emitter::writeKeepingBodyLines(std::string &source,
                                    llvm::raw_ostream &os) {
  dropMidLineMarks(source);
  llvm::StringRef text = source;
  // Where the next line of the output is, as the compiler will count it:
  // unknown until the first directive.
  std::optional<LinePlace> current;
  // A mark waits for the next line that is not blank: a directive there
  // replaces it, and blank lines before that line are written first.
  std::optional<LinePlace> pending;
  unsigned pendingBlanks = 0;
  auto flushBlanks = [&] {
    for (; pendingBlanks; --pendingBlanks) {
      os << "\n";
      if (current)
        ++current->line;
    }
  };

  while (!text.empty()) {
    size_t end = text.find('\n');
    llvm::StringRef line = text.substr(0, end);
    bool newline = end != llvm::StringRef::npos;
    text = newline ? text.substr(end + 1) : llvm::StringRef();

    if (size_t mark = line.find(Mark); mark != llvm::StringRef::npos) {
      pending = parseDirective(line.substr(mark + 1));
      continue;
    }
    if (pending && line.trim().empty() && newline) {
      ++pendingBlanks;
      continue;
    }
    if (std::optional<LinePlace> directive = parseDirective(line)) {
      pending.reset();
      flushBlanks();
      os << line << "\n";
      current = directive;
      continue;
    }
    if (pending) {
      flushBlanks();
      if (!current || current->line != pending->line ||
          current->file != pending->file) {
        os << "#line " << pending->line << " \"" << pending->file << "\"\n";
        current = pending;
      }
      pending.reset();
    }
    // The line's break follows it in the text: both go out in one write.
    os.write(line.data(), line.size() + (newline ? 1 : 0));
    if (newline && current)
      ++current->line;
  }
  flushBlanks();
}
