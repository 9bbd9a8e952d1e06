// The renderer regression examples of regression.txt (its format is
// described at its top): each example builds its small model, is rendered
// through the renderer it names, and its HTML lines are compared with the
// expected ones. A failure names the example and shows both sets of lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "../../common/file_io.h"
#include "../../common/temp_folder.h"
#include "model/lookup.h"
#include "output/classic/description.h"
#include "output/classic/highlight.h"
#include "render_fixture.h"
#include "support/text.h"

namespace scrivane {
namespace {

using render_test::Lines;
using render_test::List;
using Strings = std::vector<std::string>;

const char* const kFileName = "regression.txt";

// The units and the item go to BuildModel, the renderer and the input to Render, whose result must
// equal html. The lines of input and html are stored with their "\xHH" already decoded.
struct Example {
  int line = 0;  // of its title in the file
  std::string title;
  Strings units;         // the "unit ..." setup lines
  std::string renderer;  // description, code or declaration
  std::string item;      // declaration: the declared item, or empty
  Strings input, html;
};

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for another character, which is
// how Unescape tells an escape from plain text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "\xHH" stands for the byte HH; every other character is itself.
std::string Unescape(std::string_view line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    // The length test comes first, so the two digits are read only when they exist; a line ending
    // in "\x4" stays as it is. "\x41" gives 4 * 16 + 1 = 65, the letter A.
    if (line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x' &&
        HexDigit(line[i + 2]) >= 0 && HexDigit(line[i + 3]) >= 0) {
      out += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
      // Skips three of the four characters; the loop's own step passes the last.
      i += 3;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The line as the file would hold it: control bytes as "\xHH".
std::string Escape(const std::string& line) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : line) {
    // Where char is signed, a byte above 127 would be negative, pass the test for control bytes
    // and index kHex below its start.
    auto code = static_cast<unsigned char>(c);
    if (code < 32 && c != '\t') {
      // Byte 13 becomes "\x0D": 13 / 16 is 0 and 13 % 16 is 13, the digit D.
      out += "\\x";
      out += kHex[code / 16];
      out += kHex[code % 16];
    } else {
      out += c;
    }
  }
  return out;
}

// The examples of the file; a line that fits no part of the format is
// reported in `error` (with its line number) and ends the reading.
std::vector<Example> ParseExamples(const std::string& text, std::string& error) {
  // A title leads from kOutside to kSetup, the renderer line to kInput, "~~~ html" to kHtml, and
  // "~~~ end" stores the example and leads back. Blank lines and lines starting with "#" are
  // skipped in the first two states; in the last two they are content.
  enum { kOutside, kSetup, kInput, kHtml } state = kOutside;
  std::vector<Example> examples;
  Example current;
  int number = 0;
  size_t start = 0;
  // The error must be empty on entry, or nothing is read. After a failure the examples finished so
  // far are still returned, so the caller has to look at the error first.
  while (start < text.size() && error.empty()) {
    size_t end = text.find('\n', start);
    // The last line may lack its line break. Then start becomes text.size() + 1 below, which ends
    // the loop.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // With a carriage return left on it, "~~~ html" would not equal its marker.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    ++number;
    auto fail = [&](const std::string& why) {
      error = std::string(kFileName) + ":" + std::to_string(number) + ": " + why;
    };
    switch (state) {
      case kOutside:
        // Tested before the "#" of a comment, which a title starts with too.
        if (line.rfind("## ", 0) == 0) {
          current = Example{};
          current.line = number;
          current.title = std::string(line.substr(3));
          state = kSetup;
        } else if (!line.empty() && line[0] != '#') {
          fail("text outside an example");
        }
        break;
      case kSetup:
        // Without this test a title here would pass as a comment, and the two examples would run
        // together.
        if (line.rfind("## ", 0) == 0) {
          fail("the example before has no \"~~~ <renderer>\" line");
        } else if (line.rfind("unit ", 0) == 0) {
          current.units.emplace_back(line.substr(5));
        } else if (line.rfind("~~~ ", 0) == 0) {
          std::string_view opening = line.substr(4);
          // For "declaration TFoo" the blank is at 11, so the renderer is "declaration" and the
          // item "TFoo". Without a blank, substr takes the whole text and the item stays empty.
          size_t blank = opening.find(' ');
          current.renderer = std::string(opening.substr(0, blank));
          if (blank != std::string_view::npos) current.item = TrimText(opening.substr(blank));
          if (current.renderer != "description" && current.renderer != "code" &&
              current.renderer != "declaration")
            fail("unknown renderer \"" + current.renderer + "\"");
          if (!current.item.empty() && current.renderer != "declaration")
            fail("only a declaration names its item");
          state = kInput;
        } else if (!line.empty() && line[0] != '#') {
          fail("expected a \"unit\" line or the \"~~~ <renderer>\" line");
        }
        break;
      case kInput:
        if (line == "~~~ html")
          state = kHtml;
        else
          current.input.push_back(Unescape(line));
        break;
      case kHtml:
        if (line == "~~~ end") {
          examples.push_back(current);
          state = kOutside;
        } else {
          current.html.push_back(Unescape(line));
        }
        break;
    }
  }
  // Names the title's line, since the end of the file says little about which example was left
  // open. An earlier error is kept.
  if (error.empty() && state != kOutside)
    error = std::string(kFileName) + ":" + std::to_string(current.line) + ": \"" + current.title +
            "\" has no \"~~~ end\" line";
  return examples;
}

// The word must match exactly, in lower case; kNone tells BuildModel that the entry is wrong.
ItemKind KindOf(const std::string& word) {
  static const struct {
    const char* word;
    ItemKind kind;
  } kKinds[] = {{"class", ItemKind::kClass},      {"record", ItemKind::kRecord},
                {"type", ItemKind::kType},        {"const", ItemKind::kConst},
                {"routine", ItemKind::kRoutine},  {"var", ItemKind::kVar},
                {"property", ItemKind::kProperty}};
  for (const auto& k : kKinds)
    if (word == k.word) return k.kind;
  return ItemKind::kNone;
}

class RegressionTest : public render_test::ModelTest {
 protected:
  // Builds the units of the "unit" lines, sets the page being written (the
  // unit page of the last unit) and finds the declared item. Returns what
  // is wrong with the example's setup, or the empty text.
  std::string BuildModel(const Example& example) {
    TDocItem* page = nullptr;
    for (const std::string& setup : example.units) {
      size_t colon = setup.find(':');
      if (colon == std::string::npos) return "\"unit " + setup + "\" has no \":\"";
      page = Unit(TrimText(setup.substr(0, colon)));
      std::string rest = setup.substr(colon + 1);
      size_t from = 0;
      while (from < rest.size()) {
        // Without a further comma, find gives npos and min turns it into the length. The last
        // entry then ends there, and from moves past the end to stop the loop.
        size_t comma = std::min(rest.find(',', from), rest.size());
        std::string entry = TrimText(rest.substr(from, comma - from));
        from = comma + 1;
        // Lets a unit declare nothing and lets a list end in a comma.
        if (entry.empty()) continue;
        size_t blank = entry.find(' ');
        ItemKind kind = KindOf(entry.substr(0, blank));
        // Has to come before substr(blank), which throws when blank is npos.
        if (blank == std::string::npos || kind == ItemKind::kNone)
          return "\"" + entry + "\" is no \"<kind> <Name>\" (kinds: class, record, type, const, " +
                 "routine, var, property)";
        std::string name = TrimText(entry.substr(blank));
        TDocItem* parent = page;
        // "TFoo.Add" puts Add under TFoo, which must stand earlier in the same unit. The split is
        // at the first dot.
        if (size_t dot = name.find('.'); dot != std::string::npos) {
          parent = nullptr;
          for (const auto& child : page->Children)
            if (child->Name == name.substr(0, dot)) parent = child.get();
          if (parent == nullptr) return "no class " + name.substr(0, dot) + " before " + entry;
          name = name.substr(dot + 1);
        }
        // The name serves as the declaration text as well.
        Item(parent, kind, name, name);
      }
    }
    // An example without "unit" lines still needs a current page, so it gets an empty unit.
    if (page == nullptr) page = Unit("Widgets");
    OnUnitPage(page);
    declared = example.item.empty() ? nullptr : FindChildItem(library, page, example.item);
    if (!example.item.empty() && declared == nullptr)
      return "the page's unit declares no " + example.item;
    return std::string();
  }

