#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "gameplay/board/item_base.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"

namespace pev {

// The tint colours of board items' materials as they were before a tutorial step dimmed
// them, one list per item. Keys are weak: an item destroyed since reads as gone.
class ItemDefaultColors {
  public:
    using Colors = std::vector<engine::Color>;

    // Replaces the item's entry, or adds one.
    void Set(ItemBase* item, Colors colors) {
        if (item == nullptr) return;
        for (auto& [key, value] : entries_) {
            if (key.Get() == item) {
                value = std::move(colors);
                return;
            }
        }
        entries_.emplace_back(engine::Ref<ItemBase>(item), std::move(colors));
    }
    // The item's colours, null without an entry (or for a destroyed item).
    const Colors* TryGet(const ItemBase* item) const {
        if (item == nullptr) return nullptr;
        for (const auto& [key, value] : entries_) {
            if (key.Get() == item) return &value;
        }
        return nullptr;
    }
    // Every live item with its colours, in the order they were added.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [key, value] : entries_) {
            if (ItemBase* item = key.Get()) visit(*item, value);
        }
    }
    // Entries of items that still exist.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : entries_) n += entry.first.Get() != nullptr ? 1 : 0;
        return n;
    }
    void Clear() { entries_.clear(); }

  private:
    std::vector<std::pair<engine::Ref<ItemBase>, Colors>> entries_;
};

}  // namespace pev
