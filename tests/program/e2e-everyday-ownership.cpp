// Ownership in everyday code: a registry of widgets in a std::map of
// std::unique_ptr; a polymorphic container of shapes deleted through a
// virtual destructor; a move-only handle class owning a raw buffer, kept
// in a std::vector that grows; and a std::array of structs that point at
// each other.
// RUN: %e2e %s
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Exercises who frees what across four independent demos: widgets held by a map, shapes deleted
// through their base, a move-only buffer inside a vector, and seats joined by non-owning pointers.
// Destructors leave a trace, either by raising this counter or by printing, so the output shows
// when each object dies. Raw pointers and references handed out along the way are borrowed and
// hold only while the owner keeps the object.
static int destroyed = 0;

struct Widget {
  std::string label;
  // Not owned: the parent must still exist whenever print follows this pointer.
  Widget *parent = nullptr;
  int clicks = 0;
  explicit Widget(std::string l) : label(std::move(l)) {}
  ~Widget() { ++destroyed; }
};

class Registry {
public:
  // Adding a name that is already present destroys the earlier widget, which invalidates
  // references and pointers to it.
  Widget &add(const std::string &name, Widget *parent = nullptr) {
    auto w = std::make_unique<Widget>(name);
    w->parent = parent;
    // Saved before the move, because w is null afterwards while the widget itself stays where it
    // is.
    Widget *raw = w.get();
    widgets_[name] = std::move(w);
    return *raw;
  }
  Widget *find(const std::string &name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second.get();
  }
  bool remove(const std::string &name) { return widgets_.erase(name) == 1; }
  // Hands the widget to the caller without destroying it. An unknown name yields an empty node and
  // so a null pointer.
  std::unique_ptr<Widget> take(const std::string &name) {
    auto node = widgets_.extract(name);
    return node ? std::move(node.mapped()) : nullptr;
  }
  std::size_t size() const { return widgets_.size(); }
  void print() const {
    for (const auto &[name, w] : widgets_)
      std::printf("%s(%s,%d) ", name.c_str(),
                  w->parent ? w->parent->label.c_str() : "-", w->clicks);
    std::printf("\n");
  }

private:
  std::map<std::string, std::unique_ptr<Widget>> widgets_;
};

static void registry() {
  Registry r;
  Widget &root = r.add("root");
  r.add("ok", &root).clicks = 2;
  r.add("cancel", &root);
  if (Widget *w = r.find("cancel"))
    w->clicks += 5;
  r.print();
  std::unique_ptr<Widget> taken = r.take("ok");
  std::printf("taken %s size %zu\n", taken ? taken->label.c_str() : "none", r.size());
  bool removed = r.remove("cancel");
  bool again = r.remove("nope");
  // One so far: "cancel" died in remove, while "ok" is still alive in taken until the reset below.
  std::printf("removed %d %d destroyed %d\n", removed, again, destroyed);
  taken.reset();
  std::printf("destroyed %d\n", destroyed);
}

class Shape {
public:
  explicit Shape(const char *name) : name_(name) {}
  // Virtual so that deleting through a Shape pointer runs the derived destructor first; a Rect
  // prints ~Rect and then ~Shape rect.
  virtual ~Shape() { std::printf("~Shape %s\n", name_); }
  virtual double area() const = 0;
  const char *name() const { return name_; }

private:
  // The characters are not copied, so the string must outlive the shape; the callers here pass
  // literals.
  const char *name_;
};

class Rect : public Shape {
public:
  Rect(double w, double h) : Shape("rect"), w_(w), h_(h) {}
  ~Rect() override { std::printf("~Rect\n"); }
  double area() const override { return w_ * h_; }

private:
  double w_, h_;
};

class Polygon : public Shape {
public:
  // Copies both coordinate arrays, so the caller's may go away afterwards. Each must hold at least
  // n values.
  Polygon(const double *xs, const double *ys, int n)
      : Shape("polygon"), n_(n), xs_(new double[n]), ys_(new double[n]) {
    std::copy(xs, xs + n, xs_);
    std::copy(ys, ys + n, ys_);
  }
  ~Polygon() override {
    delete[] xs_;
    delete[] ys_;
    std::printf("~Polygon %d\n", n_);
  }
  // Sums the cross products of neighbouring corners, wrapping from the last to the first. The sum
  // is twice the signed area, negative for clockwise corners, hence the sign change. The 4 by 3
  // demo rectangle gives 0 + 12 + 12 + 0 = 24, so 12.
  double area() const override {
    double twice = 0;
    for (int i = 0; i < n_; ++i) {
      int j = (i + 1) % n_;
      twice += xs_[i] * ys_[j] - xs_[j] * ys_[i];
    }
    return twice < 0 ? -twice / 2 : twice / 2;
  }

private:
  int n_;
  double *xs_;
  double *ys_;
};

