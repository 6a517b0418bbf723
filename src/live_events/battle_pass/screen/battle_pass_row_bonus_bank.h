/*
 * Declares the row that closes the ladder, together with the entry points the screen's animations
 * drive. PlayUnlockAnimation runs beside the paid cells' own after a purchase. OpenProgressBar is
 * awaited once the last step fills, before the header turns to bank keys, and ProgressBarFill
 * follows whenever the header's bank bar reaches full.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

class AudioController;
class BattlePassController;
class BattlePassDataModel;
class PopoverProvider;

// The bank row below the ladder: the coins an owner collects with the keys earned after the
// last step, behind a padlock while the pass is not owned.
class BattlePassRowBonusBank : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassRowBonusBank";
    static constexpr float kCounterDuration = 0.4f;

    engine::Ref<engine::ObjectTemplate> _popoverObject;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::GameObject> _progressBarGroup;
    engine::Ref<engine::Slider> _progressBarSlider;
    engine::Ref<engine::Text> _progressBarText;
    engine::Ref<engine::Button> _popoverButton;
    engine::Ref<engine::Transform> _popoverPosition;
    engine::Ref<engine::Animator> _lockAnimator;

    BattlePassRowBonusBank();

    std::int64_t UIProgress() const { return _uiProgress; }

    void PlayUnlockAnimation();
    // A routine, so the step walk can yield on it and hold back the header's bank count until the
    // row has opened.
    engine::Routine OpenProgressBar(float duration);
    // Returns nothing to wait on, because the screen calls it from a tween's completion callback.
    // Two bank steps earned at once mean two calls, one after each header fill.
    void ProgressBarFill(float duration);
    void SetProgressBarUI();
    void OpenPopover();

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<BattlePassDataModel> battlePassDataModel,
                   std::shared_ptr<PopoverProvider> popoverProvider,
                   std::shared_ptr<AudioController> audioController);
    void PlayOnce(const char* sound);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    std::shared_ptr<PopoverProvider> _popoverProvider;
    std::shared_ptr<AudioController> _audioController;
    std::int64_t _uiProgress = 0;
    int _uiStep = 0;
    // Neither animator parameter has an initial value here, unlike the two counters above, so both
    // are unusable until assigned.
    int _unlockAnimatorParameter;
    int _lockShakeAnimatorParameter;
    // Owns the registration of the popover button's click, so its lifetime decides how long the
    // handler can be called.
    Subscription popoverClick_;
};

}  // namespace pev
