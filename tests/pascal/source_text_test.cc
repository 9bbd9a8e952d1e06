#include "pascal/source_text.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivane {
namespace {

TEST(SourceText, MarksAreDroppedAndUtf16BecomesUtf8) {
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      // Without a mark the bytes stay, whatever code page they are in.
      {"unit A;\r\n", "unit A;\r\n"},
      {"unit \xC0\xC1;", "unit \xC0\xC1;"},
      {"", ""},
      {"\xEF\xBB\xBFunit A;", "unit A;"},
      // Only one mark is dropped; a mark in the middle is text.
      {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"},
      {"u\xEF\xBB\xBF", "u\xEF\xBB\xBF"},
      // UTF-16 little endian: ASCII, e with acute (U+00E9), the euro sign
      // (U+20AC), a pair of surrogates (U+1F600) and a line end.
      {std::string("\xFF\xFEu\0\xE9\0\xAC\x20=\xD8\x00\xDE\r\0\n\0", 16),
       "u\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n"},
      // Big endian; a lone surrogate becomes U+FFFD, an odd last byte goes.
      {std::string("\xFE\xFF\0u\xD8\x00\0v\0", 9), "u\xEF\xBF\xBDv"},
      {"\xFF\xFE", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.bytes;
    DecodeSourceText(text);
    EXPECT_EQ(text, c.text) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace scrivane
