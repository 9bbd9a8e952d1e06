#include "shell/progress_window.h"

#include "support/platform.h"
#include "support/program_state.h"

namespace scrivane {

ProgressEvents& ProgressWindowEvents() {
  static ProgressEvents events;
  return events;
}

TForm* CreateProgressWindow(TApplication* owner, std::function<void()> save_source_section) {
  ProgressEvents& events = ProgressWindowEvents();
  events = ProgressEvents();
  events.Hooks.SaveSourceSection = std::move(save_source_section);

  TForm* form = CreateForm(owner, "Generating help");
  events.Window = form;

  TControl* bar = CreateProgressBar(form);
  SetSize(bar, 280, 20);
  GrowFormToRightEdge(bar);
  events.Hooks.ProgressBar = bar;

  TControl* button = CreateButton(form, "Start");
  SetSize(button, 62, 0);
  PlaceDown(button);
  GrowFormToBottomEdge(button);
  SetClickAction(button, [&events] { RunGeneration(events.Hooks); });
  events.Hooks.StartButton = button;

  TControl* label = CreateLabel(form, "");
  PlaceRight(label);
  SetSize(label, 220, 0);
  events.Hooks.StatusLabel = label;

  Program().GenerationDate = platform::LocalNow();

  SetLeft(form, (ScreenWidth() - OuterWidth(form)) / 2);
  SetTop(form, (ScreenHeight() - OuterHeight(form)) / 2);

  TTimer* timer = CreateTimer(owner, 100);
  SetTickAction(timer, [&events] { AutoStart(events); });
  EnableTimer(timer, true);
  events.AutoStartTimer = timer;

  SetUserResizable(form, false);
  return form;
}

void AutoStart(ProgressEvents& events) {
  if (Program().FileList.empty()) return;
  EnableTimer(events.AutoStartTimer, false);
  Press(events.Hooks.StartButton);
}

}  // namespace scrivane
