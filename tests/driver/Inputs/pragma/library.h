/*
 * Returns its argument plus one, inline so several sources may include the definition.
 */
#pragma once
inline int library_function(int x) { return x + 1; }
