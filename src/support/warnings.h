// Lines for the user on standard error: warnings about what the program
// leaves out, and the text of a message box.
#pragma once

#include <string>

namespace scrivane {

// The text on a line of its own on standard error, control characters shown
// as "?". On a terminal the console status line may be drawn there; it is
// cleared first and drawn again at its next change.
void ShowWarning(const std::string& text);

}  // namespace scrivane
