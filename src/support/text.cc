/*
 * Converts numbers, trims, searches, cuts, compares and escapes byte strings. Most functions read
 * a view and return a fresh value; CutToken and ReplaceFirst edit the caller's string instead. The
 * position searches turn the library's 0-based offsets into 1-based ones, and TextFrom turns them
 * back, which CutToken relies on when it joins the two. Case folding goes through LowerChar, so
 * bytes outside A to Z compare as they stand.
 */
#include "support/text.h"

namespace scrivane {

std::string IntToText(int32_t value) {
  return std::to_string(value);
}

int32_t TextToInt(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    i = 1;
  }
  uint32_t n = 0;  // unsigned arithmetic wraps in 32 bits without undefined behaviour
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    n = n * 10u + uint32_t(text[i] - '0');
  // Subtracting from zero gives the two's complement pattern: for "-5" n becomes 4294967291, which
  // the cast turns into -5.
  if (negative) n = 0u - n;
  return static_cast<int32_t>(n);
}

// Like TextToInt it stops at the first character that is no digit, so "12x" gives 12, and a text
// without digits succeeds with 0.
bool TextToIntInRange(std::string_view text, int32_t& value) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const bool negative = i == 1;
  // The magnitude in 64 bits, which cannot wrap before it passes 2^31.
  int64_t n = 0;
  // The negative side reaches one further: "-2147483648" passes while "2147483648" is refused.
  // Testing after each digit keeps n far below the 64-bit limit however long the text is.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -n : n);
  return true;
}

std::string IntToHexText(uint32_t value, int min_digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Only the low four bits of min_digits count, so the padded width is at most 15 and 16 pads
  // nothing. Longer values are never cut.
  size_t width = static_cast<size_t>(static_cast<unsigned>(min_digits) & 15u);
  std::string out;
  // The body runs at least once, so zero gives "0" rather than an empty text.
  do {
    out.insert(out.begin(), kDigits[value & 15u]);
    value >>= 4;
  } while (value != 0);
  if (out.size() < width) out.insert(0, width - out.size(), '0');
  return out;
}

// Skips one leading "$" and stops at the first character that is no hex digit. Past eight digits
// the shift drops the highest ones: "123456789" gives 0x23456789.
uint32_t HexTextToInt(std::string_view text) {
  size_t i = (!text.empty() && text[0] == '$') ? 1 : 0;
  uint32_t n = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    uint32_t d;
    if (c >= '0' && c <= '9')
      d = uint32_t(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = uint32_t(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = uint32_t(c - 'A' + 10);
    else
      break;
    n = (n << 4) | d;
  }
  return n;
}

std::string TrimLeftText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return std::string(text.substr(i));
}

std::string TrimRightText(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  return std::string(text.substr(0, n));
}

std::string TrimText(std::string_view text) {
  // The end is trimmed first; for an all-blank text n reaches 0 and the second loop has nothing
  // left to scan.
  size_t n = text.size();
  while (n > 0 && IsBlank(text[n - 1])) --n;
  size_t i = 0;
  while (i < n && IsBlank(text[i])) ++i;
  return std::string(text.substr(i, n - i));
}

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string TextFrom(std::string_view text, int pos) {
  if (pos < 1) pos = 1;
  if (static_cast<size_t>(pos) > text.size()) return std::string();
  return std::string(text.substr(static_cast<size_t>(pos) - 1));
}

std::string TextTail(std::string_view text, int n) {
  if (n <= 0) return std::string();
  if (static_cast<size_t>(n) >= text.size()) return std::string(text);
  return std::string(text.substr(text.size() - static_cast<size_t>(n)));
}

// Cuts the first token off the text: "a;b" with ";" returns "a" and leaves "b". Only one separator
// is consumed, so "a;;b" yields an empty token on the second call.
std::string CutToken(std::string& text, std::string_view separators) {
  int p = AnyCharPos(text, separators);
  // One past the end stands for a separator there, so the whole text becomes the token and
  // TextFrom leaves the rest empty.
  if (p == -1) p = static_cast<int>(text.size()) + 1;
  std::string token = text.substr(0, static_cast<size_t>(p) - 1);
  text = TextFrom(text, p + 1);
  return token;
}

int CharPos(std::string_view text, char c) {
  size_t p = text.find(c);
  return p == std::string_view::npos ? -1 : static_cast<int>(p) + 1;
}

int AnyCharPos(std::string_view text, std::string_view set) {
  if (set.empty()) return -1;
  size_t p = text.find_first_of(set);
  return p == std::string_view::npos ? -1 : static_cast<int>(p) + 1;
}

int TextPos(std::string_view text, std::string_view sub) {
  // An empty search text counts as found just past the end, 4 for "abc", where find alone would
  // lead to 1.
  if (sub.empty()) return static_cast<int>(text.size()) + 1;
  size_t p = text.find(sub);
  return p == std::string_view::npos ? -1 : static_cast<int>(p) + 1;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> list) {
  for (auto it = list.end(); it != list.begin();) {
    --it;
    if (SameTextAscii(text, *it)) return true;
  }
  return false;
}

bool ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
  // find would match an empty text at offset 0, and the replacement would be inserted at the
  // front.
  if (from.empty()) return false;
  size_t p = text.find(from);
  if (p == std::string::npos) return false;
  text.replace(p, from.size(), to);
  return true;
}

int CompareBytes(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Plain char may be signed; without the cast byte 0xE9 could sort before "A".
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input means the "&" of an entity just written is not escaped again.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace scrivane
