#pragma once

#include <memory>

#include "foundation/player_data/consumable_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_config.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/popover/popover_provider.h"

namespace pev {

class AudioController;
class BattlePassConfig;
class BattlePassController;
class BattlePassDataModel;
class BattlePassRowButtonListener;
class ConsumableItemUIHelper;
class PopoverProvider;
class PopupManager;

// One reward cell of a ladder row: the reward picture, a claim button once the step is
// reached, a tick once claimed and a popover when tapped. Set up again on every enable; the
// tap listener is attached once, since the popup stack hides and shows the screen whenever
// another popup opens above it.
class BattlePassRow : public engine::Behaviour {
  public:
    static constexpr float kClaimScaleDuration = 0.5f;
    static constexpr int kFlightLayerOrder = 20;

    int RowIndex = 0;
    int UIStep = 0;
    ConsumableData Reward;
    bool IsTutorialStep = false;
    engine::Ref<ConsumableItemUIHelper> UIHelper;
    engine::Ref<InOutController<ConsumableData>> _floatInOutController;
    engine::Ref<engine::Image> RewardImage;
    engine::Ref<engine::Text> RewardCount;
    engine::Ref<engine::Image> ChestImage;
    engine::Ref<BattlePassRowButtonListener> RewardClaimButton;
    engine::Ref<engine::GameObject> _tickImage;
    engine::Ref<engine::ObjectTemplate> PopoverObject;
    engine::Ref<engine::RectTransform> RowRect;
    engine::Ref<engine::Transform> TopPopoverPosition;
    engine::Ref<engine::Transform> BotPopoverPosition;
    engine::Ref<engine::Button> PopoverButton;

    void SetRowProperties(int index, int uiStep, engine::Ref<engine::ScrollRect> scrollRect);
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }

    engine::Routine OpenClaimButtonAnimation(float duration);
    engine::Routine OpenTickImage(float duration);
    // The popover claim: grants the cell's reward and flies it from the cell. The flight is
    // not stopped when the screen closes.
    bool GiveReward(bool paidReward);
    // A flight of this cell's rewards is still in the air.
    bool FlightRunning() const;

    virtual bool IsPaid() const = 0;

  protected:
    void OnEnable() override;
    void OnDestroy() override;

    virtual void SetStepUI() = 0;
    virtual void SetStepButton() = 0;
    virtual void OpenPopover() = 0;
    virtual void SetPopoverButton();
    // The single-item picture and amount, or the chest for any other count.
    void ShowReward(engine::Sprite* chest);
    void ShowClaimButton(bool shown);
    void ShowTick();
    // Attaches `handler` to the popover button once for the cell's life.
    template <class F>
    void ListenOnce(F handler) {
        if (popoverClick_.Active() || !PopoverButton) return;
        popoverClick_ = PopoverButton->onClick.Subscribe(std::move(handler));
    }
    void OpenTextPopover(const char* key);
    void OpenItemListPopover();
    void PlayOnce(const char* sound);

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
    std::shared_ptr<BattlePassConfig> _battlePassConfig;
    std::shared_ptr<PopoverProvider> _popoverProvider;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<InOutControllerReferences> _inoutControllerReferences;
    engine::Ref<CoroutineRunner> _coroutineRunner;
    engine::Ref<engine::ScrollRect> _scrollRect;
    Subscription popoverClick_;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController,
                   std::shared_ptr<BattlePassDataModel> battlePassDataModel,
                   std::shared_ptr<BattlePassConfig> battlePassConfig,
                   std::shared_ptr<PopoverProvider> popoverProvider,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<AudioController> audioController,
                   std::shared_ptr<InOutControllerReferences> inoutControllerReferences,
                   engine::Ref<CoroutineRunner> coroutineRunner);
};

// The free reward of a row. Row 0's tutorial cell claims on a tap of its popover button and
// shows its tick when the tutorial's claim button is pressed.
class BattlePassFreeStep : public BattlePassRow {
  public:
    static constexpr const char* kTypeName = "BattlePassFreeStep";
    bool IsPaid() const override { return false; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void SetStepUI() override;
    void SetStepButton() override;
    void OpenPopover() override;
    void SetPopoverButton() override;

  private:
    Subscription tutorialClaim_;
};

// The premium reward of a row, behind a padlock while the pass is not owned (and, for a
// pass bought during this run, until the screen plays the unlock).
class BattlePassPaidStep : public BattlePassRow {
  public:
    static constexpr const char* kTypeName = "BattlePassPaidStep";

    engine::Ref<engine::Animator> _lockAnimator;

    BattlePassPaidStep();
    bool IsPaid() const override { return true; }
    void PlayUnlockAnimation();

  protected:
    void SetStepUI() override;
    void SetStepButton() override;
    void OpenPopover() override;
    void SetPopoverButton() override;

  private:
    void OpenPurchasePopup();

    int _lockUnlockAnimatorParameter;
    int _lockShakeAnimatorParameter;
};

}  // namespace pev
