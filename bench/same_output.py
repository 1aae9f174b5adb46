#!/usr/bin/env python3
"""Checks that two builds of the converter print the same bytes.

Converts every C++ input under tests/ and examples/ (and any further files
given with --extra) with both converters, under each behaviour switch
setting below, and compares standard output, standard error and the exit
status byte for byte.  Meant for work on the converter's speed and memory,
which must not change what it prints:

  cp build/vultix-convert /tmp/before       # before the change
  ... change, rebuild ...
  bench/same_output.py --before /tmp/before --after build/vultix-convert

Exit status 0 when every conversion agrees, 1 otherwise (the first lines
that differ are shown for each disagreement).
"""

import argparse
import concurrent.futures
import difflib
import os
import subprocess
import sys

# Each setting is a set of environment variables that change what is printed.
SETTINGS = [
    {},
    {"VULTIX_INSTANTIATIONS": "1"},
    {"VULTIX_FLATTEN": "1", "VULTIX_PREPASS": "1"},
]
SKIPPED_DIRS = {"unit", "runtime", "tools"}


def inputs(root):
    found = []
    for top in ("tests", "examples"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_DIRS)
            found += [os.path.join(dirpath, f) for f in sorted(filenames)
                      if f.endswith(".cpp")]
    return found


def convert(tool, path, setting, timeout):
    env = {k: v for k, v in os.environ.items() if not k.startswith("VULTIX_")}
    env.update(setting)
    try:
        result = subprocess.run([tool, path, "--", "-std=c++20"], env=env,
                                capture_output=True, timeout=timeout)
        return result.returncode, result.stdout, result.stderr
    except subprocess.TimeoutExpired:
        return "timeout", b"", b""


def compare(args, path, setting):
    before = convert(args.before, path, setting, args.timeout)
    after = convert(args.after, path, setting, args.timeout)
    if before == after:
        return None
    label = " ".join(f"{k}={v}" for k, v in setting.items()) or "default"
    lines = [f"DIFFERS: {path} [{label}]"]
    if before[0] != after[0]:
        lines.append(f"  exit status {before[0]} -> {after[0]}")
    for name, old, new in (("stdout", before[1], after[1]),
                           ("stderr", before[2], after[2])):
        if old != new:
            diff = difflib.unified_diff(
                old.decode(errors="replace").splitlines(),
                new.decode(errors="replace").splitlines(),
                f"before {name}", f"after {name}", lineterm="", n=1)
            lines += ["  " + line for line in list(diff)[:args.context]]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--before", required=True, help="the converter before")
    parser.add_argument("--after", default=os.path.join(root, "build", "vultix-convert"))
    parser.add_argument("--extra", nargs="*", default=[],
                        help="further inputs (for example generated benchmark units)")
    parser.add_argument("-j", "--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=300)
    parser.add_argument("--context", type=int, default=20,
                        help="diff lines shown per disagreement")
    args = parser.parse_args()

    files = inputs(root) + [os.path.abspath(f) for f in args.extra]
    jobs = [(path, setting) for path in files for setting in SETTINGS]
    failures = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for report in pool.map(lambda job: compare(args, *job), jobs):
            if report:
                failures.append(report)
                print(report, flush=True)
    print(f"{len(jobs) - len(failures)} of {len(jobs)} conversions agree "
          f"({len(files)} inputs, {len(SETTINGS)} settings)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
