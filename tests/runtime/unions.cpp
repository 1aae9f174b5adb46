// The union functions in the wrapper text of lowered unions: activation,
// stores (keeping the bytes of trivial members, so type punning works as in
// C), copies of the enclosing class through the copier, destruction,
// members that cannot be copied, and classes in storage that was never
// constructed (malloc), whose destroyer slots hold garbage.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Inputs/framing.hpp"

// A converted class copied with the proxy.
struct Tracked {
    int v;
    Tracked(::boost::node_proxy const & __y) : v(0) { }
    // Adds 100 so the output shows which copy ran: a source holding 4 gives 104 through this
    // constructor, while the assignment below would leave 4.
    Tracked(::boost::node_proxy const & __y, Tracked const & __o) : v(__o.v + 100) { }
    Tracked & operator=(Tracked const & __o) { v = __o.v; return * this; }
};

// union IF { int i; float f; };
struct IF {
    union __union_0 {
        int i;
        float f;
        // Leaves every member unstarted; which one is active is recorded outside the union, in the
        // two function pointers that follow it.
        __union_0() { }
        ~__union_0() { }
        // Copies nothing, because the union alone cannot tell which member is active. The
        // enclosing class copies through __union_0_assign, which has the slots.
        __union_0(__union_0 const &) { }
        __union_0 & operator = (__union_0 const &) { return * this; }
    } __union_0_;
    // Null means no member is active. This slot alone decides that: __union_0_destroy resets it
    // and leaves the copier slot as it was.
    void (* __union_0_dtor)(void *) = nullptr;
    void (* __union_0_copier)(void *, void const *) = nullptr;
    // Clearing the slot after the call makes a second destroy do nothing, so an explicit call
    // followed by the destructor is fine.
    void __union_0_destroy() { if (__union_0_dtor) { ::boost::union_destroy_active(__union_0_dtor, & __union_0_); __union_0_dtor = nullptr; } }
    // The self check must come first: destroying the target would otherwise end the source member
    // before it is copied. The source's slots arrive as arguments because the union does not carry
    // them.
    void __union_0_assign(__union_0 const & __s, void (* __d)(void *), void (* __c)(void *, void const *)) { if (& __s == & __union_0_) return; __union_0_destroy(); ::boost::union_copy_active(& __union_0_, & __s, __d, __c, __union_0_dtor, __union_0_copier); }
    // Static with a void pointer, so its address fits the plain function pointer that
    // union_make_live takes for starting the member.
    static void __union_0_m0_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_0 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.i), __y);
    }
    // Passes the destroyer, copier and initialiser that belong to i. The two slots go along with
    // them so that they can be made to match the newly active member.
    void __union_0_live_i(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_0_), __union_0_dtor, __union_0_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_0_.i) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_0_.i) >::type >, & __union_0_m0_init, __y);
    }
    static void __union_0_m1_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_0 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.f), __y);
    }
    void __union_0_live_f(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_0_), __union_0_dtor, __union_0_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_0_.f) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_0_.f) >::type >, & __union_0_m1_init, __y);
    }
    // The default initialisers null both slots before this body runs, so the destroy inside the
    // assignment finds nothing to end.
    IF(::boost::node_proxy const & __y, IF const & __o) { __union_0_assign(__o.__union_0_, __o.__union_0_dtor, __o.__union_0_copier); }
    IF & operator=(IF const & __o) { __union_0_assign(__o.__union_0_, __o.__union_0_dtor, __o.__union_0_copier); return * this; }

    IF(::boost::node_proxy const & __y, int const & __f0)
    {
        // Activation goes before the write, so the slots already describe i when the value lands
        // in it.
        this->__union_0_live_i(__y);
        this->__union_0_.i = __f0;
    }

    ~IF()
    {
        // The union's own destructor is empty, so an active member is ended here or not at all.
        __union_0_destroy();
    }
};

