// The progress window: a bar, the Start button and the status label on one
// fixed-size form, and the timer that presses Start by itself a moment after
// the message loop begins. Its click action is the generation run, whose
// observer shows the progress and status on the window, lets the waiting
// messages through at the run's check points (a press of Cancel stops the
// run at the next one) and prints the run's warnings.
#pragma once

#include <functional>

#include "model/assembly.h"
#include "output/page_sink.h"
#include "ui/window.h"

namespace scrivane {

// The event holder: what the click and tick actions work on. It lives until
// the program ends.
struct ProgressEvents {
  TForm* Window = nullptr;
  TTimer* AutoStartTimer = nullptr;
  TControl* ProgressBar = nullptr;
  TControl* StartButton = nullptr;
  TControl* StatusLabel = nullptr;
  // After a done run: records what it read ([Source]).
  std::function<void(const TReadRecord&)> SaveSourceSection;
  // Where the run writes (none: the result folder) and on how many threads
  // (0: ConfiguredThreads).
  PageSink* Sink = nullptr;
  int Threads = 0;
  // Cancel was pressed while the run worked.
  bool CancelPressed = false;
};

ProgressEvents& ProgressWindowEvents();

// Builds the window on the owner; the run calls save_source_section when it
// is done. Sets the settings' GenerationDate to the local time.
TForm* CreateProgressWindow(TApplication* owner,
                            std::function<void(const TReadRecord&)> save_source_section);

// The click action of Start: the run over the program's file list with the
// program's settings. The button becomes Cancel while it works; a failure
// is noted (NoteFailure), a cancel too (nothing is opened then); the message
// loop is told to quit at the end.
void RunFromWindow(ProgressEvents& events);

// The tick action: presses Start once there is a file to read.
void AutoStart(ProgressEvents& events);

}  // namespace scrivane
