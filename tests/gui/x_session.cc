/*
 * Runs a private Xvfb as a child process and lets tests inspect and act on the windows in it. The
 * constructor learns the display number through a pipe, then opens one Xlib connection that
 * Refresh, FindWindow and CloseWindow share, while Click and Screenshot pass the same display name
 * to external programs. A failed start sets Unavailable and leaves Connection null, on which the
 * three Xlib methods return at once.
 */
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "../common/process.h"

namespace scrivane::test_support {

namespace {

// Windows come and go while the tests look at them; a request on one that
// just vanished is no failure of the test.
int IgnoreXErrors(Display*, XErrorEvent*) {
  // Xlib's default handler would end the test process. The return value is ignored, so a failing
  // call has to report the loss itself, as XGetWindowAttributes does by returning 0.
  return 0;
}

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

}  // namespace

bool HaveProgram(const std::string& name) {
  return !FindProgram(name).empty();
}

struct XSession::Impl {
  // Stays -1 when fork fails. The destructor signals only positive ids, because kill on -1 would
  // reach every process the user may signal.
  int ServerPid = -1;
  Display* Connection = nullptr;
  Atom Protocols = 0, DeleteWindow = 0, WmPid = 0;

  bool RunTool(const std::string& tool, const std::vector<std::string>& args,
               const std::string& display) {
    ProcessOptions o;
    o.program = FindProgram(tool);
    if (o.program.empty()) return false;
    o.args = args;
    o.env = {{"DISPLAY", display}};
    o.stdout_path = "/dev/null";
    o.stderr_path = "/dev/null";
    return RunProcess(o) == 0;
  }
};

XSession::XSession(int screen_width, int screen_height) : impl(std::make_unique<Impl>()) {
  std::string server = FindProgram("Xvfb");
  if (server.empty()) {
    Unavailable = "Xvfb is not installed";
    return;
  }
  int ready[2];
  if (::pipe(ready) != 0) {
    Unavailable = "no pipe";
    return;
  }
  std::string screen = std::to_string(screen_width) + "x" + std::to_string(screen_height) + "x24";
  pid_t pid = ::fork();
  if (pid == 0) {
    // Xvfb writes its display number to fd 3 once it accepts clients.
    ::close(ready[0]);
    // If the pipe already landed on 3, dup2 would do nothing and the close would shut the only
    // write end.
    if (ready[1] != 3) {
      ::dup2(ready[1], 3);
      ::close(ready[1]);
    }
    int quiet = ::open("/dev/null", O_RDWR);
    ::dup2(quiet, 0);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::execl(server.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten",
            "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  impl->ServerPid = pid;
  std::string number;
  struct pollfd fd {};
  fd.fd = ready[0];
  fd.events = POLLIN;
  // A guard against a server that never comes up, not a measure of speed.
  while (number.find('\n') == std::string::npos && ::poll(&fd, 1, 20000) > 0) {
    char buffer[32];
    ssize_t n = ::read(ready[0], buffer, sizeof buffer);
    // Zero bytes mean that no write end is left open, for instance because exec failed and the
    // child left with 127. This shows at once only because the parent closed its own copy above.
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  ::close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    Unavailable = "Xvfb did not start";
    return;
  }
  DisplayName = ":" + number.substr(0, number.find('\n'));
  XSetErrorHandler(IgnoreXErrors);
  impl->Connection = XOpenDisplay(DisplayName.c_str());
  if (impl->Connection == nullptr) {
    Unavailable = "cannot open " + DisplayName;
    return;
  }
  impl->Protocols = XInternAtom(impl->Connection, "WM_PROTOCOLS", False);
  impl->DeleteWindow = XInternAtom(impl->Connection, "WM_DELETE_WINDOW", False);
  impl->WmPid = XInternAtom(impl->Connection, "_NET_WM_PID", False);
}

// Disconnects while the server still runs, since Xlib ends the process when it finds the
// connection broken. The wait reaps the child, also when the constructor gave up after the fork.
XSession::~XSession() {
  if (impl->Connection != nullptr) XCloseDisplay(impl->Connection);
  if (impl->ServerPid > 0) {
    ::kill(impl->ServerPid, SIGTERM);
    ::waitpid(impl->ServerPid, nullptr, 0);
  }
}

WindowInfo XSession::Refresh(unsigned long id) {
  WindowInfo info;
  Display* d = impl->Connection;
  if (d == nullptr) return info;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(d, id, &attributes) == 0) return info;
  info.Id = id;
  info.Width = attributes.width;
  info.Height = attributes.height;
  info.Viewable = attributes.map_state == IsViewable;
  Window child;
  // The position in the attributes is relative to the parent, which may be a window manager's
  // frame. Mapping the window's own 0,0 to the root gives screen coordinates, the kind Click
  // takes.
  XTranslateCoordinates(d, id, DefaultRootWindow(d), 0, 0, &info.Left, &info.Top, &child);
  XSizeHints hints;
  long supplied = 0;
  if (XGetWMNormalHints(d, id, &hints, &supplied) != 0) {
    if (hints.flags & PMinSize) {
      info.MinWidth = hints.min_width;
      info.MinHeight = hints.min_height;
    }
    if (hints.flags & PMaxSize) {
      info.MaxWidth = hints.max_width;
      info.MaxHeight = hints.max_height;
    }
  }
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, id, impl->WmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands out 32-bit property items as an array of long, even where long has 64 bits.
    if (count == 1 && format == 32) info.Pid = static_cast<int>(*reinterpret_cast<long*>(data));
    XFree(data);
  }
  return info;
}

// A limit of 25 makes passes at 0, 10 and 20; a limit of 0 still looks once. Only the sleeps are
// counted, so the real wait can be longer.
WindowInfo XSession::FindWindow(const std::string& title, int limit_ms) {
  Display* d = impl->Connection;
  if (d == nullptr) return WindowInfo();
  // Polled: a guard against a window that never shows, not a measure.
  for (int waited = 0; waited <= limit_ms; waited += 10) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XSync(d, False);
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
      for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        bool match = XFetchName(d, children[i], &name) != 0 && name != nullptr && title == name;
        if (name != nullptr) XFree(name);
        if (!match) continue;
        WindowInfo info = Refresh(children[i]);
        // A window with the right title that is not viewable yet is passed over, and the next
        // round looks again.
        if (info.Viewable) {
          XFree(children);
          return info;
        }
      }
      if (children != nullptr) XFree(children);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WindowInfo();
}

void XSession::CloseWindow(unsigned long id) {
  Display* d = impl->Connection;
  if (d == nullptr) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = impl->Protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(impl->DeleteWindow);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, id, False, NoEventMask, &event);
  // Without the flush the message could stay in the output buffer, as no reply is awaited. The
  // window may still exist on return.
  XFlush(d);
}

bool XSession::Click(int x, int y) {
  // With --sync the click is held back until the pointer has moved.
  return impl->RunTool("xdotool",
                       {"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"},
                       DisplayName);
}

bool XSession::Screenshot(unsigned long id, const std::string& path) {
  std::error_code ignored;
  // A failure here is not reported: a bare file name has no parent to create, and import fails by
  // itself if the folder is missing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return impl->RunTool("import", {"-window", std::to_string(id), path}, DisplayName);
}

}  // namespace scrivane::test_support
