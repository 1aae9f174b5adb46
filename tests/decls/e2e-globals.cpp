// A program whose namespace-scope declarations are converted (pointers,
// arrays, enumerations, typedefs, a vector of pointers) behaves as the
// original.
// RUN: %e2e %s

#include <cstdio>
#include <vector>

enum Color { Red, Green = 5 };
enum class Sz : short { S1 = 3 };
typedef enum { T1 = 7 } TE;
typedef int Int;
typedef int *IntPtr;

int a3[3];
int m[2][3];
int *gp;
IntPtr other;
std::vector<int *> vp;
Int counter = 4;
constexpr int ce[2] = {1, 2};
static_assert(sizeof(Int) == sizeof(int), "typedef keeps the type");

int main() {
  a3[1] = Green;
  m[1][2] = 3;
  TE t = T1;
  std::printf("%d %d %d %d %d %d\n", a3[1], m[1][2], (int)Sz::S1, (int)t,
              counter, ce[1]);
  std::printf("%d %d %d\n", gp == nullptr, other == nullptr, (int)vp.size());
  return Red;
}
