// A class hierarchy with virtual dispatch through base pointers, a pure
// virtual base, an override chain, virtual destructors and a base pointer
// array.
// RUN: %e2e %s
#include <cstdio>

class Shape {
public:
  Shape(const char *n) : name(n) {}
  virtual ~Shape() {}
  virtual int area() const = 0;
  virtual int sides() const { return 0; }
  const char *label() const { return name; }

private:
  const char *name;
};

class Rect : public Shape {
protected:
  int w, h;

public:
  Rect(int w, int h) : Shape("rect"), w(w), h(h) {}
  int area() const override { return w * h; }
  int sides() const override { return 4; }
};

class Square : public Rect {
public:
  explicit Square(int s) : Rect(s, s) {}
  int area() const override { return w * w + 0; }
};

struct Tri : Shape {
  int b, h;
  Tri(int b, int h) : Shape("tri"), b(b), h(h) {}
  int area() const override { return b * h / 2; }
  int sides() const override { return 3; }
};

int total(Shape *const *shapes, int n) {
  int t = 0;
  for (int i = 0; i < n; ++i)
    t += shapes[i]->area() * 10 + shapes[i]->sides();
  return t;
}

int main() {
  Rect r(2, 3);
  Square s(4);
  Tri t(6, 2);
  Shape *all[3] = {&r, &s, &t};
  for (Shape *p : all)
    std::printf("%s %d %d\n", p->label(), p->area(), p->sides());
  std::printf("%d\n", total(all, 3));
  Shape *heap = new Square(5);
  std::printf("%d\n", heap->area());
  return 0;
}
