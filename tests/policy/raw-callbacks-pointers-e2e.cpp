// Pointers that the C library writes through, and callbacks it keeps,
// end to end: strtol's end pointer, a parameter handed on to strtod's
// end-pointer parameter with the caller's variable bound to it, a signal
// handler, and fopencookie's function table, once braced and once filled
// member by member.
// RUN: %e2e %s
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The end pointer that strtol writes through stays a plain pointer.
long parseNumber(const char *text, int *consumed) {
  char *end = nullptr;
  long value = std::strtol(text, &end, 10);
  *consumed = static_cast<int>(end - text);
  return value;
}

// A parameter handed on to a pointer-to-pointer parameter of the C library
// stays raw, and so does the caller's variable bound to it.
double parseFloat(const char *text, char **end) { return std::strtod(text, end); }

static volatile std::sig_atomic_t signalled = 0;
void onSignal(int sig) { signalled = sig; }

struct Counter {
  int bytes = 0;
};

ssize_t countWrite(void *cookie, const char *buf, size_t size) {
  static_cast<Counter *>(cookie)->bytes += static_cast<int>(size);
  (void)buf;
  return static_cast<ssize_t>(size);
}
int closeCookie(void *cookie) {
  std::printf("closed after %d bytes\n", static_cast<Counter *>(cookie)->bytes);
  return 0;
}

int main() {
  int consumed = 0;
  long n = parseNumber("1234xyz", &consumed);
  std::printf("%ld %d\n", n, consumed);

  const char *text = "2.5rest";
  char *rest = nullptr;
  double d = parseFloat(text, &rest);
  std::printf("%.1f %s\n", d, rest);

  std::signal(SIGUSR1, onSignal);
  std::raise(SIGUSR1);
  std::printf("signalled %d\n", signalled == SIGUSR1);

  Counter counter;
  cookie_io_functions_t functions = {nullptr, countWrite, nullptr, closeCookie};
  FILE *stream = fopencookie(&counter, "w", functions);
  std::fprintf(stream, "hello %d\n", 42);
  std::fclose(stream);

  cookie_io_functions_t assigned = {};
  assigned.write = countWrite;
  assigned.close = &closeCookie;
  Counter second;
  FILE *other = fopencookie(&second, "w", assigned);
  std::fputs("abc", other);
  std::fclose(other);
  return 0;
}
