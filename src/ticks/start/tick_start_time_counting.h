#pragma once

#include <memory>

#include "gameplay/loop/tick_base.h"
#include "gameplay/topbar/game_top_bar.h"
#include "platform/di/injection.h"

namespace pev {

// Starts the level countdown (unless the timer is disabled); needs the top-bar data set first.
class TickStartTimeCounting : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Constructor(std::shared_ptr<GameTopBar> gameTopBar);

    std::shared_ptr<GameTopBar> _gameTopBar;
};

}  // namespace pev
