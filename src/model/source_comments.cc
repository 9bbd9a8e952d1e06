// The scanner walks the lines once, as the token reader does: outside a
// comment, a quote starts a string to the next lone quote (a doubled quote
// belongs to it), "{" and "(*" open a comment that runs to "}" and "*)",
// "//" one to the line's end.
#include "model/source_comments.h"

#include <string_view>

#include "markup/markup.h"
#include "support/text.h"

namespace scrivane {

namespace {

bool BlankBefore(const std::string& line, size_t col) {
  for (size_t i = 0; i < col && i < line.size(); ++i)
    if (!IsBlank(line[i])) return false;
  return true;
}

// Sets the kind marks of a comment from the text right after its opener.
void Classify(SourceComment& c, std::string_view after_opener, char special) {
  char first = after_opener.empty() ? '\0' : after_opener[0];
  char second = after_opener.size() > 1 ? after_opener[1] : '\0';
  if (c.style == SourceComment::Style::kLine) {
    // "///<" and "//<" look back; "///" is a comment of its own style.
    c.back = first == '<' || (first == '/' && second == '<');
    return;
  }
  c.directive = first == '$';
  c.back = first == '<';
  // pasdoc's "{**" stands before what it describes, whatever the special
  // character.
  c.classic = c.style == SourceComment::Style::kBrace && first == special &&
              !(special == '*' && second == '*');
}

// The text of a comment's first line after its opener and the marks that
// follow it ("*" of "{**", "<", "/" of "///").
std::string StripOpenerMarks(std::string text, SourceComment::Style style) {
  size_t i = 0;
  if (style == SourceComment::Style::kLine) {
    while (i < text.size() && text[i] == '/') ++i;
    if (i < text.size() && text[i] == '<') ++i;
  } else {
    while (i < text.size() && text[i] == '*') ++i;
    if (i < text.size() && text[i] == '<') ++i;
  }
  return text.substr(i);
}

bool IsDecoration(const std::string& line) {
  std::string t = TrimText(line);
  if (t.empty()) return false;
  for (char c : t)
    if (std::string_view("*-=_~#/+.<>!|\\").find(c) == std::string_view::npos) return false;
  return t.size() >= 3 || t == "*" || t == "**";
}

// The words of the text, split at blanks.
std::vector<std::string> Words(const TTextList& text) {
  std::vector<std::string> words;
  for (const std::string& line : text.items) {
    std::string word;
    for (char c : line + " ") {
      if (!IsBlank(c)) {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
  }
  return words;
}

bool ReadsAsCode(const std::string& line) {
  std::string t = LowerText(TrimText(line));
  if (t.empty()) return false;
  if (t.back() == ';' || t.find(":=") != std::string::npos) return true;
  size_t word_end = 0;
  while (word_end < t.size() && ((t[word_end] >= 'a' && t[word_end] <= 'z') || t[word_end] == '_'))
    ++word_end;
  std::string first = t.substr(0, word_end);
  if (first.empty()) return false;
  bool alone = word_end == t.size() || !((t[word_end] >= 'a' && t[word_end] <= 'z'));
  return alone && IsOneOf(first, {"begin",          "end",
                                  "else",           "try",
                                  "finally",        "except",
                                  "repeat",         "until",
                                  "procedure",      "function",
                                  "constructor",    "destructor",
                                  "property",       "uses",
                                  "inherited",      "unit",
                                  "interface",      "implementation",
                                  "initialization", "finalization"});
}

}  // namespace

std::vector<SourceComment> ScanComments(const TTextList& lines, char special) {
  std::vector<SourceComment> out;
  SourceComment* open = nullptr;  // a brace or parenthesis comment not closed yet
  std::string closer;
  for (int l = 0; l < lines.Count(); ++l) {
    const std::string& line = lines.ItemText(l);
    size_t i = 0;
    if (open != nullptr) {
      size_t end = line.find(closer);
      if (end == std::string::npos) {
        open->text.Append(line);
        continue;
      }
      open->text.Append(line.substr(0, end));
      open->end = TSourcePos{static_cast<int>(end + closer.size()), l};
      i = end + closer.size();
      open = nullptr;
    }
    while (i < line.size()) {
      char c = line[i];
      if (c == '\'') {
        size_t j = i + 1;
        while (j < line.size()) {
          if (line[j] == '\'') {
            if (j + 1 < line.size() && line[j + 1] == '\'') {
              j += 2;
              continue;
            }
            break;
          }
          ++j;
        }
        i = j + 1;
        continue;
      }
      SourceComment::Style style;
      size_t opener_size;
      if (c == '{') {
        style = SourceComment::Style::kBrace;
        opener_size = 1;
        closer = "}";
      } else if (c == '(' && i + 1 < line.size() && line[i + 1] == '*') {
        style = SourceComment::Style::kParen;
        opener_size = 2;
        closer = "*)";
      } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
        style = SourceComment::Style::kLine;
        opener_size = 2;
      } else {
        ++i;
        continue;
      }
      SourceComment comment;
      comment.style = style;
      comment.start = TSourcePos{static_cast<int>(i), l};
      comment.own_line = BlankBefore(line, i);
      std::string_view rest = std::string_view(line).substr(i + opener_size);
      Classify(comment, rest, special);
      if (style == SourceComment::Style::kLine) {
        comment.text.Append(StripOpenerMarks(std::string(rest), style));
        comment.end = TSourcePos{static_cast<int>(line.size()), l};
        out.push_back(std::move(comment));
        break;
      }
      size_t end = line.find(closer, i + opener_size);
      if (end == std::string::npos) {
        comment.text.Append(StripOpenerMarks(std::string(rest), style));
        out.push_back(std::move(comment));
        open = &out.back();
        break;
      }
      comment.text.Append(
          StripOpenerMarks(line.substr(i + opener_size, end - i - opener_size), style));
      comment.end = TSourcePos{static_cast<int>(end + closer.size()), l};
      out.push_back(std::move(comment));
      i = end + closer.size();
    }
  }
  if (open != nullptr) open->end = TSourcePos{0, lines.Count()};
  return out;
}

bool IsLicenceText(const TTextList& text) {
  std::string all = LowerText(text.JoinedText());
  int markers = 0;
  for (std::string_view word :
       {"copyright", "licence", "license", "gnu ", "mpl", "warranty", "permission is hereby",
        "all rights reserved", "(c)", "redistribut", "mozilla public", "general public"})
    if (all.find(word) != std::string::npos) ++markers;
  return markers >= 2;
}

bool Usable(const SourceComment& comment, const std::string* marker_name) {
  if (comment.directive) return false;
  const TTextList& text = comment.text;
  if (IsLicenceText(text)) return false;
  int lines = 0, code = 0, boxed = 0;
  for (const std::string& line : text.items) {
    std::string t = TrimText(line);
    if (t.empty() || IsDecoration(t)) continue;
    ++lines;
    // A "!" line is a code sample the author wrote on purpose.
    if (t[0] != '!' && ReadsAsCode(t)) ++code;
    if (t[0] == '|') ++boxed;
  }
  if (lines == 0) return false;
  if (code * 2 >= lines) return false;
  if (boxed * 2 >= lines) return false;
  if (marker_name != nullptr && comment.style != SourceComment::Style::kLine) {
    std::vector<std::string> words = Words(text);
    if (!words.empty() && words.size() <= 2 && SameTextAscii(words[0], *marker_name)) return false;
  }
  return true;
}

TTextList RunText(const std::vector<const SourceComment*>& run) {
  TTextList out;
  const SourceComment* previous = nullptr;
  for (const SourceComment* c : run) {
    // Consecutive line comments are one text; other comments are
    // paragraphs of their own.
    bool joined = previous && previous->style == SourceComment::Style::kLine &&
                  c->style == SourceComment::Style::kLine;
    if (previous && !joined && out.Count() > 0) out.Append("");
    previous = c;
    // A leading "*" on every continuation line frames the text (the
    // comments of C and Java style): it goes.
    bool starred = c->text.Count() > 1;
    for (int i = 1; i < c->text.Count() && starred; ++i) {
      std::string t = TrimText(c->text.ItemText(i));
      starred = t.empty() || t[0] == '*';
    }
    for (int i = 0; i < c->text.Count(); ++i) {
      std::string line = c->text.ItemText(i);
      if (IsDecoration(line)) continue;
      if (starred && i > 0) {
        size_t at = FirstNonBlank(line);
        if (at < line.size() && line[at] == '*') line = line.substr(at + 1);
      }
      out.Append(TrimRightText(line));
    }
  }
  // No blank lines at the ends.
  while (out.Count() > 0 && TrimText(out.ItemText(0)).empty()) out.DeleteAt(0);
  while (out.Count() > 0 && TrimText(out.ItemText(out.Count() - 1)).empty())
    out.DeleteAt(out.Count() - 1);
  return out;
}

}  // namespace scrivane
