/*
 * Sets up a world in which the map's room loader can run on the shipped rooms while the test
 * decides progress, stars and rewards. The rig's constructor fills a scripted content system and
 * binds what the loader needs into the container inherited from RoomRig. A test then usually calls
 * `Progress`, `MakeLoader` and `Wake` in that order, and reads the result through `LoadedRoom` and
 * `LoadedQuest`. `Wake` learns of a started room through a counter that a bus subscription raises.
 * The content system is a global instance, replaced for the rig's lifetime and put back by the
 * destructor.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/tutorial_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/loading/concept_loader.h"
#include "meta/rewards/meta_reward_controller.h"
#include "meta/room/room_rig.h"
#include "platform/base/json_fields.h"
#include "platform/content/scripted_content_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/ui_types.h"

namespace pev::test {

// Meta rewards fixed by the test instead of read from the service data.
class FixedMetaRewards : public MetaRewardInitializer {
  public:
    explicit FixedMetaRewards(const std::vector<std::string>& keys)
        : MetaRewardInitializer(
              PathData(kPersistentFileName, kRemoteConfigKey, kResourcesFilePath)) {
        json::Json values = json::Json::array();
        // One value goes in per key, because the two lists are matched by position. Two keys give
        // two rewards of 10 VirtualCurrency, and no keys give two empty lists.
        for (std::size_t i = 0; i < keys.size(); ++i)
            values.push_back(
                {{"ConsumableItems",
                  {{{"_name", "VirtualCurrency"}, {"_amount", 10}, {"_maxCount", -1}}}}});
        json::Json doc = {{"_version", 1},
                          {"RewardDict", {{"keyData", keys}, {"valueData", values}}}};
        auto data = std::make_shared<MetaRewardData>();
        static_cast<void>(json::FromJson(doc, *data));
        SetCurrentData(std::move(data));
    }
};

// The room rig with the map's room loader on top: the shipped rooms 1 to 3 served by a
// scripted content system, the stars, the shown tutorials and the meta rewards the test's own.
class ScreenRig : public RoomRig {
  public:
    explicit ScreenRig(const std::vector<std::string>& rewardKeys = {})
        : ScreenRig(std::make_shared<FixedMetaRewards>(rewardKeys)) {}
    // The meta rewards from the test's own data set.
    explicit ScreenRig(std::shared_ptr<MetaRewardInitializer> rewardData) {
        SyncContextUtil::Initialize();
        engine::RegisterUiTypes();
        // The previous instance is already saved in `contentWas_` here, since member initialisers
        // run before the constructor body.
        content::IContentSystem::SetInstance(scripted);
        for (int room = 1; room <= 3; ++room) {
            const std::string key = "room" + std::to_string(room);
            AddressableConcept entry;
            entry.Concept = AssetReferenceConcept(key);
            entry.ConceptIndex = room;
            holder->Concepts.push_back(entry);
            auto* shipped = engine::AssetLibrary::Instance().Load<Concept>(ConceptKey(room));
            // The shared pointer has an empty owner and merely points at the asset, so releasing
            // it doesn't delete what the asset library handed out.
            scripted->SetAsset<Concept>(key,
                                        std::shared_ptr<Concept>(std::shared_ptr<void>(), shipped));
        }
        auto& c = *container;
        assets = std::make_shared<ConceptAssetLoader>(
            model, engine::Ref<ConceptReferenceHolder>(holder.get()));
        c.Bind<ConceptAssetLoader>().FromInstance(assets);
        c.Bind<PlayerData>().WithId("UIPlayerData").FromInstance(uiPlayer);
        c.Bind<TutorialDataModel>().FromInstance(tutorials);
        rewards = std::make_shared<MetaRewardController>(player, std::move(rewardData));
        c.Bind<MetaRewardController>().FromInstance(rewards);
        // The four instantiations share one member function type, so a plain list can hold them.
        // The signals are declared before the subscription below uses one of them.
        for (auto declare : {&ScreenRig::Declare<IConceptEvents::ConceptStarted>,
                             &ScreenRig::Declare<IConceptEvents::ConceptFinished>,
                             &ScreenRig::Declare<IConceptEvents::DecorationTutorialFinished>,
                             &ScreenRig::Declare<IConceptEvents::CheckForDialogSequence>})
            (this->*declare)();
        subscriptions_.Add(bus->Subscribe<IConceptEvents::ConceptStarted>([this] { ++started; }));
    }
    ~ScreenRig() { content::IContentSystem::SetInstance(contentWas_); }

    // The room progress before the loader starts: `current` with `stored`, earlier rooms full.
    void Progress(int current, std::vector<std::int32_t> stored) {
        // Starting at room 1, `Progress(3, {1, 0})` fills rooms 1 and 2 with variation 1, moves on
        // to room 3 and stores 1 and 0 for its first two quests. A model already at or past
        // `current` skips this loop.
        while (model->CurrentConcept() < current) {
            const int room = model->CurrentConcept();
            const auto* shipped = engine::AssetLibrary::Instance().Load<Concept>(ConceptKey(room));
            model->FillQuestList(room, static_cast<std::int32_t>(shipped->Quests.size()), 1);
            model->SetCurrentConcept(room + 1);
        }
        // The list gets its length here, before single quests are changed. Quest numbers start at
        // 1, hence `i + 1` below.
        model->FillQuestList(current, static_cast<std::int32_t>(stored.size()), 0);
        for (std::size_t i = 0; i < stored.size(); ++i)
            model->ChangeQuestVariation(current, static_cast<std::int32_t>(i + 1), stored[i]);
    }
    // Creates the room loader (inactive: it starts when `Wake` is called).
    ConceptLoader* MakeLoader() {
        auto* object = engine::GameObject::Create("ConceptLoader");
        // Deactivated before the component is added, so a test can still change the model between
        // `MakeLoader` and `Wake`.
        object->SetActive(false);
        loader = container->InstantiateComponent<ConceptLoader>(*object);
        container->Bind<ConceptLoader>().FromInstance(engine::Ref<ConceptLoader>(loader));
        return loader;
    }
    // The loader's room shown; true once it has started.
    bool Wake() {
        // The target is relative to the rooms started so far: with one already counted, it waits
        // for the second. `MakeLoader` must have run first.
        const int target = started + 1;
        loader->gameObject()->SetActive(true);
        return world.RunUntil([&] { return started >= target; }, 20);
    }
    ConceptController* LoadedRoom() const { return loader ? loader->ConceptController() : nullptr; }
    // Quest `number` of the loader's room.
    QuestVariationsController* LoadedQuest(int number) const {
        // Quests are numbered from 1. Number 0 or one past the end makes `at` throw instead of
        // reading a wrong quest. A room must be loaded.
        return LoadedRoom()->QuestObject(
            loader->LoadedConcept()->Quests.at(static_cast<std::size_t>(number - 1)).Get());
    }
    void SetStars(std::int64_t stars) {
        auto held = player->ConsumableData().Item(ConsumableNames::MetaCurrency);
        // The amount is set by adding the difference: with 3 held, a target of 10 adds 7 and a
        // target of 1 adds -2. A missing item counts as 0.
        const std::int64_t now = held ? held->Amount() : 0;
        player->ConsumableData().Add(
            ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, stars - now, -1)});
    }

    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    std::unique_ptr<ConceptReferenceHolder> holder = std::make_unique<ConceptReferenceHolder>();
    std::shared_ptr<ConceptAssetLoader> assets;
    std::shared_ptr<PlayerData> uiPlayer = std::make_shared<PlayerData>();
    std::shared_ptr<TutorialDataModel> tutorials = std::make_shared<TutorialDataModel>();
    std::shared_ptr<MetaRewardController> rewards;
    ConceptLoader* loader = nullptr;
    int started = 0;

  private:
    template <class T>
    void Declare() {
        bus->DeclareSignal<T>().OptionalSubscriber();
    }

    SubscriptionBag subscriptions_;
    // Read during member initialisation, which is what lets the constructor body replace the
    // instance without losing the old one.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

}  // namespace pev::test
