/*
 * Builds small trees of TNamedNode and checks their links, counts and release. NewTreeNode appends
 * a child and returns a plain pointer to it, while the parent owns the node; NewRootNode hands the
 * root to the caller in a unique_ptr. ReleaseNode removes a node together with what is below it,
 * so pointers into that part are invalid afterwards.
 */
#include "support/named_node.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivane {
namespace {

// Names of the children in order, checking that Prev and Next agree with it.
std::string Children(const TNamedNode* node) {
  std::string out;
  const TNamedNode* prev = nullptr;
  // An index loop over ChildAt compares the stored order with the Prev and Next links, which a
  // faulty insert or removal could leave out of step.
  for (int i = 0; i < ChildCount(node); ++i) {
    const TNamedNode* child = ChildAt(node, i);
    EXPECT_EQ(child->Parent, node);
    EXPECT_EQ(child->Prev, prev) << child->Name;
    if (prev) {
      EXPECT_EQ(prev->Next, child) << prev->Name;
    }
    out += child->Name;
    prev = child;
  }
  // The last child must end the chain; a Next left over from a released sibling would show up
  // here.
  if (prev) {
    EXPECT_EQ(prev->Next, nullptr);
  }
  return out;
}

TEST(NamedNode, BuildsATreeWithLinkedChildren) {
  std::unique_ptr<TNamedNode> root = NewRootNode("");
  TNamedNode* a = NewTreeNode(root.get(), "a");
  TNamedNode* b = NewTreeNode(root.get(), "b");
  NewTreeNode(b, "x");
  NewTreeNode(b, "y");
  TNamedNode* z = NewTreeNode(b, "z");
  TNamedNode* deep = NewTreeNode(z, "deep");

  EXPECT_EQ(Children(root.get()), "ab");
  EXPECT_EQ(Children(b), "xyz");
  EXPECT_EQ(ChildCount(a), 0);
  EXPECT_EQ(ChildAt(b, -1), nullptr);
  EXPECT_EQ(ChildAt(b, 3), nullptr);
  EXPECT_EQ(ChildAt(nullptr, 0), nullptr);
  EXPECT_EQ(Level(root.get()), 0);
  EXPECT_EQ(Level(a), 1);
  EXPECT_EQ(Level(deep), 3);
  // The node itself is not counted: a, b, x, y, z and deep make 6.
  EXPECT_EQ(TotalCount(root.get()), 6);
  EXPECT_EQ(TotalCount(b), 4);
  EXPECT_EQ(TotalCount(deep), 0);
}

TEST(NamedNode, TotalCountOfTwoChildrenOneWithThree) {
  std::unique_ptr<TNamedNode> root = NewRootNode("root");
  NewTreeNode(root.get(), "a");
  TNamedNode* b = NewTreeNode(root.get(), "b");
  for (const char* name : {"1", "2", "3"}) NewTreeNode(b, name);
  EXPECT_EQ(TotalCount(root.get()), 5);
}

TEST(NamedNode, ReleasingAChildRelinksItsSiblings) {
  struct Case {
    const char* release;
    const char* left;
  } cases[] = {{"b", "acd"}, {"a", "bcd"}, {"d", "abc"}};
  for (const Case& c : cases) {
    std::unique_ptr<TNamedNode> root = NewRootNode("");
    TNamedNode* gone = nullptr;
    for (const char* name : {"a", "b", "c", "d"}) {
      TNamedNode* node = NewTreeNode(root.get(), name);
      // Each of the four children thus stands for three nodes, 12 in all, and releasing one leaves
      // 9.
      NewTreeNode(NewTreeNode(node, "kid"), "grandkid");  // released with it
      if (std::string(name) == c.release) gone = node;
    }
    // The cases release a middle, the first and the last child, which need different links
    // repaired.
    ReleaseNode(gone);
    EXPECT_EQ(Children(root.get()), c.left) << c.release;
    EXPECT_EQ(TotalCount(root.get()), 9) << c.release;
  }
}

TEST(NamedNode, ReleasingTheLastChildFreesTheChildrenStorage) {
  std::unique_ptr<TNamedNode> root = NewRootNode("");
  ReleaseNode(NewTreeNode(root.get(), "only"));
  EXPECT_EQ(ChildCount(root.get()), 0);
  // Clearing a vector keeps its capacity, so 0 shows that the storage itself was given back.
  EXPECT_EQ(root->children.capacity(), 0u);
  ReleaseNode(nullptr);  // none is accepted and does nothing
}

TEST(NamedNode, ReleasingARootReleasesTheWholeTree) {
  // A chain far deeper than any class tree: released without recursion.
  // The sanitizer build reports anything left behind.
  TNamedNode* root = NewTreeNode(nullptr, "root");
  TNamedNode* node = root;
  for (int i = 0; i < 200000; ++i) node = NewTreeNode(node, "n");
  NewTreeNode(root, "second");
  EXPECT_EQ(Level(node), 200000);
  // The chain adds 200000 nodes and "second" one more; the root is left out.
  EXPECT_EQ(TotalCount(root), 200001);
  ReleaseNode(root);
}

}  // namespace
}  // namespace scrivane
