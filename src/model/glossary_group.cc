#include "model/glossary_group.h"

#include <algorithm>
#include <functional>

namespace scrivane {

namespace {

constexpr size_t kBlockLimit = 128;

bool Less(const std::string& a, const std::string& b) {
  return a < b;
}

// The new entry e goes before q: a smaller unit name when both have a unit;
// otherwise a smaller class name when both have a class.
bool GoesBefore(const TGlossaryEntry& e, const TGlossaryEntry& q) {
  if (e.Unit && q.Unit && Less(e.Unit->Name, q.Unit->Name)) return true;
  return e.Class && q.Class && Less(e.Class->Name, q.Class->Name);
}

// Some entry of the block would take e in front of it.
bool MayStop(const TGlossaryEntry& e, const TGlossaryBlock& b) {
  if (e.Unit && b.max_unit && Less(e.Unit->Name, *b.max_unit)) return true;
  return e.Class && b.max_class && Less(e.Class->Name, *b.max_class);
}

void Widen(TGlossaryBlock& b, const TGlossaryEntry& e) {
  if (e.Unit && (!b.max_unit || Less(*b.max_unit, e.Unit->Name))) b.max_unit = &e.Unit->Name;
  if (e.Class && (!b.max_class || Less(*b.max_class, e.Class->Name))) b.max_class = &e.Class->Name;
}

}  // namespace

size_t TGlossaryGroup::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string_view>()(k.name);
  h ^= std::hash<const void*>()(k.unit) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= std::hash<const void*>()(k.cls) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

void TGlossaryGroup::IndexBlocks() {
  indexed_ = true;
  for (TGlossaryBlock& block : blocks_)
    for (const TGlossaryEntry& q : block.entries)
      where_[Key{q.Name, q.Unit, q.Class}].push_back(&block);
}

bool TGlossaryGroup::Insert(const TGlossaryEntry& e) {
  if (!indexed_) {
    if (blocks_.empty()) blocks_.emplace_back();
    TGlossaryBlock& block = blocks_.front();
    for (size_t i = 0; i < block.entries.size(); ++i) {
      const TGlossaryEntry& q = block.entries[i];
      if (q.Name == e.Name && q.Unit == e.Unit && q.Class == e.Class) return false;
      if (GoesBefore(e, q)) {
        Place(block, i, e);
        return true;
      }
    }
    Place(block, block.entries.size(), e);
    return true;
  }
  auto dup = where_.find(Key{e.Name, e.Unit, e.Class});
  const std::vector<TGlossaryBlock*>* dup_blocks = dup == where_.end() ? nullptr : &dup->second;
  for (TGlossaryBlock& block : blocks_) {
    // Blocks where nothing can stop the walk are passed whole; a block that
    // holds a duplicate is always walked, since the duplicate stops it.
    bool has_dup = dup_blocks &&
                   std::find(dup_blocks->begin(), dup_blocks->end(), &block) != dup_blocks->end();
    if (!has_dup && !MayStop(e, block)) continue;
    for (size_t i = 0; i < block.entries.size(); ++i) {
      const TGlossaryEntry& q = block.entries[i];
      if (has_dup && q.Name == e.Name && q.Unit == e.Unit && q.Class == e.Class) return false;
      if (GoesBefore(e, q)) {
        Place(block, i, e);
        return true;
      }
    }
  }
  if (blocks_.empty()) blocks_.emplace_back();
  Place(blocks_.back(), blocks_.back().entries.size(), e);
  return true;
}

void TGlossaryGroup::Place(TGlossaryBlock& block, size_t index, const TGlossaryEntry& entry) {
  Widen(block, entry);
  if (indexed_) where_[Key{entry.Name, entry.Unit, entry.Class}].push_back(&block);
  block.entries.insert(block.entries.begin() + static_cast<std::ptrdiff_t>(index), entry);
  ++size_;
  if (block.entries.size() <= kBlockLimit) return;
  // Split the block in two halves; the second half moves to a new block.
  auto at = blocks_.begin();
  while (&*at != &block) ++at;
  TGlossaryBlock& second = *blocks_.emplace(std::next(at));
  size_t half = block.entries.size() / 2;
  for (size_t i = half; i < block.entries.size(); ++i) second.entries.push_back(block.entries[i]);
  block.entries.resize(half);
  block.max_unit = block.max_class = nullptr;
  for (const auto& q : block.entries) Widen(block, q);
  for (const auto& q : second.entries) Widen(second, q);
  if (!indexed_) {
    IndexBlocks();
    return;
  }
  for (const auto& q : second.entries) {
    auto& blocks = where_[Key{q.Name, q.Unit, q.Class}];
    *std::find(blocks.begin(), blocks.end(), &block) = &second;
  }
}

}  // namespace scrivane
