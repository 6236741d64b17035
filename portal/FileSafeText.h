#pragma once

#include <string>
#include <string_view>

namespace kiv {

// The portal file keeps a one-line field on one line and ends a block of lines at the first
// empty line, so texts typed into the dialogs are brought into a form it reads back whole.

// Every line break (CR LF, CR or LF) becomes one blank.
std::string SingleLine(std::string_view text);

// Lines joined by CR LF, with the empty lines (and so a trailing line break) left out.
std::string WithoutEmptyLines(std::string_view text);

// Whether the text is already what SingleLine and WithoutEmptyLines make of it.
bool IsSingleLine(std::string_view text);
bool IsBlockWithoutEmptyLines(std::string_view text);

}  // namespace kiv
