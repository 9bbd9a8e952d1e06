// Helpers for the renderer tests: a small documentation model built with
// NewDocItem, and conversions between line lists and vectors. Every test
// that builds a model starts and ends with all global state reset.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/doc_item.h"
#include "model/run_state.h"
#include "render/context.h"
#include "support/program_state.h"
#include "support/text_list.h"

namespace scrivane::render_test {

inline TTextList List(const std::vector<std::string>& lines) {
  TTextList list;
  for (const std::string& line : lines) list.Append(line);
  return list;
}

inline std::vector<std::string> Lines(const TTextList& list) {
  return list.items;
}

inline void ResetAll() {
  ResetRun();
  ResetProgram();
}

// Resets the global state around each test and builds model items; `ctx`
// is the rendering context the test renders with.
class ModelTest : public ::testing::Test {
 protected:
  ModelTest() { ResetAll(); }
  ~ModelTest() override { ResetAll(); }

  DiskPageSink disk;  // the result folder, where sample pages go
  RenderContext ctx = NewRenderContext(&disk);

  TDocItem* Unit(const std::string& name) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, name, nullptr, "unit " + name, &owned);
    scrivane::Run().UnitItems.push_back(std::move(owned));
    ++scrivane::Run().ItemsVersion;
    return unit;
  }

  TDocItem* Item(TDocItem* parent, ItemKind kind, const std::string& name,
                 const std::string& decl = std::string(),
                 const std::vector<std::string>& description = {}) {
    std::unique_ptr<TTextList> lines;
    if (!description.empty()) lines = std::make_unique<TTextList>(List(description));
    return NewDocItem(parent, kind, name, std::move(lines), decl);
  }

  TDocItem* Class(TDocItem* unit, const std::string& name, const std::string& ancestor) {
    TDocItem* cls = Item(unit, ItemKind::kClass, name, name + " = class(" + ancestor + ")");
    cls->Ancestor = ancestor;
    return cls;
  }

  // A member; protected when asked, read-only properties with access 1.
  TDocItem* Member(TDocItem* cls, ItemKind kind, const std::string& name, const std::string& decl,
                   const std::vector<std::string>& description = {}, bool is_protected = false,
                   unsigned char access = 2) {
    TDocItem* m = Item(cls, kind, name, decl, description);
    m->IsProtected = is_protected;
    m->PropAccess = access;
    return m;
  }

  void OnUnitPage(TDocItem* unit) {
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &unit->Macros;
    ctx.WritingUnitPage = true;
  }

  void OnClassPages(TDocItem* unit, TDocItem* cls) {
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &unit->Macros;
    ctx.CurrentClass = cls;
    ctx.WritingUnitPage = false;
  }
};

}  // namespace scrivane::render_test
