#!/usr/bin/env python3
"""Runs the lit suites given on the command line and ends with one line that
counts the tests: "N passed, M failed". Arguments that begin with "-D" are
lit parameters."""
import json
import os
import subprocess
import sys
import tempfile

PASSED = {"PASS", "XFAIL", "FLAKYPASS"}
SKIPPED = {"UNSUPPORTED", "EXCLUDED", "SKIPPED"}


def main():
    lit = sys.argv[1]
    params = [a for a in sys.argv[2:] if a.startswith("-D")]
    suites = [a for a in sys.argv[2:] if not a.startswith("-D")]
    with tempfile.TemporaryDirectory() as tmp:
        results = os.path.join(tmp, "results.json")
        status = subprocess.call(
            [lit, "-sv", "--order=lexical", "--output", results] + params + suites)
        try:
            with open(results) as f:
                tests = json.load(f).get("tests", [])
        except (OSError, ValueError):
            tests = []
    passed = sum(1 for t in tests if t["code"] in PASSED)
    skipped = sum(1 for t in tests if t["code"] in SKIPPED)
    failed = len(tests) - passed - skipped
    if skipped:
        print("%d skipped" % skipped)
    if not tests and status == 0:
        status = 1
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(status if status else (1 if failed else 0))


if __name__ == "__main__":
    main()
