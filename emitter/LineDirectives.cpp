// #line directives: the one in front of each converted declaration, and the
// marks in front of the statements of bodies, which keep the lines of a body
// pointing at their source however many lines the conversion adds.

#include "emitter/LineDirectives.h"

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

#include "clang/AST/Stmt.h"
#include "clang/Basic/SourceManager.h"
#include "llvm/Support/Compression.h"
#include "llvm/Support/Error.h"
#include "llvm/Support/ErrorHandling.h"

#include <algorithm>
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

BodyLineWriter::BodyLineWriter(llvm::raw_ostream &target) : target(target) {}

BodyLineWriter::~BodyLineWriter() { flush(); }

void BodyLineWriter::write_impl(const char *ptr, size_t size) {
  written += size;
  llvm::StringRef text(ptr, size);
  while (!text.empty()) {
    size_t end = text.find('\n');
    if (end == llvm::StringRef::npos) {
      partial.append(text.data(), text.size());
      return;
    }
    if (partial.empty()) {
      takeLine(text.substr(0, end), true);
    } else {
      partial.append(text.data(), end);
      takeLine(partial, true);
      partial.clear();
    }
    text = text.substr(end + 1);
  }
}

// Marks stand at the start of lines; one that text before it on its line
// leaves in the middle goes with its line break, and the line goes on as
// printed: it joins the next one.
void BodyLineWriter::takeLine(llvm::StringRef line, bool newline) {
  for (size_t mark = line.find(Mark); mark != llvm::StringRef::npos;
       mark = line.find(Mark, mark + 1))
    if (!line.substr(0, mark).trim().empty()) {
      joined.append(line.data(), mark);
      joining = true;
      return;
    }
  if (!joining) {
    writeLine(line, newline);
    return;
  }
  joined.append(line.data(), line.size());
  joining = false;
  writeLine(joined, newline);
  joined.clear();
}

void BodyLineWriter::flushBlanks() {
  for (; pendingBlanks; --pendingBlanks) {
    target << "\n";
    if (current)
      ++current->line;
  }
}

void BodyLineWriter::writeLine(llvm::StringRef line, bool newline) {
  // Text ends here: no line is left.
  if (line.empty() && !newline)
    return;
  if (size_t mark = line.find(Mark); mark != llvm::StringRef::npos) {
    if (std::optional<LinePlace> place = parseDirective(line.substr(mark + 1))) {
      if (!pending)
        pending.emplace();
      pending->line = place->line;
      pending->file.assign(place->file.data(), place->file.size());
    } else {
      pending.reset();
    }
    return;
  }
  if (pending && newline && line.trim().empty()) {
    ++pendingBlanks;
    return;
  }
  if (std::optional<LinePlace> directive = parseDirective(line)) {
    pending.reset();
    flushBlanks();
    target << line << "\n";
    if (!current)
      current.emplace();
    current->line = directive->line;
    current->file.assign(directive->file.data(), directive->file.size());
    return;
  }
  if (pending) {
    flushBlanks();
    if (!current || current->line != pending->line ||
        current->file != pending->file) {
      target << "#line " << pending->line << " \"" << pending->file << "\"\n";
      current = pending;
    }
    pending.reset();
  }
  target << line;
  if (newline) {
    target << '\n';
    if (current)
      ++current->line;
  }
}

void BodyLineWriter::finish() {
  flush();
  if (!partial.empty()) {
    std::string last = std::move(partial);
    partial.clear();
    takeLine(last, false);
  }
  if (joining) {
    joining = false;
    writeLine(joined, false);
    joined.clear();
  }
  flushBlanks();
}

// Pieces are compressed one by one as they fill: a piece is a small part of
// a unit's text, and the compressor's tables for it stay small.
static constexpr size_t HeldPieceSize = 256 * 1024;

HeldText::HeldText() { open.reserve(HeldPieceSize); }

HeldText::~HeldText() { flush(); }

void HeldText::write_impl(const char *ptr, size_t size) {
  written += size;
  while (size) {
    size_t room = HeldPieceSize - open.size();
    size_t taken = std::min(room, size);
    open.append(ptr, taken);
    ptr += taken;
    size -= taken;
    if (open.size() == HeldPieceSize)
      seal();
  }
}

void HeldText::seal() {
  Piece piece;
  llvm::ArrayRef<uint8_t> bytes(
      reinterpret_cast<const uint8_t *>(open.data()), open.size());
  if (llvm::compression::zstd::isAvailable()) {
    // The compressor writes into room for the worst case: the piece keeps
    // only what it wrote.
    llvm::compression::zstd::compress(
        bytes, scratch, llvm::compression::zstd::BestSpeedCompression);
    piece.bytes.assign(scratch.begin(), scratch.end());
    scratch.clear();
    piece.size = open.size();
  } else {
    piece.bytes.assign(bytes.begin(), bytes.end());
  }
  pieces.push_back(std::move(piece));
  open.clear();
}

void HeldText::writeTo(llvm::raw_ostream &os) {
  flush();
  std::string text;
  for (Piece &piece : pieces) {
    if (!piece.size) {
      os.write(reinterpret_cast<const char *>(piece.bytes.data()),
               piece.bytes.size());
      continue;
    }
    text.resize(piece.size);
    size_t size = piece.size;
    if (llvm::Error error = llvm::compression::zstd::decompress(
            piece.bytes, reinterpret_cast<uint8_t *>(text.data()), size))
      llvm::report_fatal_error(std::move(error));
    os.write(text.data(), size);
    piece.bytes = {};
  }
  os << open;
  discard();
}

void HeldText::discard() {
  flush();
  pieces.clear();
  open.clear();
}
