// The reader keeps a stack of the elements open; text between tags goes to
// the innermost one. Entities are decoded in text and attribute values.
#include "support/xml.h"

#include "support/text.h"

namespace scrivane {

namespace {

// Appends one code point as UTF-8, choosing one to four bytes by its range: 0xE9 falls in the
// two-byte range and gives 0xC3 0xA9. Code 0 and codes above 0x10FFFF append nothing.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code == 0 || code > 0x10FFFF) return;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The text with its entities decoded; an "&" that starts none stays.
std::string Decoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    size_t semi = text.find(';', i);
    // No entity this reader knows needs a far-off ";", so an "&" whose semicolon is over 12
    // characters away, or absent, is plain text.
    if (semi == std::string_view::npos || semi - i > 12) {
      out += '&';
      continue;
    }
    std::string_view name = text.substr(i + 1, semi - i - 1);
    const char* plain = nullptr;
    if (name == "lt") plain = "<";
    if (name == "gt") plain = ">";
    if (name == "amp") plain = "&";
    if (name == "quot") plain = "\"";
    if (name == "apos") plain = "'";
    if (plain != nullptr) {
      out += plain;
      // The loop's own increment then steps past the ";". Output is never scanned again, so
      // "&amp;lt;" yields "&lt;" and not "<".
      i = semi;
      continue;
    }
    if (name.size() > 1 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      std::string digits(name.substr(hex ? 2 : 1));
      unsigned long code = 0;
      // A reference without digits, such as "&#;" or "&#x;", is not decoded and stays as written.
      bool ok = !digits.empty();
      for (char c : digits) {
        int d = (c >= '0' && c <= '9')          ? c - '0'
                : (hex && c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (hex && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                : -1;
        // Testing the range before each multiplication keeps the value within 32 bits, however
        // many digits follow.
        if (d < 0 || code > 0x10FFFF) {
          ok = false;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d);
      }
      if (ok) {
        AppendUtf8(out, code);
        i = semi;
        continue;
      }
    }
    // Only the "&" is written here; the following rounds copy the rest, so "&foo;" comes out
    // unchanged.
    out += '&';
  }
  return out;
}

// Bytes from 0x80 up count as name characters, so names in UTF-8 pass through whole without being
// decoded. The cast matters where char is signed.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

struct Reader {
  std::string_view text;
  size_t pos = 0;
  std::vector<XmlNode> top;
  // These point into the Children vectors of the elements before them, or into `top` for the
  // first.
  std::vector<XmlNode*> open;  // the elements open, outermost first

  std::vector<XmlNode>& Target() { return open.empty() ? top : open.back()->Children; }

  // Joins text to a preceding text node, so that "a < b", which arrives as "a ", "<" and " b",
  // ends as one node.
  void AddText(std::string_view raw) {
    if (raw.empty()) return;
    std::vector<XmlNode>& target = Target();
    if (!target.empty() && target.back().IsText()) {
      target.back().Text += Decoded(raw);
      return;
    }
    XmlNode node;
    node.Text = Decoded(raw);
    target.push_back(std::move(node));
  }

  // Skips to the end marker; false (nothing moved) when it never comes.
  bool SkipPast(std::string_view end) {
    size_t at = text.find(end, pos);
    if (at == std::string_view::npos) return false;
    pos = at + end.size();
    return true;
  }

