// Windows console services of the console window back end: keys read as
// console input records, and the status line's erase-to-end-of-line done
// with the console's own calls. Ctrl-C and Ctrl-Break are the platform
// layer's stop requests.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "ui/window_console.h"

namespace scrivane::console {

namespace {

// The erase-to-end-of-line sequence the status line ends with; a console
// without terminal sequences gets the same effect from the console calls.
constexpr std::string_view kEraseLine = "\x1b[K";

void WriteBytes(HANDLE h, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    DWORD n = 0;
    DWORD piece = static_cast<DWORD>(text.size() - done > 65536 ? 65536 : text.size() - done);
    if (!WriteFile(h, text.data() + done, piece, &n, nullptr) || n == 0) break;
    done += n;
  }
}

void EraseToLineEnd(HANDLE h) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(h, &info)) return;
  SHORT width = info.dwSize.X;
  if (info.dwCursorPosition.X >= width) return;
  DWORD written = 0;
  FillConsoleOutputCharacterA(h, ' ', static_cast<DWORD>(width - info.dwCursorPosition.X),
                              info.dwCursorPosition, &written);
}

// Key presses as the bytes a terminal would deliver: Enter as a line feed,
// Ctrl-D as code 4; keys without a character (arrows, shift) give nothing.
void AppendKeyBytes(const INPUT_RECORD& record, std::string& bytes) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return;
  char c = record.Event.KeyEvent.uChar.AsciiChar;
  if (c == '\0') return;
  if (c == '\r') c = '\n';
  WORD repeat = record.Event.KeyEvent.wRepeatCount;
  bytes.append(repeat > 0 ? repeat : 1, c);
}

}  // namespace

int TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) {
    int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  return 80;
}

InputState WaitForInput(bool watch_stdin, int timeout_ms, std::string& bytes) {
  // The same cap as elsewhere: a wait never outlasts it, whatever happens,
  // so that a stop request (which wakes nothing here) is seen in time.
  constexpr int kLongestWait = 100;
  DWORD wait =
      static_cast<DWORD>((timeout_ms < 0 || timeout_ms > kLongestWait) ? kLongestWait : timeout_ms);
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode;
  bool console_input = watch_stdin && input != nullptr && input != INVALID_HANDLE_VALUE &&
                       GetConsoleMode(input, &mode);
  if (!console_input) {
    Sleep(wait);
    return InputState::Nothing;
  }
  if (WaitForSingleObject(input, wait) != WAIT_OBJECT_0) return InputState::Nothing;
  // Mouse, focus and key-release records wake the wait too; they are read
  // and dropped, so that the next wait does not end at once.
  bytes.clear();
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(input, &waiting)) return InputState::Ended;
  while (waiting > 0) {
    INPUT_RECORD records[64];
    DWORD n = 0;
    if (!ReadConsoleInputA(input, records, waiting < 64 ? waiting : 64, &n) || n == 0)
      return bytes.empty() ? InputState::Ended : InputState::Data;
    for (DWORD i = 0; i < n; ++i) AppendKeyBytes(records[i], bytes);
    waiting -= n < waiting ? n : waiting;
  }
  return bytes.empty() ? InputState::Nothing : InputState::Data;
}

void WriteError(std::string_view text) {
  HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  DWORD mode;
  bool console = GetConsoleMode(h, &mode);
  for (;;) {
    size_t erase = console ? text.find(kEraseLine) : std::string_view::npos;
    WriteBytes(h, text.substr(0, erase));
    if (erase == std::string_view::npos) return;
    EraseToLineEnd(h);
    text.remove_prefix(erase + kEraseLine.size());
  }
}

}  // namespace scrivane::console

#endif  // _WIN32
