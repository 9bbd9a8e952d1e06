/*
 * Produces what one unit gives to the site, its glossary names, unit page and class pages, in one
 * sequence that serves both kinds of run. On a single thread WriteUnitPageSet works directly on
 * the run's sink. On a worker RenderUnitPageSet drives the same sequence into a BufferedPageSet,
 * which JoinUnitPageSet later adds to the run on the calling thread.
 */
#include "site/unit_page_set.h"

#include <string>

#include "render/page_names.h"
#include "render/page_output.h"
#include "site/glossary.h"
#include "site/pages.h"

namespace scrivane {

// False means stopped before any page; a stop among the children returns true, and PagesInOrder
// meets it at the next unit's first check point. CheckPoint must be set, the other two steps may
// be empty.
bool WriteUnitPageSet(RenderContext& ctx, TDocItem* unit, bool index_only, const UnitSteps& steps) {
  ctx.CurrentUnit = unit;
  AddGlossaryName(ctx, unit->Name, unit, nullptr);
  if (steps.UnitBegins) steps.UnitBegins();
  if (!steps.CheckPoint()) return false;
  if (!index_only) {
    ctx.CurrentMacros = &unit->Macros;
    ctx.WritingUnitPage = true;
    WriteUnitPage(ctx, unit);
    ctx.WritingUnitPage = false;
  }
  for (int j = 0; j < unit->ChildCount(); ++j) {
    if (!steps.CheckPoint()) return true;
    TDocItem* c = unit->ChildAt(j);
    if (c->Kind != ItemKind::kClass) continue;
    ctx.CurrentClass = c;
    if (steps.ClassBegins) steps.ClassBegins(c);
    if (!steps.CheckPoint()) return true;
    AddGlossaryName(ctx, c->Name, unit, c);
    // Member names are added in index-only runs too, since the index page shows the glossary.
    for (int m = 0; m < c->ChildCount(); ++m) AddGlossaryName(ctx, c->ChildAt(m)->Name, unit, c);
    if (!index_only) WriteClassPages(ctx, unit, c);
    ctx.CurrentClass = nullptr;
  }
  return true;
}

namespace {

// Where a unit rendered apart saves its pages: into the run's sink at once
// when they may go there (see RenderUnitPageSet), else into the buffer.
class UnitPageRoute final : public PageSink {
 public:
  UnitPageRoute(MemoryPageSink& buffer, PageSink* direct,
                const std::vector<TSampleRequest>& samples)
      : buffer_(buffer), direct_(direct), samples_(samples) {}
  void SavePage(const std::string& name, const TTextList& page) override {
    if (MayGoDirectly(name, page))
      direct_->SavePage(name, page);
    else
      buffer_.SavePage(name, page);
  }
  void SaveFile(const std::string& name, std::string_view bytes) override {
    buffer_.SaveFile(name, bytes);
  }
  bool HasFile(const std::string& name) const override { return buffer_.HasFile(name); }
  bool HasPicture(const std::string& name) const override { return buffer_.HasPicture(name); }

 private:
  bool MayGoDirectly(const std::string& name, const TTextList& page) const {
    // A name the result folder refuses is told by the run's own thread.
    if (direct_ == nullptr || ResultFilePath(name).empty()) return false;
    // Placeholders exist only once the unit has a sample page.
    if (samples_.empty()) return true;
    // Both the name and the lines are searched, because a page saved directly is out of reach of
    // the rewrite in JoinUnitPageSet.
    if (MayHoldSamplePlaceholder(name)) return false;
    for (const std::string& line : page.items)
      if (MayHoldSamplePlaceholder(line)) return false;
    return true;
  }

  MemoryPageSink& buffer_;
  PageSink* direct_;
  const std::vector<TSampleRequest>& samples_;  // the unit's sample pages so far
};

}  // namespace

std::unique_ptr<BufferedPageSet> RenderUnitPageSet(TDocItem* unit, bool index_only, PageSink& sink,
                                                   const std::atomic<bool>& stop) {
  auto set = std::make_unique<BufferedPageSet>(&sink);
  // The route refers to members of the set, so the set must exist first and outlive it.
  UnitPageRoute route(set->Pages, sink.TakesConcurrentSaves() ? &sink : nullptr, set->Samples);
  RenderContext ctx = NewRenderContext(&route);
  ctx.glossary = &set->Glossary;
  ctx.samples = &set->Samples;
  UnitSteps steps;
  // A relaxed load is enough: the flag only asks for an early end and publishes no other data. The
  // partial set is still returned.
  steps.CheckPoint = [&stop] { return !stop.load(std::memory_order_relaxed); };
  WriteUnitPageSet(ctx, unit, index_only, steps);
  return set;
}

void JoinUnitPageSet(BufferedPageSet& set, PageSink& sink) {
  for (const TGlossaryName& g : set.Glossary) AddGlossaryEntry(g.Name, g.Unit, g.Class);
  if (!set.Samples.empty()) {
    std::vector<std::string> names;
    names.reserve(set.Samples.size());
    // Names are settled here, in unit order, so they do not depend on which worker finished first.
    for (const TSampleRequest& s : set.Samples)
      names.push_back(SamplePageName(s.Name, s.Title, s.Lines));
    set.Pages.Rewrite([&names](std::string& text) { NameSamplePlaceholders(text, names); });
  }
  set.Pages.MoveTo(sink);
}

}  // namespace scrivane
