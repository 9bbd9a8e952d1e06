// The terminal services the console back end of the window framework needs:
// the width of the terminal, waiting on standard input and writing to
// standard error. One implementation per platform. Ctrl-C reaches the back
// end as a stop request of the platform layer (platform::TakeStopRequest).
#pragma once

#include <string>
#include <string_view>

namespace scrivane::console {

// Columns of the terminal on standard error; 80 when it cannot be told.
int TerminalColumns();

enum class InputState { Nothing, Data, Ended };
// Waits at most timeout_ms (negative: no limit; never longer than 100 ms)
// for a stop request or, when watch_stdin is set, for bytes on standard
// input, and reads those bytes. Ended: standard input reached its end or
// failed.
InputState WaitForInput(bool watch_stdin, int timeout_ms, std::string& bytes);

void WriteError(std::string_view text);

}  // namespace scrivane::console
