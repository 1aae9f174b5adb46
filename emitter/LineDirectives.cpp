// #line directives: the one in front of each converted declaration, and the
// marks in front of the statements of bodies, which keep the lines of a body
// pointing at their source however many lines the conversion adds.

#include "emitter/LineDirectives.h"

#include "emitter/AnswerCaches.h"
#include "emitter/Emitter.h"

#include "clang/AST/Stmt.h"
#include "clang/Basic/SourceManager.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/Support/Compression.h"
#include "llvm/Support/Error.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/Path.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <cstring>
#include <memory>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  // One write: the printers often write into streams without a buffer.
  llvm::SmallString<128> directive(prefix);
  directive += "#line ";
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits,
                                 sm.getLineNumber(place.first, place.second));
  (void)ec;
  directive.append(digits, end);
  directive += " \"";
  directive += caches.directiveFileName;
  directive += "\"\n";
  os.write(directive.data(), directive.size());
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

// Reads `#line N "file"`: a line number that fits an unsigned, one space,
// and the rest of the line between quotes.
bool parseDirective(llvm::StringRef line, LinePlace &place) {
  if (!line.consume_front("#line "))
    return false;
  size_t digits = 0;
  uint64_t number = 0;
  for (; digits < line.size() && line[digits] >= '0' && line[digits] <= '9';
       ++digits) {
    number = number * 10 + unsigned(line[digits] - '0');
    if (number > std::numeric_limits<unsigned>::max())
      return false;
  }
  if (!digits)
    return false;
  line = line.drop_front(digits);
  if (!line.consume_front(" \"") || !line.consume_back("\""))
    return false;
  place.line = unsigned(number);
  place.file = line;
  return true;
}

// Whether a line holds nothing but white space.
bool isBlank(llvm::StringRef line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' &&
        c != '\r')
      return false;
  return true;
}

} // namespace

BodyLineWriter::BodyLineWriter(llvm::raw_ostream &target) : target(target) {}

BodyLineWriter::~BodyLineWriter() { flush(); }

// Finds, in the text one write brings, the runs of whole lines that are
// written as they stand when nothing is pending: lines with no mark that are
// not #line directives.  The next mark and the end of the last whole line
// are looked for once per write, not once per run: a run may be as short as
// the space between two directives.
class PlainRuns {
public:
  explicit PlainRuns(llvm::StringRef whole)
      : end(whole.data() + whole.size()) {
    const char *p = end;
    while (p != whole.data() && p[-1] != '\n')
      --p;
    wholeLinesEnd = p;
  }

  // Where the run that `text` (the rest of the write) starts with ends.
  size_t runEnd(llvm::StringRef text) {
    const char *begin = text.data();
    if (!mark || (mark != end && mark < begin)) {
      const void *found = std::memchr(begin, Mark, size_t(end - begin));
      mark = found ? static_cast<const char *>(found) : end;
      // Back to the start of the line the mark stands on.
      markLine = mark;
      if (mark != end)
        while (markLine != begin && markLine[-1] != '\n')
          --markLine;
    }
    const char *limit = mark != end ? markLine : wholeLinesEnd;
    if (limit <= begin)
      return 0;
    for (const char *from = begin; from < limit;) {
      const void *hash = std::memchr(from, '#', size_t(limit - from));
      if (!hash)
        break;
      const char *at = static_cast<const char *>(hash);
      if ((at == begin || at[-1] == '\n') &&
          llvm::StringRef(at, size_t(end - at)).starts_with("#line "))
        return size_t(at - begin);
      from = at + 1;
    }
    return size_t(limit - begin);
  }

private:
  const char *end;
  const char *wholeLinesEnd;
  // The next mark (`end` when there is none) and the start of its line;
  // null until looked for.
  const char *mark = nullptr;
  const char *markLine = nullptr;
};

// Counted sixteen bytes at a time where the processor can compare them so.
static unsigned countLineBreaks(llvm::StringRef text) {
  const char *p = text.data();
  size_t size = text.size();
  unsigned count = 0;
#ifdef __SSE2__
  // Each matching byte subtracts one from its lane; the lanes are summed
  // before they can wrap.
  const __m128i breaks = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (size >= 16) {
    __m128i lanes = zero;
    for (unsigned round = 0; round < 255 && size >= 16;
         ++round, p += 16, size -= 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, breaks));
    }
    __m128i sums = _mm_sad_epu8(lanes, zero);
    count += unsigned(_mm_cvtsi128_si32(sums)) +
             unsigned(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; size; ++p, --size)
    count += *p == '\n';
  return count;
}

