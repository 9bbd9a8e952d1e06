// POSIX terminal services of the console window back end.
#ifndef _WIN32

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "ui/window_console.h"

namespace scrivane::console {

int TerminalColumns() {
  struct winsize size {};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

InputState WaitForInput(bool watch_stdin, int timeout_ms, std::string& bytes) {
  // A Ctrl-C that arrives just before poll() starts is seen at the latest
  // after this cap, since poll() itself only ends early for a signal that
  // arrives while it waits.
  constexpr int kLongestWait = 100;
  int wait = (timeout_ms < 0 || timeout_ms > kLongestWait) ? kLongestWait : timeout_ms;
  struct pollfd fd {};
  fd.fd = STDIN_FILENO;
  fd.events = POLLIN;
  // A process in the background of its terminal would be stopped by a read.
  if (watch_stdin && ::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) watch_stdin = false;
  int ready = ::poll(watch_stdin ? &fd : nullptr, watch_stdin ? 1 : 0, wait);
  if (ready <= 0 || !watch_stdin) return InputState::Nothing;
  if ((fd.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) return InputState::Nothing;
  char buffer[256];
  ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (n < 0) return (errno == EINTR || errno == EAGAIN) ? InputState::Nothing : InputState::Ended;
  if (n == 0) return InputState::Ended;
  bytes.assign(buffer, static_cast<size_t>(n));
  return InputState::Data;
}

void WriteError(std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

}  // namespace scrivane::console

#endif  // _WIN32
