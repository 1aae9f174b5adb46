// Classes that own what they point at, end to end: a stack that swaps its
// raw pointer members with std::swap (copy-and-swap), an owner released
// through std::unique_ptr::reset() (the library's own default argument),
// and classes whose members are character arrays initialised from string
// literals, pointers initialised in braces, and arrays filled by a braced
// initialiser of the class (on the stack and through new); a string
// literal converted to a class of the converted code for a container's
// push_back; a shared tree whose nodes take their name as a std::string
// from a character pointer through std::make_shared.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IntStack {
  int *items_;
  int cap_;
  int top_ = 0;

public:
  IntStack(int cap = 2) : items_(new int[cap]), cap_(cap) {}
  IntStack(const IntStack &o) : items_(new int[o.cap_]), cap_(o.cap_), top_(o.top_) {
    for (int i = 0; i < top_; ++i)
      items_[i] = o.items_[i];
  }
  ~IntStack() { delete[] items_; }
  IntStack &operator=(IntStack o) {
    std::swap(items_, o.items_);
    std::swap(cap_, o.cap_);
    std::swap(top_, o.top_);
    return *this;
  }
  void push(int v) {
    if (top_ == cap_) {
      int *bigger = new int[cap_ * 2];
      for (int i = 0; i < top_; ++i)
        bigger[i] = items_[i];
      delete[] items_;
      items_ = bigger;
      cap_ *= 2;
    }
    items_[top_++] = v;
  }
  int pop() { return items_[--top_]; }
  bool empty() const { return top_ == 0; }
};
// CHECK: std::swap(this->items_, o.items_);

struct Point {
  int x, y;
};

struct Polygon {
  Point pts[2] = {{0, 0}, {1, 0}};
  int weights[3]{1, 2, 3};
  const char *name{"square"};
  char mode[8] = "rw";
  int n = 4;
};
// CHECK-LABEL: struct Polygon
// CHECK: ::boost::brelm_ptr<const char> name = ::boost::brelm_array<char const, 7>
// CHECK: ::boost::brelm_array<char , 8> mode = ::boost::brelm_array<char, 8>(__y(), new (__y()) ::boost::node<std::array<char, 8>>{'r', 'w', 0});
// CHECK: Polygon(::boost::node_proxy const & __y)
// CHECK: , name{__y(), ::boost::brelm_array<char const, 7>
// CHECK: , mode{::boost::brelm_array<char, 8>(__y(), new (__y()) ::boost::node<std::array<char, 8>>{'r', 'w', 0})}

struct Plain {
  int w[3];
  Point p;
};

class Account {
public:
  Account(const char *owner, int balance) : owner_(owner), balance_(balance) {}
  const char *owner() const { return owner_; }
  const char *currency() const { return currency_; }
  int balance() const { return balance_; }

private:
  const char *owner_;
  int balance_;
  char currency_[4] = "EUR";
};

struct Tag {
  const char *text;
  Tag(const char *s) : text(s) {}
};
// CHECK-LABEL: int main()
// CHECK: tags.push_back(Tag{__y(), ::boost::brelm_ptr<char const>(__y(), "first")});

class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
  explicit TreeNode(std::string name) : name_(std::move(name)) {}
  std::shared_ptr<TreeNode> addChild(const char *name) {
    auto child = std::make_shared<TreeNode>(name);
    child->parent_ = shared_from_this();
    children_.push_back(child);
    return child;
  }
  std::string path() const {
    auto p = parent_.lock();
    return p ? p->path() + "/" + name_ : name_;
  }

private:
  std::string name_;
  std::weak_ptr<TreeNode> parent_;
  std::vector<std::shared_ptr<TreeNode>> children_;
};

class Session {
public:
  explicit Session(int id) : id_(id) {}
  int id() const { return id_; }

private:
  int id_;
};

int main() {
  IntStack s;
  for (int i = 0; i < 10; ++i)
    s.push(i * i);
  IntStack t = s;
  IntStack u;
  u = t;
  int total = 0;
  while (!u.empty())
    total += u.pop();
  printf("total %d top %d\n", total, s.pop());

  std::unique_ptr<Session> session(new Session(7));
  printf("session %d\n", session->id());
  session.reset();
  printf("released %d\n", !session);
  session.reset(new Session(8));
  printf("session %d\n", session->id());

  Polygon a{};
  Polygon b;
  Polygon c{{{5, 5}, {6, 6}}};
  Polygon *d = new Polygon{};
  Polygon *e = new Polygon();
  printf("%d %d %d %d %d\n", a.pts[1].x, b.weights[2], c.pts[1].y, d->weights[0], e->n);
  printf("%s %s %s %s %zu\n", a.name, b.mode, c.mode, d->mode, strlen(e->mode));
  c.mode[2] = 'x';
  printf("%s %c\n", c.mode, c.mode[7] == '\0' ? '0' : '?');

  Plain g{{1, 2, 3}, {4, 5}};
  Plain *h = new Plain{{6, 7, 8}, {9, 10}};
  printf("%d %d %d %d\n", g.w[2], g.p.y, h->w[0], h->p.x);

  std::vector<Tag> tags;
  tags.push_back("first");
  tags.push_back(Tag("second"));
  tags.emplace_back("third");
  printf("%s %s %s\n", tags[0].text, tags[1].text, tags[2].text);

  auto root = std::make_shared<TreeNode>("root");
  auto leaf = root->addChild("usr")->addChild("bin");
  printf("%s %ld\n", leaf->path().c_str(), root.use_count());

  Account acct("ann", 12);
  printf("%s %d %s\n", acct.owner(), acct.balance(), acct.currency());
  return 0;
}
