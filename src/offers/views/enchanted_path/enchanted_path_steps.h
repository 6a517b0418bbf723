#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/tween/ease.h"
#include "ui/audio/audio_controller.h"

namespace pev {

class EnchantedPathFreeButtonListener;
class EnchantedPathIAPButtonListener;

// One window of the path: the treasure's step window (lock, tick, reward flights, moves and
// colours) fed from the path's steps. Its step is locked, current or taken by its index
// against the model's progress.
class EnchantedPathStepUIBase : public EndlessTreasureStepUIBase {
  public:
    void Construct(di::Optional<AudioController> audioController,
                   di::Optional<EnchantedPathDataConverter> dataConverter,
                   di::Optional<EnchantedPathDataModel> enchantedPathDataModel);

    // The path's windows grow to their full size.
    void ScaleUp(float sec, tween::Ease ease);
    // The duration is not used: the claim lasts as long as the tick, the flights' starts and
    // the tick's particles.
    engine::Routine StartClaimAnimations(float sec);
    using EndlessTreasureStepUIBase::PlayAnimation;
    // On the track `waitFor` names (1 for every call here); ends at once.
    engine::Routine PlayAnimation(skeleton::SkeletonAnimation* animation, std::string key,
                                  float waitFor);
    void PlayRewardCoveredObjectOpenSound();
    void PlayCoverObjectOpenSound() { PlayRewardCoveredObjectOpenSound(); }
    // Does nothing: the popup scales and moves in separate tweens.
    void ScaleUpAndMove(engine::Transform*, float) {}

  protected:
    // The step record of `stepOrder` with the window's index kept; null (logged) when the
    // path has none.
    const EnchantedPathOfferTierModel* TakeStep(std::int32_t stepOrder);
    bool IsCurrentStep(std::int32_t stepOrder) const;
    void ShowRewards(const EnchantedPathOfferTierModel& step, std::int32_t stepOrder);
    // The treasure's own hand-over is not used: the path's buttons take their step here.
    void HandStepToListener(const EndlessTreasureStepDataModel&, bool) override {}

    std::shared_ptr<EnchantedPathDataConverter> _dataConverter;
    std::shared_ptr<EnchantedPathDataModel> _enchantedPathDataModel;
};

// A free window: a later step may hide its reward under a cover, which shakes on every slide
// until the window unlocks.
class EnchantedPathFreeStepUI final : public EnchantedPathStepUIBase {
  public:
    static constexpr const char* kTypeName = "EnchantedPathFreeStepUI";

    engine::Ref<engine::Animator> coveredAnimator;
    engine::Ref<skeleton::SkeletonAnimation> coveredSkeletonGraphic;
    engine::Ref<EnchantedPathFreeButtonListener> _enchantedPathFreeButton;

    void Move(engine::Transform* target, float sec, tween::Ease ease) override;
    void InitPopup(std::int32_t stepOrder) override;
    void StartUnlockAnimations() override;
    void SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) override;

    bool Unlocked() const { return _unlocked; }
    // The animator's object when set, else the skeletal graphic's.
    engine::GameObject* CoverObject() const;

  private:
    void PlayCover(const char* key);

    bool _unlocked = false;
};

// A paid window: its button sells its own step's product.
class EnchantedPathIAPStepUI final : public EnchantedPathStepUIBase {
  public:
    static constexpr const char* kTypeName = "EnchantedPathIAPStepUI";

    engine::Ref<EnchantedPathIAPButtonListener> _enchantedPathIAPButtonListener;

    void InitPopup(std::int32_t stepOrder) override;
    void StartUnlockAnimations() override;
    void SetButtonListenerStateAfterShiftAnimation(bool availableToClaim) override;
};

}  // namespace pev
