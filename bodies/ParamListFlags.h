// The bits every function printer passes to Emitter::printParameterList.
#pragma once

enum ParamListFlags : unsigned {
  // Every parameter text goes through applyNameSubstitutions.
  SubstituteAlways = 1,
  // Parameter texts are renamed while template parameters are renamed.
  SubstituteWhenRenaming = 2,
  // Default arguments may be printed with instantiation emission on.
  DefaultsOutsideTemplateMode = 4,
  // Every parameter is printed as written.
  RawParams = 8,
  // A raw parameter of converted pointer type is named "__raw_" + name, so
  // that the body can rebuild the converted pointer under the plain name.
  RenameRawPointers = 16,
  // Each parameter starts on a new line after its #line directive.
  LineDirectives = 32,
  // The proxy parameter goes second (proxied allocation functions).
  ProxySecond = 64,
};
