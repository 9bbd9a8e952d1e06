/*
 * Checks the text helpers one function at a time, mostly through tables of inputs and expected
 * results. The rows lean on edge cases, since the helpers answer malformed numbers, positions out
 * of range and empty texts with a fixed result. Positions in a text count from 1, and a search
 * that finds nothing gives -1. CutToken and ReplaceFirst change the text they are given, so their
 * tests check both the returned value and what is left in the variable.
 */
#include "support/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace scrivane {
namespace {

TEST(Text, IntToText) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"}, {-45, "-45"}, {7, "7"}, {INT32_MIN, "-2147483648"}, {INT32_MAX, "2147483647"}};
  // INT32_MIN has no positive counterpart in 32 bits, so it is the value that a plain change of
  // sign would spoil.
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.value), c.text) << c.value;
}

TEST(Text, TextToInt) {
  // An optional minus and the digits after it are read up to the first other character. A blank or
  // a plus sign in front already stops the reading and gives 0.
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"007", 7},
      {"-12ab", -12},
      {" 5", 0},
      {"", 0},
      {"-", 0},
      {"+5", 0},
      {"12 34", 12},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},  // wraps in 32 bits
      {"4294967297", 1},          // 2^32 + 1 keeps the low 32 bits
      {"-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.value) << "'" << c.text << "'";
}

// Digits past 32 bits are no number: nothing wraps round.
TEST(Text, TextToIntInRange) {
  // Only the value counts, not the number of digits: the long row of zeros before 12 still fits.
  // Reading stops at the blank in "12 99999999999", so the digits after it cannot make it fail.
  struct Case {
    const char* text;
    bool fits;
    int32_t value;
  } cases[] = {
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"4294967296", false, 0},
      {"99999999999999", false, 0},
      {"00000000000000000012x", true, 12},
      {"-", true, 0},
      {"", true, 0},
      {"12 99999999999", true, 12},
      {"99999999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // The marker -7 is no expected result, so it shows whether the variable was written: a text
    // that does not fit must leave it alone, and "-" or "" must set it to 0.
    int32_t value = -7;
    EXPECT_EQ(TextToIntInRange(c.text, value), c.fits) << c.text;
    EXPECT_EQ(value, c.fits ? c.value : -7) << c.text;
  }
}

TEST(Text, IntToHexText) {
  // The count is a least width, filled with zeros on the left. It never cuts: 305419896 is
  // 0x12345678 and keeps its eight digits when two are asked for.
  struct Case {
    uint32_t value;
    int digits;
    const char* text;
  } cases[] = {
      {255, 6, "0000FF"},
      {0, 0, "0"},
      {305419896, 2, "12345678"},
      {0xABCDEF, 6, "ABCDEF"},
      {1, 15, "000000000000001"},
      {1, 16, "1"},   // only the low four bits of the count: 16 -> 0
      {1, 18, "01"},  // 18 -> 2
      {0xFFFFFFFF, 0, "FFFFFFFF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntToHexText(c.value, c.digits), c.text) << c.value << "/" << c.digits;
}

TEST(Text, HexTextToInt) {
  // One leading "$" is allowed and both letter cases count. Reading stops at the first character
  // that is no hex digit, so "12G4" gives 0x12 = 18 and the second "$" of "$$1" leaves 0.
  struct Case {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"$ff", 255},
      {"FFFFEF", 16777199},
      {"#80", 0},
      {"12G4", 18},
      {"", 0},
      {"$", 0},
      {"aBc", 0xABC},
      {"$$1", 0},
      {"123456789", 0x23456789},  // low 32 bits kept
  };
  for (const Case& c : cases) EXPECT_EQ(HexTextToInt(c.text), c.value) << "'" << c.text << "'";
}

TEST(Text, Trimming) {
  struct Case {
    // In the last row "\x7f" stands apart from "a" because a hex escape takes in all hex digits
    // that follow, and "a" is one.
    std::string text, left, right, both;
  } cases[] = {
      {"ab  ", "ab  ", "ab", "ab"},
      {" ", "", "", ""},
      {"  x ", "x ", "  x", "x"},
      {"  ", "", "", ""},
      {"", "", "", ""},
      {"\t\x01 a\x1f", "a\x1f", "\t\x01 a", "a"},  // codes 1 to 32 are blanks
      {"\x7f"
       "a\xa0",
       "\x7f"
       "a\xa0",
       "\x7f"
       "a\xa0",
       "\x7f"
       "a\xa0"},  // 127 and 160 are not
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimLeftText(c.text), c.left) << "'" << c.text << "'";
    EXPECT_EQ(TrimRightText(c.text), c.right) << "'" << c.text << "'";
    EXPECT_EQ(TrimText(c.text), c.both) << "'" << c.text << "'";
  }
}

