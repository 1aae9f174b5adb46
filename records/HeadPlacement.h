// Placing a template head in front of text already printed for a
// declaration.
#pragma once

#include <string>

// `text` with `head` inserted after its leading #line directive (the
// directive names the declaration's line, the head belongs to it), or at
// its start when it has none.
std::string withHeadAfterLineDirective(std::string text,
                                       const std::string &head);
