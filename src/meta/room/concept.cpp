/*
 * Checks the quest numbering of a room and registers how quests and rooms are read from assets.
 * RegisterAssetTypes ties field names to members, adds a separate reader for the rewards and
 * installs the loader that turns asset bytes into a Concept. The order check runs from OnLoaded
 * and its result is dropped there, so a misnumbered room is logged but still used.
 */
#include "meta/room/concept.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/base/json_fields.h"
#include "platform/content/asset_loaders.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/debug.h"
#include "platform/engine/read_context.h"

namespace pev {

// Goes on after a mismatch so that one load reports them together. Quests numbered 1, 3, 2 give
// two errors: position 1 has 3 and must be 2, position 2 has 2 and must be 3. An empty reference
// also breaks the order and is reported with index 0.
bool Concept::CheckQuestOrder() const {
    bool ordered = true;
    for (std::size_t i = 0; i < Quests.size(); ++i) {
        const Quest* quest = Quests[i].Get();
        const auto expected = static_cast<std::int32_t>(i + 1);
        if (quest && quest->QuestIndex == expected) continue;
        ordered = false;
        engine::Debug::LogError(
            Format(kQuestOrderError, name(), i, quest ? quest->name() : std::string("missing"),
                   quest ? quest->QuestIndex : 0, expected),
            this);
    }
    return ordered;
}

void Concept::OnLoaded() {
    CheckQuestOrder();
}

void Concept::RegisterAssetTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        di::RegisterDataAsset<Quest>(Quest::kTypeName)
            .Field("QuestIndex", &Quest::QuestIndex)
            .Field("RequiredStar", &Quest::RequiredStar)
            .Field("Description", &Quest::Description)
            .Field("VariationsTexture", &Quest::VariationsTexture);
        auto room = di::RegisterDataAsset<Concept>(kTypeName);
        room.Field("ConceptController", &Concept::ConceptController)
            .Field("Quests", &Concept::Quests);
        // The reward is a consumable set in its saved form ({"ConsumableItems": [...]}).
        engine::FieldInfo rewards;
        rewards.name = "Rewards";
        // Problems with the reward become warnings, so they do not stop the rest of the room from
        // being read.
        rewards.read = [](engine::Object& target, const nlohmann::json& value,
                          engine::ReadContext& ctx) {
            auto read = json::FromJson(json::Json(value), static_cast<Concept&>(target).Rewards);
            if (!read) {
                ctx.Warn("the reward is not a consumable set: " + read.Error());
                return;
            }
            for (const auto& warning : read->warnings) ctx.Warn(warning);
        };
        rewards.copy = [](const engine::Object&, engine::Object&, engine::CloneContext&) {};
        room.Info().fields.push_back(std::move(rewards));
        // Engine objects, so the loader runs on the main thread; each load is a new room
        // whose quests and template come from the engine's asset library.
        content::AssetLoaders::Register<Concept>(
            kTypeName,
            [](const content::AssetData& data) -> std::shared_ptr<Concept> {
                std::unique_ptr<engine::Object> made =
                    engine::AssetLibrary::Instance().ReadUncachedDataAsset(data.key, data.bytes);
                // The type is checked while unique_ptr still owns the object, so the throw
                // destroys it; ownership passes on after that. A null result fails the cast too
                // and ends in the same error.
                if (!dynamic_cast<Concept*>(made.get()))
                    throw std::runtime_error("'" + data.key + "' is not a Concept");
                return std::shared_ptr<Concept>(static_cast<Concept*>(made.release()));
            },
            content::LoaderThread::Main);
    });
}

}  // namespace pev
