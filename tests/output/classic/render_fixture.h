// Helpers for the renderer tests: a small library built with NewDocItem and
// frozen after every change, rendered into memory, and conversions between
// line lists and vectors.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/doc_item.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "support/settings.h"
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

// A library of the test's own and the context the test renders with; the
// pages (sample pages) go into `pages`. Every helper that adds or changes an
// item freezes the library again, so the lookups see it.
class ModelTest : public ::testing::Test {
 protected:
  Settings settings;
  Library library;
  MemoryPageSink pages;
  TTextList macros;  // the macros the page set's descriptions define
  RenderContext ctx = NewRenderContext(settings, library, &pages);

  void Freeze() { FreezeLibrary(library, settings); }

  // An empty library and a context where nothing is being written.
  void ResetLibrary() {
    library = Library();
    macros.RemoveAll();
    ctx = NewRenderContext(settings, library, &pages);
  }

  TDocItem* Unit(const std::string& name) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, name, nullptr, "unit " + name, &owned,
                                &library.TopicAnchors);
    library.Units.push_back(std::move(owned));
    Freeze();
    return unit;
  }

  TDocItem* Item(TDocItem* parent, ItemKind kind, const std::string& name,
                 const std::string& decl = std::string(),
                 const std::vector<std::string>& description = {}) {
    std::unique_ptr<TTextList> lines;
    if (!description.empty()) lines = std::make_unique<TTextList>(List(description));
    TDocItem* item =
        NewDocItem(parent, kind, name, std::move(lines), decl, nullptr, &library.TopicAnchors);
    Freeze();
    return item;
  }

  TDocItem* Class(TDocItem* unit, const std::string& name, const std::string& ancestor) {
    TDocItem* cls = Item(unit, ItemKind::kClass, name, name + " = class(" + ancestor + ")");
    cls->Ancestor = ancestor;
    Freeze();
    return cls;
  }

  // A member; protected when asked, read-only properties with access 1.
  TDocItem* Member(TDocItem* cls, ItemKind kind, const std::string& name, const std::string& decl,
                   const std::vector<std::string>& description = {}, bool is_protected = false,
                   unsigned char access = 2) {
    TDocItem* m = Item(cls, kind, name, decl, description);
    m->IsProtected = is_protected;
    m->PropAccess = access;
    Freeze();
    return m;
  }

  void OnUnitPage(const TDocItem* unit) {
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &macros;
    ctx.WritingUnitPage = true;
  }

  void OnClassPages(const TDocItem* unit, const TDocItem* cls) {
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &macros;
    ctx.CurrentClass = cls;
    ctx.WritingUnitPage = false;
  }

  // A saved page as lines; none when it was not saved.
  std::vector<std::string> SavedPage(const std::string& name) const {
    const MemoryPageSink::File* file = pages.Find(name);
    return file == nullptr ? std::vector<std::string>{} : file->page.items;
  }
};

}  // namespace scrivane::render_test
