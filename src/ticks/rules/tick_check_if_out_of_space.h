#pragma once

#include <memory>

#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// Repeats the lose request while the bar is marked full; the looper honours it only after
// its lose guard was cleared by a return to play.
class TickCheckIfOutOfSpace : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   engine::Ref<GameLooperManager> gameLooperManager);

    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
    engine::Ref<GameLooperManager> _gameLooperManager;
};

}  // namespace pev
