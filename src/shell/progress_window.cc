#include "shell/progress_window.h"

#include "generator/run.h"
#include "shell/program_state.h"
#include "support/platform.h"
#include "support/source_reader.h"
#include "support/task_group.h"
#include "support/warnings.h"

namespace scrivane {

namespace {

// The run as the window shows it.
class WindowObserver final : public RunObserver {
 public:
  explicit WindowObserver(ProgressEvents& events) : events_(events) {}
  void Progress(int position) override {
    if (events_.ProgressBar) SetProgressPosition(events_.ProgressBar, position);
  }
  void Status(const std::string& text) override {
    if (events_.StatusLabel) SetText(events_.StatusLabel, text);
  }
  bool CheckPoint() override {
    ProcessPendingMessages();
    // A stop signal stops the run whether or not the window passed it on.
    return !events_.CancelPressed && platform::StopSignal() == 0;
  }
  void Warning(const std::string& text) override { ShowWarning(text); }

 private:
  ProgressEvents& events_;
};

}  // namespace

ProgressEvents& ProgressWindowEvents() {
  static ProgressEvents events;
  return events;
}

TForm* CreateProgressWindow(TApplication* owner,
                            std::function<void(const TReadRecord&)> save_source_section) {
  ProgressEvents& events = ProgressWindowEvents();
  events = ProgressEvents();
  events.SaveSourceSection = std::move(save_source_section);

  TForm* form = CreateForm(owner, "Generating help");
  events.Window = form;

  TControl* bar = CreateProgressBar(form);
  SetSize(bar, 280, 20);
  GrowFormToRightEdge(bar);
  events.ProgressBar = bar;

  TControl* button = CreateButton(form, "Start");
  SetSize(button, 62, 0);
  PlaceDown(button);
  GrowFormToBottomEdge(button);
  SetClickAction(button, [&events] { RunFromWindow(events); });
  events.StartButton = button;

  TControl* label = CreateLabel(form, "");
  PlaceRight(label);
  SetSize(label, 220, 0);
  events.StatusLabel = label;

  Program().settings.GenerationDate = platform::LocalNow();

  SetLeft(form, (ScreenWidth() - OuterWidth(form)) / 2);
  SetTop(form, (ScreenHeight() - OuterHeight(form)) / 2);

  TTimer* timer = CreateTimer(owner, 100);
  SetTickAction(timer, [&events] { AutoStart(events); });
  EnableTimer(timer, true);
  events.AutoStartTimer = timer;

  SetUserResizable(form, false);
  return form;
}

void RunFromWindow(ProgressEvents& events) {
  if (events.StartButton) {
    SetText(events.StartButton, "Cancel");
    SetClickAction(events.StartButton, [&events] { events.CancelPressed = true; });
  }
  ProcessPendingMessages();
  ProgramState& p = Program();
  WindowObserver observer(events);
  DiskSourceReader reader;
  DiskPageSink disk(p.settings.ResultPath);
  PageSink& sink = events.Sink != nullptr ? *events.Sink : disk;
  int threads = events.Threads > 0 ? events.Threads : ConfiguredThreads();
  // A Cancel pressed before the first check point stops the run there.
  RunResult result = RunGeneration(p.settings, p.FileList, reader, sink, observer, threads);
  switch (result.outcome) {
    case RunResult::Outcome::kDone:
      if (events.SaveSourceSection) events.SaveSourceSection(result.Reads);
      // Cancel pressed after the run's last check point (while the index
      // page was made): the help is complete and recorded, but not opened.
      if (events.CancelPressed) p.Cancelled = true;
      break;
    case RunResult::Outcome::kCancelled:
      p.Cancelled = true;
      break;
    case RunResult::Outcome::kFailed:
      NoteFailure(result.Failure);
      break;
  }
  PostQuitMessage(0);
}

void AutoStart(ProgressEvents& events) {
  if (Program().FileList.empty()) return;
  EnableTimer(events.AutoStartTimer, false);
  Press(events.StartButton);
}

}  // namespace scrivane
