// A small XML reader for the description files and documentation comments
// that libraries write in XML: elements with attributes, text, CDATA, and
// the five predefined entities and numeric character references (written
// as UTF-8). Comments, processing instructions and the document type are
// passed over. It is forgiving, as comments written by hand need: an end
// tag that closes nothing is ignored, elements still open at the end are
// closed there, and a "<" that starts no tag is text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivane {

struct XmlNode {
  // An element has a name; a text node has none and holds Text.
  std::string Name;
  std::string Text;
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<XmlNode> Children;

  bool IsText() const { return Name.empty(); }
  // The value of the attribute (names compared without letter case); the
  // empty text when it is missing.
  std::string Attribute(std::string_view name) const;
  // The first child element of that name (without letter case), or none.
  const XmlNode* Child(std::string_view name) const;
  // The text of the node and everything below it, in order.
  std::string InnerText() const;
};

// The nodes of a document or of a fragment (several elements and text at
// the top level), in order. Elements nest deeper than kMaxXmlDepth are read
// as text of their parent, so that hostile input cannot exhaust the stack.
std::vector<XmlNode> ParseXml(std::string_view text);

inline constexpr int kMaxXmlDepth = 200;

}  // namespace scrivane
