#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"

namespace pev {

// One decoration spot of a room: its number in the room (from 1; its progress entry is at
// QuestIndex - 1), its price in stars, its name for logs and one preview picture per
// variation (variation n shows picture n - 1).
class Quest : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "Quest";

    std::int32_t QuestIndex = 0;
    std::int32_t RequiredStar = 0;
    std::string Description;
    std::vector<engine::Ref<engine::Sprite>> VariationsTexture;
};

// One room: the template of its scene object (its root carries the ConceptController), the
// reward paid once when every quest has a variation, and its quests in quest order.
class Concept : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "Concept";
    static constexpr const char* kQuestOrderError =
        "Concept {0} | The quest at position {1} ({2}) has QuestIndex {3}; it must be {4}.";

    engine::Ref<const engine::ObjectTemplate> ConceptController;
    ConsumableData Rewards;
    std::vector<engine::Ref<Quest>> Quests;

    // Stored progress is applied by list position and written by QuestIndex, which agree
    // only when quest i has QuestIndex i + 1: true when it holds, else an error per quest
    // that breaks it (naming the room and the quest).
    bool CheckQuestOrder() const;

    void OnLoaded() override;

    // The two asset types and the content system's loader of rooms; once per run.
    static void RegisterAssetTypes();
};

}  // namespace pev

// Quests key the room's map of quest objects; an asset's identity is its address.
template <>
struct std::hash<pev::engine::Ref<pev::Quest>> {
    std::size_t operator()(const pev::engine::Ref<pev::Quest>& quest) const noexcept {
        return std::hash<const void*>{}(quest.Get());
    }
};
