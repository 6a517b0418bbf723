#pragma once

#include "gameplay/level/i_level_loop_starter.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/engine/ref.h"

namespace pev {

// The level's looper behind the initializer's four calls. A looper that is gone throws
// std::logic_error, which the initializer reports like any other failure of the looper.
class GameLooperManagerLoopStarter : public ILevelLoopStarter {
  public:
    static constexpr const char* kNoLooper = "the scene has no GameLooperManager";

    explicit GameLooperManagerLoopStarter(engine::Ref<GameLooperManager> gameLooperManager)
        : _gameLooperManager(gameLooperManager) {}

    void SetGameLoop(GameLoopType mode) override { Looper().SetGameLoop(mode); }
    void BuildGameLoop() override { Looper().BuildGameLoop(); }
    void InitAllTicks() override { Looper().InitAllTicks(); }
    void StartFirstTimeActions() override { Looper().StartFirstTimeActions(); }

  private:
    GameLooperManager& Looper() const;

    engine::Ref<GameLooperManager> _gameLooperManager;
};

}  // namespace pev
