#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/extensions/standard_errors.h"
#include "platform/base/composite_format.h"

namespace pev {

namespace detail {

template <class K>
std::string DescribeKey(const K& key) {
    if constexpr (std::is_constructible_v<FormatArg, const K&>) {
        return Format("{0}", key);
    } else {
        return "(key)";
    }
}

template <class K>
bool IsAbsentKey(const K& key) {
    // Pointers, smart pointers and engine references can be null; values cannot.
    if constexpr (requires {
                      key == nullptr;
                      *key;
                  }) {
        return key == nullptr;
    } else {
        return false;
    }
}

}  // namespace detail

// A hash map with unique keys and the key type's default equality that enumerates its pairs
// in insertion order as long as nothing was removed; a removal frees a position, which the
// next insertion takes (the most recently freed first). Editor tables rely on that order.
//
// Reading a missing key throws KeyNotFoundError, adding an existing key throws ArgumentError,
// and a null key (for pointer-like key types) throws ArgumentNullException naming "key".
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class Dictionary {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;

    template <bool Const>
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Dictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using Slots = std::conditional_t<Const, const std::vector<std::optional<value_type>>,
                                         std::vector<std::optional<value_type>>>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        Iterator(Slots* slots, std::size_t at) : slots_(slots), at_(at) { SkipFree(); }
        // A mutable iterator converts to a read-only one.
        operator Iterator<true>() const requires(!Const) { return Iterator<true>(slots_, at_); }

        reference operator*() const { return *(*slots_)[at_]; }
        pointer operator->() const { return &*(*slots_)[at_]; }
        Iterator& operator++() {
            ++at_;
            SkipFree();
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++*this;
            return copy;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

      private:
        void SkipFree() {
            while (slots_ && at_ < slots_->size() && !(*slots_)[at_]) ++at_;
        }
        Slots* slots_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    Dictionary() = default;
    Dictionary(const Dictionary&) = default;
    Dictionary(Dictionary&&) noexcept = default;
    // The stored pairs have a const key, so assignment rebuilds instead of assigning pairs.
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            Dictionary copy(other);
            Swap(copy);
        }
        return *this;
    }
    Dictionary& operator=(Dictionary&& other) noexcept {
        if (this != &other) {
            Dictionary taken(std::move(other));
            Swap(taken);
        }
        return *this;
    }
    virtual ~Dictionary() = default;

    int Count() const { return static_cast<int>(index_.size()); }
    bool empty() const { return index_.empty(); }

    // Fails with ArgumentError when the key is already there.
    void Add(const K& key, V value) {
        RequireKey(key);
        if (index_.contains(key)) {
            throw ArgumentError("An item with the same key has already been added. Key: " +
                                    detail::DescribeKey(key),
                                "key");
        }
        Insert(key, std::move(value));
    }

    // Write by key: inserts, or replaces the value in its place.
    void Set(const K& key, V value) {
        RequireKey(key);
        if (auto it = index_.find(key); it != index_.end()) {
            (*slots_[it->second]).second = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }

    // Read by key; fails with KeyNotFoundError when the key is missing. Never inserts.
    const V& operator[](const K& key) const { return Get(key); }
    V& operator[](const K& key) { return const_cast<V&>(std::as_const(*this).Get(key)); }
    const V& Get(const K& key) const {
        if (const V* found = Find(key)) return *found;
        throw KeyNotFoundError("The given key '" + detail::DescribeKey(key) +
                               "' was not present in the dictionary.");
    }

    const V* Find(const K& key) const {
        if (detail::IsAbsentKey(key)) return nullptr;
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &(*slots_[it->second]).second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }

    bool TryGetValue(const K& key, V& value) const {
        if (const V* found = Find(key)) {
            value = *found;
            return true;
        }
        return false;
    }

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    bool Remove(const K& key) {
        if (detail::IsAbsentKey(key)) return false;
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t slot = it->second;
        index_.erase(it);
        slots_[slot].reset();
        free_.push_back(slot);
        return true;
    }

    void Clear() {
        index_.clear();
        slots_.clear();
        free_.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(index_.size());
        for (const auto& [key, value] : *this) keys.push_back(key);
        return keys;
    }

    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(index_.size());
        for (const auto& [key, value] : *this) values.push_back(value);
        return values;
    }

    iterator begin() { return iterator(&slots_, 0); }
    iterator end() { return iterator(&slots_, slots_.size()); }
    const_iterator begin() const { return const_iterator(&slots_, 0); }
    const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  private:
    static void RequireKey(const K& key) {
        if (detail::IsAbsentKey(key)) throw ArgumentNullException("key");
    }

    void Insert(const K& key, V value) {
        std::size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot].emplace(key, std::move(value));
        } else {
            slot = slots_.size();
            slots_.emplace_back(std::in_place, key, std::move(value));
        }
        index_.emplace(key, slot);
    }

    void Swap(Dictionary& other) noexcept {
        slots_.swap(other.slots_);
        free_.swap(other.free_);
        index_.swap(other.index_);
    }

    std::vector<std::optional<value_type>> slots_;
    std::vector<std::size_t> free_;
    std::unordered_map<K, std::size_t, Hash, KeyEqual> index_;
};

}  // namespace pev
