/*
 * Resolves the looper reference again on each call, so a looper lost after construction is noticed
 * before it is dereferenced.
 */
#include "gameplay/level/game_looper_manager_loop_starter.h"

#include <stdexcept>

namespace pev {

GameLooperManager& GameLooperManagerLoopStarter::Looper() const {
    GameLooperManager* looper = _gameLooperManager.Get();
    if (looper == nullptr) throw std::logic_error(kNoLooper);
    return *looper;
}

}  // namespace pev
