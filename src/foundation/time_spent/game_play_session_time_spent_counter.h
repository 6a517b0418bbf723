#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"

namespace pev {

// How long the player has been inside the level scene: over the whole app run (the
// interstitial pacing reads it) and in the current level (level analytics), both without the
// time the app spent paused. Seconds on the engine's real-time counter, which runs on while
// the app is paused. Lives as long as the project container.
class GamePlaySessionTimeSpentCounter : public di::IDisposable {
  public:
    // Hears the app's pause and focus on the counter's behalf.
    class AdSystemShowPerTimeSubClass : public engine::Behaviour {
      public:
        static constexpr const char* kPauseStart = "On App Pause GamePauseStartTime ";
        static constexpr const char* kFocusPauseStart = "On App Focus _gamePauseStartTime ";
        static constexpr const char* kFocusPause = "On App Focus Time spent in pause ";
        static constexpr const char* kFocusRealtime = "On App Focus realtimeSinceStartup ";
        static constexpr const char* kFocusSession = "On App Focus _timeSpentInLevelSession ";
        static constexpr const char* kFocusLevel = "On App Focus _timeSpentInLevel ";
        static constexpr const char* kFocusLoadTime = "On App Focus _levelLoadTime ";

        // Null once the counter has gone.
        GamePlaySessionTimeSpentCounter* gamePlaySessionTimeSpentCounter() const {
            return counter_;
        }
        void SetGamePlaySessionTimeSpentCounter(GamePlaySessionTimeSpentCounter* counter) {
            counter_ = counter;
        }
        // 0 while no pause is pending.
        float gamePauseStartTime() const { return _gamePauseStartTime; }

      protected:
        void OnApplicationPause(bool paused) override;
        void OnApplicationFocus(bool focused) override;

      private:
        GamePlaySessionTimeSpentCounter* counter_ = nullptr;
        float _gamePauseStartTime = 0.0f;
    };

    static constexpr const char* kNoParent =
        "GamePlaySessionTimeSpentCounter | No parent transform; pauses are not left out.";
    static constexpr const char* kNoRuntime =
        "GamePlaySessionTimeSpentCounter | No engine runtime; scene changes are not followed.";

    GamePlaySessionTimeSpentCounter(engine::Transform* parent, std::string levelSceneName);
    ~GamePlaySessionTimeSpentCounter() override;
    GamePlaySessionTimeSpentCounter(const GamePlaySessionTimeSpentCounter&) = delete;
    GamePlaySessionTimeSpentCounter& operator=(const GamePlaySessionTimeSpentCounter&) = delete;

    // Time in the level scene this run; brings the total up to now while in the level scene.
    float TimeSpentInLevelSession();
    // Time in the current level; the last value outside the level scene (0 after it unloads).
    float TimeSpentInLevel();
    // Overwrites the level-session total (the test panel uses it to try ad pacing).
    void SetTimeSpentLevel(int time);

    void Dispose() override;

    static const std::string& LevelSceneName() { return _levelSceneName; }
    AdSystemShowPerTimeSubClass* subClass() const { return _subClass.Get(); }

  private:
    bool InLevelScene() const { return IsCountedScene(_currentSceneName); }
    // The counted scene by name; a level scene name counts the level scene under both names.
    static bool IsCountedScene(const std::string& sceneName);
    void OnSceneLoaded(const engine::Scene& scene);
    void OnSceneUnloaded(const engine::Scene& scene);
    static float Now();

    engine::Ref<AdSystemShowPerTimeSubClass> _subClass;
    static std::string _levelSceneName;
    std::string _currentSceneName;
    float _levelLoadTime = 0.0f;
    float _timeSpentInLevelSessionLastCache = 0.0f;
    float _inLevelPauseTime = 0.0f;
    float _timeSpentInLevelSession = 0.0f;
    float _timeSpentInLevel = 0.0f;
    Subscription sceneLoaded_;
    Subscription sceneUnloaded_;
};

}  // namespace pev