static void shapes() {
  const double xs[] = {0, 4, 4, 0}, ys[] = {0, 0, 3, 3};
  std::vector<std::unique_ptr<Shape>> all;
  all.push_back(std::make_unique<Rect>(2, 5));
  all.emplace_back(new Polygon(xs, ys, 4));
  all.push_back(std::make_unique<Rect>(1, 1));
  std::sort(all.begin(), all.end(),
            [](const auto &a, const auto &b) { return a->area() < b->area(); });
  for (const auto &s : all)
    std::printf("%s %.1f\n", s->name(), s->area());
  Shape *raw = all.back().get();
  std::printf("raw %s %.1f\n", raw->name(), raw->area());
  // Destroys the 1 by 1 Rect at once and shifts the remaining pointers down; the shapes themselves
  // do not move, so raw would still point at the polygon.
  all.erase(all.begin());
  std::printf("left %zu\n", all.size());
}

class Handle {
public:
  explicit Handle(int n) : size_(n), data_(new int[n]) {
    for (int i = 0; i < n; ++i)
      data_[i] = i * n;
  }
  Handle(const Handle &) = delete;
  Handle &operator=(const Handle &) = delete;
  Handle(Handle &&other) noexcept : size_(other.size_), data_(other.data_) {
    // The source must let go of the buffer, or both destructors would delete it. Its size drops to
    // 0 so that sum still works on it.
    other.size_ = 0;
    other.data_ = nullptr;
  }
  Handle &operator=(Handle &&other) noexcept {
    // Without this check, a self-move would delete the buffer and then keep a pointer to it.
    if (this != &other) {
      delete[] data_;
      size_ = std::exchange(other.size_, 0);
      data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
  }
  ~Handle() { delete[] data_; }
  int sum() const {
    int s = 0;
    for (int i = 0; i < size_; ++i)
      s += data_[i];
    return s;
  }
  bool empty() const { return data_ == nullptr; }

private:
  int size_;
  int *data_;
};

static void handles() {
  std::vector<Handle> hs;
  // Growing the vector relocates handles through the move constructor, as copying is deleted.
  for (int n = 1; n <= 5; ++n)
    hs.emplace_back(n);
  hs.push_back(Handle(6));
  Handle moved = std::move(hs[2]);
  std::printf("moved %d empty %d\n", moved.sum(), hs[2].empty() ? 1 : 0);
  hs[2] = std::move(moved);
  // The sums for n = 1 to 6 are 0, 2, 9, 24, 50 and 90, so the total of 175 shows that the 9 came
  // back to hs[2].
  int total = 0;
  for (const Handle &h : hs)
    total += h.sum();
  std::printf("total %d empty %d\n", total, moved.empty() ? 1 : 0);
  std::vector<Handle> other = std::move(hs);
  std::printf("sizes %zu %zu\n", hs.size(), other.size());
  // Swapping exchanges the buffers through three moves, so the front now sums to 90 and the back
  // to 0.
  std::swap(other.front(), other.back());
  std::printf("front %d back %d\n", other.front().sum(), other.back().sum());
}

struct Seat {
  int number;
  const char *guest;
  Seat *neighbour;
};

static void seats() {
  std::array<Seat, 4> row{};
  const char *guests[] = {"ann", nullptr, "cid", "dee"};
  for (std::size_t i = 0; i < row.size(); ++i) {
    row[i].number = int(i) + 1;
    row[i].guest = guests[i];
    row[i].neighbour = i + 1 < row.size() ? &row[i + 1] : nullptr;
  }
  for (const Seat &s : row)
    std::printf("%d:%s->%d ", s.number, s.guest ? s.guest : "empty",
                s.neighbour ? s.neighbour->number : 0);
  std::printf("\n");
  auto empty = std::find_if(row.begin(), row.end(),
                            [](const Seat &s) { return s.guest == nullptr; });
  std::printf("first empty %d\n", empty == row.end() ? 0 : empty->number);
  // Copies the pointers as they are, so the neighbours in copy still refer to seats in row. The
  // write below therefore changes row[1] and leaves copy[1] empty.
  std::array<Seat, 4> copy = row;
  copy[0].neighbour->guest = "eve";
  std::printf("%s %s\n", row[1].guest ? row[1].guest : "empty", copy[1].guest ? copy[1].guest : "empty");
  int occupied = 0;
  // Follows the links until the last seat's null neighbour; with "eve" seated, the count is 4.
  for (Seat *s = &row[0]; s; s = s->neighbour)
    occupied += s->guest != nullptr;
  std::printf("occupied %d\n", occupied);
}

int main() {
  registry();
  shapes();
  handles();
  seats();
  std::printf("end\n");
  return 0;
}
