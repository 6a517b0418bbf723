#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "gameplay/board/item_interfaces.h"
#include "platform/base/random.h"

namespace pev {

// The registry of the items lying on the board, by kind; the boosters pick from it. Kinds
// keep the order in which they first registered, items their registration order.
class ItemHolder {
  public:
    using Kinds = std::vector<std::pair<std::int32_t, std::vector<IGameplayItem*>>>;
    using GeneratorSource = std::function<std::unique_ptr<RandomGenerator>()>;

    ItemHolder();
    // Tests hand in a seeded source; the game draws a fresh entropy-seeded generator per pick.
    explicit ItemHolder(GeneratorSource generatorSource);

    void AddGoalItem(IGameplayItem* item);
    void AddExtraItem(IGameplayItem* item);
    void RemoveGoalItem(IGameplayItem* item);
    void RemoveExtraItem(IGameplayItem* item);

    // The first `count` items of one random goal kind holding at least that many; none when
    // no kind does. The magnet asks for 3.
    std::optional<std::vector<IGameplayItem*>> GetGoalItems(int count);
    // The same over the non-goal kinds, so rockets never take goal items.
    std::optional<std::vector<IGameplayItem*>> GetRandomItems(int count);

    const Kinds& GoalItems() const { return _goalItems; }
    const Kinds& ExtraItems() const { return _extraItems; }
    const std::vector<IGameplayItem*>& AllItems() const { return _allItems; }

  private:
    void Add(Kinds& kinds, IGameplayItem* item);
    void Remove(Kinds& kinds, IGameplayItem* item);
    std::optional<std::vector<IGameplayItem*>> GetRandomValidItems(const Kinds& kinds, int count);

    Kinds _goalItems;
    Kinds _extraItems;
    std::vector<IGameplayItem*> _allItems;
    GeneratorSource _generatorSource;
};

}  // namespace pev
