// The generation run: reads every listed unit, orders the model, names the
// pages, writes the unit pages, the class page sets and the index page,
// saves the [Source] section and posts the quit message. Units are read, and
// their pages rendered, on several threads; what they give joins the run in
// file-list and unit order on the calling thread, which alone touches the
// run's state, the window and the page sink. A file that cannot be written
// ends the run like a cancel, but noted as the program's failure.
#pragma once

#include <functional>
#include <string>

#include "render/page_sink.h"
#include "ui/window.h"

namespace scrivane {

// The controls of the progress window and the configuration save; the shell
// fills them in when it creates the window. The run writes into `Sink`
// (none: the result folder) on `Threads` threads (0: ConfiguredThreads; 1:
// every step on the calling thread, one after the other). The pages are the
// same bytes for every thread count.
struct RunHooks {
  TControl* ProgressBar = nullptr;
  TControl* StartButton = nullptr;
  TControl* StatusLabel = nullptr;
  std::function<void()> SaveSourceSection;
  PageSink* Sink = nullptr;
  int Threads = 0;
};

void RunGeneration(const RunHooks& hooks);

}  // namespace scrivane
