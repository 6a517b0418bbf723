/*
 * Gets the game loop running when the scene starts. Construct wraps the looper in a loop starter,
 * and the callback from ScriptableLevel stores the level asset. Start then announces the asset,
 * builds the Default loop, initialises the ticks and starts the first-time actions, in that order.
 * The asset must be stored before Start, or listeners receive null.
 */
#include "gameplay/level/vared3a_level_initializer.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "gameplay/level/game_looper_manager_loop_starter.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

void Vared3ALevelInitializer::Construct(engine::Ref<GameLooperManager> gameLooperManager) {
    _loopStarter = std::make_shared<GameLooperManagerLoopStarter>(gameLooperManager);
}

std::function<void(std::shared_ptr<ScriptableLevelVared3A>)>
Vared3ALevelInitializer::ScriptableLevel() {
    // Captures a Ref and not "this", so a call after the component is gone finds null and drops
    // the level.
    return [self = engine::Ref<Vared3ALevelInitializer>(this)](
               std::shared_ptr<ScriptableLevelVared3A> level) {
        if (Vared3ALevelInitializer* initializer = self.Get()) {
            initializer->_scriptableLevel = std::move(level);
        }
    };
}

bool Vared3ALevelInitializer::SetGameLooperType() {
    try {
        // Thrown so that a missing starter takes the same log-and-return-false path as a failing
        // looper.
        if (!_loopStarter) throw std::logic_error(GameLooperManagerLoopStarter::kNoLooper);
        _loopStarter->SetGameLoop(GameLoopType::Default);
        _loopStarter->BuildGameLoop();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(Format(kSetGameLooperTypeFailed, e.what()));
        return false;
    }
}

void Vared3ALevelInitializer::Start() {
    // Nothing in the game listens; the raise costs nothing then.
    onLevelDataLoaded_.Invoke(_scriptableLevel);
    // A failed template still lets the level start with the chains the looper has.
    (void)SetGameLooperType();
    if (!_loopStarter) {
        engine::Debug::LogError(kNoLooper);
        return;
    }
    _loopStarter->InitAllTicks();
    _loopStarter->StartFirstTimeActions();
}

}  // namespace pev
