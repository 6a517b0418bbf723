#pragma once

#include <memory>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "foundation/models/player_data.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "startup/signals/event_data.h"

namespace pev {

// Reports the level start to the default analytics sink: first the player's balance, then
// the start itself.
class TickSendLevelStartEvent : public TickBase {
  public:
    static constexpr const char* kBalanceEvent = "EventAssetBalance";
    static constexpr const char* kRevisionNumber = "RevisionNumber";
    static constexpr const char* kFullLives = "FullLives";
    static constexpr const char* kStartCount = "StartCount";
    static constexpr const char* kCrown = "Crown";

    engine::Routine Tick() override;

    // The two events as sent, for the tick and its tests.
    EventData BalanceEvent() const;
    EventData LevelStartEvent() const;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CrownDataModel> crownDataModel,
                   std::shared_ptr<IAnalyticsEvent> analyticsEvent);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<IAnalyticsEvent> _analyticsEvent;
};

}  // namespace pev
