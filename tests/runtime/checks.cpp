// The runtime's checks: dereferencing or indexing a null pointer and indexing
// an array out of its bounds print what failed on stderr and abort, after
// what the program printed so far. Valid accesses at the edges pass.
//
// RUN: %rt-cxx %s -o %t.clang
// RUN: %rt-gxx -O2 %s -o %t.gcc
// RUN: %t.clang edges | FileCheck %s --check-prefix=EDGES
// RUN: %t.gcc edges | FileCheck %s --check-prefix=EDGES
// RUN: not --crash %t.clang deref 2>&1 | FileCheck %s --check-prefix=DEREF
// RUN: not --crash %t.gcc deref 2>&1 | FileCheck %s --check-prefix=DEREF
// RUN: not --crash %t.clang arrow 2>&1 | FileCheck %s --check-prefix=ARROW
// RUN: not --crash %t.clang index 2>&1 | FileCheck %s --check-prefix=INDEX
// RUN: not --crash %t.gcc index 2>&1 | FileCheck %s --check-prefix=INDEX
// RUN: not --crash %t.clang member 2>&1 | FileCheck %s --check-prefix=MEMBER
// RUN: not --crash %t.clang past-end 2>&1 | FileCheck %s --check-prefix=PAST-END
// RUN: not --crash %t.gcc past-end 2>&1 | FileCheck %s --check-prefix=PAST-END
// RUN: not --crash %t.clang negative 2>&1 | FileCheck %s --check-prefix=NEGATIVE
// RUN: not --crash %t.gcc negative 2>&1 | FileCheck %s --check-prefix=NEGATIVE
// RUN: not --crash %t.clang unsigned 2>&1 | FileCheck %s --check-prefix=UNSIGNED
// RUN: not --crash %t.clang nested 2>&1 | FileCheck %s --check-prefix=NESTED
// RUN: not --crash %t.clang union-copy 2>&1 | FileCheck %s --check-prefix=UNION-COPY

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Inputs/framing.hpp"

struct Point { int x, y; };

int main(int argc, char ** argv)
{
    if (argc < 2)
        return 2;
    const char * mode = argv[1];
    int k = argc + 1; // 3, unknown to the compiler
    ::boost::brelm_ptr<Point> none{__y()};
    ::boost::brelm_ptr<int> null_int = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
    ::boost::brelm_array<int , 3> a = ::boost::brelm_array<int , 3> (__y(), new ::boost::node<std::array<int, 3>>(::boost::emplace_tag{}, [&]{ return std::array<int, 3>{{1, 2, 3}}; }));
    ::boost::brelm_array<::boost::brelm_array<char , 2> , 2> grid = ::boost::brelm_array<::boost::brelm_array<char , 2> , 2> (__y(), new ::boost::node<std::array<::boost::brelm_array<char , 2>, 2>>{});
    printf("before\n");

    if (!strcmp(mode, "edges")) {
        // One past the end is a valid pointer, not a valid index.
        ::boost::brelm_ptr<int> end = a + 3;
        printf("%d %d %td %d\n", a[0], a[k - 1], end - a, grid[1][1]);
        // EDGES: before
        // EDGES-NEXT: 1 3 3 0
    } else if (!strcmp(mode, "deref")) {
        printf("%d\n", * null_int);
        // DEREF: before
        // DEREF-NEXT: vultix-runtime: error: null pointer dereference (brelm_ptr::operator*)
        // DEREF-NOT: after
    } else if (!strcmp(mode, "arrow")) {
        printf("%d\n", none->x);
        // ARROW: vultix-runtime: error: null pointer dereference (brelm_ptr::operator->)
    } else if (!strcmp(mode, "index")) {
        printf("%d\n", null_int[k]);
        // INDEX: vultix-runtime: error: null pointer indexed (brelm_ptr::operator[])
    } else if (!strcmp(mode, "member")) {
        int Point::* py = &Point::y;
        printf("%d\n", none ->* py);
        // MEMBER: vultix-runtime: error: null pointer dereference (brelm_ptr::operator->*)
    } else if (!strcmp(mode, "past-end")) {
        a[k] = 4;
        // PAST-END: before
        // PAST-END-NEXT: vultix-runtime: error: array index 3 out of bounds for brelm_array of size 3
    } else if (!strcmp(mode, "negative")) {
        printf("%d\n", a[k - 4]);
        // NEGATIVE: vultix-runtime: error: array index -1 out of bounds for brelm_array of size 3
    } else if (!strcmp(mode, "unsigned")) {
        printf("%d\n", a[(size_t)k * 2]);
        // UNSIGNED: vultix-runtime: error: array index 6 out of bounds for brelm_array of size 3
    } else if (!strcmp(mode, "nested")) {
        grid[k - 2][k - 1] = 'x';
        // NESTED: vultix-runtime: error: array index 2 out of bounds for brelm_array of size 2
    } else if (!strcmp(mode, "union-copy")) {
        // The copier of a member that cannot be copied exists but fails.
        void (* copier)(void *, void const *) = & ::boost::union_copy< std::unique_ptr<int> >;
        alignas(std::unique_ptr<int>) unsigned char from[sizeof(std::unique_ptr<int>)], to[sizeof(std::unique_ptr<int>)];
        copier(to, from);
        // UNION-COPY: vultix-runtime: error: copy of a union member whose type cannot be copied
    }
    printf("after\n");
    return 0;
}
