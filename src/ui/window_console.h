// The terminal services the console back end of the window framework needs:
// the width of the terminal, Ctrl-C as a flag, waiting on standard input and
// writing to standard error. One implementation per platform.
#pragma once

#include <string>
#include <string_view>

namespace scrivane::console {

// Columns of the terminal on standard error; 80 when it cannot be told.
int TerminalColumns();

// Ctrl-C (SIGINT) only sets a flag while the handler is installed; the
// window framework turns the flag into a message.
void InstallInterruptHandler();
void RemoveInterruptHandler();
// True once after each Ctrl-C.
bool TakeInterrupt();

enum class InputState { Nothing, Data, Ended };
// Waits at most timeout_ms (negative: no limit) for an interrupt or, when
// watch_stdin is set, for bytes on standard input, and reads those bytes.
// Ended: standard input reached its end or failed.
InputState WaitForInput(bool watch_stdin, int timeout_ms, std::string& bytes);

void WriteError(std::string_view text);

}  // namespace scrivane::console
