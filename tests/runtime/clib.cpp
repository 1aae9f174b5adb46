// The ::vultix C library replacements with converted arguments, and the C
// functions that stay real calls receiving smart pointers. Copies and fills
// are byte-wise, as in C, over structures holding pointers and arrays.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "Inputs/framing.hpp"

struct Rec {
    ::boost::brelm_ptr<int> p;
    ::boost::brelm_array<char , 8> name;
    int n;
};

int main()
{
    // strdup, strndup, wcsdup: raw results wrapped by the caller; both
    // frees release them.
    ::boost::brelm_ptr<char const> src{__y(), ::boost::brelm_array<char const, 7>(__y(), new (__y()) ::boost::node<std::array<char const, 7>>{"source"})};
    ::boost::brelm_ptr<char> d1{__y(), ::vultix::strdup(__y(), src)};
    ::boost::brelm_ptr<char> d2{__y(), ::vultix::strndup(__y(), src, 3)};
    ::boost::brelm_ptr<char> d3{__y(), ::vultix::strndup(__y(), ::boost::brelm_array<char const, 3>(__y(), new (__y()) ::boost::node<std::array<char const, 3>>{"ab"}), 10)};
    ::boost::brelm_ptr<wchar_t> w{__y(), ::vultix::wcsdup(__y(), ::boost::brelm_ptr<wchar_t const>{__y(), L"wide"})};
    d1[0] = 'S';
    printf("%s %s %s %zu %d\n", static_cast<char *>(d1), static_cast<char *>(d2), static_cast<char *>(d3), wcslen(w), w[3] == L'e');
    // CHECK: Source sou ab 4 1
    ::vultix::free(__y(), d1);
    free(d2);
    ::vultix::free(__y(), d3);
    ::vultix::free(__y(), w);
    ::vultix::free(__y(), __null);
    ::vultix::free(__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr));

    // memcpy and memset over arrays and pointers; the result is the target.
    ::boost::brelm_array<char , 8> buf = ::boost::brelm_array<char , 8> (__y(), new ::boost::node<std::array<char, 8>>(::boost::emplace_tag{}, [&]{ return std::array<char, 8>{{(char)(0), (char)(0), (char)(0), (char)(0), (char)(0), (char)(0), (char)(0), (char)(0)}}; }));
    void * r1 = ::vultix::memset(__y(), buf, '-', 7);
    void * r2 = ::vultix::memcpy(__y(), buf + 2, ::boost::brelm_array<char const, 3>(__y(), new (__y()) ::boost::node<std::array<char const, 3>>{"ok"}), 2);
    printf("%s %d %d\n", static_cast<char *>(buf), r1 == buf.data(), r2 == buf.data() + 2);
    // CHECK-NEXT: --ok--- 1 1

    // Whole structures: byte-wise copies see the elements, not handles.
    int target = 42;
    Rec a{::boost::brelm_ptr<int>{__y(), &target}, ::boost::brelm_array<char , 8>(__y(), new (__y()) ::boost::node<std::array<char, 8>>{'r', 'e', 'c', 0}), 3};
    Rec b{::boost::brelm_ptr<int>{__y()}, ::boost::brelm_array<char , 8>(__y(), new (__y()) ::boost::node<std::array<char, 8>>{}), 0};
    ::vultix::memcpy(__y(), ::boost::brelm_ptr<Rec>{__y(), &b}, ::boost::brelm_ptr<Rec>{__y(), &a}, ::boost::size_of(a));
    a.name[0] = 'R';
    printf("%d %s %d\n", * b.p, static_cast<char *>(b.name), b.n);
    // CHECK-NEXT: 42 rec 3

    // A malloc'd structure cleared with memset holds a null pointer and an
    // empty array; realloc keeps its bytes.
    ::boost::brelm_ptr<Rec> m{__y(), malloc(::boost::size_of_t<Rec>::value)};
    ::vultix::memset(__y(), m, 0, ::boost::size_of_t<Rec>::value);
    printf("%d %zu\n", m->p == nullptr, strlen(m->name));
    // CHECK-NEXT: 1 0
    m->p = &target;
    strcpy(m->name, "heap");
    m = ::boost::brelm_ptr<Rec>{__y(), realloc(m, 2 * ::boost::size_of_t<Rec>::value)};
    printf("%d %s\n", * m->p, static_cast<char *>(m->name));
    // CHECK-NEXT: 42 heap
    free(m);
    return 0;
}
