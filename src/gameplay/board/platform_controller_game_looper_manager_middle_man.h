/*
 * Links the holder bar to the game loop so that neither has to know the other. Construction
 * subscribes to the bar's full event, and Dispose ends that link.
 */
#pragma once

#include <memory>

#include "foundation/data_carrier/data_carrier.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

// A full bar marks the record out of space, then starts the lose chain.
class PlatformControllerGameLooperManagerMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;
    using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;

    PEV_INJECT(PlatformControllerGameLooperManagerMiddleMan,
               engine::Ref<GameLooperManager> gameLooperManager,
               engine::Ref<PlatformController> platformController,
               di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    // The handler captures this, so the subscription must be reset before the object goes away.
    void Dispose() override { _subscription.Reset(); }

  private:
    void OnPlatformFull();

    engine::Ref<GameLooperManager> _gameLooperManager;
    // Holds the carrier and not its record, so the handler reaches whichever record the carrier
    // has when the bar fills.
    std::shared_ptr<LevelEndCarrier> _levelEndData;
    Subscription _subscription;
};

}  // namespace pev
