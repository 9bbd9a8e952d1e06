// The progress window: a bar, the Start button and the status label on one
// fixed-size form, and the timer that presses Start by itself a moment after
// the message loop begins. Its click action is the generation run.
#pragma once

#include <functional>

#include "site/run.h"
#include "ui/window.h"

namespace scrivane {

// The event holder: what the click and tick actions work on. It lives until
// the program ends.
struct ProgressEvents {
  TForm* Window = nullptr;
  TTimer* AutoStartTimer = nullptr;
  RunHooks Hooks;  // ProgressBar, StartButton, StatusLabel, SaveSourceSection
};

ProgressEvents& ProgressWindowEvents();

// Builds the window on the owner; the run calls save_source_section after it
// saved index.htm. Sets Program().GenerationDate to the local time.
TForm* CreateProgressWindow(TApplication* owner, std::function<void()> save_source_section);

// The tick action: presses Start once there is a file to read.
void AutoStart(ProgressEvents& events);

}  // namespace scrivane
