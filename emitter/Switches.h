// Environment switches.  A variable counts as set when getenv returns
// non-null, even with an empty value.
#pragma once

// Looked up again on every call: the trace switches other than ORDER.  A
// VULTIX_DEBUG_* name costs nothing when the run started without any.
bool envIsSet(const char *name);
// Whether any VULTIX_DEBUG_* trace switch is set, read once for the run.
bool debugTraceRequested();

// VULTIX_DEBUG_ORDER, read once for the whole run.
bool orderTraceEnabled();
