#pragma once
// A small map that remembers the order in which keys were first added. The profile's maps
// hold a few dozen entries; keeping the insertion order lets a file be written back with
// its pairs in the order the player earned them, exactly as it was read.
#include <algorithm>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;

    const V* Find(const K& key) const {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Overwrites an existing key in place; a new key goes to the end.
    void Set(const K& key, V value) {
        if (V* v = Find(key))
            *v = std::move(value);
        else
            entries_.emplace_back(key, std::move(value));
    }
    // Adds only a key that is not there yet; says whether it did.
    bool Insert(const K& key, V value) {
        if (Contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Equal content in equal order.
    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace game