// struct Value { int kind; union { struct { int a, b; }; ::boost::brelm_ptr<int> p; std::string s; Tracked t; std::unique_ptr<int> u; }; };
struct Value {
    // Set by the constructors and copied with the object, but independent of the active member:
    // the stores in main leave it unchanged.
    int kind;
    union __union_1 {
        // Both ints form one member: they are started, copied and destroyed together as group 0.
        struct {
            int a;
            int b;
        };
        ::boost::brelm_ptr<int> p;
        std::string s;
        Tracked t;
        std::unique_ptr<int> u;
        // Has to be written out: std::string and std::unique_ptr have non-trivial constructors and
        // destructors, so the implicit ones of this union would be deleted.
        __union_1() { }
        ~__union_1() { }
        __union_1(__union_1 const &) { }
        __union_1 & operator = (__union_1 const &) { return * this; }
    } __union_1_;
    void (* __union_1_dtor)(void *) = nullptr;
    void (* __union_1_copier)(void *, void const *) = nullptr;
    void __union_1_destroy() { if (__union_1_dtor) { ::boost::union_destroy_active(__union_1_dtor, & __union_1_); __union_1_dtor = nullptr; } }
    void __union_1_assign(__union_1 const & __s, void (* __d)(void *), void (* __c)(void *, void const *)) { if (& __s == & __union_1_) return; __union_1_destroy(); ::boost::union_copy_active(& __union_1_, & __s, __d, __c, __union_1_dtor, __union_1_copier); }
    static void __union_1_m0_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_1 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.a), __y);
        ::boost::union_value_init(::std::addressof(__u.b), __y);
    }
    // The anonymous struct has no member name for decltype to take, so group 0 gets its own
    // destroyer and copier instead of the union_destroy and union_copy templates.
    static void __union_1_m0_dtor(void * __p) {
        auto & __u = *static_cast<__union_1 *>(__p);
        ::boost::union_destroy_field(::std::addressof(__u.a));
        ::boost::union_destroy_field(::std::addressof(__u.b));
    }
    static void __union_1_m0_copier(void * __d, void const * __s) {
        auto & __u = *static_cast<__union_1 *>(__d);
        auto const & __su = *static_cast<__union_1 const *>(__s);
        ::boost::union_copy_field(::std::addressof(__u.a), __su.a);
        ::boost::union_copy_field(::std::addressof(__u.b), __su.b);
    }
    // Called before each access to a or b, so it must keep existing values: in main the call
    // before b = 2 leaves a at 1.
    void __union_1_live_g0(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_1_), __union_1_dtor, __union_1_copier, & __union_1_m0_dtor, & __union_1_m0_copier, & __union_1_m0_init, __y);
    }
    static void __union_1_m1_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_1 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.p), __y);
    }
    void __union_1_live_p(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_1_), __union_1_dtor, __union_1_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_1_.p) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_1_.p) >::type >, & __union_1_m1_init, __y);
    }
    static void __union_1_m2_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_1 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.s), __y);
    }
    void __union_1_live_s(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_1_), __union_1_dtor, __union_1_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_1_.s) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_1_.s) >::type >, & __union_1_m2_init, __y);
    }
    static void __union_1_m3_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_1 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.t), __y);
    }
    void __union_1_live_t(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_1_), __union_1_dtor, __union_1_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_1_.t) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_1_.t) >::type >, & __union_1_m3_init, __y);
    }
    static void __union_1_m4_init(void * __p, ::boost::node_proxy const & __y) {
        auto & __u = *static_cast<__union_1 *>(__p);
        ::boost::union_value_init(::std::addressof(__u.u), __y);
    }
    // Taking the address of union_copy for std::unique_ptr<int> instantiates it, so that template
    // must compile for a type without a copy constructor.
    void __union_1_live_u(::boost::node_proxy const & __y) {
        ::boost::union_make_live(::std::addressof(__union_1_), __union_1_dtor, __union_1_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_1_.u) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_1_.u) >::type >, & __union_1_m4_init, __y);
    }

    Value(::boost::node_proxy const & __y) : kind(0) { }
    Value(::boost::node_proxy const & __y, const char * text) : kind(2)
    {
        // Builds the string directly in the union's storage, bypassing __union_1_live_s, so the
        // two slots have to be filled by hand afterwards.
        new (::std::addressof(this->__union_1_.s)) std::string(text);
        // Without this slot the destructor would skip the string and leak it, and copies would
        // treat the union as having no active member.
        this->__union_1_dtor = & ::boost::union_destroy< std::string>;
        this->__union_1_copier = & ::boost::union_copy< std::string>;
    }
    Value(::boost::node_proxy const & __y, Value const & __o) : kind(__o.kind) { __union_1_assign(__o.__union_1_, __o.__union_1_dtor, __o.__union_1_copier); }
    // On self-assignment kind is rewritten with its own value and __union_1_assign returns early,
    // so the active member survives.
    Value & operator=(Value const & __o) { kind = __o.kind; __union_1_assign(__o.__union_1_, __o.__union_1_dtor, __o.__union_1_copier); return * this; }
    ~Value()
    {
        __union_1_destroy();
    }
};

