// Included after the first header, with another configuration.
#pragma once
#ifdef CFG_LOUD
inline const char *second_mode() { return "loud"; }
#else
inline const char *second_mode() { return "quiet"; }
#endif
