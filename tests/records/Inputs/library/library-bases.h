// A library the program uses but does not convert, in the way a test
// framework is built: an interface whose objects a factory template creates
// with a plain new-expression, a class holding a pointer to a type the
// header only declares, and a class that can be neither copied nor moved.
#include <memory>

namespace lib {
class Saver;
class Case {
public:
  virtual ~Case();
  virtual int body() = 0;
  int run() { return body(); }

protected:
  Case() {}

private:
  std::unique_ptr<Saver> saver_;
};

class Saver {
  int flags_ = 0;
};
inline Case::~Case() {}

template <class T> Case *create() { return new T; }

class Counter {
public:
  Counter() {}
  explicit Counter(int start) : n_(start) {}
  Counter(const Counter &) = delete;
  int next() { return ++n_; }

private:
  int n_ = 0;
};
} // namespace lib
