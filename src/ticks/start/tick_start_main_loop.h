#pragma once

#include <memory>

#include "gameplay/loop/game_looper_manager.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"

namespace pev {

// Starts a new rule-check pass (stopping a running one) without waiting for it.
class TickStartMainLoop : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<GameLooperManager> gameLooperManager);

    engine::Ref<GameLooperManager> _gameLooperManager;
};

}  // namespace pev
