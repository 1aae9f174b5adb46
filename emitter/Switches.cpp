/*
 * Turns environment variables into yes or no answers, by presence and never by value. envIsSet
 * asks getenv, after debugTraceRequested has ruled out trace names; that function scans environ
 * itself, so the two do not recurse. The remaining answers are built on envIsSet and kept in
 * function-local statics.
 */
#include "emitter/Switches.h"

#include "emitter/Emitter.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

bool envIsSet(const char *name) {
  // The trace switches are asked about for every declaration printed.
  if (std::strncmp(name, "VULTIX_DEBUG_", 13) == 0 && !debugTraceRequested())
    return false;
  return std::getenv(name) != nullptr;
}

bool debugTraceRequested() {
  static const bool requested = [] {
    for (char **entry = environ; entry && *entry; ++entry)
      if (std::strncmp(*entry, "VULTIX_DEBUG_", 13) == 0)
        return true;
    return false;
  }();
  return requested;
}

// The behaviour switches are read at first use and kept for the whole run.
bool Emitter::flatteningDisabled() {
  // The NO name wins: with both variables set the inner test is false, so flattening is disabled.
  static const bool disabled =
      !(envIsSet("VULTIX_FLATTEN") && !envIsSet("VULTIX_NO_FLATTEN"));
  return disabled;
}

bool Emitter::instantiationsDisabled() {
  static const bool disabled = !(envIsSet("VULTIX_INSTANTIATIONS") &&
                                 !envIsSet("VULTIX_NO_INSTANTIATIONS"));
  return disabled;
}

bool Emitter::forwardDeclarationBlockEnabled() {
  static const bool enabled = [] {
    if (envIsSet("VULTIX_NO_PREPASS"))
      return false;
    if (envIsSet("VULTIX_PREPASS"))
      return true;
    return !instantiationsDisabled();
  }();
  return enabled;
}

bool orderTraceEnabled() {
  static const bool enabled = envIsSet("VULTIX_DEBUG_ORDER");
  return enabled;
}
