#pragma once

#include <memory>
#include <vector>

#include "foundation/models/crown_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/win_streak_data_model.h"
#include "gameplay/level/i_level_data_provider_vared3a.h"
#include "levelend/play_on/play_on_bar_items.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ticks/level_end/i_level_end_services.h"
#include "ticks/win/i_win_chain_services.h"

namespace pev {

// The daily-event page: it takes part only when this level's event items reach the target
// of the player's current step, so giving up would cost that step.
class PlayOnItemDailyEvent : public PlayOnBarItem {
  public:
    void CheckDailyEvent();

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IDailyEventGameplayData> dailyEventGameplayProvider,
                   std::shared_ptr<IDailyEventManager> dailyEventManager);

    std::shared_ptr<IDailyEventGameplayData> _dailyEventGameplayProvider;
    std::shared_ptr<IDailyEventManager> _dailyEventManager;
};

// What giving up costs, one entry each: the crown stage, a life, this level's event items.
// The entries are made on the content's first frame.
class PlayOnLoseItemsContent : public engine::Behaviour {
  public:
    static constexpr const char* kNoCrownTemplate =
        "PlayOnLoseItemsContent | No crown entry for crown stage ";

    engine::Ref<engine::Transform> loseObjectsInstantiateParent;
    engine::Ref<const engine::ObjectTemplate> lifeObject;
    // The entry of crown stage s at index s - 1.
    std::vector<engine::Ref<const engine::ObjectTemplate>> crownObjects;
    engine::Ref<const engine::ObjectTemplate> dailyEventObject;
    engine::Ref<const engine::ObjectTemplate> winStreakObject;

    void InstantiateLoseObjects();

  protected:
    void Start() override { InstantiateLoseObjects(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<IDailyEventGameplayData> dailyEventGameplayProvider,
                   std::shared_ptr<IDailyEventManager> dailyEventManager,
                   std::shared_ptr<WinStreakDataModel> winStreakDataModel,
                   std::shared_ptr<CrownDataModel> crownModel);
    void Make(const engine::ObjectTemplate& entry);

    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<IDailyEventGameplayData> _dailyEventGameplayProvider;
    std::shared_ptr<IDailyEventManager> _dailyEventManager;
    std::shared_ptr<WinStreakDataModel> _winStreakDataModel;
    std::shared_ptr<CrownDataModel> _crownModel;
};

// The daily-event entry: the event's item picture and this level's count.
class PlayOnLoseItemDailyEvent : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemText;

    void SetItemUI();

  protected:
    void Start() override { SetItemUI(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<IDailyEventGameplayData> dailtEventGameplayProvider,
                   std::shared_ptr<IDailyEventManager> dailyEventManager);

    std::shared_ptr<IDailyEventGameplayData> _dailtEventGameplayProvider;
    std::shared_ptr<IDailyEventManager> _dailyEventManager;
};

// One entry per mission of the level, made each time the content is enabled.
class PlayOnMissionObjectsContent : public engine::Behaviour {
  public:
    engine::Ref<const engine::ObjectTemplate> missionObjectPrefab;
    engine::Ref<engine::Transform> missionsInstantiateParent;

    void InstantiateMissionObjects();

  protected:
    void OnEnable() override { InstantiateMissionObjects(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<di::IInstantiator> instantiator,
                   std::shared_ptr<ILevelDataProviderVared3A> levelDataProvider);

    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<ILevelDataProviderVared3A> _levelDataProvider;
};

}  // namespace pev