void BodyLineWriter::write_impl(const char *ptr, size_t size) {
  written += size;
  llvm::StringRef text(ptr, size);
  PlainRuns runs(text);
  while (!text.empty()) {
    // Most lines need nothing but copying: runs of them are written whole.
    if (partial.empty() && !joining && !hasPending) {
      if (size_t end = runs.runEnd(text)) {
        target.write(text.data(), end);
        if (hasCurrent)
          currentLine += countLineBreaks(text.substr(0, end));
        text = text.substr(end);
        continue;
      }
    }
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
    if (!isBlank(line.substr(0, mark))) {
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
  if (!pendingBlanks)
    return;
  static constexpr char Blanks[] = "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
  for (unsigned left = pendingBlanks; left;) {
    unsigned n = std::min<unsigned>(left, sizeof Blanks - 1);
    target.write(Blanks, n);
    left -= n;
  }
  if (hasCurrent)
    currentLine += pendingBlanks;
  pendingBlanks = 0;
}

void BodyLineWriter::writeLine(llvm::StringRef line, bool newline) {
  // Text ends here: no line is left.
  if (line.empty() && !newline)
    return;
  LinePlace place;
  if (size_t mark = line.find(Mark); mark != llvm::StringRef::npos) {
    hasPending = parseDirective(line.substr(mark + 1), place);
    if (hasPending) {
      pendingLine = place.line;
      pendingFile.assign(place.file.data(), place.file.size());
    }
    return;
  }
  if (hasPending && newline && isBlank(line)) {
    ++pendingBlanks;
    return;
  }
  if (parseDirective(line, place)) {
    hasPending = false;
    flushBlanks();
    target << line << '\n';
    hasCurrent = true;
    currentLine = place.line;
    currentFile.assign(place.file.data(), place.file.size());
    return;
  }
  if (hasPending) {
    flushBlanks();
    if (!hasCurrent || currentLine != pendingLine || currentFile != pendingFile) {
      char digits[16];
      auto [end, ec] = std::to_chars(digits, digits + sizeof digits, pendingLine);
      (void)ec;
      target << "#line ";
      target.write(digits, size_t(end - digits));
      target << " \"" << pendingFile << "\"\n";
      hasCurrent = true;
      currentLine = pendingLine;
      currentFile = pendingFile;
    }
    hasPending = false;
  }
  target << line;
  if (newline) {
    target << '\n';
    if (hasCurrent)
      ++currentLine;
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

// The temporary file is opened without a name where the system allows it,
// else created under a fresh name that is removed at once: either way no
// other process can open it, and it goes when the converter ends.  It lies
// in the system's directory for temporary files (TMPDIR where set).
static int openHoldingFile() {
  llvm::SmallString<128> dir;
  llvm::sys::path::system_temp_directory(/*ErasedOnReboot=*/true, dir);
#ifdef O_TMPFILE
  int fd = ::open(dir.c_str(), O_TMPFILE | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0)
    return fd;
#endif
  llvm::SmallString<128> name(dir);
  llvm::sys::path::append(name, "vultix-held-XXXXXX");
  int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named < 0)
    return -1;
  ::unlink(name.c_str());
  return named;
}

// Text that stays in memory is compressed in pieces as they fill: a piece is
// a small part of a unit's text, and the compressor's tables for it stay
// small.
static constexpr size_t HeldPieceSize = 256 * 1024;

// The text reaches the file, and is read back, in blocks of this size.
static constexpr size_t HeldBlockSize = 256 * 1024;

HeldText::HeldText() : fd(openHoldingFile()) {
  if (fd < 0)
    open.reserve(HeldPieceSize);
}

HeldText::~HeldText() {
  flush();
  closeFile();
}

size_t HeldText::preferred_buffer_size() const { return HeldBlockSize; }

void HeldText::closeFile() {
  if (fd >= 0)
    ::close(fd);
  fd = -1;
  inFile = 0;
  fileFull = false;
}

// How much of the text the file took: all of it unless a write failed (a
// full disk), after which it takes nothing more.
size_t HeldText::writeToFile(const char *ptr, size_t size) {
  if (fd < 0 || fileFull)
    return 0;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, ptr + done, size - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      fileFull = true;
      break;
    }
    done += size_t(n);
  }
  inFile += done;
  return done;
}

void HeldText::write_impl(const char *ptr, size_t size) {
  written += size;
  size_t taken = writeToFile(ptr, size);
  if (taken < size)
    hold(ptr + taken, size - taken);
}

void HeldText::hold(const char *ptr, size_t size) {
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
  if (inFile) {
    std::unique_ptr<char[]> block(new char[HeldBlockSize]);
    for (uint64_t offset = 0; offset < inFile;) {
      size_t wanted = size_t(std::min<uint64_t>(HeldBlockSize, inFile - offset));
      ssize_t n = ::pread(fd, block.get(), wanted, off_t(offset));
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        llvm::report_fatal_error(
            llvm::Twine("cannot read back the converted text held in a "
                        "temporary file: ") +
            (n < 0 ? std::strerror(errno) : "the file is shorter than written"));
      os.write(block.get(), size_t(n));
      offset += uint64_t(n);
    }
  }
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
  closeFile();
  pieces.clear();
  open.clear();
}
