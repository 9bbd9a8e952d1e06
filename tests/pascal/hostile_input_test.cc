// Inputs built to break a reader: deep nesting that a recursive skipper
// would follow until the stack runs out, and comments that never close.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pascal/unit_parser.h"
#include "reader_dump.h"

namespace scrivane {
namespace {

std::string Repeat(const std::string& piece, int count) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The declarations as "kind Name" or "T Name n", and where the interface ended.
std::string ParsedOutline(const std::string& source) {
  TSourceUnit unit;
  test_support::LoadSnippet(unit, source);
  ParseUnit(unit);
  std::string out;
  for (const TDeclaration& d : unit.Declarations) {
    out += d.IsSimple() ? std::to_string(static_cast<int>(d.simple->Kind)) + " " + d.simple->Name
                        : "T " + d.type->Name + " " + std::to_string(d.type->MemberCount());
    out += "; ";
  }
  return out + "impl " + test_support::PosText(unit.ImplementationPos);
}

TEST(HostileInput, DeepNestingEndsAtTheEndOfTheText) {
  const std::string head = "unit U; interface\n";
  struct Case {
    std::string source;
    const char* outline;
  } cases[] = {
      {head + "procedure P(" + Repeat("(", 200000), "1 P; impl 2.0"},
      {head + "const C = " + Repeat("(", 200000), "4 C; impl 2.0"},
      {head + "type T = class property P" + Repeat("[", 200000), "T T 1; impl 2.0"},
      // Every "type" met inside a scan opens another type-section scan.
      {head + "type T = " + Repeat("type ", 100000) + ";", "3 T; impl 2.0"},
      {head + "type T = " + Repeat("record ", 100000), "T T 1; impl 2.0"},
      {head + "var X: Byte; {" + Repeat("\nvar Y: Byte;", 1000), "0 X; impl 1002.0"},
      {head + "var X: Byte; (*" + Repeat("\n}", 1000) + "*)\nvar Y: Byte;",
       "0 X; 0 Y; impl 1003.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParsedOutline(c.source), c.outline) << c.source.substr(0, 60);
}

// Types declared in the bodies of types, and variant parts in the variants
// of variant parts, are read by calls inside calls. Thousands of levels are
// read up to the bound, on a thread of the default stack as a worker of the
// run has it: the unit is documented up to there and the warning names it.
TEST(HostileInput, DeepDeclarationsAreReadUpToTheBound) {
  struct Case {
    std::string head;   // on line 2
    std::string piece;  // from line 3 on, one a line
    int declarations;
    int stop_line;  // 0-based
  } cases[] = {
      {"type", "T = class type", kMaxNestingDepth, 2 + kMaxNestingDepth},
      // The record is the first level.
      {"type T = record procedure P;", "case B: Byte of 1: (", 1, 1 + kMaxNestingDepth},
  };
  for (const Case& c : cases) {
    std::string source = "unit U; interface\n" + c.head + "\n" + Repeat(c.piece + "\n", 6000);
    TSourceUnit unit;
    test_support::LoadSnippet(unit, source);
    std::thread reader([&unit] { ParseUnit(unit); });
    reader.join();
    EXPECT_EQ(unit.DeclarationCount(), c.declarations) << c.piece;
    EXPECT_EQ(unit.ImplementationPos.Line, c.stop_line) << c.piece;
    EXPECT_EQ(unit.Warnings, std::vector<std::string>{"Unit U (snippet.pas, line " +
                                                      std::to_string(c.stop_line + 1) +
                                                      "): declarations nest more than 32 deep "
                                                      "here; the unit is documented up to this "
                                                      "line"})
        << c.piece;
  }
}

}  // namespace
}  // namespace scrivane
