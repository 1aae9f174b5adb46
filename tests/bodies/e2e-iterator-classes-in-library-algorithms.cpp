// A decoding iterator class template over pointers, as text libraries write
// it (a checked UTF-8 iterator), handed to the standard algorithms:
// std::distance, std::count_if, std::next and a vector's range constructor
// call its operators from library code, so they keep plain signatures, and
// their return types (`iterator &` of a specialisation for `const char *`)
// must still name the class as the output declares it, with its argument
// converted. Also: the range check that throws, base(), decrement, and the
// iterator as a member of a program class.
// RUN: %e2e %s

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace text {
template <class It> unsigned next(It &it, It end) {
  unsigned c = (unsigned char)*it++;
  if (c >= 0xc0 && it != end)
    c = ((c & 0x1f) << 6) | ((unsigned char)*it++ & 0x3f);
  return c;
}
template <class It> void prior(It &it, It start) {
  while (it != start && (((unsigned char)*--it) & 0xc0) == 0x80) {
  }
}

template <typename octet_iterator> class iterator {
  octet_iterator it, range_start, range_end;

public:
  typedef unsigned value_type;
  typedef unsigned *pointer;
  typedef unsigned &reference;
  typedef std::ptrdiff_t difference_type;
  typedef std::bidirectional_iterator_tag iterator_category;
  iterator() {}
  explicit iterator(const octet_iterator &at, const octet_iterator &start, const octet_iterator &end)
      : it(at), range_start(start), range_end(end) {
    if (it < range_start || it > range_end)
      throw std::out_of_range("iterator position");
  }
  octet_iterator base() const { return it; }
  unsigned operator*() const {
    octet_iterator temp = it;
    return text::next(temp, range_end);
  }
  bool operator==(const iterator &rhs) const { return it == rhs.it; }
  bool operator!=(const iterator &rhs) const { return !(operator==(rhs)); }
  iterator &operator++() {
    text::next(it, range_end);
    return *this;
  }
  iterator operator++(int) {
    iterator temp = *this;
    text::next(it, range_end);
    return temp;
  }
  iterator &operator--() {
    text::prior(it, range_start);
    return *this;
  }
};
} // namespace text

struct Cursor {
  const char *start;
  text::iterator<const char *> pos;
  Cursor(const char *t) : start(t), pos(t, t, t + std::strlen(t)) {}
  unsigned take() { return *pos++; }
};

template <class It> int count_wide(It b, It e) {
  return (int)std::count_if(b, e, [](unsigned cp) { return cp > 0x7f; });
}

int main() {
  const char *t = "a\xc3\xa9z\xc3\x9f";
  const char *end = t + std::strlen(t);
  text::iterator<const char *> b(t, t, end), e(end, t, end), d;
  d = b;
  std::printf("distance %d wide %d same %d\n", (int)std::distance(b, e), count_wide(b, e), (int)(d == b));
  std::vector<unsigned> all(b, e);
  std::printf("vector %zu last %X\n", all.size(), all.back());
  text::iterator<const char *> third = std::next(b, 2);
  --third;
  std::printf("next/prev %X offset %d\n", *third, (int)(third.base() - t));
  Cursor c(t);
  unsigned x = c.take(), y = c.take();
  std::printf("cursor %X %X\n", x, y);
  try {
    text::iterator<const char *> bad(end + 1, t, end);
  } catch (const std::out_of_range &ex) {
    std::printf("caught %s\n", ex.what());
  }
  return 0;
}
