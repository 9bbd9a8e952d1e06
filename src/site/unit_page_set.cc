#include "site/unit_page_set.h"

#include <string>

#include "render/page_names.h"
#include "site/glossary.h"
#include "site/pages.h"

namespace scrivane {

bool WriteUnitPageSet(RenderContext& ctx, TDocItem* unit, bool index_only, const UnitSteps& steps) {
  ctx.CurrentUnit = unit;
  AddGlossaryName(ctx, unit->Name, unit, nullptr);
  if (!steps.CheckPoint()) return false;
  if (!index_only) {
    ctx.CurrentMacros = &unit->Macros;
    ctx.WritingUnitPage = true;
    WriteUnitPage(ctx, unit);
    ctx.WritingUnitPage = false;
  }
  for (int j = 0; j < unit->ChildCount(); ++j) {
    if (!steps.CheckPoint()) return false;
    TDocItem* c = unit->ChildAt(j);
    if (c->Kind != kItemClass) continue;
    ctx.CurrentClass = c;
    steps.ClassBegins(c);
    if (!steps.CheckPoint()) return false;
    AddGlossaryName(ctx, c->Name, unit, c);
    for (int m = 0; m < c->ChildCount(); ++m) AddGlossaryName(ctx, c->ChildAt(m)->Name, unit, c);
    if (!index_only) WriteClassPages(ctx, unit, c);
    ctx.CurrentClass = nullptr;
  }
  return true;
}

std::unique_ptr<BufferedPageSet> RenderUnitPageSet(TDocItem* unit, bool index_only,
                                                   const PageSink* folder,
                                                   const std::atomic<bool>& stop) {
  auto set = std::make_unique<BufferedPageSet>(folder);
  RenderContext ctx = NewRenderContext(&set->Pages);
  ctx.glossary = &set->Glossary;
  ctx.samples = &set->Samples;
  UnitSteps steps;
  steps.CheckPoint = [&stop] { return !stop.load(std::memory_order_relaxed); };
  steps.ClassBegins = [](TDocItem*) {};
  WriteUnitPageSet(ctx, unit, index_only, steps);
  return set;
}

void JoinUnitPageSet(BufferedPageSet& set, PageSink& sink) {
  for (const TGlossaryName& g : set.Glossary) AddGlossaryEntry(g.Name, g.Unit, g.Class);
  if (!set.Samples.empty()) {
    std::vector<std::string> names;
    names.reserve(set.Samples.size());
    for (const TSampleRequest& s : set.Samples)
      names.push_back(SamplePageName(s.Name, s.Title, s.Lines));
    set.Pages.Rewrite([&names](std::string& text) {
      NameSamplePlaceholders(text, names);
    });
  }
  set.Pages.MoveTo(sink);
}

}  // namespace scrivane
