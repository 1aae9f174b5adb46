// The end-to-end checker (tests/tools/e2e.py) on the whole road, with a
// stand-in converter that prints a hand-written conversion: the original is
// compiled and run, the converted text is compiled with both compilers
// against the runtime and run with the same input and arguments, and the
// results are compared.
//
// RUN: %e2e --tool %S/Inputs/stand-in-convert.py --modes template,instantiation --stdin %S/Inputs/e2e-numbers.txt --args "tag" --expect-exit 4 %s -- --converted %S/Inputs/e2e-list.converted | FileCheck %s --check-prefix=OK
// OK: e2e: OK (g++, clang++-22; template and instantiation modes)
//
// One mode alone.
// RUN: %e2e --tool %S/Inputs/stand-in-convert.py --modes template --stdin %S/Inputs/e2e-numbers.txt --args "tag" --expect-exit 4 %s -- --converted %S/Inputs/e2e-list.converted | FileCheck %s --check-prefix=ONE
// ONE: e2e: OK (g++, clang++-22; template mode)
//
// A mode known to fail: its failure is expected, its pass is not.
// RUN: %e2e --tool %S/Inputs/stand-in-convert.py --modes instantiation --xfail-modes instantiation --stdin %S/Inputs/e2e-numbers.txt --args "tag" --expect-exit 4 %s -- --converted %S/Inputs/e2e-list-wrong.converted 2>&1 | FileCheck %s --check-prefix=KNOWN
// KNOWN: e2e: expected failure in instantiation mode
// KNOWN: e2e: OK (g++, clang++-22; instantiation mode fails as expected)
// RUN: not %e2e --tool %S/Inputs/stand-in-convert.py --modes template,instantiation --xfail-modes instantiation --stdin %S/Inputs/e2e-numbers.txt --args "tag" --expect-exit 4 %s -- --converted %S/Inputs/e2e-list.converted 2>&1 | FileCheck %s --check-prefix=UNKNOWN
// UNKNOWN: e2e: FAIL: instantiation mode: instantiation mode passes: drop it from --xfail-modes
//
// Differences in output and exit status are shown, with the converted text.
// RUN: not %e2e --tool %S/Inputs/stand-in-convert.py --modes template,instantiation --workdir %t.wrong --stdin %S/Inputs/e2e-numbers.txt --args "tag" --expect-exit 4 %s -- --converted %S/Inputs/e2e-list-wrong.converted 2>&1 | FileCheck %s --check-prefix=WRONG
// WRONG:      e2e: FAIL: g++: standard output differs:
// WRONG-NEXT: --- original
// WRONG-NEXT: +++ converted (g++)
// WRONG-NEXT: @@ -1 +1 @@
// WRONG-NEXT: -tag sum=10 count=4
// WRONG-NEXT: +tag sum=11 count=4
// WRONG-NEXT: the original exited with status 4, the converted program exited with status 5
// WRONG:      e2e: FAIL: clang++-22: standard output differs:
// WRONG:      e2e: converted text: {{.*}}e2e-checker.cpp.tmp.wrong{{/|\\}}e2e-checker.cpp.converted.cpp
// WRONG:      e2e: FAIL: instantiation mode: g++: standard output differs:
// WRONG:      e2e: converted text: {{.*}}e2e-checker.cpp.tmp.wrong{{/|\\}}e2e-checker.cpp.instantiations.converted.cpp
//
// Compiler errors are shown in full, for each compiler.
// RUN: not %e2e --tool %S/Inputs/stand-in-convert.py --workdir %t %s -- --converted %S/Inputs/e2e-list-broken.converted 2>&1 | FileCheck %s --check-prefix=BROKEN
// BROKEN:     e2e: FAIL: g++ failed (it exited with status 1):
// BROKEN:     error:
// BROKEN:     e2e: FAIL: clang++-22 failed (it exited with status 1):
// BROKEN:     error: no matching function for call to 'push'
// BROKEN:     e2e: converted text: {{.*}}e2e-checker.cpp.tmp{{/|\\}}e2e-checker.cpp.converted.cpp
// RUN: grep -q 'head = push(head, v);' %t/e2e-checker.cpp.converted.cpp
//
// A runtime check that fires in the converted program shows as a signal,
// with the check's message.
// RUN: not %e2e --tool %S/Inputs/stand-in-convert.py --workdir %t.crash --stdin %S/Inputs/e2e-numbers.txt --expect-exit 4 %s -- --converted %S/Inputs/e2e-list-crash.converted 2>&1 | FileCheck %s --check-prefix=CRASH
// CRASH:      e2e: FAIL: g++: standard output differs:
// CRASH:      -none sum=10 count=4
// CRASH-NEXT: the original exited with status 4, the converted program was killed by signal 6
// CRASH-NEXT: standard error of the converted program:
// CRASH-NEXT: vultix-runtime: error: null pointer dereference (brelm_ptr::operator->)
//
// The original must end as expected; a converter failure is reported.
// RUN: not %e2e --tool %S/Inputs/stand-in-convert.py --stdin %S/Inputs/e2e-numbers.txt %s -- --converted %S/Inputs/e2e-list.converted 2>&1 | FileCheck %s --check-prefix=STATUS
// STATUS: e2e: FAIL: the original program exited with status 4, expected exit status 0
// RUN: not %e2e --tool %S/Inputs/stand-in-convert.py %s 2>&1 | FileCheck %s --check-prefix=TOOL
// TOOL: e2e: FAIL: the converter failed (it exited with status 1):
// TOOL: stand-in-convert: usage:

#include <cstdio>
#include <cstring>

struct Node {
    int value;
    Node *next;
};

static Node *push(Node *head, int v)
{
    Node *n = new Node;
    n->value = v;
    n->next = head;
    return n;
}

int main(int argc, char **argv)
{
    const char *label = argc > 1 ? argv[1] : "none";
    Node *head = nullptr;
    int v;
    while (scanf("%d", &v) == 1)
        head = push(head, v);
    int total = 0, count = 0;
    for (Node *p = head; p; p = p->next) {
        total += p->value;
        count++;
    }
    char buf[16] = "sum";
    printf("%s %s=%d count=%d\n", label, buf, total, count);
    return count;
}
