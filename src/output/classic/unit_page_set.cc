#include "output/classic/unit_page_set.h"

#include <string>

#include "output/classic/pages.h"
#include "output/page_output.h"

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
  ctx.CurrentMacros = nullptr;
  return true;
}

namespace {

// Where a unit rendered on a worker saves its pages: into the run's sink at
// once, unless the result folder would refuse the name (which the run's
// thread then tells in order); its sample pages always into the buffer.
class UnitPageRoute final : public PageSink {
 public:
  UnitPageRoute(MemoryPageSink& buffer, PageSink& sink) : buffer_(buffer), sink_(sink) {}
  void SavePage(const std::string& name, const TTextList& page) override {
    if (IsResultFileName(name))
      sink_.SavePage(name, page);
    else
      buffer_.SavePage(name, page);
  }
  void SaveFile(const std::string& name, std::string_view bytes) override {
    buffer_.SaveFile(name, bytes);
  }
  bool HasFile(const std::string& name) const override { return sink_.HasFile(name); }
  bool HasPicture(const std::string& name) const override { return sink_.HasPicture(name); }

 private:
  MemoryPageSink& buffer_;
  PageSink& sink_;
};

}  // namespace

std::unique_ptr<BufferedPageSet> RenderUnitPageSet(const Settings& settings, const Library& library,
                                                   const TDocItem* unit, PageSink& sink,
                                                   const std::atomic<bool>& stop,
                                                   const UnitPageWriters& writers) {
  auto set = std::make_unique<BufferedPageSet>(&sink);
  UnitPageRoute route(set->Pages, sink);
  RenderContext ctx = NewRenderContext(settings, library);
  if (sink.TakesConcurrentSaves()) {
    ctx.sink = &route;
    ctx.sample_sink = &set->Pages;
  } else {
    ctx.sink = &set->Pages;
  }
  UnitSteps steps;
  steps.CheckPoint = [&stop] { return !stop.load(std::memory_order_relaxed); };
  WriteUnitPageSet(ctx, unit, settings.IndexOnly, steps, writers);
  return set;
}

void JoinUnitPageSet(BufferedPageSet& set, PageSink& sink) {
  set.Pages.MoveTo(sink);
}

}  // namespace scrivane
