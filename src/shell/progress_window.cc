#include "shell/progress_window.h"

#include "generator/run.h"
#include "shell/date_text.h"
#include "shell/page_manifest.h"
#include "shell/program_state.h"
#include "shell/summary.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/source_reader.h"
#include "support/task_group.h"
#include "support/warnings.h"
#include "ui/window_backend.h"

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
  void UnitRead(const std::string& path, bool documented) override {
    if (Program().Options.Verbose != Verbosity::kVerbose) return;
    ShowLine("Read " + path + (documented ? std::string() : ": no documented unit"));
  }

 private:
  ProgressEvents& events_;
};

// The program that writes the pages, as the page list records it: the time
// of its file (a new build may write other pages from the same sources).
std::string ProgramIdentity() {
  TCalendarTime time;
  if (!LastWriteTime(Program().ProgramFile, time)) return std::string();
  return DateText(time);
}

// A run that writes pages may end before it records what it wrote (a
// failure, a kill): the list on the disk then says nothing of sets, so that
// no later run keeps a page this one may have rewritten. False when the
// list cannot be written: no set is kept then.
bool ForgetSetsWhileWriting() {
  ProgramState& p = Program();
  PageManifest pending = p.Manifest;
  pending.Program.clear();
  pending.Sets.clear();
  std::string reason;
  return WritePageManifest(p.settings.ResultPath, pending, reason);
}

int UnitsRead(const TReadRecord& reads) {
  int n = 0;
  for (const auto& read : reads.SourceReads)
    if (read && read->Read) ++n;
  return n;
}

// The list of the pages the program wrote into the result folder, after a
// done run. A run over every page wrote all the pages of the help: those of
// the last list it did not write are gone from the library and are
// removed. A run of the index only adds what it wrote. (A stopped run
// leaves the list: the next run writes every page again.)
void RecordPages(const DiskPageSink& disk, const RunResult& result) {
  ProgramState& p = Program();
  const std::string& folder = p.settings.ResultPath;
  PageManifest next;
  std::vector<std::string> saved = disk.SavedPages();
  if (!p.settings.IndexOnly) {
    for (const std::string& page : RemoveStalePages(folder, p.Manifest.Pages, saved))
      if (p.Options.Verbose == Verbosity::kVerbose)
        ShowLine("Removed " + folder + page +
                 ", a page of the last run that this one no longer "
                 "writes");
    next.Pages = std::move(saved);
  } else {
    next.Pages = MergedPages(p.Manifest.Pages, saved);
  }
  if (!p.settings.IndexOnly) {
    next.Program = ProgramIdentity();
    for (const TPageSet& set : result.PageSets) next.Sets[set.Key] = set.Pages;
  } else {
    // The unit pages are as the last full run left them.
    next.Program = p.Manifest.Program;
    next.Sets = p.Manifest.Sets;
  }
  if (result.Coverage) {
    next.Coverage = TCoverage();
    next.Coverage->Listed = result.Coverage->Listed;
    next.Coverage->Described = result.Coverage->Described;
  }
  std::string reason;
  if (!WritePageManifest(folder, next, reason))
    ShowWarning("Cannot write " + folder + std::string(kManifestFileName) + ": " + reason +
                "; pages that later runs no longer write are not removed.");
  p.Manifest = std::move(next);
}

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

  // A window shows before the run starts; on the console it starts at once
  // (an interval of 0 would be a second).
  TTimer* timer = CreateTimer(owner, CurrentWindowBackend().ShowsWindow ? 100 : 1);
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
  // The page sets of the last run (by the same program) that still hold are
  // kept as they are.
  const std::string program = ProgramIdentity();
  bool keep = &sink == &disk && !program.empty() && program == p.Manifest.Program;
  if (keep && !p.settings.IndexOnly) keep = ForgetSetsWhileWriting();
  RunResult result = RunGeneration(p.settings, p.FileList, reader, sink, observer, threads,
                                   keep ? &p.Manifest.Sets : nullptr);
  KeepUntilExit(std::move(result.Read));
  RunFigures& figures = p.Figures;
  figures.UnitsRead = UnitsRead(result.Reads);
  if (&sink == &disk) {
    DiskPageSink::PageCounts counts = disk.Counts();
    figures.PagesWritten = counts.written;
    figures.PagesUnchanged = counts.unchanged;
  }
  switch (result.outcome) {
    case RunResult::Outcome::kDone:
      figures.End = RunEnd::kDone;
      // [Source] last: once it is recorded, the next start takes the help
      // for done, its list of pages included.
      if (&sink == &disk) RecordPages(disk, result);
      if (events.SaveSourceSection) events.SaveSourceSection(result.Reads);
      // Cancel pressed after the run's last check point (while the index
      // page was made): the help is complete and recorded, but not opened.
      if (events.CancelPressed) p.Cancelled = true;
      break;
    case RunResult::Outcome::kCancelled:
      figures.End = RunEnd::kCancelled;
      p.Cancelled = true;
      break;
    case RunResult::Outcome::kFailed:
      figures.End = RunEnd::kFailed;
      NoteFailure(result.Failure);
      break;
  }
  if (result.outcome == RunResult::Outcome::kDone && result.Coverage) {
    p.Undescribed = std::move(result.Coverage->Undescribed);
    result.Coverage->Undescribed.clear();
    figures.Coverage = std::move(result.Coverage);
  }
  if (events.StatusLabel) SetText(events.StatusLabel, CurrentSummaryLine());
  PostQuitMessage(0);
}

void AutoStart(ProgressEvents& events) {
  if (Program().FileList.empty()) return;
  EnableTimer(events.AutoStartTimer, false);
  Press(events.StartButton);
}

}  // namespace scrivane
