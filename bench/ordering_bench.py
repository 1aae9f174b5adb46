#!/usr/bin/env python3
"""Conversion cost against the front end alone.

Generates translation units after a few standard headers:

  * plain, about --lines lines: classes that point at each other, methods
    defined out of class, free functions that call each other, pointers,
    arrays, new/delete, string literals, namespaces;
  * plain again with the generated part twice as long;
  * template-heavy, about --template-lines lines: class and function
    templates over pointers and standard containers, lambdas, std::function,
    algorithms and std::unique_ptr taking new-expressions; converted in
    template mode and in instantiation mode (VULTIX_INSTANTIATIONS=1, every
    used specialisation printed), each also with the generated part twice
    as long (twice the specialisations);

then measures on each

  * the converter:            vultix-convert FILE -- -std=c++17 > /dev/null
  * the front end alone:      clang++-22 -std=c++17 -fsyntax-only FILE

as paired runs (converter, front end, converter, front end, ...) after a
warm-up pair.  It reports the CPU time (user + system) and the peak memory
(maximum resident set size) of each, as medians, the converter's ratio to
the front end as the median of the pairs' ratios, and how each figure grows
when the generated part doubles.  Pairing keeps the ratios sound while the
machine's load drifts; the load average is printed with the figures.  With
--check the converted texts are compiled against the test runtime as well.

This is a script to run by hand, not a test:

  bench/ordering_bench.py --tool build/vultix-convert
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from user_units import pieces_until  # noqa: E402

HEADERS = ["<cstdio>", "<cstring>", "<string>", "<vector>"]
TEMPLATE_HEADERS = ["<algorithm>", "<cstdio>", "<functional>", "<iterator>",
                    "<map>", "<memory>", "<string>", "<vector>"]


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
    pieces, i = pieces_until(target_lines, unit_text, len(parts))
    parts += pieces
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


def template_unit_text(i):
    """One block of about 70 lines of templates and their uses."""
    return f"""
namespace tns{i % 5} {{
template <class T>
struct Box_{i} {{
  T *item;
  Box_{i} *next;
  std::vector<T> kept;
  explicit Box_{i}(T *p) : item(p), next(nullptr) {{}}
  ~Box_{i}() {{ delete item; }}
  T get() const {{ return item ? *item : T(); }}
  template <class F> T apply(F f) const {{ return f(get()); }}
  void keep(const T &v) {{ kept.push_back(v); }}
  std::size_t size() const {{ return kept.size(); }}
}};

template <class K, class V>
struct Table_{i} {{
  std::map<K, V> entries;
  V *last = nullptr;
  void put(const K &k, const V &v) {{ entries[k] = v; last = &entries[k]; }}
  V find(const K &k, V fallback) const {{
    auto it = entries.find(k);
    return it == entries.end() ? fallback : it->second;
  }}
}};

template <class T>
T total_{i}(const std::vector<T> &values) {{
  T sum = T();
  for (const T &v : values)
    sum = sum + v;
  return sum;
}}

template <class T, class F>
std::vector<T> mapped_{i}(const std::vector<T> &values, F f) {{
  std::vector<T> out;
  std::transform(values.begin(), values.end(), std::back_inserter(out), f);
  return out;
}}

int run_{i}(int n) {{
  Box_{i}<int> a(new int(n));
  Box_{i}<double> b(new double(n * 0.5));
  std::unique_ptr<Box_{i}<long>> owned(new Box_{i}<long>(new long(n)));
  a.keep(a.get());
  a.keep(a.apply([n](int v) {{ return v + n; }}));
  b.keep(b.apply([](double v) {{ return v * 2; }}));
  Table_{i}<std::string, int> table;
  table.put("unit {i}", n);
  table.put(std::to_string(n), a.get());
  std::vector<int> values = mapped_{i}(a.kept, [](int v) {{ return v * 3; }});
  std::function<int(int)> step = [&table](int v) {{ return v + table.find("unit {i}", 0); }};
  int sum = total_{i}(values) + step(1) + (int)total_{i}(b.kept) + (int)owned->get();
  std::sort(values.begin(), values.end());
  return sum + (int)a.size() + (int)values.size();
}}
}}
"""


def generate_templates(path, target_lines):
    parts = [f"#include {h}\n" for h in TEMPLATE_HEADERS]
    pieces, i = pieces_until(target_lines, template_unit_text, len(parts))
    parts += pieces
    calls = "".join(f"  s += tns{k % 5}::run_{k}({k % 11});\n" for k in range(i))
    parts.append(f"""
int main() {{
  int s = 0;
{calls}  std::printf("%d\\n", s & 0xff);
  return 0;
}}
""")
    with open(path, "w") as f:
        f.write("".join(parts))
    return i


def run_once(cmd, env=None):
    """CPU seconds (user + system) and peak RSS (MiB) of one run of cmd."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        try:
            os.execvpe(cmd[0], cmd, env if env is not None else os.environ)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(cmd)}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0  # KiB on Linux


