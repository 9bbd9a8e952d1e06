// The line cleaner works left to right over one line: the four openers
// ("//", "{", "(*" and the quote) all begin with different characters, so
// the earliest one found decides what happens next. Everything before the
// scan point is code that holds none of them, masked string or blanks, and
// masking or blanking never creates a new opener, so the scan never has to
// look back, except for one rule: a comment closes at the first closer of
// the whole line, so a stray "}" or "*)" in the code before the opener
// makes the comment run on to later lines. The scan remembers whether it
// has passed one.
#include "pascal/tokenizer.h"

#include <array>

namespace scrivane {

namespace {

const std::string kNoText;

enum : unsigned char { kIdentStart = 1, kIdentChar = 2, kNumberStart = 4, kNumberChar = 8 };

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> t{};
  auto ident = [&t](int c) { t[static_cast<size_t>(c)] |= kIdentStart | kIdentChar; };
  for (int c = 'A'; c <= 'Z'; ++c) ident(c);
  for (int c = 'a'; c <= 'z'; ++c) ident(c);
  ident('_');
  ident(0xA8);
  ident(0xB8);
  for (int c = 0xC0; c <= 0xFF; ++c) ident(c);
  // The continuation bytes of UTF-8 (0x80 to 0xBF) go on a name, so that a
  // letter such as "ä" (C3 A4) stays inside it. In an 8-bit code page they
  // are punctuation that code outside strings and comments never holds
  // beside a name.
  for (int c = 0x80; c <= 0xBF; ++c) t[static_cast<size_t>(c)] |= kIdentChar;
  for (int c = '0'; c <= '9'; ++c)
    t[static_cast<size_t>(c)] |= kIdentChar | kNumberStart | kNumberChar;
  for (char c : {'#', '$', '+', '-'})
    t[static_cast<unsigned char>(c)] |= kNumberStart | kNumberChar;
  for (int c = 'A'; c <= 'F'; ++c) t[static_cast<size_t>(c)] |= kNumberChar;
  for (int c = 'a'; c <= 'f'; ++c) t[static_cast<size_t>(c)] |= kNumberChar;
  return t;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

// The characters at which the line cleaner has something to decide.
constexpr std::array<bool, 256> MakeCleanerStops() {
  std::array<bool, 256> t{};
  for (char c : {'\'', '/', '{', '(', '}', '*'}) t[static_cast<unsigned char>(c)] = true;
  return t;
}

constexpr std::array<bool, 256> kCleanerStops = MakeCleanerStops();

inline bool HasClass(char c, unsigned char cls) {
  return (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// Codes 0 to 32: skipped between tokens and trimmed off line ends.
inline bool IsSpaceOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

void TrimRightInPlace(std::string& s) {
  size_t n = s.size();
  while (n > 0 && IsSpaceOrControl(s[n - 1])) --n;
  s.resize(n);
}

// The kind of comment that runs on past the end of a line.
enum class OpenComment { kNone, kBrace, kParen };

// Cleans line S in place from 0-based index `from` on (what lies before it
// is already clean). Returns the kind of comment left open at the line end.
// With `starts` given, the position of every brace and parenthesis comment
// opened on the line (line index `line`) is appended to it.
OpenComment CleanFrom(std::string& s, size_t from, int line, std::vector<TSourcePos>* starts) {
  bool stray_brace = false;  // a "}" in the code before the scan point
  bool stray_paren = false;  // a "*)" in the code before the scan point
  size_t i = from;
  const size_t n = s.size();
  while (i < n) {
    while (i < n && !kCleanerStops[static_cast<unsigned char>(s[i])]) ++i;
    if (i >= n) break;
    char c = s[i];
    if (c == '\'') {
      MaskString(s, static_cast<int>(i) + 1);
      // The masked string runs to its closing quote (now "0") or to the end.
      size_t j = i + 1;
      while (j < n && s[j] == '0') ++j;
      // A masked run may also absorb a real "0" that follows the closing
      // quote; that is harmless, since such a "0" holds no opener.
      i = j;
      continue;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      s.resize(i);
      TrimRightInPlace(s);
      return OpenComment::kNone;
    }
    if (c == '{') {
      if (starts) starts->push_back({static_cast<int>(i), line});
      size_t close = stray_brace ? std::string::npos : s.find('}', i + 1);
      if (close == std::string::npos) {
        s.resize(i);
        TrimRightInPlace(s);
        return OpenComment::kBrace;
      }
      for (size_t k = i; k <= close; ++k) s[k] = ' ';
      i = close + 1;
      continue;
    }
    if (c == '(' && i + 1 < n && s[i + 1] == '*') {
      if (starts) starts->push_back({static_cast<int>(i), line});
      s[i + 1] = ' ';
      size_t close = stray_paren ? std::string::npos : s.find("*)", i + 2);
      if (close == std::string::npos) {
        s.resize(i);
        TrimRightInPlace(s);
        return OpenComment::kParen;
      }
      for (size_t k = i; k <= close + 1; ++k) s[k] = ' ';
      i = close + 2;
      continue;
    }
    if (c == '}') stray_brace = true;
    if (c == '*' && i + 1 < n && s[i + 1] == ')') stray_paren = true;
    ++i;
  }
  TrimRightInPlace(s);
  return OpenComment::kNone;
}

// Cleans the next uncleaned raw line, and, when a comment runs on, every
// line up to the one where it closes.
void CleanNextLines(TSourceUnit& unit) {
  std::vector<std::string>& clean = unit.CleanLines.items;
  const std::vector<std::string>& raw = unit.Lines.items;
  std::string s = raw[clean.size()];
  OpenComment open = CleanFrom(s, 0, static_cast<int>(clean.size()), unit.CommentStarts);
  clean.push_back(std::move(s));
  while (open != OpenComment::kNone && clean.size() < raw.size()) {
    const std::string& next = raw[clean.size()];
    size_t close;
    size_t blank_to;  // 0-based index of the last character blanked
    if (open == OpenComment::kBrace) {
      close = next.find('}');
      blank_to = close;
    } else {
      close = next.find("*)");
      blank_to = close + 1;
    }
    if (close == std::string::npos) {
      clean.emplace_back();
      continue;
    }
    std::string line = next;
    for (size_t k = 0; k <= blank_to; ++k) line[k] = ' ';
    open = CleanFrom(line, blank_to + 1, static_cast<int>(clean.size()), unit.CommentStarts);
    clean.push_back(std::move(line));
  }
}

// "&" at `i` begins an escaped name: "&" or "&&" and a name.
bool IsEscapedName(std::string_view text, size_t i) {
  size_t k = i + 1;
  if (k < text.size() && text[k] == '&') ++k;
  return k < text.size() && HasClass(text[k], kIdentStart);
}

}  // namespace

std::string PeekToken(TSourceUnit& unit, const TSourcePos& pos) {
  TSourcePos peek = pos;
  return NextToken(unit, peek);
}

std::string DeclaredName(std::string token) {
  if (token.empty() || token[0] != '&' || !IsEscapedName(token, 0)) return token;
  return token.substr(token[1] == '&' ? 2 : 1);
}

void MaskString(std::string& text, int q) {
  if (q < 1 || q > static_cast<int>(text.size())) return;
  size_t i = static_cast<size_t>(q) - 1;
  text[i] = '#';
  const size_t n = text.size();
  for (++i; i < n; ++i) {
    if (text[i] == '\'') {
      if (i + 1 < n && text[i + 1] == '\'') {
        text[i] = '0';
        text[++i] = '0';
        continue;
      }
      text[i] = '0';
      return;
    }
    text[i] = '0';
  }
}

const std::string& CleanLine(TSourceUnit& unit, int line) {
  std::vector<std::string>& clean = unit.CleanLines.items;
  if (line < 0 || line >= unit.Lines.Count()) return kNoText;
  if (static_cast<size_t>(line) < clean.size()) return clean[static_cast<size_t>(line)];
  // Reserving every entry at once keeps references to earlier entries valid.
  if (clean.capacity() < unit.Lines.items.size()) clean.reserve(unit.Lines.items.size());
  while (clean.size() <= static_cast<size_t>(line)) CleanNextLines(unit);
  return clean[static_cast<size_t>(line)];
}

std::string NextToken(TSourceUnit& unit, TSourcePos& pos) {
  const int line_count = unit.Lines.Count();
  if (pos.Col < 0) pos.Col = 0;
  while (pos.Line < line_count) {
    const std::string& text = CleanLine(unit, pos.Line);
    const size_t n = text.size();
    size_t i = static_cast<size_t>(pos.Col);
    while (i < n && IsSpaceOrControl(text[i])) ++i;
    if (i >= n) {
      ++pos.Line;
      pos.Col = 0;
      continue;
    }
    pos.Col = static_cast<int>(i);
    unit.LastTokenPos = pos;
    const std::string& raw = unit.Lines.items[static_cast<size_t>(pos.Line)];
    // A quoted string: its cleaned text is "#" where the raw line holds the
    // quote, then zeros; it is taken back from the raw line as written.
    auto is_masked_quote = [&](size_t k) {
      return text[k] == '#' && k < raw.size() && raw[k] == '\'';
    };
    size_t end = i + 1;
    if (is_masked_quote(i)) {
      while (end < n && text[end] == '0') ++end;
      pos.Col = static_cast<int>(end);
      return raw.substr(i, end - i);
    }
    if (HasClass(text[i], kIdentStart)) {
      while (end < n && HasClass(text[end], kIdentChar)) ++end;
    } else if (text[i] == '&' && IsEscapedName(text, i)) {
      // "&begin": a word of the language used as a name.
      while (end < n && text[end] == '&') ++end;
      while (end < n && HasClass(text[end], kIdentChar)) ++end;
    } else if (HasClass(text[i], kNumberStart)) {
      // A number-like run stops before a quoted string, which is a token of
      // its own.
      while (end < n && HasClass(text[end], kNumberChar) && !is_masked_quote(end)) ++end;
    }
    pos.Col = static_cast<int>(end);
    return text.substr(i, end - i);
  }
  return std::string();
}

}  // namespace scrivane
