// node_proxy in the frames of converted code: the per-file root, the body
// prologue of functions and blocks, lambdas with and without the proxy,
// static locals, function pointers, and the thread's innermost proxy, which
// stays right when exceptions unwind and in other threads.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Inputs/framing.hpp"

typedef int (* Op)(::boost::node_proxy const &, int);

static void where(const char * what)
{
    ::boost::node_proxy const * top = ::boost::node_proxy::top_node_proxy();
    int depth = 0;
    for (::boost::node_proxy const * p = top; p; p = p->parent())
        depth++;
    printf("%s: %s depth %d\n", what, top->function(), depth);
}

static int twice(::boost::node_proxy const & __y, int v)
{ 
    {
        ::boost::node_proxy const & __x = __y();
        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
        where("twice");
        if (v < 0) {
            ::boost::node_proxy const & __x = __y();
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
            where("twice block");
            throw std::runtime_error("negative");
        }
        return 2 * v;
    }
}

struct Widget {
    int id;
    ::boost::brelm_ptr<int> p{__y(), };
    Widget(::boost::node_proxy const & __y, int id) : id(id) { }
    Widget(::boost::node_proxy const & __y) : Widget(::__y(), 0) { }
    int scaled(::boost::node_proxy const & __y, int k) const { return id * k; }
};

static ::boost::brelm_ptr<int> counter(::boost::node_proxy const & __y)
{ 
    {
        ::boost::node_proxy const & __x = __y();
        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
        static int storage = 0;
        static ::boost::brelm_ptr<int> sp{::__y(), &storage};
        ++* sp;
        return sp;
    }
}

int main()
{ 
    {
        ::boost::node_proxy const & __x = __y();
        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
        where("main");
        // CHECK: main: main depth 2
        printf("%d\n", twice(__y(), 4));
        // CHECK-NEXT: twice: twice depth 3
        // CHECK-NEXT: 8
        try {
            ::boost::node_proxy const & __x = __y();
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
            twice(__y(), -1);
        } catch (std::exception const & e) {
            ::boost::node_proxy const & __x = __y();
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
            printf("caught %s\n", e.what());
            where("catch");
        }
        // CHECK-NEXT: twice: twice depth 4
        // CHECK-NEXT: twice block: twice depth 5
        // CHECK-NEXT: caught negative
        // CHECK-NEXT: catch: main depth 3
        where("after");
        // CHECK-NEXT: after: main depth 2

        // Function pointers and member function pointers with the proxy.
        Op op = &twice;
        int (Widget::* scale)(::boost::node_proxy const &, int) const = &Widget::scaled;
        Widget w(__y(), 3);
        Widget w0(__y());
        ::boost::brelm_ptr<Widget> wp{__y(), &w};
        printf("%d %d %d %d\n", op(__y(), 5) / 10, (w.*scale)(__y(), 2), (wp ->* scale)(__y(), 4), w0.id + (w0.p == nullptr));
        // CHECK-NEXT: twice: twice depth 3
        // CHECK-NEXT: 1 6 12 1

        // Lambdas: with the proxy as a parameter, and handed to unconverted
        // code (which passes none) opening their proxy on the thread's top.
        auto add = [&](::boost::node_proxy const & __y, int a) mutable -> int {
            {
                ::boost::node_proxy const & __x = __y();
                ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
                where("lambda");
                return a + w.id;
            }
        };
        printf("%d\n", add(__y(), 1));
        // CHECK-NEXT: lambda: operator() depth 3
        // CHECK-NEXT: 4
        std::vector<int> v{3, 1, 2};
        int calls = 0;
        std::sort(v.begin(), v.end(), [&](int a, int b) {
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, * ::boost::node_proxy::top_node_proxy());
            if (calls++ == 0)
                where("callback");
            return a < b;
        });
        // CHECK-NEXT: callback: operator() depth 3
        std::vector<Widget> ws;
        ws.emplace_back(__y(), 7);
        Widget braced{__y(), 8};
        printf("%d %d %d\n", v[0], ws[0].id, braced.id);
        // CHECK-NEXT: 1 7 8

        // Static locals take the file's root proxy.
        counter(__y());
        printf("%d\n", * counter(__y()));
        // CHECK-NEXT: 2

        // Another thread starts with the process root and has its own stack.
        std::thread t([] {
            printf("thread root %s\n", ::boost::node_proxy::top_node_proxy()->function());
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, * ::boost::node_proxy::top_node_proxy());
            where("thread");
        });
        t.join();
        // CHECK-NEXT: thread root <process>
        // CHECK-NEXT: thread: operator() depth 2
        where("end");
        // CHECK-NEXT: end: main depth 2
        return 0;
    }
}
