#!/usr/bin/env python3
"""Writes a C++ program whose expressions and statements nest deeply:
  generate.py OUT PLUS SHIFT SINK AND ELSEIF
a `+` chain of PLUS operands, an `<<` chain of SHIFT operands on an int, one
of SINK operands on a class with an overloaded operator, an `&&` chain of AND
operands and an if / else-if chain of ELSEIF branches.  Main prints what
each function returns."""
import sys

out, plus, shift, sink, conj, elseif = sys.argv[1], *map(int, sys.argv[2:7])
lines = ['#include <cstdio>', '',
         'struct Sink {', '  int count = 0;',
         '  Sink &operator<<(int v) { count += v; return *this; }', '};', '']
lines.append('int plus_chain(int x) { return ' +
             ' + '.join('x' if i % 2 else str(i % 7) for i in range(plus)) + '; }')
lines.append('int shift_chain(int x) { return x << ' +
             ' << '.join('0' for _ in range(shift - 1)) + '; }')
lines.append('int sink_chain() { Sink s; s << ' +
             ' << '.join('1' for _ in range(sink - 1)) + '; return s.count; }')
lines.append('bool and_chain(int x) { return ' +
             ' && '.join('x > %d' % (-i) for i in range(conj)) + '; }')
branches = ['int branch(int x) {', '  if (x == 0)', '    return 0;']
for i in range(1, elseif):
    branches += ['  else if (x == %d)' % i, '    return %d;' % (i * 2)]
branches += ['  return -1;', '}']
lines += branches
lines += ['', 'int main() {',
          '  printf("plus %d\\n", plus_chain(3));',
          '  printf("shift %d\\n", shift_chain(5));',
          '  printf("sink %d\\n", sink_chain());',
          '  printf("and %d %d\\n", and_chain(1), and_chain(-2));',
          '  printf("branch %%d %%d %%d\\n", branch(0), branch(%d), branch(-5));'
          % (elseif - 1),
          '  return 0;', '}']
with open(out, 'w') as f:
    f.write('\n'.join(lines) + '\n')
