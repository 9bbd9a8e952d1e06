// The generation run: reads every listed unit, orders the model, writes the
// unit pages, the class page sets and the index page, saves the [Source]
// section and posts the quit message. Also SavePageIfChanged, the only way a
// page reaches the disk.
#pragma once

#include <functional>
#include <string>

#include "support/text_list.h"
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

// Writes the page unless the file holds the same lines (lines holding
// "<font face=\"Comic" do not count as differences).
void SavePageIfChanged(const TTextList& page, const std::string& path);

}  // namespace scrivane
