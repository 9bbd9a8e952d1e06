/*
 * Renders the page of one unit and the pages of its classes in a fixed order, either straight into
 * the context's sink or into a memory buffer saved later. WriteUnitPageSet does the walk in both
 * cases, setting the context's unit, class and macros around the writer calls. RenderUnitPageSet
 * runs it with a fresh context, the buffer as sink and the stop flag as check point, and
 * JoinUnitPageSet then moves the buffered pages to the real sink.
 */
#include "output/classic/unit_page_set.h"

#include <string>

#include "output/classic/pages.h"

namespace scrivane {

bool WriteUnitPageSet(RenderContext& ctx, const TDocItem* unit, bool index_only,
                      const UnitSteps& steps, const UnitPageWriters& writers) {
  ctx.CurrentUnit = unit;
  if (steps.UnitBegins) steps.UnitBegins();
  if (!steps.CheckPoint()) return false;
  // The macros the unit's descriptions define hold for the rest of its
  // pages, in the order the pages are written.
  TTextList macros;
  ctx.CurrentMacros = &macros;
  if (!index_only) {
    ctx.WritingUnitPage = true;
    writers.UnitPage(ctx, unit);
    ctx.WritingUnitPage = false;
  }
  for (const auto& child : unit->Children) {
    if (!steps.CheckPoint()) break;
    const TDocItem* c = child.get();
    if (c->Kind != ItemKind::kClass) continue;
    ctx.CurrentClass = c;
    if (steps.ClassBegins) steps.ClassBegins(c);
    if (!steps.CheckPoint()) break;
    if (!index_only) writers.ClassPages(ctx, unit, c);
    ctx.CurrentClass = nullptr;
  }
  // The list is local to this call, so the context must not keep its address; a stop inside the
  // loop breaks out and passes here too.
  ctx.CurrentMacros = nullptr;
  return true;
}

std::unique_ptr<BufferedPageSet> RenderUnitPageSet(const Settings& settings, const Library& library,
                                                   const TDocItem* unit, PageSink& sink,
                                                   const std::atomic<bool>& stop,
                                                   const UnitPageWriters& writers) {
  auto set = std::make_unique<BufferedPageSet>(&sink);
  RenderContext ctx = NewRenderContext(settings, library);
  ctx.sink = &set->Pages;
  UnitSteps steps;
  steps.CheckPoint = [&stop] { return !stop.load(std::memory_order_relaxed); };
  // The result is not needed: after a stop the set holds just the pages finished so far, possibly
  // none.
  WriteUnitPageSet(ctx, unit, settings.IndexOnly, steps, writers);
  return set;
}

void JoinUnitPageSet(BufferedPageSet& set, PageSink& sink) {
  set.Pages.MoveTo(sink);
}

}  // namespace scrivane
