#pragma once

#include <memory>

#include "gameplay/loop/tick_base.h"
#include "gameplay/topbar/game_top_bar.h"
#include "platform/di/injection.h"

namespace pev {

// Level number, time limit (also the record's MaxLevelTime) and the time-end callback; it must
// follow both record ticks, which would drop MaxLevelTime.
class TickSetGameTopBarUIData : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<GameTopBar> gameTopBar);

    std::shared_ptr<GameTopBar> _gameTopBar;
};

}  // namespace pev
