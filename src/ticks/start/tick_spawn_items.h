#pragma once

#include "gameplay/board/game_item_spawner.h"
#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"

namespace pev {

// Places every item of the level and ends when the spawner's task has ended; each item
// lookup resumes at a frame at the earliest, so a big level takes many frames.
class TickSpawnItems : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<GameItemSpawner> gameItemSpawner);

    engine::Ref<GameItemSpawner> _gameItemSpawner;
};

}  // namespace pev
