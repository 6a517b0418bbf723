/*
 * Declares the engine behaviours that show the piggy bank's current step, claim or sell it, and
 * open its information screen. The popup and the animation controller refer to each other: the
 * popup has a field for the controller, and the controller is given the popup through a setter.
 * The free claim button reaches the animation controller directly, and that controller in turn
 * reaches the step strip. Bank state comes from an injected PiggyBankController. Dependencies
 * arrive through private Construct methods that di::InjectAccess may call as a friend, so the
 * injected pointers are null before that call.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/fly_text/fly_text_provider.h"
#include "live_features/piggy_bank/controller/piggy_bank_controller.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/animation_curve.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// Both types appear below only as the argument of engine::Ref, so a declaration is enough here. A
// source file that calls into the strip has to include the strip's own header.
class PiggyBankAnimationController;
class PiggyBankScrollerController;

namespace piggy_bank_popup {
// The strip's cell plays its unlock sound under this same name, written there as a literal, so a
// rename has to reach both places.
inline constexpr const char* kSounds = "PiggyBankSounds";
inline constexpr const char* kInfoScreen = "Screen_PiggyBank_Info";
inline constexpr const char* kGreyHint = "Description_Popup_InOut_3_PiggyBank";
// The strip's locked-cell hint passes the same three numbers, 0.8, 0.5 and 1.5, as literals.
// Change them together if the two hints are to stay alike.
inline constexpr float kHintUp = 0.8f;
inline constexpr float kHintDown = 0.5f;
inline constexpr float kHintSize = 1.5f;
}  // namespace piggy_bank_popup

// The bank popup: the current step's coins and bar (first checkpoint as the mid reward,
// last as the final), its piggy and one of four claim buttons. New coins count up when it
// opens; a claim or a purchase breaks the piggy, flies the coins and slides the next one in.
class PiggyBankPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankPopupUI";
    // Equal to the strip's kJumpDuration but defined separately, so changing one does not move the
    // other.
    static constexpr float kProgressDuration = 0.8f;
    static constexpr float kClaimCountDuration = 1.5f;
    static constexpr int kFlightLayer = 20;

    engine::Ref<PiggyBankAnimationController> _piggyBankAnimationController;
    engine::Ref<InOutController<ConsumableData>> _successiveInOutController;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Slider> _progressBar;
    engine::Ref<engine::GameObject> _midReward;
    engine::Ref<engine::Text> _midRewardText;
    engine::Ref<engine::GameObject> _midRewardReached;
    engine::Ref<engine::Text> _finalRewardText;
    engine::Ref<engine::Transform> _piggyParent;
    engine::Ref<engine::Transform> _piggyInPosition;
    engine::Ref<engine::Transform> _piggyMiddlePosition;
    engine::Ref<engine::Transform> _piggyOutPosition;
    engine::Ref<engine::Transform> _animationTextPosition;
    // Both curves run from value 0 at time 0 to value 1 at time 1, so a normalised time gives a
    // normalised amount. They are only defaults, since the fields are public and can be replaced.
    engine::AnimationCurve inCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve outCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::GameObject> _freeClaimButton;
    engine::Ref<engine::GameObject> _paidClaimButton;
    engine::Ref<engine::Button> _freeGreyButton;
    engine::Ref<engine::Button> _paidGreyButton;
    engine::Ref<engine::Transform> _piggyBankPopover;
    engine::Ref<engine::ParticleSystem> _progressBarFullParticle;
    engine::Ref<engine::Button> _piggyBankInfoButton;
    engine::Ref<engine::Transform> _coinInOutStartPosition;
    std::vector<engine::Ref<engine::Sprite>> _crackedPiggyImages;
    engine::Ref<engine::Image> _mainCrackedPiggyImage;

    // The step to draw is the caller's choice, passed in as an argument. Steps count from 1, as in
    // the strip's cell data.
    void SetUI(std::int32_t step);
    void SetUpClaimButton();
    void CompletedUI();
    void CheckAnimations();
    void SetPiggyCrackedImage();
    void InstantiateFlyTextAnimation();
    void AddTextAnimation();
    // A coroutine, so its work can be spread over frames. Bank or popup state read before a yield
    // may have changed by the time the body resumes.
    engine::Routine ProgressBarAnimationCor();
    // The amount is taken by value and lives in the coroutine's frame, so it stays fixed even if
    // the bank moves on to its next step while the claim is still playing.
    engine::Routine PiggyClaimAnimationCor(std::int32_t coinAmount);
    void BreakPiggy();
    engine::Routine UpdateUICoin(std::int32_t coinAmount);
    engine::Routine SwitchPiggyImageCor();

    // Hands out a plain pointer without ownership. It is null before injection and must not be
    // kept longer than the popup's own share of the controller.
    PiggyBankController* Controller() const { return _piggyBankController.get(); }
    // A reference to the popup's own member, so it follows later changes. Copy the pair to compare
    // the progress before and after an animation.
    const PiggyBankController::ProgressPair& UiProgress() const { return _uiProgress; }
    bool IsAnimating() const { return animating_; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    // The first two dependencies are plain shared pointers, while the last two are wrapped as
    // optional and may be absent. The strip's cell takes the same text provider as an optional and
    // tests it before use.
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController,
                   std::shared_ptr<AudioController> audioController,
                   di::Optional<FlyTextProvider> animationTextProvider,
                   di::Optional<InOutControllerReferences> inOutControllerReferences);
    void ShowProgress(float bar, std::int32_t number);
    void PlacePiggy(std::int32_t step);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    std::shared_ptr<AudioController> _audioController;
    std::shared_ptr<FlyTextProvider> _animationTextProvider;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    // The popup's own copy of the progress, held by value. It does not follow the controller by
    // itself, which lets the screen count up from an older amount.
    PiggyBankController::ProgressPair _uiProgress;
    engine::Ref<engine::GameObject> _piggyBankVisualGO;
    engine::Ref<engine::GameObject> _piggyBankBreakParticle;
    bool animating_ = false;
    // Held as a member so that the bag's lifetime ends with the popup's.
    SubscriptionBag hints_;
};

// Plays the claim of a paid-out step: after a purchase when the popup shows again, after a
// free claim at once; the strip glides to the next step.
class PiggyBankAnimationController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankAnimationController";

    // The strip's unlock and glide both read the current step from the bank's model, so they have
    // to be called after the model has moved on to the new step.
    engine::Ref<PiggyBankScrollerController> _piggyBankScrollerController;

    // The popup is not injected here. The reference stays empty until this is called, so call it
    // before starting a claim sequence.
    void SetPopupUI(PiggyBankPopupUI* popup) { _piggyBankPopupUI = engine::Ref(popup); }
    void CheckPiggyPurchased();
    void StartPiggyClaimSequence();

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController);

    std::shared_ptr<PiggyBankController> _piggyBankController;
    engine::Ref<PiggyBankPopupUI> _piggyBankPopupUI;
};

// Claims a free step: off at once; the claim plays only after a paid-out step.
class PiggyBankFreeStepClaimButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "PiggyBankFreeStepClaimButtonListener";

    // The claim is played through this reference, which is set from outside and is not part of
    // Construct.
    engine::Ref<PiggyBankAnimationController> _piggyBankAnimationController;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PiggyBankController> piggyBankController);

    std::shared_ptr<PiggyBankController> _piggyBankController;
};

// Buys the current paid step: its collected coins sold under the step's key.
class PiggyBankPaidStepClaimButtonListener : public InAppBuyButtonListener {
  public:
    static constexpr const char* kTypeName = "PiggyBankPaidStepClaimButtonListener";

  protected:
    void OnEnable() override;
    void OnClickListener() override;
    // Replaces the base listener's way of filling in the localized price, so the base class
    // decides when this runs.
    void SetPriceTextViaLocalizedPrice() override;

  private:
    friend struct di::InjectAccess;
    // This class adds a field for the bank controller only. The popup manager and the purchase
    // controller are optional and have no field of their own here.
    void Construct(di::Optional<PopupManager> popupManager,
                   di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<PiggyBankController> piggyBankController);

    std::shared_ptr<PiggyBankController> _piggyBankController;
};

// The paid step's button before its first checkpoint: the price, and no purchase.
class PiggyBankGreyPaidStepButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "PiggyBankGreyPaidStepButtonListener";

    engine::Ref<engine::Text> _priceText;
    float _defaultPrice = 0;
    std::string _productID;

    void SetButton();
    void SetProduct(const std::string& id);
    void SetPriceText();
    void SetPriceTextViaDefaultPrice();
    void SetPriceTextViaLocalizedPrice();

  protected:
    void OnEnable() override;
    // Deliberately empty override: a tap that reaches this listener does nothing.
    void OnClickListener() override {}

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<PiggyBankController> piggyBankController);

    // Kept here because this class derives from the plain button listener, not from the in-app
    // purchase one.
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<PiggyBankController> _piggyBankController;
};

// The two buttons that open the bank's information screen share the popup manager.
class PiggyBankInfoButtonBase : public AbstractButtonListener {
  private:
    // The friendship and the private Construct belong to the base, so one injection point serves
    // both derived buttons. They reach the manager only through the protected field.
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager) {
        _popupManager = std::move(popupManager);
    }

  protected:
    std::shared_ptr<PopupManager> _popupManager;
};

// Opens the bank's information screen over the popup (hidden beneath).
class PiggyBankPopupInfoButtonListener : public PiggyBankInfoButtonBase {
  public:
    static constexpr const char* kTypeName = "PiggyBankPopupInfoButtonListener";

  protected:
    void OnClickListener() override;
};

// Opens the information screen additively (what is beneath stays in view).
class PiggyBankScreenInfoButtonListener : public PiggyBankInfoButtonBase {
  public:
    static constexpr const char* kTypeName = "PiggyBankScreenInfoButtonListener";

  protected:
    void OnClickListener() override;
};

// The information screen: its sound whenever it shows.
class PiggyBankInfoScreenUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "PiggyBankInfoScreenUI";

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    // The optional is unwrapped once, so the field is simply null when no audio controller is
    // bound.
    void Construct(di::Optional<AudioController> audioController) {
        _audioController = std::move(audioController).Get();
    }
    std::shared_ptr<AudioController> _audioController;
};

}  // namespace pev
