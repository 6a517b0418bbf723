/*
 * Adds up the real-time seconds spent in the level scene, for the session and for the current
 * level. Scene events set the starting marks, and reads bring the totals up to now. A component on
 * the parent's game object hears pause and focus and takes the paused seconds off both figures
 * through its pointer back to the counter. The counter clears that pointer when it is destroyed.
 */
#include "foundation/time_spent/game_play_session_time_spent_counter.h"

#include <string>

#include <fmt/format.h>

#include "foundation/scenes/level_scene_names.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace pev {
namespace {

void LogValue(const char* label, float value) {
    engine::Debug::Log(fmt::format("{}{}", label, value));
}

}  // namespace

std::string GamePlaySessionTimeSpentCounter::_levelSceneName;

GamePlaySessionTimeSpentCounter::GamePlaySessionTimeSpentCounter(engine::Transform* parent,
                                                                 std::string levelSceneName) {
    // Static, so the name is shared by all counters and the latest one constructed sets it.
    _levelSceneName = std::move(levelSceneName);
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        engine::SceneManager& scenes = runtime->Scenes();
        sceneLoaded_ = scenes.SceneLoaded().Subscribe(
            [this](engine::Scene scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
        sceneUnloaded_ = scenes.SceneUnloaded().Subscribe(
            [this](engine::Scene scene) { OnSceneUnloaded(scene); });
    } else {
        engine::Debug::LogError(kNoRuntime);
    }
    _timeSpentInLevelSession = 0.0f;
    _timeSpentInLevel = 0.0f;
    if (parent == nullptr) {
        engine::Debug::LogError(kNoParent);
        return;
    }
    // The callback hands the component its counter; while that pointer is null, both of its
    // handlers return at once.
    auto* subClass = parent->gameObject()->AddComponent<AdSystemShowPerTimeSubClass>(
        [this](AdSystemShowPerTimeSubClass& added) {
            added.SetGamePlaySessionTimeSpentCounter(this);
        });
    _subClass = engine::Ref<AdSystemShowPerTimeSubClass>(subClass);
}

GamePlaySessionTimeSpentCounter::~GamePlaySessionTimeSpentCounter() {
    // Both scene handlers capture this, so their subscriptions must go before the object does.
    Dispose();
    // The component may outlive the counter; it must not call back into it.
    if (AdSystemShowPerTimeSubClass* subClass = _subClass.Get()) {
        subClass->SetGamePlaySessionTimeSpentCounter(nullptr);
    }
}

void GamePlaySessionTimeSpentCounter::Dispose() {
    sceneLoaded_.Reset();
    sceneUnloaded_.Reset();
}

bool GamePlaySessionTimeSpentCounter::IsCountedScene(const std::string& sceneName) {
    // With "Game" configured, "LevelCommon" counts too; a name that is neither of the two must
    // match exactly.
    if (LevelSceneNames::IsLevelScene(_levelSceneName)) {
        return LevelSceneNames::IsLevelScene(sceneName);
    }
    return sceneName == _levelSceneName;
}

float GamePlaySessionTimeSpentCounter::Now() {
    return engine::Time::realtimeSinceStartup();
}

float GamePlaySessionTimeSpentCounter::TimeSpentInLevelSession() {
    if (InLevelScene()) {
        const float now = Now();
        // Only the stretch since the last cache is added, then the cache moves up, so repeated
        // reads count no second twice: cached at 4, a read at 10 adds 6.
        _timeSpentInLevelSession += now - _timeSpentInLevelSessionLastCache;
        _timeSpentInLevelSessionLastCache = now;
    }
    return _timeSpentInLevelSession;
}

float GamePlaySessionTimeSpentCounter::TimeSpentInLevel() {
    // Worked out afresh from the load time rather than accumulated, so the pause total has to be
    // kept separately.
    if (InLevelScene()) _timeSpentInLevel = Now() - _levelLoadTime - _inLevelPauseTime;
    return _timeSpentInLevel;
}

void GamePlaySessionTimeSpentCounter::SetTimeSpentLevel(int time) {
    _timeSpentInLevelSession = static_cast<float>(time);
}

void GamePlaySessionTimeSpentCounter::OnSceneLoaded(const engine::Scene& scene) {
    // Stored for uncounted scenes too, since that is what makes InLevelScene turn false after
    // leaving the level.
    _currentSceneName = scene.name();
    if (!InLevelScene()) return;
    const float now = Now();
    // The session total is kept and only its mark moves, so time spent outside the level scene is
    // not added.
    _timeSpentInLevelSessionLastCache = now;
    _timeSpentInLevel = 0.0f;
    _inLevelPauseTime = 0.0f;
    _levelLoadTime = now;
}

void GamePlaySessionTimeSpentCounter::OnSceneUnloaded(const engine::Scene& scene) {
    if (!IsCountedScene(scene.name())) return;
    _timeSpentInLevel = 0.0f;
    const float now = Now();
    // Books the last stretch, from the latest cache to the unload, which no read has added yet.
    _timeSpentInLevelSession += now - _timeSpentInLevelSessionLastCache;
    _timeSpentInLevelSessionLastCache = now;
}

void GamePlaySessionTimeSpentCounter::AdSystemShowPerTimeSubClass::OnApplicationPause(bool paused) {
    // Resuming is ignored here; the pause is settled when focus returns.
    if (!paused || counter_ == nullptr || !counter_->InLevelScene()) return;
    _gamePauseStartTime = Now();
    LogValue(kPauseStart, _gamePauseStartTime);
}

void GamePlaySessionTimeSpentCounter::AdSystemShowPerTimeSubClass::OnApplicationFocus(
    bool focused) {
    if (!focused || counter_ == nullptr || !counter_->InLevelScene()) return;
    LogValue(kFocusPauseStart, _gamePauseStartTime);
    // Zero means no pause is pending, so a focus gain without one changes nothing.
    if (!(_gamePauseStartTime > 0.0f)) return;
    GamePlaySessionTimeSpentCounter& counter = *counter_;
    const float now = Now();
    const float pause = now - _gamePauseStartTime;
    LogValue(kFocusPause, pause);
    LogValue(kFocusRealtime, now);
    LogValue(kFocusSession, counter._timeSpentInLevelSession);
    LogValue(kFocusLevel, counter._timeSpentInLevel);
    LogValue(kFocusLoadTime, counter._levelLoadTime);
    // The stored total stops at the last cache, so the next read adds the whole time since
    // then, pause included; taking the pause off here leaves it out.
    if (pause <= counter._timeSpentInLevelSession) {
        // Example: total 50 cached at 100, paused from 110 to 130. The total drops to 30, and a
        // read at 140 adds 40, giving 70: the 50 plus 20 played seconds.
        counter._timeSpentInLevelSession -= pause;
        _gamePauseStartTime = 0.0f;
    }
    // This call refreshes the level time with the pause still in it. Loaded at 100 and paused from
    // 110 to 130, it gives 30; the 20 paused seconds then bring the next read down to 10.
    if (pause <= counter.TimeSpentInLevel()) {
        counter._inLevelPauseTime += pause;
        _gamePauseStartTime = 0.0f;
    }
}

}  // namespace pev
