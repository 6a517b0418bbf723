/*
 * Asks the looper for the lose chain in each pass that finds the level-end record marked out of
 * space.
 */
#include "ticks/rules/tick_check_if_out_of_space.h"

namespace pev {

void TickCheckIfOutOfSpace::Construct(
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
    engine::Ref<GameLooperManager> gameLooperManager) {
    _levelEndDataCarrier = levelEndData.Get();
    _gameLooperManager = gameLooperManager;
}

engine::Routine TickCheckIfOutOfSpace::Tick() {
    // Data is read without a null test, so the record must be filled before this tick first runs.
    if (_levelEndDataCarrier->Data->IsOutOfSpace) _gameLooperManager->StartLoseActions();
    co_return;
}

}  // namespace pev
