#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"

namespace pev {

class AudioController;
class BattlePassAnimationController;
class BattlePassController;
class BattlePassDataModel;
class BattlePassFreeStep;
class BattlePassPaidStep;
class BattlePassRowBonusBank;
class BattlePassRowProgressBar;

// The pass's main screen, popup "Screen_BattlePass". Each opening shows the progress as the
// player saw it last, then catches up with the keys earned since: the header bar fills step
// by step, the row walk marks the newly reached steps and pops their claim buttons, and past
// the last step the bank fills. The shown keys are made equal to the earned ones as soon as
// the catch-up starts, so a gain is seen once.
class BattlePassScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassScreenUI";
    static constexpr float kHeaderStepDuration = 0.4f;
    static constexpr std::int32_t kKeysPerBankStep = 10;

    std::vector<engine::Ref<BattlePassFreeStep>> _freeSteps;
    std::vector<engine::Ref<BattlePassRowProgressBar>> _progressBars;
    std::vector<engine::Ref<BattlePassPaidStep>> _paidSteps;
    engine::Ref<BattlePassRowBonusBank> _bonusBank;
    engine::Ref<engine::Slider> _progressFill;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::GameObject> _rewardGroup;
    engine::Ref<engine::Text> _rewardCountText;
    engine::Ref<engine::GameObject> _stepBadge;
    engine::Ref<engine::Text> _stepText;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::ParticleSystem> _particleProgressBarTop;
    engine::Ref<engine::ParticleSystem> _particleProgressBarBottom;
    engine::Ref<engine::ParticleSystem> _particleProgressBarStepBadge;
    engine::Ref<engine::GameObject> _interactionBlocker;
    engine::Ref<engine::GameObject> _contentInteractionBlocker;
    engine::Ref<BattlePassAnimationController> _battlePassAnimationController;
    engine::Ref<engine::AnimationClip> _unlockAnimation;

    const std::vector<engine::Ref<BattlePassFreeStep>>& FreeSteps() const { return _freeSteps; }
    const std::vector<engine::Ref<BattlePassRowProgressBar>>& ProgressBars() const {
        return _progressBars;
    }
    const std::vector<engine::Ref<BattlePassPaidStep>>& PaidSteps() const { return _paidSteps; }
    BattlePassRowBonusBank* BonusBank() const { return _bonusBank.Get(); }
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    engine::GameObject* InteractionBlocker() const { return _interactionBlocker.Get(); }
    int UIStep() const { return _uiStep; }

    void SetRowIndexes();
    void SetUI();
    void ChangeBadgeToRewardGroup();
    void CheckAnimations();
    void PlayParticles();

    engine::Routine AnimationCor(int stepProgress, std::int32_t currentStepProgress,
                                 int previousStep, int currentStep, std::int32_t bankStepProgress,
                                 std::pair<std::int32_t, std::int32_t> currentBankProgress);
    engine::Routine ProgressBarAnimationSequence(std::int32_t currentStepProgress, int startIndex,
                                                 int endIndex,
                                                 std::function<void()> bonusBankCallback);
    engine::Routine ProgressBarBankProgressAnimationSequence(
        std::int32_t stepProgress, std::pair<std::int32_t, std::int32_t> currentBankProgress);
    engine::Routine ProgressBarSwitchToBankBarCor(
        std::int32_t stepProgress, std::pair<std::int32_t, std::int32_t> currentBankProgress);
    engine::Routine CheckPurchaseAnimations();

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<AudioController> audioController);
    void ShowBlocker(bool shown);
    void SetBar(float value);
    void ShowFinished();
    std::int32_t StepKeyCount(int step) const;
    float UnlockWait() const;

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<AudioController> _audioController;
    int _uiStep = 0;
};

// The row walk of the catch-up: fills the track of each newly reached step, numbers it and
// pops its unclaimed claim buttons (the premium ones only for an owner).
class BattlePassAnimationController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassAnimationController";
    static constexpr float kRowDuration = 1.0f;
    static constexpr float kClaimButtonDuration = 0.5f;
    static constexpr float kBankScrollDuration = 0.5f;

    void SetBattlePassScreenUI(BattlePassScreenUI* screen);
    engine::Routine StepUpAnimationSequence(int startIndex, int endIndex);
    engine::Routine StepUpToBonusBankAnimationSequence();

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<BattlePassDataModel> battlePassDataModel);
    BattlePassRowProgressBar* Bar(int index) const;

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    engine::Ref<BattlePassScreenUI> _battlePassScreenUI;
};

// The list's vertical position with `step` at the top: (31 - step) / 31 (1 is step 0).
float BattlePassListPosition(int step);

}  // namespace pev