  // A tag at `pos` (which holds "<"); false when it is no tag.
  bool Tag() {
    size_t start = pos;
    if (text.substr(pos, 4) == "<!--") return SkipPast("-->") || (pos = text.size(), true);
    // This must be tested before the general "<!" case below, which would stop at the first ">"
    // inside the data. The content is copied without decoding, and an unclosed section runs to the
    // end of the input.
    if (text.substr(pos, 9) == "<![CDATA[") {
      size_t end = text.find("]]>", pos + 9);
      std::string_view data = text.substr(
          pos + 9, end == std::string_view::npos ? std::string_view::npos : end - pos - 9);
      std::vector<XmlNode>& target = Target();
      if (!target.empty() && target.back().IsText()) {
        target.back().Text += std::string(data);
      } else {
        XmlNode node;
        node.Text = std::string(data);
        target.push_back(std::move(node));
      }
      pos = end == std::string_view::npos ? text.size() : end + 3;
      return true;
    }
    if (text.substr(pos, 2) == "<?" || text.substr(pos, 2) == "<!")
      return SkipPast(">") || (pos = text.size(), true);
    bool closing = pos + 1 < text.size() && text[pos + 1] == '/';
    size_t i = pos + (closing ? 2 : 1);
    size_t name_start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    // An element must have a name, because IsText takes an empty one as the sign of a text node.
    if (i == name_start) return false;
    std::string name(text.substr(name_start, i - name_start));
    std::vector<std::pair<std::string, std::string>> attributes;
    bool self_closing = false;
    // Start and end tags share this loop; what an end tag carries is parsed and dropped. Nothing
    // enters the tree until the tag is complete, so a failure leaves the caller free to read its
    // "<" as text.
    for (;;) {
      while (i < text.size() && IsBlank(text[i])) ++i;
      if (i >= text.size()) {
        pos = start;
        return false;
      }
      if (text[i] == '>') {
        ++i;
        break;
      }
      if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
        self_closing = true;
        i += 2;
        break;
      }
      size_t attr_start = i;
      while (i < text.size() && IsNameChar(text[i])) ++i;
      if (i == attr_start) {
        pos = start;
        return false;
      }
      std::string attr(text.substr(attr_start, i - attr_start));
      while (i < text.size() && IsBlank(text[i])) ++i;
      // An attribute without "=" is kept with an empty value.
      std::string value;
      if (i < text.size() && text[i] == '=') {
        ++i;
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
          char quote = text[i];
          size_t end = text.find(quote, i + 1);
          if (end == std::string_view::npos) {
            pos = start;
            return false;
          }
          value = Decoded(text.substr(i + 1, end - i - 1));
          i = end + 1;
        } else {
          // An unquoted value also stops at "/", so in "<a x=1/>" the value is "1" and the "/>"
          // still closes the tag.
          size_t value_start = i;
          while (i < text.size() && !IsBlank(text[i]) && text[i] != '>' && text[i] != '/') ++i;
          value = Decoded(text.substr(value_start, i - value_start));
        }
      }
      attributes.emplace_back(std::move(attr), std::move(value));
    }
    pos = i;
    if (closing) {
      // Closes the innermost open element of that name, and those inside
      // it; an end tag that closes nothing is passed over.
      for (size_t k = open.size(); k-- > 0;) {
        if (SameTextAscii(open[k]->Name, name)) {
          // With a, b and c open, "</b>" matches at k = 1 and leaves only a open.
          open.resize(k);
          break;
        }
      }
      return true;
    }
    // The test comes before self_closing is considered, so at the limit even an empty element
    // becomes text.
    if (static_cast<int>(open.size()) >= kMaxXmlDepth) {
      AddText(text.substr(start, pos - start));
      return true;
    }
    XmlNode node;
    node.Name = std::move(name);
    node.Attributes = std::move(attributes);
    std::vector<XmlNode>& target = Target();
    target.push_back(std::move(node));
    // The pointer stays valid because new nodes go only to the innermost open element: the vector
    // holding this one cannot grow until it has been closed. Adding to an outer element while an
    // inner one is open would break that.
    if (!self_closing) open.push_back(&target.back());
    return true;
  }
};

}  // namespace

// Duplicates are all stored, and the first in source order wins. An empty result does not tell a
// missing attribute from an empty one.
std::string XmlNode::Attribute(std::string_view name) const {
  for (const auto& [key, value] : Attributes)
    if (SameTextAscii(key, name)) return value;
  return std::string();
}

// The result points into Children, so it lasts only while that vector is unchanged.
const XmlNode* XmlNode::Child(std::string_view name) const {
  for (const XmlNode& child : Children)
    if (!child.IsText() && SameTextAscii(child.Name, name)) return &child;
  return nullptr;
}

// Pieces are joined without separators: "<a>x<b>y</b>z</a>" gives "xyz". The recursion goes as
// deep as the tree, which ParseXml limits.
std::string XmlNode::InnerText() const {
  if (IsText()) return Text;
  std::string out;
  for (const XmlNode& child : Children) out += child.InnerText();
  return out;
}

// Alternates between text up to the next "<" and the tag there. Elements are placed in the tree
// when they open, so those still open at the end need no further work.
std::vector<XmlNode> ParseXml(std::string_view text) {
  Reader r;
  r.text = text;
  while (r.pos < text.size()) {
    size_t lt = text.find('<', r.pos);
    if (lt == std::string_view::npos) {
      r.AddText(text.substr(r.pos));
      break;
    }
    r.AddText(text.substr(r.pos, lt - r.pos));
    r.pos = lt;
    // Stepping over just the "<" guarantees progress, and what follows it is scanned again as
    // ordinary input.
    if (!r.Tag()) {
      r.AddText(text.substr(lt, 1));
      r.pos = lt + 1;
    }
  }
  return std::move(r.top);
}

}  // namespace scrivane
