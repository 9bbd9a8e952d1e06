// Shared scaffolding of the page-writer tests: a fresh program, run and
// rendering state around a temporary result folder, small hand-built models,
// and reading a written page back as lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "model/doc_item.h"
#include "model/run_state.h"
#include "render/context.h"
#include "support/program_state.h"
#include "support/text.h"
#include "support/text_list.h"

namespace scrivane::pagetest {

inline std::unique_ptr<TTextList> Lines(std::initializer_list<const char*> lines) {
  auto list = std::make_unique<TTextList>();
  for (const char* line : lines) list->Append(line);
  return list;
}

// Fresh state with the result folder in a temporary folder and the date
// 7 March 2001.
class PageTest : public ::testing::Test {
 protected:
  test_support::TempFolder result;
  DiskPageSink disk;                            // the result folder
  RenderContext ctx = NewRenderContext(&disk);  // the context the pages are written with

  void SetUp() override {
    ResetProgram();
    ResetRun();
    ctx = NewRenderContext(&disk);
    Program().ResultPath = result.Path();
    Program().SourcePath = result.Path();
    Program().GenerationDate.Year = 2001;
    Program().GenerationDate.Month = 3;
    Program().GenerationDate.Day = 7;
  }
  void TearDown() override {
    ResetRun();
    ResetProgram();
  }

  TDocItem* AddUnit(const std::string& name, std::unique_ptr<TTextList> description = nullptr) {
    return NewDocItem(nullptr, ItemKind::kUnit, name, std::move(description), "unit " + name);
  }
  TDocItem* AddItem(TDocItem* parent, ItemKind kind, const std::string& name,
                    const std::string& decl, std::unique_ptr<TTextList> description = nullptr) {
    return NewDocItem(parent, kind, name, std::move(description), decl);
  }
  TDocItem* AddClass(TDocItem* unit, const std::string& name, const std::string& decl,
                     const std::string& ancestor) {
    TDocItem* cls = AddItem(unit, ItemKind::kClass, name, decl);
    cls->Ancestor = ancestor;
    return cls;
  }

  void Touch(const std::string& name) { test_support::WriteFile(result.File(name), "x"); }

  bool Exists(const std::string& name) { return std::filesystem::exists(result.File(name)); }

  // The page split at its CR LF line ends; a line end other than CR LF fails
  // the test.
  std::vector<std::string> ReadPage(const std::string& name) {
    EXPECT_TRUE(std::filesystem::is_regular_file(result.File(name))) << name << " was not written";
    std::string text = test_support::ReadFile(result.File(name));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      EXPECT_NE(end, std::string::npos) << name << ": last line without CR LF";
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name << ": stray line end";
      lines.push_back(line);
      start = end + 2;
    }
    return lines;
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