  Strings Render(const Example& example) {
    TTextList out;
    if (example.renderer == "description") {
      FormatDescription(ctx, out, List(example.input));
    } else if (example.renderer == "code") {
      WriteCodeBlock(ctx, out, ParseCode(List(example.input)));
    } else {
      // Each input line is rendered as a declaration of its own for the same item. The branch
      // relies on ParseExamples having refused unknown renderers.
      for (const std::string& line : example.input) WriteDeclaration(ctx, out, line, declared, "");
    }
    return Lines(out);
  }

  // Set by BuildModel and read by Render. It points into the library, so it is stale from
  // ResetLibrary until the next BuildModel.
  const TDocItem* declared = nullptr;
};

std::string Listed(const Strings& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + Escape(line) + "\n";
  return lines.empty() ? "  (no lines)\n" : out;
}

TEST_F(RegressionTest, ExamplesRenderAsWritten) {
  std::string path = std::string(SOURCE_ROOT) + "/tests/output/classic/" + kFileName;
  std::string error;
  std::vector<Example> examples = ParseExamples(test_support::ReadFile(path), error);
  ASSERT_EQ(error, "");
  // An empty list would otherwise pass with nothing compared.
  ASSERT_FALSE(examples.empty()) << "no examples in " << path;
  for (const Example& example : examples) {
    // One fixture serves the whole file, so units of the example before must go, or they would be
    // linked in this one.
    ResetLibrary();
    std::string where =
        std::string(kFileName) + ":" + std::to_string(example.line) + ": " + example.title + "\n";
    if (std::string wrong = BuildModel(example); !wrong.empty()) {
      ADD_FAILURE() << where << wrong;
      continue;
    }
    Strings html = Render(example);
    if (html == example.html) continue;
    size_t first = 0;
    while (first < html.size() && first < example.html.size() && html[first] == example.html[first])
      ++first;
    ADD_FAILURE() << where << "first difference at HTML line " << first + 1 << "\nexpected:\n"
                  << Listed(example.html) << "actual:\n"
                  << Listed(html);
  }
}

}  // namespace
}  // namespace scrivane
