#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "platform/base/event.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/tween/ease.h"
#include "ui/audio/audio_controller.h"

namespace pev {

class EndlessTreasureDataController;
class EndlessTreasureDataModel;
class EndlessTreasureRewardsContent;
class EndlessTreasureSystemController;
class FreeTreasureButtonListener;
class IAPTreasureButtonListener;
class RewardedTreasureButtonListener;
class RewardedEndlessTreasureTimer;

// One step of the treasure popup: its reward, background colour, lock and claim button, and
// the animations the popup plays on it after a claim.
class EndlessTreasureStepUIBase : public engine::Behaviour {
  public:
    static constexpr const char* kSoundBank = "EndlessTreasureSounds";
    static constexpr const char* kUnlockSound = "PadlockUnlock";
    static constexpr const char* kTickSound = "InOutAndTick";
    static constexpr const char* kThreeCoverSound = "x3Blind";
    static constexpr const char* kSixCoverSound = "x6LeavesScatter";
    static constexpr const char* kUnlockTrigger = "Unlock";
    static constexpr const char* kLockShakeTrigger = "LockShake";
    static constexpr const char* kOpenCover = "OpenCoverObject";
    static constexpr const char* kShakeCover = "ShakeCoverObject";
    static constexpr float kUnlockWait = 1.0f;
    static constexpr float kLockShakeWait = 0.5f;
    static constexpr float kCoverWait = 1.0f;
    static constexpr float kTickSeconds = 0.25f;
    static constexpr float kEnteredScale = 0.9f;

    engine::Ref<engine::Animator> lockObjectAnimator;
    engine::Ref<engine::Image> stepBg;
    engine::Ref<EndlessTreasureRewardsContent> rewardsContent;
    engine::Ref<engine::GameObject> claimButtonObject;
    engine::Ref<engine::GameObject> tickObject;
    engine::Ref<engine::ParticleSystem> tickObjectParticleSystem;
    engine::Ref<engine::Button> claimButton;

    void Construct(std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
                   std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
                   std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
                   std::shared_ptr<AudioController> audioController);

    // Disables the claim button and tweens the view onto `target`.
    virtual void Move(engine::Transform* target, float sec, tween::Ease ease);
    virtual void InitPopup(std::int32_t stepProgress) = 0;
    // The view has become the current step; the routines it starts run on.
    virtual void StartUnlockAnimations() = 0;
    virtual void SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) = 0;

    void SetBgColor(engine::Color bgColor);
    void ShiftBgColor(engine::Color bgColor, float sec, tween::Ease ease);
    // Ends on the next frame; the view goes when its tween ends.
    engine::Routine StartScaleDownAndDelete(float sec, tween::Ease ease);
    void ScaleUp(float sec, tween::Ease ease);
    engine::Routine StartClaimAnimations();
    engine::Routine OpenTickObject();
    engine::Routine UnlockAnimation();
    engine::Routine ShakeLockAnimation();
    // Hides the lock of the current step (true) and shows it on the others.
    void StepLockState(bool lockState);
    engine::Routine PlayAnimation(engine::Animator* animator, std::string animationTriggerKey,
                                  float waitFor);
    engine::Routine PlayAnimation(skeleton::SkeletonAnimation* animation,
                                  std::string animationTriggerKey);
    void PlayCoverObjectOpenSound();
    void SetStepClaimButtonInteractable(bool interactable);

    std::int32_t StepProgress() const { return _stepProgress; }

  protected:
    // The step at `stepProgress` handed to the listener with its claimability, and the
    // rewards built; the step itself is returned for the kind's own part.
    const EndlessTreasureStepDataModel& InitStep(std::int32_t stepProgress);
    bool IsCurrent(std::int32_t stepProgress) const;
    virtual void HandStepToListener(const EndlessTreasureStepDataModel& step, bool current) = 0;

    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::shared_ptr<AudioController> _audioController;
    std::int32_t _stepProgress = -1;
};

// A free or rewarded step: a cover may hide its reward while it is locked.
class EndlessTreasureCoveredStepUIBase : public EndlessTreasureStepUIBase {
  public:
    engine::Ref<engine::Animator> coveredAnimator;
    engine::Ref<skeleton::SkeletonAnimation> coveredSkeletonGraphic;
    bool unlocked = false;

    // A step still locked shakes its cover as it moves.
    void Move(engine::Transform* target, float sec, tween::Ease ease) override;

  protected:
    // The animator's object when set, else the skeleton's.
    engine::GameObject* CoverObject() const;
    void ShowCover(bool shown);
    // The animator's trigger (not awaited), else the skeleton's animation on track 1.
    void PlayCoverAnimation(const char* name);
    // The unlock shared by both kinds: the lock opens, the cover opens, its sound plays.
    void UnlockCovered();
};

class EndlessTreasureFreeStepUI : public EndlessTreasureCoveredStepUIBase {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureFreeStepUI";

    engine::Ref<FreeTreasureButtonListener> endlessTreasureButtonListener;

    void InitPopup(std::int32_t stepProgress) override;
    void StartUnlockAnimations() override;
    void SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) override;

  protected:
    void HandStepToListener(const EndlessTreasureStepDataModel& step, bool current) override;
};

class EndlessTreasureIAPStepUI : public EndlessTreasureStepUIBase {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureIAPStepUI";

    engine::Ref<IAPTreasureButtonListener> endlessTreasureButtonListener;

    void InitPopup(std::int32_t stepProgress) override;
    void StartUnlockAnimations() override;
    void SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) override;

  protected:
    void HandStepToListener(const EndlessTreasureStepDataModel& step, bool current) override;
};

// A rewarded step: the current one waits out its time before its ad can be watched; a later
// one shows its wait as a still text.
class EndlessTreasureRewardedStepUI : public EndlessTreasureCoveredStepUIBase {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureRewardedStepUI";

    engine::Ref<RewardedTreasureButtonListener> endlessTreasureButtonListener;
    engine::Ref<RewardedEndlessTreasureTimer> rewardedEndlessTreasureTimer;
    engine::Ref<engine::GameObject> videoRewardButton;
    engine::Ref<engine::GameObject> greyVideoRewardButton;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> watchIcon;

    void InitPopup(std::int32_t stepProgress) override;
    void StartUnlockAnimations() override;
    void SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) override;
    void ControlBeforeItBeginsDuration(const EndlessTreasureStepDataModel& currentStep,
                                       std::int32_t stepProgress);
    // The current rewarded step's wait has ended: the watch button replaces the grey one.
    void OpenWatchPopup();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void HandStepToListener(const EndlessTreasureStepDataModel& step, bool current) override;

  private:
    void ShowWaiting(bool waiting);
    void ShowWatchIcon();

    Subscription waitEnded_;
};

}  // namespace pev
