// Lines for the user on standard error: warnings about what the program
// leaves out, errors, the summary, and the text of a message box. The quiet mode (the
// command line's --quiet) leaves the warnings out; they are counted either
// way, for the summary at the end.
#pragma once

#include <string>

namespace scrivane {

// The text on a line of its own on standard error, control characters shown
// as "?", unless warnings are left out; counted in both cases. On a
// terminal the console status line may be drawn there; it is cleared first
// and drawn again at its next change.
void ShowWarning(const std::string& text);
// The same for a line that is no warning (an error, the summary, what the
// verbose mode tells): always shown, never counted.
void ShowLine(const std::string& text);

// Whether ShowWarning shows its text (true at the start).
void SetWarningsShown(bool shown);
// The warnings told since the start (or the last reset).
int WarningCount();
void ResetWarningCount();

}  // namespace scrivane
