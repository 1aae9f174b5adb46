// A command interpreter of the kind tools grow: commands in a
// std::unordered_map of std::function built from lambdas that capture
// `this`, arguments parsed with std::istringstream, errors as exception
// classes derived from std::runtime_error caught by reference, a RAII guard
// that restores state on every exit path, an enum class with a switch, and
// a C-style buffer formatted with snprintf.
// RUN: %e2e %s
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// Runs a small stack calculator over text lines, then formats records into fixed-size buffers.
// Each line is split into a command name and a stream of arguments; the name selects a stored
// closure, which works on the interpreter's shared stack and mode. Failures leave as exceptions
// carrying a numeric code, and the script loop catches them per line, so the stack and mode carry
// on into the next command. One command runs another by calling back into the same entry point.
class CommandError : public std::runtime_error {
public:
  CommandError(const std::string &what, int code)
      : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

private:
  int code_;
};

class UnknownCommand : public CommandError {
public:
  explicit UnknownCommand(const std::string &name)
      : CommandError("unknown command: " + name, 2) {}
};

enum class Mode { Normal, Verbose, Quiet };

static const char *modeName(Mode m) {
  switch (m) {
  case Mode::Normal:
    return "normal";
  case Mode::Verbose:
    return "verbose";
  case Mode::Quiet:
    return "quiet";
  }
  return "?";
}

template <class T> class Restore {
public:
  // The old value is copied in the initialiser list, before the body overwrites the slot. The slot
  // must outlive the guard, which writes to it on destruction.
  Restore(T &slot, T value) : slot_(&slot), saved_(slot) { slot = value; }
  ~Restore() { *slot_ = saved_; }
  Restore(const Restore &) = delete;

private:
  T *slot_;
  T saved_;
};

class Interpreter {
public:
  // The closures hold this object's address, so a copied or moved interpreter would have commands
  // still acting on the original.
  Interpreter() {
    commands_["push"] = [this](std::istringstream &in) {
      int v;
      // Stops at the first token that is not an integer, or at the end of the line; numbers read
      // so far stay pushed.
      while (in >> v)
        stack_.push_back(v);
    };
    commands_["add"] = [this](std::istringstream &) { binary([](int a, int b) { return a + b; }); };
    commands_["mul"] = [this](std::istringstream &) { binary([](int a, int b) { return a * b; }); };
    commands_["div"] = [this](std::istringstream &) {
      binary([](int a, int b) {
        if (b == 0)
          throw CommandError("division by zero", 3);
        return a / b;
      });
    };
    commands_["mode"] = [this](std::istringstream &in) {
      std::string word;
      in >> word;
      mode_ = word == "verbose" ? Mode::Verbose : word == "quiet" ? Mode::Quiet : Mode::Normal;
    };
    commands_["quietly"] = [this](std::istringstream &in) {
      // The guard restores the mode even if the nested command throws, and it also undoes a mode
      // change made by that command.
      Restore<Mode> guard(mode_, Mode::Quiet);
      std::string rest;
      std::getline(in, rest);
      run(rest);
    };
  }

  void run(const std::string &line) {
    std::istringstream in(line);
    std::string name;
    if (!(in >> name))
      return;
    auto found = commands_.find(name);
    if (found == commands_.end())
      throw UnknownCommand(name);
    found->second(in);
    ++executed_;
    // Tested after the handler has run, so "mode verbose" reports itself while "mode normal" does
    // not.
    if (mode_ == Mode::Verbose)
      std::printf("  [%s] depth %zu\n", name.c_str(), stack_.size());
  }

  int top() const {
    if (stack_.empty())
      throw std::out_of_range("empty stack");
    return stack_.back();
  }
  Mode mode() const { return mode_; }
  int executed() const { return executed_; }

private:
  void binary(const std::function<int(int, int)> &op) {
    // Checked before popping, so an underflow leaves the stack untouched. An operation that
    // throws, such as division by zero, has already lost both operands.
    if (stack_.size() < 2)
      throw CommandError("stack underflow", 1);
    // The right operand is on top: 42 then 2 followed by "div" gives 42 / 2 = 21.
    int b = stack_.back();
    stack_.pop_back();
    int a = stack_.back();
    stack_.pop_back();
    stack_.push_back(op(a, b));
  }

  std::unordered_map<std::string, std::function<void(std::istringstream &)>> commands_;
  std::vector<int> stack_;
  Mode mode_ = Mode::Normal;
  int executed_ = 0;
};

static void interpreter() {
  Interpreter it;
  const char *script[] = {"push 6 7", "mul",       "mode verbose", "push 2",
                          "div",      "frobnicate", "push 0",      "div",
                          "quietly push 5 5", "add", "add",        "mode normal"};
  std::map<int, int> errors;
  for (const char *line : script) {
    // The derived handler has to come first, since the CommandError one would also match an
    // unknown command.
    try {
      it.run(line);
    } catch (const UnknownCommand &e) {
      std::printf("unknown (%d): %s\n", e.code(), e.what());
      ++errors[e.code()];
    } catch (const CommandError &e) {
      std::printf("error (%d): %s\n", e.code(), e.what());
      ++errors[e.code()];
    }
  }
  std::printf("top %d executed %d mode %s\n", it.top(), it.executed(), modeName(it.mode()));
  for (const auto &[code, count] : errors)
    std::printf("code %d x%d\n", code, count);
  Interpreter empty;
  try {
    empty.top();
  } catch (const std::exception &e) {
    std::printf("caught %s\n", e.what());
  }
}

struct Record {
  char name[16];
  int qty;
  double price;
};

static int formatRecords(const Record *records, int n, char *out, std::size_t size) {
  std::size_t used = 0;
  int lines = 0;
  for (const Record *r = records; r != records + n; ++r) {
    int wrote = std::snprintf(out + used, size - used, "%-6s%4d%8.2f\n", r->name, r->qty, r->price);
    // snprintf returns the length it needed, not what it stored. With 40 bytes, two lines of 19
    // fill 38 and the third needs 28, so the count stops at 2, though one character of the third
    // line is left in the buffer and strlen gives 39.
    if (wrote < 0 || used + wrote >= size)
      break;
    used += wrote;
    ++lines;
  }
  return lines;
}

static void buffers() {
  Record records[3] = {{"bolt", 12, 0.25}, {"nut", 40, 0.1}, {"", 0, 0}};
  std::strncpy(records[2].name, "washer-long-name", sizeof records[2].name - 1);
  records[2].name[sizeof records[2].name - 1] = '\0';
  records[2].qty = 7;
  char text[128];
  int lines = formatRecords(records, 3, text, sizeof text);
  std::printf("%d lines\n%s", lines, text);
  char small[40];
  lines = formatRecords(records, 3, small, sizeof small);
  std::printf("%d fit, %zu chars\n", lines, std::strlen(small));
  const char *longest = records[0].name;
  // Iterates by reference because the result points into the array; a copied record would leave it
  // dangling.
  for (const Record &r : records)
    if (std::strlen(r.name) > std::strlen(longest))
      longest = r.name;
  std::printf("longest %s\n", longest);
}

int main() {
  interpreter();
  buffers();
  return 0;
}
