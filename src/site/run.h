// The generation run: reads every listed unit, orders the model, names the
// pages, writes the unit pages, the class page sets and the index page,
// saves the [Source] section and posts the quit message. A file that cannot
// be written ends it like a cancel, but noted as the program's failure
// (render/page_output.h: SavePageIfChanged, the only way a page reaches the
// disk).
#pragma once

#include <functional>
#include <string>

#include "render/page_output.h"
#include "ui/window.h"

namespace scrivane {

// The controls of the progress window and the configuration save; the shell
// fills them in when it creates the window.
struct RunHooks {
  TControl* ProgressBar = nullptr;
  TControl* StartButton = nullptr;
  TControl* StatusLabel = nullptr;
  std::function<void()> SaveSourceSection;
};

void RunGeneration(const RunHooks& hooks);

}  // namespace scrivane
