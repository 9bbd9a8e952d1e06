/*
 * Turns the raw bytes of a source file into text for the reader, choosing by the mark at their
 * start. DecodeSourceText strips a UTF-8 mark or hands the whole buffer to Utf16ToUtf8, which
 * joins surrogate pairs and passes each code point to AppendUtf8.
 */
#include "pascal/source_text.h"

#include <cstdint>

namespace scrivane {

namespace {

// The thresholds pick the shortest form, and each trailing byte carries six bits: U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The UTF-16 units after the two-byte mark as UTF-8. A surrogate without its
// partner becomes U+FFFD, and an odd last byte is dropped.
std::string Utf16ToUtf8(const std::string& bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  auto unit_at = [&](size_t i) -> uint32_t {
    auto hi = static_cast<unsigned char>(bytes[big_endian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[big_endian ? i + 1 : i]);
    return (static_cast<uint32_t>(hi) << 8) | lo;
  };
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    uint32_t c = unit_at(i);
    // The partner's second byte is at i + 3, so a high surrogate in the last unit is not paired
    // and nothing past the buffer is read.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      uint32_t low = unit_at(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
  }
  return out;
}

bool StartsWith(const std::string& bytes, const char* mark, size_t n) {
  return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0;
}

}  // namespace

void DecodeSourceText(std::string& bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
    bytes.erase(0, 3);
  } else if (StartsWith(bytes, "\xFF\xFE", 2)) {
    bytes = Utf16ToUtf8(bytes, false);
  } else if (StartsWith(bytes, "\xFE\xFF", 2)) {
    bytes = Utf16ToUtf8(bytes, true);
  }
}

}  // namespace scrivane
