#!/usr/bin/env python3
"""Translation units that are nearly all user code, in three shapes.

  units     after <cstdio>/<cstring>/<cstdlib>, repeated blocks of about 120
            lines: classes with raw pointer members (a list, a tree) and
            out-of-line methods, new/delete/new[]/delete[], loops, string
            literals, a tagged union, virtual calls through a base pointer,
            a small class template and function template, switch statements
            and function pointers, pointer arithmetic and 2-D arrays, and
            calls into the previous block; main() walks a table of every
            block's entry function, so the converted text can be run;
  longfn    one function whose body grows statement by statement;
  bigclass  one class whose member count grows, methods out of class.

  bench/user_units.py --shape longfn --lines 40000 --out u.cpp

Output is deterministic.  Used by bench/user_code_bench.py.
"""

import argparse

HEADERS = ["<cstdio>", "<cstring>", "<cstdlib>"]


def unit(i):
    p = i - 1
    prev_call = f"run_{p}(n % 7)" if i > 0 else "0"
    prev_type = f"List_{p} *" if i > 0 else "void *"
    return f"""
// ---- block {i}
struct List_{i} {{
  int value;
  const char *tag;
  List_{i} *next;
  List_{i}(int v, List_{i} *n) : value(v), tag("list {i}"), next(n) {{}}
  ~List_{i}() {{ delete next; }}
  int length() const;
}};
int List_{i}::length() const {{
  int len = 0;
  const List_{i} *p = this;
  while (p) {{
    ++len;
    p = p->next;
  }}
  return len;
}}
struct Tree_{i} {{
  Tree_{i} *left, *right;
  int key;
  explicit Tree_{i}(int k) : left(nullptr), right(nullptr), key(k) {{}}
  ~Tree_{i}() {{
    delete left;
    delete right;
  }}
  void insert(int k);
  int depth() const;
}};
void Tree_{i}::insert(int k) {{
  Tree_{i} **slot = k < key ? &left : &right;
  if (*slot)
    (*slot)->insert(k);
  else
    *slot = new Tree_{i}(k);
}}
int Tree_{i}::depth() const {{
  int l = left ? left->depth() : 0, r = right ? right->depth() : 0;
  return 1 + (l > r ? l : r);
}}
union Bits_{i} {{
  int whole;
  unsigned char bytes[4];
}};
struct Value_{i} {{
  int kind;
  Bits_{i} bits;
}};
struct Shape_{i} {{
  virtual ~Shape_{i}() {{}}
  virtual int area() const = 0;
  virtual const char *name() const {{ return "shape {i}"; }}
}};
struct Box_{i} : Shape_{i} {{
  int w, h;
  Box_{i}(int a, int b) : w(a), h(b) {{}}
  int area() const override {{ return w * h; }}
  const char *name() const override {{ return "box {i}"; }}
}};
template <typename T> struct Holder_{i} {{
  T *item;
  explicit Holder_{i}(T *t) : item(t) {{}}
  T *get() const {{ return item; }}
}};
template <typename T> T biggest_{i}(const T *xs, int n) {{
  T best = xs[0];
  for (int k = 1; k < n; ++k)
    if (xs[k] > best)
      best = xs[k];
  return best;
}}
static int twice_{i}(int x) {{ return 2 * x; }}
static int thrice_{i}(int x) {{ return 3 * x; }}
int pick_{i}(int which, int x) {{
  int (*fn)(int) = nullptr;
  switch (which % 3) {{
  case 0: fn = twice_{i}; break;
  case 1: fn = thrice_{i}; break;
  default: return x;
  }}
  return fn(x);
}}
int strings_{i}(int n) {{
  const char *names[3] = {{"alpha {i}", "beta {i}", "gamma {i}"}};
  const char *chosen = names[n % 3];
  char buf[32];
  std::strcpy(buf, chosen);
  return (int)std::strlen(buf) + (std::strcmp(chosen, "beta {i}") == 0 ? 1 : 0);
}}
int run_{i}(int n) {{
  List_{i} *list = nullptr;
  for (int k = 0; k < 4 + n % 3; ++k)
    list = new List_{i}(k, list);
  Tree_{i} *tree = new Tree_{i}(n);
  int *keys = new int[6];
  for (int k = 0; k < 6; ++k) {{
    keys[k] = (n * 7 + k * 13) % 17;
    tree->insert(keys[k]);
  }}
  int grid[3][3] = {{}};
  int *cell = &grid[0][0];
  for (int k = 0; k < 9; ++k)
    *(cell + k) = k + n;
  Value_{i} v;
  v.kind = 1;
  v.bits.whole = n;
  Shape_{i} *s = new Box_{i}(n % 5 + 1, 2);
  Holder_{i}<Shape_{i}> holder(s);
  int total = list->length() + tree->depth() + biggest_{i}(keys, 6) +
              grid[2][2] + v.bits.bytes[0] + holder.get()->area() +
              (int)std::strlen(s->name()) + pick_{i}(n, 5) + strings_{i}(n);
  int k = 0;
  do {{
    total += k;
  }} while (++k < 3);
  {prev_type}unused = nullptr;
  (void)unused;
  delete s;
  delete[] keys;
  delete tree;
  delete list;
  return total + {prev_call};
}}
"""


