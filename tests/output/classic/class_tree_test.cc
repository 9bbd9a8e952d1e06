/*
 * Renders small class trees with WriteClassTree and compares the HTML lines with expected ones.
 * The fixture holds one unit and a root node without an item; Node hangs a class item on each new
 * node, and Tree turns the finished tree into lines. Short trees are compared line by line. For
 * longer chains the tests count marker lines, which shows how the nested tables, the fold marks
 * and the closing row relate to depth.
 */
#include "output/classic/class_tree.h"

#include <algorithm>

#include "render_fixture.h"

namespace scrivane {
namespace {

using render_test::Lines;
using render_test::ModelTest;
using Strings = std::vector<std::string>;

const char* const kVisible =
    "<table dynoutline border=0 cellpadding=0 cellspacing=0 width=\"100%\">";
const char* const kHidden =
    "<table dynoutline border=0 cellpadding=0 cellspacing=0 width=\"100%\" style=\"display:none\">";
// Expected only for row 0 of the root's table, and only when that table can fold; a root whose
// nodes are all leaves gets kPlainCell throughout.
const char* const kFirstCell = "  <td valign=baseline width=16 id=\"FirstClassNode\">";
const char* const kPlainCell = "  <td valign=baseline width=16>";
const char* const kFoldable =
    "<font face=\"Webdings\" onClick=\"doOutline();\">&#99;</font>&nbsp;&nbsp;</td>";
// Differs from kLeaf by the missing two leading blanks. It is expected for a leaf in a table where
// another node has a child; kLeaf is for tables that hold leaves alone.
const char* const kFoldingLeaf = "<font face=\"Webdings\">&#110;</font>&nbsp;&nbsp;</td>";
const char* const kLeaf = "  <font face=\"Webdings\">&#110;</font>&nbsp;&nbsp;</td>";
const char* const kSecondCell = "  <td valign=top width=\"*\">";
const char* const kLastRow =
    "  <tr><td width=16 id=\"LastClassNode\" style=\"display:none\">&nbsp;</td><td>";

class ClassTreeTest : public ModelTest {
 protected:
  ClassTreeTest() {
    unit = Unit("Kit");
    root = NewRootNode("");
  }

  // A node for a new class item under the parent node.
  TNamedNode* Node(TNamedNode* parent, const std::string& name) {
    TNamedNode* node = NewTreeNode(parent, name);
    // The parent class name comes from the parent's item, so a child of the root, whose Data is
    // null, gets an empty one.
    TDocItem* cls =
        Class(unit, name, parent->Data ? static_cast<TDocItem*>(parent->Data)->Name : "");
    // Node and item point at each other; the tree is walked through the nodes, and the item
    // supplies the row's name and link.
    cls->TreeNode = node;
    node->Data = cls;
    return node;
  }

  Strings Tree() {
    TTextList out;
    WriteClassTree(settings, out, root.get());
    return Lines(out);
  }

  TDocItem* unit = nullptr;
  std::unique_ptr<TNamedNode> root;
};

TEST_F(ClassTreeTest, EmptyRootAndLeafForm) {
  EXPECT_EQ(Tree(), (Strings{kVisible, "</table>"}));
  Node(root.get(), "TA");
  static_cast<TDocItem*>(Node(root.get(), "TB")->Data)->Bang = true;
  EXPECT_EQ(Tree(),
            (Strings{kVisible, "<tr>", kPlainCell, kLeaf, kSecondCell, "  <a href=ta.htm>TA</a>",
                     "  </td>", "</tr>", "<tr>", kPlainCell, kLeaf, kSecondCell,
                     "  <a href=tb.htm><b>TB</b></a>", "  </td>", "</tr>", "</table>"}));
}

TEST_F(ClassTreeTest, OneClassWithADescendant) {
  Node(Node(root.get(), "TA"), "TB");
  EXPECT_EQ(Tree(), (Strings{kVisible, "<tr>", kFirstCell, kFoldable, kSecondCell,
                             "  <a href=ta.htm>TA</a>", kVisible, "<tr>", kPlainCell, kLeaf,
                             kSecondCell, "  <a href=tb.htm>TB</a>", "  </td>", "</tr>", "</table>",
                             "  </td>", "</tr>", kLastRow, "</table>"}));
  settings.UseWebdings = false;
  Strings images = Tree();
  // The size is asserted first because the fixed indexes depend on it: 3 is the mark of TA and 9
  // the mark of TB in the nested table.
  ASSERT_EQ(images.size(), 19u);
  EXPECT_EQ(images[3],
            "  <img src=\"bullet.gif\" width=8 height=8 align=baseline hspace=2 "
            "onClick=\"doOutline();\"></td>");
  EXPECT_EQ(images[9],
            "  <img src=\"roundbul.gif\" width=8 height=8 align=baseline hspace=2></td>");
}

TEST_F(ClassTreeTest, ChainOfFourHidesTheLevelTwoTable) {
  Node(Node(Node(Node(root.get(), "TA"), "TB"), "TC"), "TD");
  Strings lines = Tree();
  Strings tables;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(tables),
               [](const std::string& l) { return l.rfind("<table", 0) == 0; });
  // Written for the root, TA (level 1), TB (level 2) and TC (leaf form).
  EXPECT_EQ(tables, (Strings{kVisible, kVisible, kHidden, kVisible}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kFirstCell), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLastRow), 1);
  // TA, TB and TC each have a child and can fold; only TD is a leaf.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kFoldable), 3);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLeaf), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "</table>"), 4);
  EXPECT_EQ(lines.back(), "</table>");
  EXPECT_EQ(lines[lines.size() - 2], kLastRow);
}

// The bare node still has a child, so TA is expected in the folding form with the closing row,
// although neither Undocumented nor THidden is written.
TEST_F(ClassTreeTest, NodeWithoutItemIsSkippedWithItsSubtree) {
  TNamedNode* bare = NewTreeNode(root.get(), "Undocumented");
  Node(bare, "THidden");
  Node(root.get(), "TA");
  // The first row is not at position 0, so no row carries FirstClassNode.
  EXPECT_EQ(Tree(), (Strings{kVisible, "<tr>", kPlainCell, kFoldingLeaf, kSecondCell,
                             "  <a href=ta.htm>TA</a>", "  </td>", "</tr>", kLastRow, "</table>"}));
}

TEST_F(ClassTreeTest, LongChainIsWrittenWithoutExhaustingTheStack) {
  TNamedNode* node = root.get();
  const int depth = 30000;
  for (int i = 0; i < depth; ++i) {
    node = NewTreeNode(node, "T");
    node->Data = unit;  // any item: the page name is the same for all
  }
  TTextList out;
  WriteClassTree(settings, out, root.get());
  const Strings& lines = out.items;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "</table>"), depth);
  // The root and each node but the last write one table, 30000 in all. As in the chain of four,
  // three stay visible: those of the root, of level 1 and of the last parent.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kHidden), depth - 3);
}

}  // namespace
}  // namespace scrivane
