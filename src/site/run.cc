// The generation run: the click action of the progress window's Start
// button. It lets waiting messages through at fixed check points and reads
// Cancelled only right after them, so a Cancel press takes effect at the
// next one.
#include "site/run.h"

#include "model/assembly.h"
#include "model/lookup.h"
#include "model/run_state.h"
#include "render/context.h"
#include "render/page_names.h"
#include "site/glossary.h"
#include "site/page_images.h"
#include "site/pages.h"
#include "support/files.h"
#include "support/program_state.h"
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
    if (unit->ChildAt(i)->Kind == kItemClass) ++count;
  return count;
}

void ReadingPhase(const RunHooks& hooks, Progress& progress) {
  const TTextList* files = Program().FileList.get();
  int n = files ? files->Count() : 0;
  for (int i = 0; i < n; ++i) {
    progress.Set((i + 1) * 50 / n);
    ShowStatus(hooks, FileEntryPath(i));
    if (CancelledAfterMessages()) return;
    BuildUnitItems(i);
  }
}

// The glossary entries and the page set of one class child of the unit;
// false when the run was cancelled before them.
bool ClassStep(RenderContext& ctx, const RunHooks& hooks, Progress& progress, TDocItem* u,
               TDocItem* c, int base, int target, int k, int& class_no, bool index_only) {
  ctx.CurrentClass = c;
  ++class_no;
  progress.Set(base + (target - base) * class_no / k);
  ShowStatus(hooks, UnitFileName(u) + " - " + c->Name);
  if (CancelledAfterMessages()) return false;
  AddGlossaryEntry(c->Name, u, c);
  for (int m = 0; m < c->ChildCount(); ++m) AddGlossaryEntry(c->ChildAt(m)->Name, u, c);
  if (!index_only) WriteClassPages(ctx, u, c);
  ctx.CurrentClass = nullptr;
  return !Failed();
}

void PagePhase(const RunHooks& hooks, Progress& progress) {
  bool index_only = IndexOnlyMode();
  int n = static_cast<int>(Run().UnitItems.size());
  for (int i = 0; i < n; ++i) {
    TDocItem* u = Run().UnitItems[static_cast<size_t>(i)].get();
    AddGlossaryEntry(u->Name, u, nullptr);
    // Each unit's pages have a context of their own.
    RenderContext ctx = NewRenderContext();
    ctx.CurrentUnit = u;
    int base = progress.Position;
    int target = (i + 1) * 50 / n + 50;
    int k = 1 + ClassChildCount(u);
    progress.Set(base + (target - base) / k);
    int class_no = 1;
    ShowStatus(hooks, UnitFileName(u));
    if (CancelledAfterMessages()) break;
    if (!index_only) {
      ctx.CurrentMacros = &u->Macros;
      ctx.WritingUnitPage = true;
      WriteUnitPage(ctx, u);
      ctx.WritingUnitPage = false;
    }
    for (int j = 0; j < u->ChildCount(); ++j) {
      if (CancelledAfterMessages()) break;
      TDocItem* c = u->ChildAt(j);
      if (c->Kind != kItemClass) continue;
      if (!ClassStep(ctx, hooks, progress, u, c, base, target, k, class_no, index_only)) break;
    }
  }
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

  ReadingPhase(hooks, progress);
  OrderUnits();
  BuildClassTree();
  FreezeLookups();  // the page phase only reads the model
  if (!run.Cancelled) {
    BuildPageNames();
    PagePhase(hooks, progress);
    if (!run.Cancelled && !Failed()) {
      WriteIndexPage(hooks.StatusLabel);
      // Without the Webdings glyphs the pages show images, which go beside
      // them before the configuration records the run as complete.
      if (!Program().settings.UseWebdings) WritePageImages();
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
