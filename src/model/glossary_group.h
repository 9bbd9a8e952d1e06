// The entries of the glossary that share one lower-case name, in glossary
// order. Entries are kept in blocks that know the greatest unit and class
// name they hold, so that an insertion walks past whole blocks where no
// entry can stop it: libraries repeat member names such as Create in
// thousands of classes, and a plain list would make the glossary quadratic.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/doc_item.h"

namespace scrivane {

struct TGlossaryBlock {
  std::vector<TGlossaryEntry> entries;
  const std::string* max_unit = nullptr;   // greatest unit name of the entries
  const std::string* max_class = nullptr;  // greatest class name of the entries
};

class TGlossaryGroup {
 public:
  // Walks the entries from the first: an exact duplicate (same name, unit and
  // class) drops the new entry; the first entry before which the new one goes
  // (a smaller unit name, or else a smaller class name) takes it in front;
  // otherwise it is appended. Returns false when it was dropped.
  bool Insert(const TGlossaryEntry& entry);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Iteration over the entries in order.
  class const_iterator {
   public:
    using Block = std::list<TGlossaryBlock>::const_iterator;
    const_iterator(Block block, Block end, size_t index)
        : block_(block), end_(end), index_(index) {}
    const TGlossaryEntry& operator*() const { return block_->entries[index_]; }
    const_iterator& operator++() {
      if (++index_ >= block_->entries.size()) {
        ++block_;
        index_ = 0;
      }
      return *this;
    }
    bool operator!=(const const_iterator& o) const {
      return block_ != o.block_ || index_ != o.index_;
    }

   private:
    Block block_, end_;
    size_t index_;
  };
  const_iterator begin() const { return {blocks_.begin(), blocks_.end(), 0}; }
  const_iterator end() const { return {blocks_.end(), blocks_.end(), 0}; }

 private:
  struct Key {
    std::string_view name;
    const TDocItem* unit;
    const TDocItem* cls;
    bool operator==(const Key& o) const { return unit == o.unit && cls == o.cls && name == o.name; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  void Place(TGlossaryBlock& block, size_t index, const TGlossaryEntry& entry);

  std::list<TGlossaryBlock> blocks_;
  // For every name, unit and class: the block of each entry that has them
  // (the walk may place an entry in front of an equal one, so there can be
  // several). Kept only once the group has more than one block: a single
  // block is walked whole, which is cheaper than keeping the index.
  std::unordered_map<Key, std::vector<TGlossaryBlock*>, KeyHash> where_;
  bool indexed_ = false;
  void IndexBlocks();
  size_t size_ = 0;
};

}  // namespace scrivane
