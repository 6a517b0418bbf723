#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/player_data.h"
#include "meta/loading/concept_asset_loader.h"
#include "meta/rewards/meta_reward_controller.h"
#include "meta/rewards/meta_reward_grant.h"
#include "meta/rewards/room_reward_grant.h"
#include "meta/room/concept.h"
#include "meta/room/concept_controller.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/tasks/frame_task.h"
#include "startup/signals/meta_signals.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/toolkit/i_concept_loader.h"
#include "ui/views/concept_references.h"

namespace pev {

// The map's room: it shows the current room (room 1 while the current one's content is not
// on the device), keeps the room's progress list as long as its quests, pays a pending room
// reward once, and moves on to the next room when a room is finished. Main thread.
class ConceptLoader : public engine::Behaviour, public IConceptLoader, public IConceptQuestObjects {
  public:
    using Interfaces = di::TypeList<IConceptLoader, IConceptQuestObjects>;
    static constexpr const char* kTypeName = "ConceptLoader";

    static constexpr const char* kCurrentConcept = "PlayerConceptProgress - Current Concept: ";
    static constexpr const char* kNotAvailable =
        "ConceptLoader | Concept{0} not available on local.";
    static constexpr const char* kNotFound = "Concept with index ({0}) not found!";
    static constexpr const char* kRewardFailed = RoomRewardGrant::kFailed;
    static constexpr const char* kRewardSuccessful = RoomRewardGrant::kSuccessful;
    static constexpr const char* kRewardSource = RoomRewardGrant::kSource;
    static constexpr const char* kDownloadConcept =
        "ConceptLoader -> Download Concept : {0}. Concept Locally available : {1}";

    // Editor field: the room list.
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

    pev::ConceptController* ConceptController() const { return _conceptController.Get(); }
    // The loaded room's asset, while one is shown.
    Concept* LoadedConcept() const { return _concept.get(); }
    std::int32_t CurrentConceptIndex() const { return _currentConceptIndex; }
    // The room ConceptStarted last fired for (0 before any), and whether a load still runs.
    std::int32_t StartedConceptIndex() const { return _startedConceptIndex; }
    bool IsLoading() const { return *_loadsRunning > 0; }
    bool IsLastConcept() const;
    // Every entry of the current room's list is set; an empty list counts as complete.
    bool ConceptIsComplete() const;
    // (decorated quests of the current room, quests of the loaded room).
    std::pair<int, int> GetConceptProgress() const;

    tasks::FrameTask<> LoadConceptAsync(std::function<void()> onBeforeLoad = {});
    void ConceptCompleted(const IConceptEvents::ConceptFinished& signal);
    void CompleteConceptPlayerData();
    void CheckAndGiveReward();
    // The last decorated quest's meta reward when it is not recorded as paid: a kill between
    // the quest's save and its chain's grant leaves it owed, and the next start pays it.
    void CheckAndGiveMetaReward();
    void ValidateAndFillDataList();
    tasks::FrameTask<> DownloadConcept(std::int32_t conceptIndex);

    bool IsCurrentRoomOnInspect() const override;
    std::vector<QuestObject> QuestObjects() const override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<di::IInstantiator> container,
                   std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
                   std::shared_ptr<di::SignalBus> signalBus,
                   di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>
                       attributionAnalytics,
                   di::Optional<MetaRewardController> metaRewardController);
    void SendRoomCompleteToken(std::int32_t finishedRoom);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<di::IInstantiator> _container;
    std::shared_ptr<ConceptAssetLoader> _conceptAssetLoader;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<IAttributionAnalyticsEvent> _attributionAnalytics;
    std::shared_ptr<MetaRewardController> _metaRewardController;
    engine::Ref<pev::ConceptController> _conceptController;
    std::shared_ptr<Concept> _concept;
    std::int32_t _currentConceptIndex = 0;
    std::int32_t _startedConceptIndex = 0;
    // Shared with the loads, which may end after the loader.
    std::shared_ptr<int> _loadsRunning = std::make_shared<int>(0);
    Subscription _conceptFinished;
    // Loads that resume after the room loader is gone stop there.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Keeps the room list loaded until the app quits: its object survives scene loads.
class MockConceptReferenceHolder : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "MockConceptReferenceHolder";
    engine::Ref<ConceptReferenceHolder> _conceptReferenceHolder;

  protected:
    void Awake() override;
};

}  // namespace pev
