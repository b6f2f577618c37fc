/*
 * A vector of raw pointers in which every stored entry accounts for one reference on its object.
 * Adding retains and removing releases, while moves and swaps hand the references over without
 * touching the counts. Removal always detaches the pointer before releasing it, because a release
 * may destroy the object and run code that comes back to this list.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A list that holds a counted reference to each element while it is in the list; a copy is a
// snapshot that holds its own references. Null elements are never stored.
template <class T>
class RefVector {
  public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    // The pointers are copied first, then each gets a reference of its own for this list.
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) {
        other.items_.clear();
    }
    // The copy retains the new elements before the old ones are released by its destructor, so
    // objects present in both lists survive.
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        // Without this check, moving a list onto itself would release and lose its elements.
        if (this != &other) {
            clear();
            items_ = std::move(other.items_);
            other.items_.clear();
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    // The same object may be added twice; each entry then holds its own reference.
    void pushBack(T* object) {
        if (object != nullptr) {
            object->retain();
            items_.push_back(object);
        }
    }
    // Inserts before index; an index past the end appends.
    void insert(std::size_t index, T* object) {
        if (object == nullptr) {
            return;
        }
        object->retain();
        // Clamping keeps the iterator valid: index 9 in a list of 3 inserts at position 3.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                      object);
    }
    void erase(std::size_t index) {
        if (index >= items_.size()) {
            return;
        }
        T* object = items_[index];
        // Closes the gap first, so a destructor triggered by the release sees the list without
        // this object.
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence; returns whether there was one.
    bool eraseObject(const T* object) {
        const std::ptrdiff_t index = indexOf(object);
        if (index < 0) {
            return false;
        }
        erase(static_cast<std::size_t>(index));
        return true;
    }
    void clear() {
        // Entries move to a local vector, so the list is already empty during the releases and
        // anything added meanwhile is kept.
        std::vector<T*> items;
        items.swap(items_);
        for (T* object : items) {
            object->release();
        }
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    // Unlike at(), this does no bounds check; the index must be below size().
    T* operator[](std::size_t index) const { return items_[index]; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    // Compares addresses, not contents; -1 means absent.
    std::ptrdiff_t indexOf(const T* object) const {
        const auto found = std::find(items_.begin(), items_.end(), object);
        return found == items_.end() ? -1 : found - items_.begin();
    }
    bool contains(const T* object) const { return indexOf(object) >= 0; }

    // Adding or removing elements can invalidate iterators; loop over a copy if the body may
    // change the list.
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }

  private:
    void retainAll() {
        for (T* object : items_) {
            object->retain();
        }
    }

    std::vector<T*> items_;
};

}  // namespace engine
