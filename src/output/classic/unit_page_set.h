// The pages of one unit in the run's order: its unit page, then the page
// set of each class child. The same steps serve a run on one thread (the
// pages go straight to the run's sink, with the progress window's check
// points between the steps) and a run on several, where each unit's pages
// are rendered on a worker thread into a buffer, which the run's writer
// saves into the site in unit order (sample pages, which several units may
// write, included).
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "model/doc_item.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "output/classic/pages.h"
#include "output/page_sink.h"

namespace scrivane {

// The writers of one theme's unit page and class pages; the classic ones
// unless told otherwise.
struct UnitPageWriters {
  void (*UnitPage)(RenderContext& ctx, const TDocItem* unit) = WriteUnitPage;
  void (*ClassPages)(RenderContext& ctx, const TDocItem* unit,
                     const TDocItem* cls) = WriteClassPages;
};

struct UnitSteps {
  // Before the unit page and before each child of the unit; false stops the
  // unit's pages there.
  std::function<bool()> CheckPoint;
  // Before the unit's first check point, and before the check point of each
  // class child (the run shows its progress); either may be empty.
  std::function<void()> UnitBegins;
  std::function<void(const TDocItem*)> ClassBegins;
};

// Writes the unit's pages into ctx.sink (ctx: a fresh context of the unit's
// own) with the writers given; with `index_only` nothing is written. False when the check point
// before the unit's pages stopped it: the run goes no further. A stop
// between its pages ends this unit only; the next unit then stops at its
// first check point, as a cancel or a failure stays.
bool WriteUnitPageSet(RenderContext& ctx, const TDocItem* unit, bool index_only,
                      const UnitSteps& steps, const UnitPageWriters& writers = {});

// A unit's pages rendered apart from the run: what waits for its turn.
struct BufferedPageSet {
  explicit BufferedPageSet(const PageSink* folder) : Pages(folder) {}
  MemoryPageSink Pages;
};

// Renders the unit's pages for the run's sink (which answers what the
// result folder holds); it only reads the frozen library, so several units
// can be rendered at once, and stops early once `stop` is set.
std::unique_ptr<BufferedPageSet> RenderUnitPageSet(const Settings& settings, const Library& library,
                                                   const TDocItem* unit, PageSink& sink,
                                                   const std::atomic<bool>& stop,
                                                   const UnitPageWriters& writers = {});

// Joins a buffered unit to the site, on the one thread that writes the
// run's files: saves them into `sink` in the order they were rendered.
void JoinUnitPageSet(BufferedPageSet& set, PageSink& sink);

}  // namespace scrivane
