// The streams between the printers and the output of a translation unit:
// the one that turns the statement marks into #line directives line by line
// as the text passes, and the one that holds the capture pass's text until
// it is known whether that text is the output.
#pragma once

#include "llvm/ADT/SmallVector.h"
#include "llvm/Support/raw_ostream.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the text it is given to the target, keeping a #line directive from
// a statement mark only where the printed line has drifted from the mark's
// source line (emitter/LineDirectives.cpp).  Only the line being written is
// held; finish() writes the last one when it has no line break.
class BodyLineWriter : public llvm::raw_ostream {
public:
  explicit BodyLineWriter(llvm::raw_ostream &target);
  ~BodyLineWriter() override;
  void finish();

private:
  void write_impl(const char *ptr, size_t size) override;
  uint64_t current_pos() const override { return written; }
  void takeLine(llvm::StringRef line, bool newline);
  void writeLine(llvm::StringRef line, bool newline);
  void flushBlanks();

  llvm::raw_ostream &target;
  uint64_t written = 0;
  // The line as received so far, and the output line it continues (a mark
  // in the middle of a line goes with its line break, joining the line to
  // the next one).
  std::string partial;
  std::string joined;
  bool joining = false;
  // Where the next line of the output is, as the compiler will count it:
  // unknown until the first directive.  A mark waits for the next line that
  // is not blank: a directive there replaces it, and blank lines before
  // that line are written first.  The file names are kept as written
  // between the quotes; their strings keep their room from mark to mark.
  bool hasCurrent = false;
  unsigned currentLine = 0;
  std::string currentFile;
  bool hasPending = false;
  unsigned pendingLine = 0;
  std::string pendingFile;
  unsigned pendingBlanks = 0;
};

// Holds text until it is known whether it is wanted: the capture pass's
// text is nearly always the output, and as large as it.  It goes to an
// unlinked temporary file, which costs neither memory nor work; where no
// such file can be made (or it cannot take all of the text), the rest is
// held in memory, in compressed pieces where the build has a compressor.
class HeldText : public llvm::raw_ostream {
public:
  HeldText();
  ~HeldText() override;
  // Writes what is held to `os` and forgets it.
  void writeTo(llvm::raw_ostream &os);
  // Forgets what is held.
  void discard();

private:
  struct Piece {
    llvm::SmallVector<uint8_t, 0> bytes;
    size_t size = 0; // before compression; 0 when stored as it is
  };
  void write_impl(const char *ptr, size_t size) override;
  uint64_t current_pos() const override { return written; }
  size_t preferred_buffer_size() const override;
  size_t writeToFile(const char *ptr, size_t size);
  void hold(const char *ptr, size_t size);
  void seal();
  void closeFile();

  uint64_t written = 0;
  // The temporary file (-1 when there is none) and how much of the text,
  // from its start, it holds; once a write to it fails, the rest of the
  // text is held in memory.
  int fd = -1;
  uint64_t inFile = 0;
  bool fileFull = false;
  std::string open;
  std::vector<Piece> pieces;
  llvm::SmallVector<uint8_t, 0> scratch;
};
