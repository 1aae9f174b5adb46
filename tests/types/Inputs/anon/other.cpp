// Puts three unnamed structs before shared.h, to shift any shared numbering.
struct { int a; } one;
struct { int b; } two;
struct { int c; } three;
#include "shared.h"
SharedT fromOther;