// One running sequence: u and v are reused with whatever member the previous step left active, so
// moving a step changes later expected output.
int main()
{
    // Type punning: a store keeps the other member's bytes.
    IF u(__y(), 5);
    printf("%d\n", u.__union_0_.i);
    // CHECK: 5
    ::boost::union_store(::std::addressof(u.__union_0_.i), ::std::addressof(u.__union_0_), u.__union_0_dtor, u.__union_0_copier, 0x3f800000);
    // 0x3f800000 is the bit pattern of 1.0f, so reading f after the store to i gives 1.
    printf("%g\n", u.__union_0_.f);
    // CHECK-NEXT: 1
    float & fr = ::boost::union_store(::std::addressof(u.__union_0_.f), ::std::addressof(u.__union_0_), u.__union_0_dtor, u.__union_0_copier, 2.0f);
    // Uses the reference that the store returned; adding 0 leaves 2.0f, whose bits are 0x40000000.
    fr += 0;
    printf("%#x\n", (unsigned)u.__union_0_.i);
    // CHECK-NEXT: 0x40000000
    u.__union_0_live_f(__y());
    // f is already active, so activating it again must not reset it to zero.
    printf("%g\n", u.__union_0_.f);
    // CHECK-NEXT: 2
    ::boost::brelm_ptr<IF> heap{__y(), new (__y()) ::boost::node<IF>{__y(), 7}};
    printf("%d\n", heap->__union_0_.i);
    // CHECK-NEXT: 7
    IF u2(__y(), u);
    // Starts with i active, so the assignment from u has to switch the active member to f as well
    // as change the value.
    IF u3(__y(), 1);
    u3 = u;
    printf("%g %g\n", u2.__union_0_.f, u3.__union_0_.f);
    // CHECK-NEXT: 2 2

    // Anonymous struct member, smart pointer, string, converted class.
    int target = 9;
    Value v(__y());
    (v.__union_1_live_g0(__y()), v.__union_1_.a = 1);
    (v.__union_1_live_g0(__y()), v.__union_1_.b = 2);
    Value vc(__y(), v);
    // The sum 1 + 2 = 3 shows that a outlived the second activation; 1 * 10 + 2 = 12 shows that
    // both fields reached the copy.
    printf("%d %d\n", v.__union_1_.a + v.__union_1_.b, vc.__union_1_.a * 10 + vc.__union_1_.b);
    // CHECK-NEXT: 3 12
    ::boost::union_store(::std::addressof(v.__union_1_.p), ::std::addressof(v.__union_1_), v.__union_1_dtor, v.__union_1_copier, ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr));
    printf("%d\n", v.__union_1_.p == nullptr);
    // CHECK-NEXT: 1
    ::boost::union_store(::std::addressof(v.__union_1_.p), ::std::addressof(v.__union_1_), v.__union_1_dtor, v.__union_1_copier, &target);
    printf("%d\n", * v.__union_1_.p);
    // CHECK-NEXT: 9
    ::boost::union_store(::std::addressof(v.__union_1_.s), ::std::addressof(v.__union_1_), v.__union_1_dtor, v.__union_1_copier, std::string(200, 'x'));
    // Length 200 is beyond the usual small-string buffer, so the text is on the heap and a
    // bytewise copy would share it. The append makes 201 characters, with '!' at index 200.
    v.__union_1_.s += "!";
    Value copy(__y(), v);
    // Changing v after the copy proves that copy owns separate text.
    v.__union_1_.s = "changed";
    printf("%zu %c %s\n", copy.__union_1_.s.size(), copy.__union_1_.s[200], v.__union_1_.s.c_str());
    // CHECK-NEXT: 201 ! changed
    (v.__union_1_live_t(__y()), v.__union_1_.t.v = 4);
    // The proxy copy constructor of Tracked runs here, turning 4 into 104.
    Value tcopy(__y(), v);
    printf("%d %d\n", v.__union_1_.t.v, tcopy.__union_1_.t.v);
    // CHECK-NEXT: 4 104

    // Member-initialised activation in a constructor, then reassignment.
    Value named(__y(), "named");
    Value other(__y());
    // The target has no active member yet, so this covers copying a string into an empty union.
    other = named;
    // Here the target holds a string, which must be destroyed before Tracked is copied in; 4 + 100
    // gives 104.
    named = v;
    printf("%s %d\n", other.__union_1_.s.c_str(), named.__union_1_.t.v);
    // CHECK-NEXT: named 104

    // A member that cannot be copied: stored and destroyed, never copied.
    ::boost::union_store(::std::addressof(v.__union_1_.u), ::std::addressof(v.__union_1_), v.__union_1_dtor, v.__union_1_copier, std::make_unique<int>(6));
    printf("%d\n", * v.__union_1_.u);
    // CHECK-NEXT: 6

    // `(IF *)malloc(sizeof(IF))` and `(Value *)malloc(...)`: the destroyer
    // slots hold garbage bytes; the first store or activation must not call
    // them.
    void * raw = malloc(sizeof(IF));
    // A non-zero fill makes both slots non-null, so a null test alone would take the garbage for a
    // real destroyer.
    memset(raw, 0x5a, sizeof(IF));
    IF * fresh = static_cast<IF *>(raw);
    ::boost::union_store(::std::addressof(fresh->__union_0_.f), ::std::addressof(fresh->__union_0_), fresh->__union_0_dtor, fresh->__union_0_copier, 1.5f);
    printf("%g\n", fresh->__union_0_.f);
    // CHECK-NEXT: 1.5
    free(raw);
    raw = malloc(sizeof(Value));
    memset(raw, 0x31, sizeof(Value));
    // No constructor runs, so the null defaults of the slots do not apply. The activation must
    // replace the garbage, and the string store then meets valid slots.
    Value * cell = static_cast<Value *>(raw);
    (cell->__union_1_live_g0(__y()), cell->__union_1_.a = 8);
    ::boost::union_store(::std::addressof(cell->__union_1_.s), ::std::addressof(cell->__union_1_), cell->__union_1_dtor, cell->__union_1_copier, std::string("kept"));
    printf("%s\n", cell->__union_1_.s.c_str());
    // CHECK-NEXT: kept
    cell->__union_1_destroy();
    // free runs no destructor, so the string had to be ended by the explicit destroy just before.
    free(raw);

    // A whole union assigned into storage that was never constructed: the
    // assignment's destroy must not call the garbage slot either.
    raw = malloc(sizeof(IF));
    memset(raw, 0x5a, sizeof(IF));
    IF * into = static_cast<IF *>(raw);
    * into = u;
    printf("%g\n", into->__union_0_.f);
    // CHECK-NEXT: 2
    free(raw);

    // A union with no active member (its bytes written through another
    // member sharing them) is copied byte for byte, as in C.
    IF blank(__y(), 1);
    // Nulls the destroyer slot; the direct write of 77 that follows bypasses union_store, so the
    // slot stays null.
    blank.__union_0_destroy();
    blank.__union_0_.i = 77;
    IF bytes(__y(), blank);
    // Begins with i active, so the assignment must also clear the slot: the last printed 1
    // confirms that having no active member is copied too.
    IF assigned(__y(), 2);
    assigned = blank;
    printf("%d %d %d\n", bytes.__union_0_.i, assigned.__union_0_.i, assigned.__union_0_dtor == nullptr);
    // CHECK-NEXT: 77 77 1
    return 0;
}
