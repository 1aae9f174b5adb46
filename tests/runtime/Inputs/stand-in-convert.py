#!/usr/bin/env python3
# Stand-in for the converter in the tests of tests/tools/e2e.py. Called as the
# converter is, `<source> --converted FILE -- <compiler flags>`, it prints the
# hand-written converted text FILE.
import sys

args = sys.argv[1:]
if len(args) < 4 or args[1] != '--converted' or '--' not in args or '-std=c++20' not in args:
    sys.exit('stand-in-convert: usage: <source> --converted FILE -- -std=c++20')
with open(args[0]):
    pass  # the source must exist
with open(args[2]) as f:
    sys.stdout.write(f.read())
