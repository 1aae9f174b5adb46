// A shape hierarchy: an abstract base with virtual functions and a virtual
// destructor, shapes held in std::vector<std::unique_ptr<Shape>>, a
// composite group owning its children, clone() returning unique_ptr, and
// sorting and summing with algorithms and lambdas.
// RUN: %e2e %s
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

// Handles circles, rectangles and groups of shapes through one interface, with a group answering
// each query by asking its children. Every shape has a single unique_ptr owner, so erasing or
// clearing the vector destroys shapes, and a group takes its children with it. The shared counter
// rises once per destroyed shape, children included, which lets main check the ownership by its
// totals.
class Shape {
public:
  virtual ~Shape() { ++destroyed; }
  virtual double area() const = 0;
  virtual double perimeter() const = 0;
  virtual std::string name() const = 0;
  // Returns an independent copy owned by the caller, made without knowing the concrete type.
  virtual std::unique_ptr<Shape> clone() const = 0;
  virtual void scale(double f) = 0;
  static int destroyed;
};
int Shape::destroyed = 0;

class Circle : public Shape {
public:
  explicit Circle(double r) : r_(r) {}
  double area() const override { return M_PI * r_ * r_; }
  double perimeter() const override { return 2 * M_PI * r_; }
  std::string name() const override { return "circle"; }
  std::unique_ptr<Shape> clone() const override { return std::make_unique<Circle>(*this); }
  void scale(double f) override { r_ *= f; }

private:
  double r_;
};

class Rect : public Shape {
public:
  Rect(double w, double h) : w_(w), h_(h) {}
  double area() const override { return w_ * h_; }
  double perimeter() const override { return 2 * (w_ + h_); }
  // Exact comparison of the sides, so the name can change if they do; scaling multiplies both by
  // the same factor.
  std::string name() const override { return w_ == h_ ? "square" : "rect"; }
  std::unique_ptr<Shape> clone() const override { return std::make_unique<Rect>(*this); }
  void scale(double f) override { w_ *= f; h_ *= f; }

protected:
  double w_, h_;
};

class Group : public Shape {
public:
  void add(std::unique_ptr<Shape> s) { children_.push_back(std::move(s)); }
  double area() const override {
    // The 0.0 start makes the sum a double; a plain 0 would truncate it to int at each step. An
    // empty group gives 0.
    return std::accumulate(children_.begin(), children_.end(), 0.0,
                           [](double sum, const std::unique_ptr<Shape> &s) {
                             return sum + s->area();
                           });
  }
  double perimeter() const override {
    double p = 0;
    for (const auto &child : children_)
      p += child->perimeter();
    return p;
  }
  std::string name() const override {
    return "group(" + std::to_string(children_.size()) + ")";
  }
  // Clones each child in turn, since the owning pointers cannot be copied. Scaling the copy
  // therefore leaves the original group unchanged.
  std::unique_ptr<Shape> clone() const override {
    auto copy = std::make_unique<Group>();
    for (const auto &child : children_)
      copy->add(child->clone());
    return copy;
  }
  void scale(double f) override {
    for (auto &child : children_)
      child->scale(f);
  }

private:
  std::vector<std::unique_ptr<Shape>> children_;
};

int main() {
  std::vector<std::unique_ptr<Shape>> shapes;
  shapes.push_back(std::make_unique<Circle>(1.0));
  shapes.push_back(std::make_unique<Rect>(2, 3));
  shapes.push_back(std::make_unique<Rect>(2, 2));
  auto group = std::make_unique<Group>();
  group->add(std::make_unique<Circle>(0.5));
  group->add(std::make_unique<Rect>(1, 4));
  shapes.push_back(std::move(group));
  shapes.push_back(shapes[3]->clone());
  // Doubling the lengths multiplies the area by four, so the cloned group goes from about 4.785 to
  // 19.142 and sorts last.
  shapes.back()->scale(2);

  // Reorders just the owning pointers; no shape is copied or destroyed, so the counter stays at 0.
  std::sort(shapes.begin(), shapes.end(),
            [](const auto &a, const auto &b) { return a->area() < b->area(); });
  for (const auto &s : shapes)
    std::printf("%-9s area %7.3f perimeter %7.3f\n", s->name().c_str(),
                s->area(), s->perimeter());
  auto big = std::count_if(shapes.begin(), shapes.end(),
                           [limit = 5.0](const std::unique_ptr<Shape> &s) {
                             return s->area() > limit;
                           });
  std::printf("bigger than 5: %ld\n", static_cast<long>(big));
  // Removes the two smallest, the circle (3.142) and the square (4), so the counter reads 2.
  shapes.erase(shapes.begin(), shapes.begin() + 2);
  std::printf("destroyed %d\n", Shape::destroyed);
  // Destroys the rectangle and two groups of three shapes each, counting the group itself: 1 + 3 +
  // 3 more brings the counter to 9.
  shapes.clear();
  std::printf("destroyed %d\n", Shape::destroyed);
  return 0;
}
