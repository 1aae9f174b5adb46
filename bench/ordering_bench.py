#!/usr/bin/env python3
"""Conversion cost against the front end alone.

Generates a translation unit of about --lines lines (classes that point at
each other, methods defined out of class, free functions that call each
other, pointers, arrays, new/delete, string literals, namespaces) after a
few standard headers, then measures

  * the converter:            vultix-convert FILE -- -std=c++20 > /dev/null
  * the front end alone:      clang++-22 -std=c++20 -fsyntax-only FILE

for the generated file and for one whose generated part is twice as long.
It reports the wall time and peak memory (maximum resident set size) of
each run, the converter's ratio to the front end, and how each ratio moves
when the generated part doubles.  Each measurement is the best of --repeat
runs.  With --check the converted text of the smaller file is compiled
against the test runtime as well.

This is a script to run by hand, not a test:

  bench/ordering_bench.py --tool build/vultix-convert
"""

import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HEADERS = ["<cstdio>", "<cstring>", "<string>", "<vector>"]


def unit_text(i):
    """One block of about 60 lines; unit i calls into unit i - 1."""
    prev = i - 1
    calls_prev = f"ns{prev % 7}::work_{prev}(n - 1)" if i > 0 else "n"
    return f"""
namespace ns{i % 7} {{
struct Node_{i};
struct Rec_{i} {{
  int id;
  int vals[8];
  Rec_{i} *next;
  Node_{i} *node;
  static int count;
  Rec_{i}(int v);
  ~Rec_{i}();
  int sum() const;
  Rec_{i} *link(Rec_{i} *other);
  Node_{i} *attach(Node_{i} *n);
}};
struct Node_{i} {{
  Rec_{i} *owner;
  int weight;
  Node_{i}(Rec_{i} *o, int w);
  int get() const;
}};
int helper_{i}(int x);
int work_{i}(int n);
}}

int ns{i % 7}::Rec_{i}::count = 0;
ns{i % 7}::Rec_{i}::Rec_{i}(int v) : id(v), vals{{}}, next(nullptr), node(nullptr) {{
  ++count;
  for (int k = 0; k < 8; ++k)
    vals[k] = v + k;
}}
ns{i % 7}::Rec_{i}::~Rec_{i}() {{ --count; }}
int ns{i % 7}::Rec_{i}::sum() const {{
  int s = 0;
  for (int k = 0; k < 8; ++k)
    s += vals[k];
  return node ? s + node->weight : s;
}}
ns{i % 7}::Rec_{i} *ns{i % 7}::Rec_{i}::link(Rec_{i} *other) {{
  next = other;
  return this;
}}
ns{i % 7}::Node_{i} *ns{i % 7}::Rec_{i}::attach(Node_{i} *n) {{
  node = n;
  return n;
}}
ns{i % 7}::Node_{i}::Node_{i}(Rec_{i} *o, int w) : owner(o), weight(w) {{}}
int ns{i % 7}::Node_{i}::get() const {{ return owner ? owner->sum() + weight : weight; }}

int ns{i % 7}::helper_{i}(int x) {{ return x > 1000 ? work_{i}(x / 2) : x * 2; }}
int ns{i % 7}::work_{i}(int n) {{
  Rec_{i} *a = new Rec_{i}(n);
  Rec_{i} *b = new Rec_{i}(n + 1);
  Node_{i} node(a, 3);
  a->link(b)->attach(&node);
  int arr[4] = {{1, 2, 3, n}};
  const char *label = "unit {i}";
  int total = a->sum() + b->sum() + arr[3] + helper_{i}(n) + node.get();
  total += (int)std::strlen(label);
  std::vector<int> kept;
  kept.push_back(total);
  delete b;
  delete a;
  return total + (int)kept.size() + ({calls_prev} > 0 ? 1 : 0);
}}
"""


def generate(path, target_lines):
    parts = [f"#include {h}\n" for h in HEADERS]
    lines = len(parts)
    i = 0
    while lines < target_lines:
        text = unit_text(i)
        parts.append(text)
        lines += text.count("\n")
        i += 1
    last = i - 1
    parts.append(f"""
int main() {{
  std::printf("%d\\n", ns{last % 7}::work_{last}(3) & 0xff);
  return 0;
}}
""")
    with open(path, "w") as f:
        f.write("".join(parts))
    return i


def measure(cmd, repeat):
    """Best wall time (s) and peak RSS (MiB) of `repeat` runs of cmd."""
    best_time, best_rss = None, None
    for _ in range(repeat):
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            devnull = os.open(os.devnull, os.O_WRONLY)
            os.dup2(devnull, 1)
            os.dup2(devnull, 2)
            try:
                os.execvp(cmd[0], cmd)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        elapsed = time.perf_counter() - start
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"failed: {' '.join(cmd)}")
        rss = usage.ru_maxrss / 1024.0  # KiB on Linux
        best_time = elapsed if best_time is None else min(best_time, elapsed)
        best_rss = rss if best_rss is None else min(best_rss, rss)
    return best_time, best_rss


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(root, "build", "vultix-convert"))
    parser.add_argument("--cxx", default=shutil.which("clang++-22") or "clang++")
    parser.add_argument("--lines", type=int, default=20000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--keep", help="directory to keep the generated files in")
    parser.add_argument("--check", action="store_true",
                        help="also compile the converted smaller file")
    args = parser.parse_args()

    workdir = args.keep or tempfile.mkdtemp(prefix="vultix-bench-")
    os.makedirs(workdir, exist_ok=True)
    rows = []
    for scale in (1, 2):
        path = os.path.join(workdir, f"generated_{scale}x.cpp")
        units = generate(path, args.lines * scale)
        with open(path) as f:
            generated = sum(1 for _ in f)
        tool = measure([args.tool, path, "--", "-std=c++20"], args.repeat)
        front = measure([args.cxx, "-std=c++20", "-fsyntax-only", path], args.repeat)
        rows.append((scale, units, generated, tool, front))

    print(f"{'size':>5} {'units':>6} {'lines':>7} | {'convert s':>9} {'MiB':>7} | "
          f"{'syntax s':>9} {'MiB':>7} | {'time x':>7} {'mem x':>6}")
    for scale, units, lines, tool, front in rows:
        print(f"{scale:>4}x {units:>6} {lines:>7} | {tool[0]:>9.2f} {tool[1]:>7.1f} | "
              f"{front[0]:>9.2f} {front[1]:>7.1f} | {tool[0] / front[0]:>7.2f} "
              f"{tool[1] / front[1]:>6.2f}")
    (_, _, _, t1, f1), (_, _, _, t2, f2) = rows
    print(f"doubling the generated part: converter time x{t2[0] / t1[0]:.2f}, "
          f"memory x{t2[1] / t1[1]:.2f}; front end time x{f2[0] / f1[0]:.2f}, "
          f"memory x{f2[1] / f1[1]:.2f}")

    if args.check:
        source = os.path.join(workdir, "generated_1x.cpp")
        converted = os.path.join(workdir, "generated_1x.converted.cpp")
        with open(converted, "w") as out:
            subprocess.run([args.tool, source, "--", "-std=c++20"], stdout=out, check=True)
        runtime = os.path.join(root, "tests", "runtime", "runtime.hpp")
        result = subprocess.run([args.cxx, "-std=c++20", "-fsyntax-only", "-w",
                                 "-include", runtime, converted])
        print("converted text compiles" if result.returncode == 0
              else "converted text does NOT compile")
    if not args.keep:
        shutil.rmtree(workdir)


if __name__ == "__main__":
    main()
