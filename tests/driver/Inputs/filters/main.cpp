/*
 * Passes one argument to a vendor and an app function and sums their results.
 */
#include "vendor/vendor.h"
#include "app/app.h"
#include <cstddef>
int main_function(int x) { return vendor_function(x) + app_function(x); }