def mode_env(instantiations):
    env = dict(os.environ)
    env.pop("VULTIX_NO_INSTANTIATIONS", None)
    if instantiations:
        env["VULTIX_INSTANTIATIONS"] = "1"
    else:
        env.pop("VULTIX_INSTANTIATIONS", None)
    return env


def measure_pair(tool_cmd, front_cmd, repeat, env=None):
    """Paired runs after one warm-up pair: medians of each and of the ratios."""
    run_once(tool_cmd, env)
    run_once(front_cmd)
    tool, front, time_ratio, mem_ratio = [], [], [], []
    for _ in range(repeat):
        t = run_once(tool_cmd, env)
        f = run_once(front_cmd)
        tool.append(t)
        front.append(f)
        time_ratio.append(t[0] / f[0])
        mem_ratio.append(t[1] / f[1])
    med = statistics.median
    return {
        "tool": (med(x[0] for x in tool), med(x[1] for x in tool)),
        "front": (med(x[0] for x in front), med(x[1] for x in front)),
        "ratio": (med(time_ratio), med(mem_ratio)),
        "spread": (min(time_ratio), max(time_ratio)),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(root, "build", "vultix-convert"))
    parser.add_argument("--cxx", default=shutil.which("clang++-22") or "clang++")
    parser.add_argument("--std", default="c++17")
    parser.add_argument("--lines", type=int, default=20000)
    parser.add_argument("--template-lines", type=int, default=8000)
    parser.add_argument("--repeat", type=int, default=5,
                        help="counted pairs per unit (the median is reported)")
    parser.add_argument("--keep", help="directory to keep the generated files in")
    parser.add_argument("--check", action="store_true",
                        help="also compile the converted texts against the test runtime")
    args = parser.parse_args()

    workdir = args.keep or tempfile.mkdtemp(prefix="vultix-bench-")
    os.makedirs(workdir, exist_ok=True)
    # (label, file, generator, lines, instantiation mode)
    units = [
        ("plain 1x", "generated_1x.cpp", generate, args.lines, False),
        ("plain 2x", "generated_2x.cpp", generate, args.lines * 2, False),
        ("templates", "templates.cpp", generate_templates, args.template_lines, False),
        ("tmpl 2x", "templates_2x.cpp", generate_templates, args.template_lines * 2, False),
        ("inst", "templates.cpp", generate_templates, args.template_lines, True),
        ("inst 2x", "templates_2x.cpp", generate_templates, args.template_lines * 2, True),
    ]
    rows = []
    for label, name, generator, lines, instantiations in units:
        path = os.path.join(workdir, name)
        generator(path, lines)
        with open(path) as f:
            count = sum(1 for _ in f)
        figures = measure_pair([args.tool, path, "--", "-std=" + args.std],
                               [args.cxx, "-std=" + args.std, "-fsyntax-only", path],
                               args.repeat, mode_env(instantiations))
        rows.append((label, count, figures))

    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors; "
          f"medians of {args.repeat} paired runs")
    print(f"{'unit':>10} {'lines':>7} | {'convert s':>9} {'MiB':>7} | "
          f"{'syntax s':>9} {'MiB':>7} | {'time x':>7} {'(min-max)':>11} {'mem x':>6}")
    for label, count, fig in rows:
        tool, front, ratio, spread = fig["tool"], fig["front"], fig["ratio"], fig["spread"]
        print(f"{label:>10} {count:>7} | {tool[0]:>9.2f} {tool[1]:>7.1f} | "
              f"{front[0]:>9.2f} {front[1]:>7.1f} | {ratio[0]:>7.2f} "
              f"{spread[0]:>5.2f}-{spread[1]:<5.2f} {ratio[1]:>6.2f}")
    for what, first in (("the generated part", 0), ("the templates (template mode)", 2),
                        ("the templates (instantiation mode)", 4)):
        one, two = rows[first][2], rows[first + 1][2]
        print(f"doubling {what}: converter time x{two['tool'][0] / one['tool'][0]:.2f}, "
              f"memory x{two['tool'][1] / one['tool'][1]:.2f}; front end time "
              f"x{two['front'][0] / one['front'][0]:.2f}, memory "
              f"x{two['front'][1] / one['front'][1]:.2f}")

    if args.check:
        runtime = os.path.join(root, "tests", "runtime", "runtime.hpp")
        for label, name, _, _, instantiations in units:
            source = os.path.join(workdir, name)
            converted = source[:-len(".cpp")] + (".inst" if instantiations else "") + ".converted.cpp"
            with open(converted, "w") as out:
                subprocess.run([args.tool, source, "--", "-std=" + args.std],
                               stdout=out, check=True, env=mode_env(instantiations))
            result = subprocess.run([args.cxx, "-std=c++20", "-fsyntax-only", "-w",
                                     "-include", runtime, converted])
            print(f"{label} ({name}): converted text "
                  + ("compiles" if result.returncode == 0 else "does NOT compile"))
    if not args.keep:
        shutil.rmtree(workdir)


if __name__ == "__main__":
    main()
