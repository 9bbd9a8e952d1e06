// Text utilities: the byte-string operations every subsystem uses.
// Positions are 1-based, a failed search gives -1, blanks are the codes 1 to
// 32, and letter case folding touches A to Z only. Nothing here fails: every
// input, the empty text included, has a defined result.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace scrivane {

// Code 1 to 32 (control characters and the space).
inline bool IsBlank(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}
inline char LowerChar(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}
inline char UpperChar(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

std::string IntToText(int32_t value);
// The decimal number at the start of the text, after an optional "-" (0
// without digits); digits past 32 bits wrap round.
int32_t TextToInt(std::string_view text);
// The same number, or false (and `value` untouched) when it does not fit in
// 32 bits.
bool TextToIntInRange(std::string_view text, int32_t& value);
std::string IntToHexText(uint32_t value, int min_digits);
uint32_t HexTextToInt(std::string_view text);

std::string TrimLeftText(std::string_view text);
std::string TrimRightText(std::string_view text);
std::string TrimText(std::string_view text);
std::string LowerText(std::string_view text);

std::string TextFrom(std::string_view text, int pos);
std::string TextTail(std::string_view text, int n);
std::string CutToken(std::string& text, std::string_view separators);

int CharPos(std::string_view text, char c);
int AnyCharPos(std::string_view text, std::string_view set);
int TextPos(std::string_view text, std::string_view sub);
bool SameTextAscii(std::string_view a, std::string_view b);
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> list);
bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to);
// The text escaped for an element or an attribute value in double quotes:
// "&", "<", ">" and the quote as entities.
std::string HtmlText(std::string_view text);

// Byte-wise comparison with bytes as unsigned values, a proper prefix first.
int CompareBytes(std::string_view a, std::string_view b);

}  // namespace scrivane