def pieces_until(target, make, lines=0):
    """make(0), make(1), ... until their lines take the count from `lines`
    to `target` or more; returns the pieces and how many there are."""
    pieces, i = [], 0
    while lines < target:
        text = make(i)
        pieces.append(text)
        lines += text.count("\n")
        i += 1
    return pieces, i


def gen_units(target):
    parts = [f"#include {h}\n" for h in HEADERS]
    pieces, i = pieces_until(target, unit, len(parts))
    parts += pieces
    table = ",\n  ".join(f"run_{k}" for k in range(i))
    parts.append(f"""
int (*const table[])(int) = {{
  {table}}};
int main() {{
  long sum = 0;
  for (unsigned k = 0; k < sizeof table / sizeof table[0]; ++k)
    sum += table[k]((int)k);
  std::printf("%ld\\n", sum);
  return 0;
}}
""")
    return "".join(parts), i


def gen_longfn(target):
    """One function whose body grows: new/delete, loops, literals, pointers."""
    head = "".join(f"#include {h}\n" for h in HEADERS) + """
struct Cell { int v; Cell *next; const char *tag; };
int big(int n) {
  int total = 0;
"""

    def block(i):
        return f"""  {{
    Cell *c{i} = new Cell{{n + {i}, nullptr, "cell {i}"}};
    int a{i}[4] = {{{i}, n, {i} + n, 1}};
    for (int k = 0; k < 4; ++k)
      total += a{i}[k] + (int)std::strlen(c{i}->tag);
    int *p{i} = &a{i}[1];
    total += *p{i};
    delete c{i};
  }}
"""
    body, i = pieces_until(target, block, head.count("\n"))
    tail = """  return total;
}
int main() { std::printf("%d\\n", big(3)); return 0; }
"""
    return head + "".join(body) + tail, i


def gen_bigclass(target):
    """One class whose member count grows: pointer members and methods."""
    head = "".join(f"#include {h}\n" for h in HEADERS) + "\nstruct Big {\n"
    members, methods, i = [], [], 0
    lines = head.count("\n")
    while lines < target:
        members.append(f"  int *p{i} = nullptr;\n  const char *s{i} = \"m{i}\";\n"
                       f"  int get{i}() const;\n  void set{i}(int v);\n")
        methods.append(f"int Big::get{i}() const {{ return p{i} ? *p{i} : (int)std::strlen(s{i}); }}\n"
                       f"void Big::set{i}(int v) {{\n  delete p{i};\n  p{i} = new int(v);\n}}\n")
        lines += 4 + 5
        i += 1
    text = (head + "".join(members) + "};\n" + "".join(methods) +
            "int main() {\n  Big *b = new Big;\n  b->set0(4);\n"
            "  std::printf(\"%d\\n\", b->get0());\n  delete b;\n  return 0;\n}\n")
    return text, i


SHAPES = {"units": gen_units, "longfn": gen_longfn, "bigclass": gen_bigclass}


def write(shape, lines, path):
    """Writes a unit of about `lines` lines; returns the number of repeats."""
    text, count = SHAPES[shape](lines)
    with open(path, "w") as f:
        f.write(text)
    return count


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--lines", type=int, default=40000)
    ap.add_argument("--shape", choices=sorted(SHAPES), default="units")
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    count = write(a.shape, a.lines, a.out)
    print(f"{a.out}: {count} repeats")


if __name__ == "__main__":
    main()
