#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "live_events/win_streak/audio/win_streak_audio_controller.h"
#include "live_events/win_streak/controller/win_streak_data_controller.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/tasks/frame_task.h"
#include "platform/tween/ease.h"

namespace pev {

class WinStreakAudioController;
class WinStreakDataController;
class WinStreakMainPopupController;
class WinStreakProgressBarUI;
class WinStreakSystemController;
namespace engine {
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
struct TrackEntry;
}  // namespace skeleton

// The timing of the ladder's character animation, edited as a data asset.
class WinStreakAnimationControllerDurationHelper : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "WinStreakAnimationControllerDurationHelper";

    std::int32_t FullProgressEase = static_cast<std::int32_t>(tween::Ease::Linear);
    std::int32_t PartialProgressEaseUp = static_cast<std::int32_t>(tween::Ease::Linear);
    std::int32_t PartialProgressEaseDown = static_cast<std::int32_t>(tween::Ease::Linear);
    float FullProgressDuration = 1.0f;
    float PartialProgressDurationMin = 1.0f;
    float PartialProgressDurationMax = 1.0f;

    // A full rung while stepping up: 0 brought into [min, max] (the minimum first).
    float FullRungDuration() const;
};

// The cat's animation names by balloon count (1 to 3; other counts read as the nearest).
struct WinStreakCatAnimationNames {
    static std::string Start(int balloons);
    static std::string Climb(int balloons);
    static std::string Air(int balloons);
    static std::string Reward(int balloons);
    static std::string Finish(int balloons);
    static std::string FinishLoop(int balloons);
    // Inflating from none.
    static std::string Inflate(int balloons);

    static constexpr const char* kRegain1to2 = "Char_Start_1to2";
    static constexpr const char* kRegain1to3 = "Char_Start_1to3";
    static constexpr const char* kRegain2to3 = "Char_Start_2to3";
    static constexpr const char* kLoseLeft = "LifeLoseOnce_L";
    static constexpr const char* kLoseRight = "LifeLoseOnce_R";
    static constexpr const char* kLoseMiddle = "LifeLoseOnce_Mid";
    static constexpr const char* kLoseLeftRight = "LifeLoseTwice_LR";
    static constexpr const char* kLoseMiddleRight = "LifeLoseTwice_MidR";
    static constexpr const char* kLoseAll = "LifeLose_All";
};

// The cat on the ladder popup: placed where the popup showed it last, then animated to the
// saved progress and lives (climbing, losing and regaining balloons, falling back to the
// checkpoint, landing, celebrating at the top) while the rungs fill, the list scrolls and
// the counter counts. At the end it stores the shown values and tells the system controller,
// which wakes the claim buttons. It grants nothing.
class WinStreakMainPopupAnimationController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "WinStreakMainPopupAnimationController";
    static constexpr float kCatX = 460.0f;
    static constexpr float kClaimStepOffset = 40.0f;
    static constexpr int kCatSiblingIndex = 6;
    static constexpr float kFirstOpeningWait = 1.0f;

    enum class CompletionHandler {
        WaitAndStartMoveAnimation,
        WaitAndPlayIdleAnimation,
        WaitAndPlayFinishAnimation,
        WaitAndPlayFinishLoopAnimation,
        WaitAndPlayInflateAnimation,
    };

    engine::Ref<WinStreakMainPopupController> _winStreakMainPopupController;
    engine::Ref<skeleton::SkeletonAnimation> skeletonAnimation;
    engine::Ref<engine::RectTransform> characterRectTransform;
    engine::Ref<engine::Text> progressText;
    engine::Ref<WinStreakAnimationControllerDurationHelper>
        _winStreakAnimationControllerDurationHelper;

    void Construct(std::shared_ptr<WinStreakDataController> winStreakDataController,
                   std::shared_ptr<WinStreakSystemController> winStreakSystemController,
                   std::shared_ptr<WinStreakAudioController> winStreakAudioController);

    int TempCurrentStepIndex() const { return _tempCurrentStepIndex; }
    int TempTotalStreak() const { return _tempTotalStreak; }
    int ProgressTextValue() const { return progressTextValue; }
    const std::vector<CompletionHandler>& PendingCompletionHandlers() const { return _handlers; }

    void SetInitProgress(int initStreak, float duration);
    void SetCatParent(engine::Transform* parent);
    void InitCatPosition(float targetYPos, int life);

    void PlayStartAnimation(int currentLife);
    void PlayMoveAnimation(int currentLife);
    void PlayIdleAnimation(int currentLife, int currentProgress);
    void PlayFinishAnimation(int currentLife);
    void PlayFinishLoopAnimation(int currentLife);
    void PlayLifeAnimations(int tempLife, int currentLife);
    void PlayCatLoseLifeAnimationForLandingScenario(int tempLife, int currentLife);
    void InflateBalloon();

    tasks::FrameTask<> SetCatPositionAsync(float positionY, float duration, tween::Ease ease,
                                           bool playSound);
    tasks::FrameTask<> SetProgressText(bool reverse, float duration, int finishProgress);
    static tasks::FrameTask<bool> RunAllTasks(std::vector<tasks::FrameTask<>> tasks);
    tasks::FrameTask<> CheckDataAndInitAnimationAsync();

    // The counter's wait between two numbers: duration / k seconds in whole milliseconds,
    // halves to the even one.
    static int CounterStepDelayMilliseconds(float duration, int k);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine OpeningRoutine();
    tasks::FrameTask<> StepUpAsync(int p, int L, int TL);
    tasks::FrameTask<> StepDownAsync(int p, int L, int TL);
    void Unchanged(int p, int L, int TL);
    void Finish();

    void Register(CompletionHandler handler);
    void Remove(CompletionHandler handler);
    void OnAnimationComplete(const skeleton::TrackEntry& entry);
    void RunHandler(CompletionHandler handler);
    void Play(int track, const std::string& animation, bool loop);
    void ClearAllTracks();
    void ShowProgressText();
    bool IsClaimStep(int progress) const;
    WinStreakProgressBarUI* Bar(int index) const;
    int BarCount() const;
    tween::Ease EaseOf(std::int32_t code) const;
    const WinStreakAnimationControllerDurationHelper& Timing() const;

    std::shared_ptr<WinStreakDataController> _winStreakDataController;
    std::shared_ptr<WinStreakSystemController> _winStreakSystemController;
    std::shared_ptr<WinStreakAudioController> _winStreakAudioController;
    std::int32_t _tempCurrentStepIndex = 0;
    std::int32_t _tempTotalStreak = 0;
    std::int32_t progressTextValue = 0;
    std::vector<CompletionHandler> _handlers;
    Subscription completion_;
    // Every awaiting step checks it: the popup may close while its animation runs.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pev
