// TNamedNode: a node of a named tree (the class tree). A node owns its
// children; Prev and Next link the children of one parent in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace scrivane {

struct TNamedNode {
  TNamedNode* Parent = nullptr;
  std::vector<std::unique_ptr<TNamedNode>> children;
  TNamedNode* Prev = nullptr;
  TNamedNode* Next = nullptr;
  std::string Name;
  void* Data = nullptr;  // the object the caller attaches (a class item)

  ~TNamedNode();
};

// A new node; with a parent it becomes the parent's last child (owned by the
// parent; the returned pointer is borrowed). Without a parent the caller
// owns the result.
TNamedNode* NewTreeNode(TNamedNode* parent, const std::string& name);
std::unique_ptr<TNamedNode> NewRootNode(const std::string& name);
int ChildCount(const TNamedNode* node);
TNamedNode* ChildAt(const TNamedNode* node, int index);
int Level(const TNamedNode* node);
int TotalCount(const TNamedNode* node);
// Detaches the node from its parent (fixing the neighbours' links, and
// freeing the parent's children storage when it was the last child) and
// releases it with its subtree. A node without a parent is deleted, so pass
// only roots made by NewTreeNode, never one held by a unique_ptr. None does
// nothing.
void ReleaseNode(TNamedNode* node);

}  // namespace scrivane
