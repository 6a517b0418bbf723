/*
 * Accumulates play time in a static counter and keeps it in the preferences. Awake counts the
 * session and loads the stored total, Update adds frame time while counting is on, and losing
 * focus writes the total back.
 */
#include "ads_analytics/middle_men/gameplay_duration_counter.h"

#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/engine/time.h"

namespace pev {

float GameplayDurationCounter::GameplayDuration() {
    if (!engine::Preferences::IsOpen()) return 0;
    return engine::Preferences::GetFloat(GameplayDurationKey, 0);
}

void GameplayDurationCounter::Awake() {
    // Subscribed before the store check, so a later focus gain can still start the counting if the
    // store has opened by then.
    focusChanged_ = engine::Application::focusChanged().Subscribe(
        [this](bool focused) { OnFocusChanged(focused); });
    if (!engine::Preferences::IsOpen()) {
        engine::Debug::LogError("GameplayDurationCounter | No preferences store: nothing counted",
                                this);
        return;
    }
    engine::Preferences::SetInt(kSessionCountKey,
                                engine::Preferences::GetInt(kSessionCountKey, 0) + 1);
    duration = engine::Preferences::GetFloat(GameplayDurationKey, 0);
    countTime = true;
}

void GameplayDurationCounter::Update() {
    if (countTime) duration += engine::Time::deltaTime();
}

void GameplayDurationCounter::OnDestroy() {
    focusChanged_.Reset();
}

void GameplayDurationCounter::OnFocusChanged(bool focused) {
    if (!engine::Preferences::IsOpen()) return;
    if (focused) {
        // With 100 stored and 20 seconds played, losing focus writes 120 and this reads 120 back.
        duration = engine::Preferences::GetFloat(GameplayDurationKey, 0);
        countTime = true;
        return;
    }
    countTime = false;
    engine::Preferences::SetFloat(GameplayDurationKey, duration);
    engine::Preferences::Save();
}

}  // namespace pev
