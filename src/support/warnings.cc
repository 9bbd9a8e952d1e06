#include "support/warnings.h"

#include <iostream>

#include "support/platform.h"

namespace scrivane {

void ShowWarning(const std::string& text) {
  // Names and paths come from the sources: a control character among them
  // must not drive the terminal.
  std::string shown = text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (platform::StderrIsTerminal()) std::cerr << "\r\x1b[K";
  std::cerr << shown << '\n';
  std::cerr.flush();
}

}  // namespace scrivane
