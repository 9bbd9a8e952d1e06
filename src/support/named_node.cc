#include "support/named_node.h"

namespace scrivane {

// Releases the subtree without recursion, so that a deep tree (a long chain
// of ancestors) cannot exhaust the stack. Nothing the tree holds is owned
// beyond its nodes, so the order of freeing is not visible.
TNamedNode::~TNamedNode() {
  std::vector<std::unique_ptr<TNamedNode>> pending = std::move(children);
  while (!pending.empty()) {
    std::unique_ptr<TNamedNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children) pending.push_back(std::move(child));
    node->children.clear();
  }
}

TNamedNode* NewTreeNode(TNamedNode* parent, const std::string& name) {
  auto node = std::make_unique<TNamedNode>();
  node->Name = name;
  if (!parent) return node.release();
  node->Parent = parent;
  if (!parent->children.empty()) {
    TNamedNode* last = parent->children.back().get();
    node->Prev = last;
    last->Next = node.get();
  }
  parent->children.push_back(std::move(node));
  return parent->children.back().get();
}

std::unique_ptr<TNamedNode> NewRootNode(const std::string& name) {
  return std::unique_ptr<TNamedNode>(NewTreeNode(nullptr, name));
}

int ChildCount(const TNamedNode* node) {
  return node ? static_cast<int>(node->children.size()) : 0;
}

TNamedNode* ChildAt(const TNamedNode* node, int index) {
  if (!node || index < 0 || index >= ChildCount(node)) return nullptr;
  return node->children[static_cast<size_t>(index)].get();
}

int Level(const TNamedNode* node) {
  int level = 0;
  for (const TNamedNode* p = node ? node->Parent : nullptr; p; p = p->Parent) ++level;
  return level;
}

int TotalCount(const TNamedNode* node) {
  if (!node) return 0;
  int total = 0;
  std::vector<const TNamedNode*> pending{node};
  while (!pending.empty()) {
    const TNamedNode* n = pending.back();
    pending.pop_back();
    total += ChildCount(n);
    for (const auto& child : n->children) pending.push_back(child.get());
  }
  return total;
}

void ReleaseNode(TNamedNode* node) {
  if (!node) return;
  TNamedNode* parent = node->Parent;
  if (!parent) {
    delete node;
    return;
  }
  if (node->Prev) node->Prev->Next = node->Next;
  if (node->Next) node->Next->Prev = node->Prev;
  auto& siblings = parent->children;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() == node) {
      siblings.erase(it);  // frees the node and its subtree
      break;
    }
  }
  // The children storage goes with the last child.
  if (siblings.empty()) siblings.shrink_to_fit();
}

}  // namespace scrivane
