#pragma once

#include <functional>
#include <memory>

#include "gameplay/level/i_level_initializer.h"
#include "gameplay/level/i_level_loop_starter.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_looper_manager.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

// Sets the level going when the scene starts: hands the level asset to its listeners,
// prepares the Default loop template, initialises the ticks and starts the first-time chain.
// The asset arrives before any Start, from the middle man that reads the "ScriptableLevel"
// carrier. The scene's game state manager must start before this component.
class Vared3ALevelInitializer : public engine::Behaviour,
                                public ILevelInitializer<ScriptableLevelVared3A> {
  public:
    static constexpr const char* kTypeName = "Vared3ALevelInitializer";
    static constexpr const char* kSetGameLooperTypeFailed =
        "Caught exception in SetGameLooperType: {0}";
    static constexpr const char* kNoLooper =
        "Vared3ALevelInitializer | No game looper; the level's chains are not started.";

    void Construct(engine::Ref<GameLooperManager> gameLooperManager);
    // Replaces the looper that the start drives (a tool's or a test's).
    void SetLoopStarter(std::shared_ptr<ILevelLoopStarter> starter) {
        _loopStarter = std::move(starter);
    }

    LevelDataLoadedEvent::Sink OnLevelDataLoaded() override { return onLevelDataLoaded_.AsSink(); }

    // A new callback at each read; it stores the level it is given, and does nothing once
    // this component is gone.
    std::function<void(std::shared_ptr<ScriptableLevelVared3A>)> ScriptableLevel();
    const std::shared_ptr<ScriptableLevelVared3A>& scriptableLevel() const {
        return _scriptableLevel;
    }

    // Prepares the Default loop template; false, with the error logged, when the looper fails.
    virtual bool SetGameLooperType();

  protected:
    void Start() override;

  private:
    std::shared_ptr<ILevelLoopStarter> _loopStarter;
    std::shared_ptr<ScriptableLevelVared3A> _scriptableLevel;
    LevelDataLoadedEvent onLevelDataLoaded_;
};

}  // namespace pev
