/*
 * Builds the frame around a page's content and converts finished pages to UTF-8. OpenModernPage
 * stops just inside the main element and CloseModernPage starts by closing it, so a caller appends
 * its content to the same list between the two calls and then passes that list to SaveModernPage.
 * Encoding is settled only at that last step, line by line, so lines may hold UTF-8 or 8-bit text
 * until then.
 */
#include "output/modern/html.h"

namespace scrivane {

namespace {

// Windows-1252 from 0x80 to 0x9F; the bytes it leaves undefined keep their
// own code points, as browsers read them.
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough, because the codes passed in come from the table above or lie below
// 0x100. For example 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendCodePoint(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the valid UTF-8 sequence at `i` (a byte above 127), or 0.
size_t SequenceAt(std::string_view text, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // Bytes from 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong
  // forms, so none of them counts as a lead.
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // The size test must come before the loop, which reads up to `length` bytes from `i`.
  if (length == 0 || lead > 0xF4 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
  unsigned char second = byte(i + 1);
  if (lead == 0xE0 && second < 0xA0) return 0;
  // ED A0 80 would be U+D800, the first surrogate.
  if (lead == 0xED && second >= 0xA0) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  // F4 90 80 80 would be 0x110000, one past the last code point.
  if (lead == 0xF4 && second >= 0x90) return 0;
  return length;
}

}  // namespace

// Text that is valid UTF-8 comes back unchanged, so converting a line twice does no harm. A lone
// E9 at the end of a line asks for three bytes, fails the size test and is read as Windows-1252,
// giving C3 A9.
std::string ToUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == text.size()) return std::string(text);
  std::string out(text.substr(0, i));
  out.reserve(text.size() + 8);
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (size_t length = SequenceAt(text, i); length > 0) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    // From 0xA0 up, Windows-1252 bytes equal their code points, so the table covers only the 32
    // below. Just one byte is consumed, and the next is tested afresh as a possible lead.
    AppendCodePoint(out, c < 0xA0 ? kWindows1252[c - 0x80] : c);
    ++i;
  }
  return out;
}

std::string QuotedHref(const std::string& target) {
  // Page names and anchors hold no blank: what follows one is a target.
  size_t blank = target.find(' ');
  // Without a blank, `find` gives npos and `substr` keeps the whole target. The quotes are part of
  // the result, so callers write none.
  return "\"" + HtmlText(target.substr(0, blank)) + "\"";
}

void OpenModernPage(const Settings& settings, TTextList& out, const PageOpening& opening) {
  // The label alone decides: sidebar lines given without one are not written.
  const bool sidebar = !opening.sidebar_label.empty();
  out.Append("<!doctype html>");
  out.Append("<html lang=\"en\">");
  out.Append("<head>");
  out.Append("<meta charset=\"utf-8\">");
  out.Append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  out.Append("<title>" + HtmlText(opening.title) + "</title>");
  out.Append(std::string("<link rel=\"stylesheet\" href=\"") + kModernStyleSheet + "\">");
  out.Append(std::string("<script src=\"") + kModernScript + "\"></script>");
  out.Append("</head>");
  out.Append("<body>");
  out.Append("<a class=\"skip\" href=\"#Content\">Skip to the content</a>");
  out.Append("<header class=\"bar\">");
  if (sidebar)
    out.Append(
        "<button type=\"button\" class=\"menu\" id=\"SidebarSwitch\" aria-controls=\"Sidebar\" "
        "aria-expanded=\"false\" hidden>" +
        HtmlText(opening.sidebar_label) + "</button>");
  out.Append("<a class=\"home\" href=\"index.htm\">" + HtmlText(settings.Title) + "</a>");
  out.Append("<div class=\"search\" role=\"search\">");
  out.Append(
      "<input type=\"search\" id=\"Search\" placeholder=\"Search (press /)\" "
      "aria-label=\"Search the help\" autocomplete=\"off\" spellcheck=\"false\" "
      "role=\"combobox\" aria-expanded=\"false\" aria-controls=\"SearchResults\" "
      "aria-autocomplete=\"list\">");
  out.Append("<ul id=\"SearchResults\" role=\"listbox\" aria-label=\"Matches\" hidden></ul>");
  out.Append("</div>");
  out.Append(
      "<button type=\"button\" class=\"scheme\" id=\"SchemeSwitch\" aria-pressed=\"false\" "
      "hidden>Dark</button>");
  out.Append("</header>");
  // Both forms open exactly one div, so CloseModernPage can close it without knowing whether there
  // is a sidebar.
  out.Append(sidebar ? "<div class=\"layout\">" : "<div class=\"layout single\">");
  if (sidebar) {
    out.Append("<nav class=\"sidebar\" id=\"Sidebar\" aria-label=\"" +
               HtmlText(opening.sidebar_label) + "\">");
    out.AppendList(opening.sidebar);
    out.Append("</nav>");
  }
  out.Append("<main id=\"Content\">");
}

void CloseModernPage(TTextList& out, const std::string& footer) {
  out.Append("</main>");
  out.Append("</div>");
  if (!footer.empty()) out.Append("<footer class=\"foot\">" + footer + "</footer>");
  out.Append("</body>");
  out.Append("</html>");
}

void SaveModernPage(PageSink* sink, const std::string& name, TTextList& page) {
  if (sink == nullptr) return;
  // The lines are converted in place, so the caller's page is changed too.
  for (std::string& line : page.items) line = ToUtf8(line);
  sink->SavePage(name, page);
}

}  // namespace scrivane
