#pragma once

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"

namespace pev {

// Counts the app's starts ("sessionCount") and its foreground play time in scaled seconds
// ("GamePlayDuration"), both in the preferences. Time since the last loss of focus is lost
// when the app ends without losing focus first.
class GameplayDurationCounter : public engine::Behaviour {
  public:
    static constexpr const char* GameplayDurationKey = "GamePlayDuration";
    static constexpr const char* kSessionCountKey = "sessionCount";

    // The stored play time, not the running count.
    static float GameplayDuration();
    // The running count (tests).
    static float RunningDuration() { return duration; }
    static bool IsCounting() { return countTime; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnFocusChanged(bool focused);

    // Shared by every instance, as the app has one play time.
    static inline float duration = 0;
    static inline bool countTime = false;
    Subscription focusChanged_;
};

}  // namespace pev
