// The generation run: the click action of the progress window's Start
// button. It lets waiting messages through at check points and reads
// Cancelled only right after them, so a Cancel press takes effect at the
// next one. On one thread the check points fall between the steps (each
// unit read, each unit page and class page set); on several, the calling
// thread waits for the workers at most kWaitMs at a time and joins what
// they gave in order, so the window stays responsive whatever a unit costs.
#include "site/run.h"

#include "model/assembly.h"
#include "model/lookup.h"
#include "model/run_state.h"
#include "render/context.h"
#include "render/page_names.h"
#include "site/glossary.h"
#include "site/page_images.h"
#include "site/pages.h"
#include "site/unit_page_set.h"
#include "support/files.h"
#include "support/ordered_results.h"
#include "support/program_state.h"
#include "support/task_group.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The progress position is kept here and shown on the bar when there is one.
struct Progress {
  TControl* Bar = nullptr;
  int Position = 0;
  void Set(int position) {
    Position = position;
    if (Bar) SetProgressPosition(Bar, position);
  }
};

void ShowStatus(const RunHooks& hooks, const std::string& text) {
  if (hooks.StatusLabel) SetText(hooks.StatusLabel, text);
}

// A check point: handles the waiting messages, then tells whether the run
// was cancelled, or must stop because a file could not be written.
bool CancelledAfterMessages() {
  ProcessPendingMessages();
  return Run().Cancelled || Failed();
}

bool IndexOnlyMode() {
  return IsOneOf(Program().FirstParam, {"-IndexOnly", "-io"});
}

int ClassChildCount(const TDocItem* unit) {
  int count = 0;
  for (int i = 0; i < unit->ChildCount(); ++i)
    if (unit->ChildAt(i)->Kind == ItemKind::kClass) ++count;
  return count;
}

constexpr int kWaitMs = 50;

// How many units' pages may wait, rendered, for their turn to be joined:
// enough to keep every worker busy behind a slow unit, few enough that the
// buffered pages stay a small part of the site.
int PageWindow(int threads) {
  return 4 * threads;
}

// The next result of the workers, with check points while it is awaited and
// one after it, as a single-threaded run has before each step; false when
// the run was cancelled or failed.
template <class T>
bool TakeInTurn(OrderedResults<T>& results, T& out) {
  while (!results.TakeNext(kWaitMs, out))
    if (CancelledAfterMessages()) return false;
  return !CancelledAfterMessages();
}

void ShowReadProgress(const RunHooks& hooks, Progress& progress, int i, int n) {
  progress.Set((i + 1) * 50 / n);
  ShowStatus(hooks, Program().FileList[static_cast<size_t>(i)].Path);
}

void ReadingPhase(const RunHooks& hooks, Progress& progress, int threads) {
  DiskSourceReader reader;
  int n = static_cast<int>(Program().FileList.size());
  if (threads <= 1) {
    for (int i = 0; i < n; ++i) {
      ShowReadProgress(hooks, progress, i, n);
      if (CancelledAfterMessages()) return;
      BuildUnitItems(i, reader);
    }
    return;
  }
  OrderedResults<TUnitRead> reads(n, n);
  TaskGroup group(threads, n, [&](int i) { reads.Put(i, ReadUnitItems(i, reader)); });
  for (int i = 0; i < n; ++i) {
    ShowReadProgress(hooks, progress, i, n);
    TUnitRead read;
    if (!TakeInTurn(reads, read)) break;
    AddUnitRead(i, std::move(read));
  }
  group.Cancel();
  reads.Close();
}

// The pages of every unit, one after the other, with a check point before
// each step.
void PagesInOrder(const RunHooks& hooks, Progress& progress, PageSink& sink, bool index_only) {
  int n = static_cast<int>(Run().UnitItems.size());
  for (int i = 0; i < n; ++i) {
    TDocItem* u = Run().UnitItems[static_cast<size_t>(i)].get();
    // Each unit's pages have a context of their own.
    RenderContext ctx = NewRenderContext(&sink);
    int base = progress.Position;
    int target = (i + 1) * 50 / n + 50;
    int k = 1 + ClassChildCount(u);
    int class_no = 1;
    UnitSteps steps;
    steps.CheckPoint = [] { return !CancelledAfterMessages(); };
    steps.UnitBegins = [&] {
      progress.Set(base + (target - base) / k);
      ShowStatus(hooks, UnitFileName(u));
    };
    steps.ClassBegins = [&](TDocItem* c) {
      ++class_no;
      progress.Set(base + (target - base) * class_no / k);
      ShowStatus(hooks, UnitFileName(u) + " - " + c->Name);
    };
    if (!WriteUnitPageSet(ctx, u, index_only, steps)) break;
  }
}

// The pages of every unit rendered on worker threads, each unit into a
// buffer of its own, and joined to the site in unit order.
void PagesOnThreads(const RunHooks& hooks, Progress& progress, PageSink& sink, bool index_only,
                    int threads) {
  int n = static_cast<int>(Run().UnitItems.size());
  std::atomic<bool> stop{false};
  OrderedResults<std::unique_ptr<BufferedPageSet>> sets(n, PageWindow(threads));
  TaskGroup group(threads, n, [&](int i) {
    if (!sets.AwaitTurn(i)) return;
    TDocItem* u = Run().UnitItems[static_cast<size_t>(i)].get();
    sets.Put(i, RenderUnitPageSet(u, index_only, sink, stop));
  });
  for (int i = 0; i < n; ++i) {
    TDocItem* u = Run().UnitItems[static_cast<size_t>(i)].get();
    ShowStatus(hooks, UnitFileName(u));
    std::unique_ptr<BufferedPageSet> set;
    if (!TakeInTurn(sets, set)) break;
    JoinUnitPageSet(*set, sink);
    progress.Set((i + 1) * 50 / n + 50);
  }
  stop = true;
  group.Cancel();
  sets.Close();
}

}  // namespace

void RunGeneration(const RunHooks& hooks) {
  RunState& run = Run();
  if (hooks.StartButton) {
    SetText(hooks.StartButton, "Cancel");
    SetClickAction(hooks.StartButton, [] { Run().Cancelled = true; });
  }
  ProcessPendingMessages();
  ReleaseRunData();  // the run starts with empty lists

  Progress progress;
  progress.Bar = hooks.ProgressBar;
  if (hooks.ProgressBar) progress.Position = ProgressPosition(hooks.ProgressBar);

  int threads = hooks.Threads > 0 ? hooks.Threads : ConfiguredThreads();
  DiskPageSink disk;
  PageSink& sink = hooks.Sink != nullptr ? *hooks.Sink : disk;

  ReadingPhase(hooks, progress, threads);
  TellMissingIncludes();
  OrderUnits();
  BuildClassTree();
  FreezeLookups();  // the page phase only reads the model
  if (!run.Cancelled) {
    BuildPageNames();
    if (threads <= 1)
      PagesInOrder(hooks, progress, sink, IndexOnlyMode());
    else
      PagesOnThreads(hooks, progress, sink, IndexOnlyMode(), threads);
    if (!run.Cancelled && !Failed()) {
      WriteIndexPage(sink, hooks.StatusLabel);
      // Without the Webdings glyphs the pages show images, which go beside
      // them before the configuration records the run as complete.
      if (!Program().settings.UseWebdings) WritePageImages(sink);
      // A file that could not be written leaves the run unrecorded, so that
      // the next start runs again.
      if (!Failed() && hooks.SaveSourceSection) hooks.SaveSourceSection();
    }
  }
  ClearPageNames();
  ReleaseRunData();
  PostQuitMessage(0);
}

}  // namespace scrivane
