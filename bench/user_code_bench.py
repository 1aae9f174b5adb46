#!/usr/bin/env python3
"""Conversion cost against the front end where the user's code dominates.

Measures the converter

    vultix-convert FILE -- -std=c++17 > /dev/null

against the front end alone

    clang++-22 -std=c++17 -fsyntax-only FILE

on these translation units, each at a base size and at twice that size:

  * units, longfn, bigclass: the three shapes of bench/user_units.py, nearly
    all user code after three C headers (--lines, default 20000 and 40000);
  * plain and templates: the units of bench/ordering_bench.py (standard
    headers, then generated classes or class and function templates);
  * any further FILE given on the command line (at its own size only);

each in template mode and in instantiation mode (VULTIX_INSTANTIATIONS=1).

Runs are paired and interleaved: every round runs each (unit, mode) job once
as a converter run next to a front-end run, alternating which goes first
from round to round, after one warm-up round.  The CPU time (user + system
of the child) and the peak RSS (ru_maxrss) are taken from wait4().  A job's
ratio is the median of its pairs' ratios; the growth per doubling is the
median figure at twice the size over the median figure at the base size.

This takes several minutes and is run by hand, never as part of a check:

  bench/user_code_bench.py --tool build/vultix-convert --repeat 5
  bench/user_code_bench.py --only units longfn --modes template
  bench/user_code_bench.py --no-generated my_unit.cpp
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ordering_bench  # noqa: E402
import user_units  # noqa: E402

MODES = {"template": False, "inst": True}


def generated_units(lines, template_lines):
    """(name, size label, writer) for every generated unit at both sizes."""
    units = []
    for shape in ("units", "longfn", "bigclass"):
        for factor in (1, 2):
            units.append((shape, factor,
                          lambda path, s=shape, n=lines * factor: user_units.write(s, n, path)))
    for factor in (1, 2):
        units.append(("plain", factor,
                      lambda path, n=lines * factor: ordering_bench.generate(path, n)))
    for factor in (1, 2):
        units.append(("templates", factor,
                      lambda path, n=template_lines * factor:
                      ordering_bench.generate_templates(path, n)))
    return units


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("files", nargs="*", help="further units to measure")
    parser.add_argument("--tool", default=os.path.join(root, "build", "vultix-convert"))
    parser.add_argument("--cxx", default=shutil.which("clang++-22") or "clang++")
    parser.add_argument("--std", default="c++17")
    parser.add_argument("--lines", type=int, default=20000,
                        help="base size of the generated units (doubled as well)")
    parser.add_argument("--template-lines", type=int, default=8000,
                        help="base size of the template-heavy unit")
    parser.add_argument("--repeat", type=int, default=5, help="counted rounds")
    parser.add_argument("--only", nargs="*", help="generated units to measure, by name")
    parser.add_argument("--no-generated", action="store_true",
                        help="measure only the files given")
    parser.add_argument("--modes", nargs="*", choices=sorted(MODES), default=list(MODES))
    parser.add_argument("--keep", help="directory to keep the generated files in")
    parser.add_argument("--markdown", action="store_true", help="print tables in Markdown")
    args = parser.parse_args()

    workdir = args.keep or tempfile.mkdtemp(prefix="vultix-user-bench-")
    os.makedirs(workdir, exist_ok=True)

    # (name, factor, path, lines)
    units = []
    if not args.no_generated:
        for name, factor, writer in generated_units(args.lines, args.template_lines):
            if args.only and name not in args.only:
                continue
            path = os.path.join(workdir, f"{name}_{factor}x.cpp")
            writer(path)
            units.append((name, factor, path))
    for path in args.files:
        units.append((os.path.basename(path), 1, os.path.abspath(path)))
    units = [(n, f, p, sum(1 for _ in open(p))) for n, f, p in units]

    jobs = [(unit, mode) for unit in units for mode in args.modes]
    samples = {id(job): [] for job in jobs}
    front_cmd = lambda path: [args.cxx, "-std=" + args.std, "-fsyntax-only", path]
    tool_cmd = lambda path: [args.tool, path, "--", "-std=" + args.std]
    for round_ in range(args.repeat + 1):
        for job in jobs:
            (_, _, path, _), mode = job
            env = ordering_bench.mode_env(MODES[mode])
            if round_ % 2 == 0:
                tool = ordering_bench.run_once(tool_cmd(path), env)
                front = ordering_bench.run_once(front_cmd(path))
            else:
                front = ordering_bench.run_once(front_cmd(path))
                tool = ordering_bench.run_once(tool_cmd(path), env)
            if round_ > 0:  # the first round warms the caches
                samples[id(job)].append((tool, front))

    med = statistics.median
    results = {}
    for job in jobs:
        pairs = samples[id(job)]
        results[(job[0][0], job[0][1], job[1])] = {
            "lines": job[0][3],
            "tool": (med(t[0] for t, _ in pairs), med(t[1] for t, _ in pairs)),
            "front": (med(f[0] for _, f in pairs), med(f[1] for _, f in pairs)),
            "time x": med(t[0] / f[0] for t, f in pairs),
            "mem x": med(t[1] / f[1] for t, f in pairs),
            "spread": (min(t[0] / f[0] for t, f in pairs),
                       max(t[0] / f[0] for t, f in pairs)),
        }

    print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors; "
          f"medians of {args.repeat} paired rounds")
    head = ["unit", "mode", "lines", "convert s", "MiB", "syntax s", "MiB",
            "time x", "(range)", "mem x"]
    rows = []
    for (name, factor, mode), r in results.items():
        label = name if factor == 1 else f"{name} 2x"
        rows.append([label, mode, str(r["lines"]), f"{r['tool'][0]:.2f}",
                     f"{r['tool'][1]:.1f}", f"{r['front'][0]:.2f}", f"{r['front'][1]:.1f}",
                     f"{r['time x']:.2f}", f"{r['spread'][0]:.2f}-{r['spread'][1]:.2f}",
                     f"{r['mem x']:.2f}"])
    print_table(head, rows, args.markdown)

    growth = []
    for (name, factor, mode), two in results.items():
        one = results.get((name, 1, mode))
        if factor != 2 or one is None:
            continue
        growth.append([name, mode,
                       f"x{two['tool'][0] / one['tool'][0]:.2f}",
                       f"x{two['front'][0] / one['front'][0]:.2f}",
                       f"x{two['tool'][1] / one['tool'][1]:.2f}",
                       f"x{two['front'][1] / one['front'][1]:.2f}"])
    if growth:
        print()
        print("growth when the unit doubles:")
        print_table(["unit", "mode", "converter time", "front end time",
                     "converter memory", "front end memory"], growth, args.markdown)
    if not args.keep:
        shutil.rmtree(workdir)


def print_table(head, rows, markdown):
    widths = [max(len(str(x)) for x in col) for col in zip(head, *rows)]
    left = {0, 1}
    def line(cells):
        text = [str(c).ljust(w) if i in left else str(c).rjust(w)
                for i, (c, w) in enumerate(zip(cells, widths))]
        return ("| " + " | ".join(text) + " |") if markdown else "  ".join(text)
    print(line(head))
    if markdown:
        print("|" + "|".join(("-" * (w + 2)) if i in left else ("-" * (w + 1) + ":")
                             for i, w in enumerate(widths)) + "|")
    for row in rows:
        print(line(row))


if __name__ == "__main__":
    main()
