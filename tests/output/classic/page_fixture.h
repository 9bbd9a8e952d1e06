// Shared scaffolding of the page-writer tests: the settings of the pages, a
// small hand-built library frozen before each page is written, the result
// folder the pages go to (held in memory), and reading a written page back
// as lines.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/assembly.h"
#include "model/doc_item.h"
#include "model/library.h"
#include "output/classic/context.h"
#include "output/page_sink.h"
#include "support/settings.h"
#include "support/source_reader.h"
#include "support/text.h"
#include "support/text_list.h"

namespace scrivane::pagetest {

inline std::unique_ptr<TTextList> Lines(std::initializer_list<const char*> lines) {
  auto list = std::make_unique<TTextList>();
  for (const char* line : lines) list->Append(line);
  return list;
}

// Default settings with the date 7 March 2001; the pages go to a result
// folder in memory.
class PageTest : public ::testing::Test {
 protected:
  Settings settings;
  Library library;
  // The result folder; a fresh one for every library.
  std::unique_ptr<MemoryPageSink> folder = std::make_unique<MemoryPageSink>();
  // The macros of the page set being written.
  TTextList macros;
  RenderContext ctx = NewRenderContext(settings, library, folder.get());

  MemoryPageSink& Folder() { return *folder; }

  void SetUp() override {
    settings.ResultPath = "/result/";
    settings.SourcePath = "/source/";
    settings.GenerationDate.Year = 2001;
    settings.GenerationDate.Month = 3;
    settings.GenerationDate.Day = 7;
  }

  // Settles what the pages are written from, as the run does before the
  // first page.
  void Freeze() { FreezeLibrary(library, settings); }

  // An empty library and result folder for the next case, and a context
  // with nothing written.
  void NewLibrary() {
    library = Library();
    folder = std::make_unique<MemoryPageSink>();
    macros.RemoveAll();
    ctx = NewRenderContext(settings, library, folder.get());
  }

  TDocItem* AddUnit(const std::string& name, std::unique_ptr<TTextList> description = nullptr) {
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, name, std::move(description),
                                "unit " + name, &owned, &library.TopicAnchors);
    library.Units.push_back(std::move(owned));
    return unit;
  }
  TDocItem* AddItem(TDocItem* parent, ItemKind kind, const std::string& name,
                    const std::string& decl, std::unique_ptr<TTextList> description = nullptr) {
    return NewDocItem(parent, kind, name, std::move(description), decl, nullptr,
                      &library.TopicAnchors);
  }
  TDocItem* AddClass(TDocItem* unit, const std::string& name, const std::string& decl,
                     const std::string& ancestor) {
    TDocItem* cls = AddItem(unit, ItemKind::kClass, name, decl);
    cls->Ancestor = ancestor;
    return cls;
  }
  // The unit the reader makes of the text, as file `file` of the source
  // folder, added to the library; none when the text documents no unit.
  TDocItem* ReadUnit(const std::string& file, const std::string& text) {
    MemorySourceReader reader;
    reader.Add(settings.SourcePath + file, text);
    TUnitRead read = ReadUnitItems(file, settings, reader);
    EXPECT_TRUE(read.Warnings.empty()) << read.Warnings.front();
    TDocItem* unit = read.UnitItem.get();
    TReadRecord record;
    AddUnitRead(library, record, -1, read);
    return unit;
  }

  // A file of the user's in the result folder (a class picture).
  void Touch(const std::string& name) { folder->SaveFile(name, "x"); }

  bool Exists(const std::string& name) { return folder->Find(name) != nullptr; }

  // The lines of a saved page; a line that holds a line end fails the test.
  std::vector<std::string> ReadPage(const std::string& name) {
    const MemoryPageSink::File* file = folder->Find(name);
    EXPECT_TRUE(file != nullptr && file->is_page) << name << " was not written";
    if (file == nullptr) return {};
    for (const std::string& line : file->page.items)
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << ": stray line end";
    return file->page.items;
  }
};

// Compares line by line so that a failure names the first differing line.
inline void ExpectLines(const std::vector<std::string>& actual,
                        const std::vector<std::string>& expected) {
  size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "line " << i + 1 << " differs\n  actual:   " << actual[i]
                    << "\n  expected: " << expected[i];
      return;
    }
  }
  EXPECT_EQ(actual.size(), expected.size()) << "line counts differ";
}

// The lines from the first one equal to `from` up to, not including, the
// first later one equal to `to`.
inline std::vector<std::string> Section(const std::vector<std::string>& lines,
                                        const std::string& from, const std::string& to) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& line : lines) {
    if (!inside && line == from)
      inside = true;
    else if (inside && line == to)
      return out;
    if (inside) out.push_back(line);
  }
  ADD_FAILURE() << "section from \"" << from << "\" to \"" << to << "\" not found";
  return out;
}

}  // namespace scrivane::pagetest
