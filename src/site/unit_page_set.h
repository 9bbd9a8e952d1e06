// The pages of one unit in the run's order: the unit's glossary entry, its
// unit page, then for each class child its glossary entries and its class
// page set. The same steps serve a run on one thread (the pages go straight
// to the run's sink, with the progress window's check points between the
// steps) and a run on several, where each unit's pages are rendered into a
// buffer of their own on a worker thread and joined to the site in unit
// order, which gives the files, the glossary and the sample page names of
// the single-threaded run.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "model/doc_item.h"
#include "render/context.h"
#include "render/page_sink.h"

namespace scrivane {

struct UnitSteps {
  // Before the unit page and before each child of the unit; false stops the
  // unit's pages there.
  std::function<bool()> CheckPoint;
  // Before the unit's first check point, and before the check point of each
  // class child (the run shows its progress); either may be empty.
  std::function<void()> UnitBegins;
  std::function<void(TDocItem*)> ClassBegins;
};

// Writes the unit's pages into ctx.sink (ctx: a fresh context of the unit's
// own); without pages (`index_only`) only the glossary entries are added.
// False when the check point before the unit's pages stopped it: the run
// goes no further. A stop between its pages ends this unit only; the next
// unit then stops at its first check point, as a cancel or a failure stays.
bool WriteUnitPageSet(RenderContext& ctx, TDocItem* unit, bool index_only, const UnitSteps& steps);

// A unit's pages rendered apart from the run: the pages, and the glossary
// names and sample pages that wait for their turn.
struct BufferedPageSet {
  explicit BufferedPageSet(const PageSink* folder) : Pages(folder) {}
  MemoryPageSink Pages;
  std::vector<TGlossaryName> Glossary;
  std::vector<TSampleRequest> Samples;
};

// Renders the unit's pages for the run's sink. It only reads the model and
// the run's settings (the lookups must be frozen), so several units can be
// rendered at once; it stops early once `stop` is set. A page that can go
// into the sink at once does, when the sink takes saves from several
// threads: its name is its own (a unit or class page), and it names no
// sample page, whose name is given out in the run's order. The rest waits
// in the buffer, in front of the sink (where class pictures are looked up).
std::unique_ptr<BufferedPageSet> RenderUnitPageSet(TDocItem* unit, bool index_only, PageSink& sink,
                                                   const std::atomic<bool>& stop);

// Joins a buffered unit to the run, on the thread that owns the run: adds
// its glossary entries, gives its sample pages their names and saves its
// files into `sink`, in the order the single-threaded run saves them.
void JoinUnitPageSet(BufferedPageSet& set, PageSink& sink);

}  // namespace scrivane
