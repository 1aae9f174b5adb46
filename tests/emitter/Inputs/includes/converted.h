/*
 * Pairs two standard library includes with one function declaration that uses neither.
 */
#include <cstdlib>
#include <vector>
int from_converted_header(int);
