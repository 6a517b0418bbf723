/*
 * Keeps the state of a level's countdown beside the editor-set widgets that display it. The play
 * timer, the freeze, the hourglass and the blink each have a coroutine handle, and the public
 * predicates answer from those handles, except for the added-time rise, which is tracked by a
 * flag. Dependencies arrive through Construct rather than a constructor, so their pointers are
 * empty until it has run. The times are floats that routines and setters share, while the level's
 * end time and added time come in as whole numbers.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/data_carrier/data_carrier.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/topbar/hourglass_animation.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The view of the level's top bar: level number, the timer as text, slider and coloured
// fill, the hourglass, the daily-event counter and the pause button. It owns the countdown:
// one step per frame while running, stopped by freezes and by every state but play.
class GameTopBarUI : public engine::Behaviour {
  public:
    using LevelEndCarrier = DataCarrier<std::shared_ptr<LevelEndDataVared3A>>;

    // PausePopupUI closes its popup by its own copy of this name. The two literals have to stay
    // equal, or a popup opened under this one would not be closed by a resume.
    static constexpr const char* kPausePopup = "Popup_Pause";
    static constexpr const char* kPauseClicked = "Pause Button Clicked!";
    static constexpr const char* kLevelTextKey = "Level {0}";
    static constexpr const char* kInactive =
        "GameTopBarUI | The top bar is inactive; the timer is not started.";
    // The two thresholds are ordered: a falling countdown passes 30 before it reaches 10. Moving
    // one past the other would reverse the order in which they are met.
    static constexpr float kLowTime = 30.0f;
    static constexpr float kContinuousBlinkTime = 10.0f;
    static constexpr float kFadeDuration = 1.0f;
    static constexpr float kIncreaseDuration = 1.0f;
    static constexpr float kFlyTextScaleUp = 0.8f;
    static constexpr float kFlyTextScaleDown = 0.5f;
    static constexpr float kFlyTextScale = 1.5f;

    // Editor-set.
    engine::Ref<engine::GameObject> missionGroup;
    engine::Ref<engine::GameObject> timeGroup;
    engine::Ref<engine::GameObject> collectibleGroup;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> pauseButton;
    std::vector<engine::Ref<engine::GameObject>> missionObjectList;
    engine::Ref<engine::GameObject> timerBar;
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Image> timerFillImage;
    engine::Ref<HourglassAnimation> hourglassAnimation;
    engine::Ref<engine::Transform> hourglassTimerPosition;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::ParticleSystem> countParticle;
    // The defaults are opaque green, yellow and red. The yellow is a byte colour in fractions: 235
    // / 255 = 0.92156863 and 4 / 255 = 0.015686275. All three are registered as fields, so these
    // values are only starting points.
    engine::Color fullTimeColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color midTimeColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color noTimeColor{1.0f, 0.0f, 0.0f, 1.0f};

    // The carrier is picked by its id as well as its type. The signal bus and the fly-text
    // provider are optional, so code that uses them has to expect an empty pointer.
    void Construct(di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<PopupManager> popupManager,
                   di::Optional<di::SignalBus> signalBus,
                   di::Optional<FlyTextProvider> flyTextProvider);

    // The callback may capture an object that dies before this view does; that owner calls
    // ClearGameTimeEndedAction on its way out so that no dangling capture is left to run.
    void SetUIData(std::int32_t levelEndTime, std::int32_t levelNumber,
                   std::function<void()> onGameTimeEndedAction);
    void SetLevelNumber(std::int32_t levelNumber);
    void StartTimeCounting();
    void StartTimer();
    void StopTimer();
    void FreezePlayTime(float seconds);
    void IncreaseLevelPlayTime(std::int32_t seconds);
    void SetLevelPlayTimer(float timeLeft, float totalTime);
    void UpdateItemCollectedCount(std::int32_t count);
    void SetDailyEventItem(std::int32_t count);
    void ShowDailyEventItem(bool show);
    // The caller gets a plain pointer without ownership and should not keep it beyond the life of
    // the scene object.
    engine::GameObject* GetTimerGroup() const { return timeGroup.Get(); }
    void OnPauseButtonClicked();
    void OnEnablePauseButton(const SignalEnableSettingsButton& signal);
    void SetTestTimer(float seconds);
    void SetFreezeTime(float, float) {}
    // Drops the end-of-time callback (its owner is going away).
    void ClearGameTimeEndedAction() { _onGameTimeEndedAction = nullptr; }

    float TotalTime() const { return _totalTime; }
    float RemainingTime() const { return _remainingTime; }
    float RemainingFreezeTime() const { return _remainingFreezeTime; }
    bool IsCounting() const { return IsRunning(_levelPlayTimerCoroutine); }
    bool IsFreezing() const { return IsRunning(_levelFreezeTimerCoroutine); }
    bool IsBlinking() const { return IsRunning(_blinkCoroutine); }
    // The rise has no coroutine handle to ask, unlike the three states above, so whatever starts
    // or ends a rise has to keep this flag in step.
    bool IsIncreasing() const { return _isIncreasing; }
    // The colour of the ramp for a time left and a total, before any blink.
    engine::Color RampColor(float timeLeft, float totalTime) const;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // A handle that was never started and one whose coroutine has finished both count as not
    // running, so a routine that ends by itself needs no clearing of its handle.
    static bool IsRunning(const engine::Coroutine& handle) { return handle && !handle.IsDone(); }
    // Member coroutines work through `this` and not through a copy of the object, so none of them
    // may be resumed once the component is destroyed. Fields can also change while a routine is
    // suspended, so values read before a yield may be stale after it.
    engine::Routine UpdateLevelPlayTimerCor();
    engine::Routine UpdateLevelFreezeTimerCor();
    engine::Routine AnimateLevelPlayTimeIncrease();
    engine::Routine BlinkEffect();
    engine::Routine ContinuousBlinkEffect();
    engine::Routine FadeOut(float duration);
    engine::Routine FadeIn(float duration);
    engine::Routine Fade(float target, float duration);
    void StartBlink(bool continuous);
    // The carrier holds the record through a shared pointer of its own, and this returns a plain
    // pointer that keeps nothing alive. Fetch it again for each use rather than storing it.
    LevelEndDataVared3A* Record() const;

    std::shared_ptr<LevelEndCarrier> _levelEndDataCarrier;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<FlyTextProvider> _flyTextProvider;
    // Both times start at zero, so dividing the remaining by the total before a time is set would
    // give 0 / 0, which is NaN in floats.
    float _totalTime = 0.0f;
    float _remainingTime = 0.0f;
    float _remainingFreezeTime = 0.0f;
    std::function<void()> _onGameTimeEndedAction;
    engine::Coroutine _levelPlayTimerCoroutine;
    engine::Coroutine _levelFreezeTimerCoroutine;
    // HourglassAnimation keeps no handle to its own loop; since the loop runs as a routine of this
    // component, the handle is kept here.
    engine::Coroutine _hourglassAnimationCoroutine;
    engine::Coroutine _blinkCoroutine;
    // One added-time rise at a time: a later addition raises its target, so overlapping
    // additions all count in full.
    bool _isIncreasing = false;
    // These are members and not locals of the routine, so an addition that arrives during a rise
    // can reach them. Overlapping additions of 10 and 5 seconds lift the target by 15 in all.
    float _increaseFrom = 0.0f;
    float _increaseTarget = 0.0f;
    float _increaseElapsed = 0.0f;
    Subscription _pauseButtonSubscription;
    Subscription _enablePauseButtonSubscription;
};

}  // namespace pev
