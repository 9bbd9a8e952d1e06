#include "support/xml.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivane {
// A namespace of its own: a unity build compiles the test files together.
namespace xml_test {

// The nodes as "name[attr=value]{children}" and text as 'text'.
std::string Dump(const std::vector<XmlNode>& nodes) {
  std::string out;
  for (const XmlNode& node : nodes) {
    if (node.IsText()) {
      out += "'" + node.Text + "'";
      continue;
    }
    out += node.Name;
    for (const auto& [key, value] : node.Attributes) out += "[" + key + "=" + value + "]";
    out += "{" + Dump(node.Children) + "}";
  }
  return out;
}

TEST(Xml, DocumentsAndFragmentsReadAsNodes) {
  const struct {
    const char* xml;
    const char* dump;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<!-- c --><a x='1' y=\"2\">t<b/>u</a>",
       "'\n'a[x=1][y=2]{'t'b{}'u'}"},
      {"<summary>s</summary> <remarks>r</remarks>", "summary{'s'}' 'remarks{'r'}"},
      {"a &lt;b&gt; &amp; &#65;&#x42; &nope; &", "'a <b> & AB &nope; &'"},
      {"<c><![CDATA[x < y]]></c>", "c{'x < y'}"},
      // Forgiving: a stray "<", an end tag that closes nothing, an element
      // left open.
      {"1 < 2 </x><p>one<b>two</p>three", "'1 < 2 'p{'one'b{'two'}}'three'"},
      {"<link id=\"TFoo.Bar\">the bar</link>", "link[id=TFoo.Bar]{'the bar'}"},
      {"<unclosed attr=\"x", "'<unclosed attr=\"x'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Dump(ParseXml(c.xml)), c.dump) << c.xml;
}

TEST(Xml, DeepNestingIsReadAsTextPastTheBound) {
  std::string xml;
  for (int i = 0; i < 100000; ++i) xml += "<a>";
  std::vector<XmlNode> nodes = ParseXml(xml);
  int depth = 0;
  const std::vector<XmlNode>* level = &nodes;
  while (!level->empty() && !level->front().IsText()) {
    ++depth;
    level = &level->front().Children;
  }
  EXPECT_EQ(depth, kMaxXmlDepth);
  XmlNode root;
  root.Name = "root";
  root.Children = ParseXml("<x>a<y>b</y>c</x>");
  EXPECT_EQ(root.InnerText(), "abc");
  EXPECT_NE(root.Child("X"), nullptr);
  EXPECT_EQ(root.Children[0].Attribute("none"), "");
}

}  // namespace xml_test
}  // namespace scrivane