TEST(Text, CaseFoldingTouchesOnlyAsciiLetters) {
  // "@" and "[" lie just outside A to Z, "`" and "{" just outside a to z, so a range that is off
  // by one would show here.
  EXPECT_EQ(LowerText("AbZ@[`{\xC4"), "abz@[`{\xC4");
  EXPECT_TRUE(SameTextAscii("Unit", "UNIT"));
  EXPECT_TRUE(SameTextAscii("", ""));
  EXPECT_FALSE(SameTextAscii("", "a"));
  EXPECT_FALSE(SameTextAscii("Unit", "Units"));
  EXPECT_FALSE(SameTextAscii("\xC4", "\xE4"));  // letters above 127 must match exactly
  EXPECT_TRUE(SameTextAscii("\xC4x", "\xC4X"));
  EXPECT_FALSE(SameTextAscii("@", "`"));  // 64 and 96 differ by 32 but are no letters
}

TEST(Text, TextFromAndTail) {
  // TextFrom starts at position n, and a start below 1 gives the whole text. TextTail takes the
  // last n characters: none for 0 or less, the whole text when n is larger than its length.
  struct Case {
    int n;
    const char* from;
    const char* tail;
  } cases[] = {{3, "c", "abc"}, {2, "bc", "bc"}, {4, "", "abc"}, {-2, "abc", ""},
               {0, "abc", ""},  {1, "abc", "c"}, {5, "", "abc"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextFrom("abc", c.n), c.from) << c.n;
    EXPECT_EQ(TextTail("abc", c.n), c.tail) << c.n;
  }
  EXPECT_EQ(TextFrom("", 1), "");
  EXPECT_EQ(TextTail("", 3), "");
}

TEST(Text, CutToken) {
  // The text is cut at the first character found in the separators, and that one character is
  // dropped. Without a separator the whole text is the token. "a," and "abc" both leave an empty
  // rest, so the rest alone does not tell whether a separator was there.
  struct Case {
    const char* text;
    const char* separators;
    const char* token;
    const char* rest;
  } cases[] = {
      {"a,b", ",", "a", "b"},   {"abc", ",", "abc", ""}, {",x", ",", "", "x"},
      {"a,,b", ",", "a", ",b"}, {"a,", ",", "a", ""},    {"a;b,c", ",;", "a", "b,c"},
      {"", ",", "", ""},        {"a,b", "", "a,b", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CutToken(text, c.separators), c.token) << "'" << c.text << "'";
    EXPECT_EQ(text, c.rest) << "'" << c.text << "'";
  }
  // Repeated separators give empty tokens one by one.
  std::string text = ";;a";
  EXPECT_EQ(CutToken(text, ";"), "");
  EXPECT_EQ(CutToken(text, ";"), "");
  EXPECT_EQ(CutToken(text, ";"), "a");
  EXPECT_EQ(text, "");
}

TEST(Text, Searching) {
  EXPECT_EQ(CharPos("abcb", 'b'), 2);
  EXPECT_EQ(CharPos("abc", 'x'), -1);
  EXPECT_EQ(CharPos("", 'x'), -1);
  EXPECT_EQ(AnyCharPos("a.b:c", ":."), 2);
  EXPECT_EQ(AnyCharPos("a.b:c", ""), -1);
  EXPECT_EQ(AnyCharPos("abc", "xy"), -1);
  // The earliest place in the text wins, not the first character of the set: "a" at 1 comes before
  // "c" at 3.
  EXPECT_EQ(AnyCharPos("abc", "ca"), 1);
  EXPECT_EQ(TextPos("abcabc", "ca"), 3);
  EXPECT_EQ(TextPos("abab", "abb"), -1);
  EXPECT_EQ(TextPos("aab", "ab"), 2);   // a failed partial match does not skip the next start
  EXPECT_EQ(TextPos("ABC", "bc"), -1);  // case matters
  // An empty text is found one past the end, here 3 + 1 = 4.
  EXPECT_EQ(TextPos("abc", ""), 4);
  EXPECT_EQ(TextPos("", ""), 1);
  EXPECT_EQ(TextPos("ab", "abc"), -1);
}

TEST(Text, IsOneOf) {
  EXPECT_TRUE(IsOneOf("BEGIN", {"end", "begin"}));
  EXPECT_FALSE(IsOneOf("begins", {"end", "begin"}));
  EXPECT_FALSE(IsOneOf("", {}));
  EXPECT_FALSE(IsOneOf("x", {}));
  // An empty word matches only an empty entry of the list.
  EXPECT_TRUE(IsOneOf("", {"a", ""}));
}

TEST(Text, ReplaceFirst) {
  // The leftmost match is replaced and the rest stays as it was: "aaa" with "aa" to "b" gives
  // "ba". An empty `from` matches nothing here, unlike in TextPos.
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    bool replaced;
    const char* result;
  } cases[] = {
      {"a-b-c", "-", "+", true, "a+b-c"}, {"abc", "x", "y", false, "abc"},
      {"abc", "", "y", false, "abc"},     {"Abc", "a", "y", false, "Abc"},
      {"abc", "abc", "", true, ""},       {"aaa", "aa", "b", true, "ba"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ReplaceFirst(text, c.from, c.to), c.replaced) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

}  // namespace
}  // namespace scrivane
