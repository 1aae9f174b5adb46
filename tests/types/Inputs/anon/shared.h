// Unnamed types of a header: their generated names must not depend on what
// the including file declares before the include.
typedef struct { int v; } SharedT;
typedef union { int i; float f; } SharedU;
