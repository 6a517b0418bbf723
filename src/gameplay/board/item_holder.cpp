/*
 * Keeps unowned item pointers in two tables by kind, goal and extra, plus one flat list of both.
 * Add and Remove change a table and the flat list together, so an item must be removed before it
 * is destroyed and from the table it was added to. Picks only read the tables and leave the items
 * registered.
 */
#include "gameplay/board/item_holder.h"

#include <algorithm>

namespace pev {

ItemHolder::ItemHolder() : ItemHolder([] { return std::make_unique<RandomGenerator>(); }) {}

ItemHolder::ItemHolder(GeneratorSource generatorSource)
    : _generatorSource(std::move(generatorSource)) {}

void ItemHolder::AddGoalItem(IGameplayItem* item) {
    Add(_goalItems, item);
}
void ItemHolder::AddExtraItem(IGameplayItem* item) {
    Add(_extraItems, item);
}
void ItemHolder::RemoveGoalItem(IGameplayItem* item) {
    Remove(_goalItems, item);
}
void ItemHolder::RemoveExtraItem(IGameplayItem* item) {
    Remove(_extraItems, item);
}

// Duplicates are not checked: adding an item twice lists it twice, and one Remove drops both
// entries.
void ItemHolder::Add(Kinds& kinds, IGameplayItem* item) {
    if (!item) return;
    const std::int32_t id = item->GetID();
    auto kind =
        std::find_if(kinds.begin(), kinds.end(), [id](const auto& k) { return k.first == id; });
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {id, {}});
    kind->second.push_back(item);
    _allItems.push_back(item);
}

void ItemHolder::Remove(Kinds& kinds, IGameplayItem* item) {
    if (!item) return;
    const std::int32_t id = item->GetID();
    auto kind =
        std::find_if(kinds.begin(), kinds.end(), [id](const auto& k) { return k.first == id; });
    if (kind == kinds.end()) return;
    auto& list = kind->second;
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    _allItems.erase(std::remove(_allItems.begin(), _allItems.end(), item), _allItems.end());
    // No empty kind stays behind, so one that returns later goes to the end of the order. This
    // comes last because list refers into the erased entry.
    if (list.empty()) kinds.erase(kind);
}

std::optional<std::vector<IGameplayItem*>> ItemHolder::GetGoalItems(int count) {
    return GetRandomValidItems(_goalItems, count);
}

std::optional<std::vector<IGameplayItem*>> ItemHolder::GetRandomItems(int count) {
    return GetRandomValidItems(_extraItems, count);
}

std::optional<std::vector<IGameplayItem*>> ItemHolder::GetRandomValidItems(const Kinds& kinds,
                                                                           int count) {
    std::vector<const std::vector<IGameplayItem*>*> valid;
    for (const auto& kind : kinds) {
        // With kinds of 2, 3 and 5 items and a count of 3, the last two qualify and the pick is
        // index 0 or 1.
        if (static_cast<int>(kind.second.size()) >= count) valid.push_back(&kind.second);
    }
    if (valid.empty()) return std::nullopt;
    std::unique_ptr<RandomGenerator> generator = _generatorSource ? _generatorSource() : nullptr;
    const int pick = generator ? generator->Next(static_cast<int>(valid.size())) : 0;
    const auto& list = *valid[static_cast<std::size_t>(pick)];
    // A negative count lets every kind qualify; the clamp then yields an empty list instead of an
    // end before the beginning.
    return std::vector<IGameplayItem*>(list.begin(), list.begin() + std::max(count, 0));
}

}  // namespace pev
