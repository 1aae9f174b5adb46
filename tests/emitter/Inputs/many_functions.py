#!/usr/bin/env python3
"""Prints a unit of N small functions whose converted text is large: raw
pointers, new and delete, string literals and nested blocks, so that the
bodies' lines drift from their source and keep #line directives."""
import sys

count = int(sys.argv[1])
print("struct Node { int value; Node *next; const char *tag; };")
for i in range(count):
    print(f"""int walk_{i}(int n) {{
  Node *head = new Node{{n, nullptr, "node {i}"}};
  int total = 0;
  for (Node *p = head; p; p = p->next) {{
    total += p->value + {i};
    if (p->tag[0] == 'n')
      total += 1;
  }}
  delete head;
  return total;
}}""")
print("int main() { return walk_0(1) == 2 ? 0 : 1; }")
