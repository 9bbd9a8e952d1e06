#include "pascal/tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "reader_dump.h"

namespace scrivane {
namespace {

using test_support::DumpCleanLines;
using test_support::DumpTokens;
using test_support::LoadSnippet;
using test_support::PosText;

TEST(MaskString, MasksOneQuotedString) {
  struct Case {
    std::string text;
    int q;
    std::string masked;
  } cases[] = {
      {"'ab''c' x", 1, "#000000 x"},  // a doubled quote stays inside
      {"x'a' 'b'", 2, "x#00 'b'"},    // only the string at q
      {"''''", 1, "#000"},            // a string holding one quote
      {"'abc", 1, "#000"},            // unterminated: masked to the end
      {"'a''", 1, "#000"},
      {"'", 1, "#"},
      {"ab", 5, "ab"},  // a position outside the text changes nothing
      {"ab", 0, "ab"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    MaskString(text, c.q);
    EXPECT_EQ(text, c.masked) << c.text << " at " << c.q;
  }
}

TEST(CleanLine, RemovesCommentsAndMasksStrings) {
  struct Case {
    const char* source;
    const char* cleaned;  // every cleaned line followed by "|"
  } cases[] = {
      {"a := 'x'; // note   ", "a := #00;|"},
      {"'ab''c' x", "#000000 x|"},
      {"a {x} b  ", "a     b|"},
      {"(* a *)(* b *) c", "               c|"},
      {"'a//b' c", "#00000 c|"},  // "//" inside a string is no comment
      {"{ 'x } y", "       y|"},  // a quote inside a comment starts no string
      {"(* { *) z", "        z|"},
      {"{ (* } w", "       w|"},
      {"a {\nx\ny\n} b", "a|||  b|"},    // a brace comment over four lines
      {"a (*) b\nc *) d", "a|     d|"},  // "(*)" opens and does not close
      {"(* a\n} b\n*) c", "||   c|"},    // only "*)" closes a parenthesis comment
      {"{ a } { b\nc }", "||"},
      {"a // b { c\nd", "a|d|"},  // a line comment ends with its line
      {"a { b\nc\nd", "a|||"},    // an unterminated comment swallows the rest
      {"x := 'abc  ", "x := #00000|"},
      {"x\t \t", "x|"},
      {"", ""},
      {"a\n\nb", "a||b|"},
      // The first "}" of the line decides: a stray one before the comment
      // makes it run on to the next line holding a "}".
      {"a } b {c} d\ne } f", "a } b|    f|"},
      {"a *) (* b *) c\nd *) e", "a *)|     e|"},
  };
  for (const Case& c : cases) EXPECT_EQ(DumpCleanLines(c.source), c.cleaned) << c.source;
}

TEST(CleanLine, CacheIsAPrefixServedInAnyOrder) {
  const char* source = "a {\nb\n} c\nd 'e'\n(* f\ng *) h";
  TSourceUnit unit;
  LoadSnippet(unit, source);
  // Asking for a late line first cleans the earlier ones in order.
  EXPECT_EQ(CleanLine(unit, 5), "     h");
  EXPECT_LE(unit.CleanLines.Count(), unit.Lines.Count());
  EXPECT_EQ(CleanLine(unit, 2), "  c");
  EXPECT_EQ(CleanLine(unit, 1), "");
  EXPECT_EQ(CleanLine(unit, 3), "d #00");
  EXPECT_EQ(CleanLine(unit, 6), "");
  EXPECT_EQ(CleanLine(unit, -1), "");

  TSourceUnit fresh;
  LoadSnippet(fresh, source);
  EXPECT_EQ(CleanLine(fresh, 0), "a");
  EXPECT_EQ(CleanLine(fresh, 4), "");
  EXPECT_EQ(unit.CleanLines.items, fresh.CleanLines.items);
}

TEST(NextToken, ReadsTokensAtTheirColumns) {
  struct Case {
    const char* source;
    const char* tokens;  // "token@line.col" each
  } cases[] = {
      {"S := 'it''s // x'; // note", "S@0.0 :@0.2 =@0.3 'it''s // x'@0.5 ;@0.17"},
      {"a {x} b (* y *) c {z}", "a@0.0 b@0.6 c@0.16"},
      {"#13#10 #0 $FF -5 a+Bad", "#13#10@0.0 #0@0.7 $FF@0.10 -5@0.14 a@0.17 +Bad@0.18"},
      {"x = 'abc  ", "x@0.0 =@0.2 'abc  @0.4"},
      {"a:=1.5; b<>c; 1..9",
       "a@0.0 :@0.1 =@0.2 1@0.3 .@0.4 5@0.5 ;@0.6 b@0.8 <@0.9 >@0.10 "
       "c@0.11 ;@0.12 1@0.14 .@0.15 .@0.16 9@0.17"},
      {"_x1 9ab Z_9", "_x1@0.0 9ab@0.4 Z_9@0.8"},
      {"\tA\x01"
       "b",
       "A@0.1 b@0.3"},  // control characters separate tokens
      {"\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8x", "\xCF\xF0\xE8\xE2\xE5\xF2@0.0 \xA8\xB8x@0.7"},
      // UTF-8 letters stay inside names, wherever they stand.
      {"Fl\xC3\xA4"
       "che := \xC3\x84rger + Stra\xC3\x9F"
       "e",
       "Fl\xC3\xA4"
       "che@0.0 :@0.8 =@0.9 \xC3\x84rger@0.11 +@0.18 Stra\xC3\x9F"
       "e@0.20"},
      // A continuation byte goes on a name but begins none.
      {"a\xB0"
       "b \xB0"
       "c",
       "a\xB0"
       "b@0.0 \xB0@0.4 c@0.5"},
      {"''", "''@0.0"},
      {"a\rb\nc\r\nd", "a@0.0 b@1.0 c@2.0 d@3.0"},
      {"  \n\n x;", "x@2.1 ;@2.2"},
      {"f(a{\n}, b)", "f@0.0 (@0.1 a@0.2 ,@1.1 b@1.3 )@1.4"},
      // A quoted string is a token of its own beside character codes and
      // signs, taken back from the raw line as written.
      {"'a'#13#10", "'a'@0.0 #13#10@0.3"},
      {"#9'b'", "#9@0.0 'b'@0.2"},
      {"'a'+'b'", "'a'@0.0 +@0.3 'b'@0.4"},
      {"x := '", "x@0.0 :@0.2 =@0.3 '@0.5"},
      // Escaped names are one token; "&" alone, and before a digit (an octal
      // number), stays apart.
      {"&Type &&op_Equality & &&& &17",
       "&Type@0.0 &&op_Equality@0.6 &@0.20 &@0.22 &@0.23 &@0.24 "
       "&@0.26 17@0.27"},
  };
  for (const Case& c : cases) EXPECT_EQ(DumpTokens(c.source), c.tokens) << c.source;
}

TEST(DeclaredName, AnEscapedNameWithoutItsEscape) {
  struct Case {
    const char* token;
    const char* name;
  } cases[] = {
      {"&Type", "Type"}, {"&&op_Equality", "op_Equality"},
      {"Type", "Type"},  {"&", "&"},
      {"&17", "&17"},    {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DeclaredName(c.token), c.name) << c.token;
}

TEST(NextToken, EndOfTextGivesEmptyTokenAndStays) {
  TSourceUnit unit;
  LoadSnippet(unit, "a b\n  \n");
  TSourcePos pos;
  EXPECT_EQ(NextToken(unit, pos), "a");
  EXPECT_EQ(NextToken(unit, pos), "b");
  EXPECT_EQ(PosText(pos), "0.3");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(NextToken(unit, pos), "");
    EXPECT_EQ(PosText(pos), "2.0");                // column 0 of the line after the last
    EXPECT_EQ(PosText(unit.LastTokenPos), "0.2");  // still the start of "b"
  }
  TSourcePos far{4, 9};  // column 4 of line 9
  EXPECT_EQ(NextToken(unit, far), "");
  EXPECT_EQ(PosText(far), "9.4");
}

TEST(NextToken, EmptyUnitAndOddPositions) {
  TSourceUnit unit;
  TSourcePos pos;
  EXPECT_EQ(NextToken(unit, pos), "");
  EXPECT_EQ(PosText(pos), "0.0");

  LoadSnippet(unit, "ab cd");
  TSourcePos inside{1, 0};  // Col 1 on line 0: inside "ab"
  EXPECT_EQ(NextToken(unit, inside), "b");
  TSourcePos before{-3, -1};  // Line -1 means no position
  EXPECT_EQ(NextToken(unit, before), "ab");
  EXPECT_EQ(PosText(unit.LastTokenPos), "0.0");
}

}  // namespace
}  // namespace scrivane
