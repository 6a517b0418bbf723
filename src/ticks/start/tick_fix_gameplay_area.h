#pragma once

#include <memory>

#include "gameplay/board/gameplay_area_controller.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"

namespace pev {

// Fits walls, camera and holder bar to the screen.
class TickFixGameplayArea : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Constructor(std::shared_ptr<GameplayAreaController> gameplayAreaController);

    std::shared_ptr<GameplayAreaController> _gameplayAreaController;
};

}  // namespace pev
