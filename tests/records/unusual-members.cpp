// Members the synthesised constructors and assignments must handle: a
// flexible array member, named and unnamed bit-fields, pointers to members
// and to functions, two-dimensional arrays, a member whose class has no
// default constructor, volatile and mutable members, enumerations, a union
// holding a nested class.
// RUN: %e2e %s
#include <cstddef>
struct Flex { int n; int data[]; };
struct Anon { struct { int a; int b; }; int c; };
struct Bits { unsigned a : 3, b : 5; unsigned : 0; unsigned c : 1; };
struct MemPtr { int MemPtr::*pm; int (MemPtr::*pf)(int); int f(int x) { return x; } int v; };
struct NoDtor { ~NoDtor() = delete; int v; };
struct Abstract { virtual void f() = 0; virtual ~Abstract() {} int k = 0; };
extern "C" { struct CStruct { int x; char name[8]; }; }
struct Self { Self *self = this; int v = 1; };
struct FnPtr { int (*op)(int, int); void (*cb)(); };
struct Arr2 { int grid[2][3]; char *names[2]; };
struct Deleted { Deleted() = delete; Deleted(int x) : v(x) {} int v; };
struct HasDeleted { Deleted d{1}; };
struct Vol { volatile int v; mutable int m; };
struct WithEnum { enum class E { A, B } e = E::B; enum { X = 3 } x = X; };
class Friend { friend class Other; friend int get(const Friend &); int secret = 4; };
class Other { public: int peek(const Friend &f) { return f.secret; } };
int get(const Friend &f) { return f.secret; }
struct Outer { struct Mid { struct In { int z; } in; } mid; union { Mid m2; int q; }; };
#include <cstdio>
int main() {
  Anon a; a.a = 1; a.b = 2; a.c = 3;
  Anon a2 = a;
  Bits b; b.a = 2; b.b = 7; b.c = 1;
  Bits b2 = b;
  MemPtr m; m.pm = &MemPtr::v; m.pf = &MemPtr::f; m.v = 5;
  MemPtr m2 = m;
  CStruct cs; cs.x = 4;
  Self s;
  FnPtr fp; fp.op = nullptr; fp.cb = nullptr;
  Arr2 ar; ar.grid[1][2] = 6; ar.names[0] = nullptr;
  Arr2 ar2 = ar;
  HasDeleted hd;
  Vol vo; vo.v = 1; vo.m = 2;
  WithEnum we;
  Friend fr;
  Other ot;
  Outer o; o.mid.in.z = 9;
  Outer o2 = o;
  std::printf("%d %d %d %d %d %d\n", a2.a + a2.b + a2.c, (int)b2.a, (int)b2.b, (int)b2.c, m2.*m2.pm, cs.x);
  std::printf("%d %d %d %d %d %d %d %d %d\n", s.self->v, fp.op == nullptr, ar2.grid[1][2], hd.d.v, vo.m, (int)we.e, ot.peek(fr), get(fr), o2.mid.in.z);
  return 0;
}
