// TPointerList: an ordered list of references that owns nothing. Its storage
// grows by a step of 4: an append to a full list makes room for Count + 4.
// Releasing or clearing the list frees only its storage, never the objects.
#pragma once

#include <memory>

namespace scrivane {

template <typename T>
class TPointerList {
 public:
  TPointerList() = default;
  TPointerList(const TPointerList&) = delete;
  TPointerList& operator=(const TPointerList&) = delete;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }

  // Adds the reference at the end; returns its index.
  int Append(T* ref) {
    InsertAt(count_, ref);
    return count_ - 1;
  }

  // None for an index below 0 or at or above Count.
  T* ItemAt(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    return items_[static_cast<size_t>(index)];
  }

  // Inserts so that the reference gets that index (0 to Count); later ones
  // move up. An index outside that range is taken as Count.
  void InsertAt(int index, T* ref) {
    if (index < 0 || index > count_) index = count_;
    if (count_ == capacity_) Grow();
    for (int i = count_; i > index; --i)
      items_[static_cast<size_t>(i)] = items_[static_cast<size_t>(i - 1)];
    items_[static_cast<size_t>(index)] = ref;
    ++count_;
  }

  void DeleteAt(int index) { DeleteRange(index, 1); }

  // Removes up to `length` references from the index on, fewer when the list
  // ends first; nothing for a length of 0 or less or an index out of range.
  void DeleteRange(int index, int length) {
    if (length <= 0 || index < 0 || index >= count_) return;
    if (length > count_ - index) length = count_ - index;
    for (int i = index; i + length < count_; ++i)
      items_[static_cast<size_t>(i)] = items_[static_cast<size_t>(i + length)];
    count_ -= length;
  }

  // Index of the first occurrence, or -1.
  int FindRef(const T* ref) const {
    for (int i = 0; i < count_; ++i)
      if (items_[static_cast<size_t>(i)] == ref) return i;
    return -1;
  }

  void RemoveRef(const T* ref) { DeleteAt(FindRef(ref)); }

  // Exchanges two references; indexes out of range leave the list alone.
  void SwapItems(int a, int b) {
    if (a < 0 || a >= count_ || b < 0 || b >= count_) return;
    T* t = items_[static_cast<size_t>(a)];
    items_[static_cast<size_t>(a)] = items_[static_cast<size_t>(b)];
    items_[static_cast<size_t>(b)] = t;
  }

  // Removes every reference and frees the storage.
  void RemoveAll() {
    items_.reset();
    count_ = 0;
    capacity_ = 0;
  }

 private:
  static constexpr int kGrowthStep = 4;

  void Grow() {
    int capacity = count_ + kGrowthStep;
    std::unique_ptr<T*[]> items(new T*[static_cast<size_t>(capacity)]);
    for (int i = 0; i < count_; ++i) items[static_cast<size_t>(i)] = items_[static_cast<size_t>(i)];
    items_ = std::move(items);
    capacity_ = capacity;
  }

  std::unique_ptr<T*[]> items_;
  int count_ = 0;
  int capacity_ = 0;
};

}  // namespace scrivane
