#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "offers/kinds/growing/growing_controller.h"
#include "offers/tiers/tier_manager.h"
#include "offers/views/common/offers_buy_button_listener.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// One step of the growing screen: claimed (bought), current or locked by the model's order
// number, read when it is enabled and again when a claimed purchase has played.
class OffersStepViewUI : public engine::Behaviour {
  public:
    std::int32_t stepIndex = 0;
    engine::Ref<engine::Image> offerIcon;
    engine::Ref<engine::Text> offerAmount;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> claimedButton;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::GameObject> tickObject;
    engine::Ref<engine::GameObject> claimedBackground;
    engine::Ref<engine::GameObject> currentStepParticle;
    engine::Ref<engine::Animator> lockAnimator;
    std::string unlockAnimationTriggerParameter;

    void Construct(di::Optional<GrowingDataModel> growingDataModel,
                   di::Optional<GrowingController> growingController);
    void SetOfferData(engine::Sprite* newIcon, const std::string& newCount);
    void UpdateUI();

    bool IsLocked() const { return _isLocked; }
    bool IsClaimed() const { return _isClaimed; }

  protected:
    void OnEnable() override;
    void OnDestroy() override { animationDone_.Reset(); }

  private:
    void ReadState();

    bool _isLocked = false;
    bool _isClaimed = false;
    std::shared_ptr<GrowingDataModel> _growingDataModel;
    std::shared_ptr<GrowingController> _growingController;
    Subscription animationDone_;
};

// The growing screen: header, subtitle, the remaining time written once, and the start tier's
// first three packages on its steps. Its close button closes it in every state: the claim of
// the last package reopens the screen when the offer can no longer be bought, and the player
// must still be able to leave it.
class GrowingOfferUIManager : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> headerTitle;
    engine::Ref<engine::Text> headerSubtitle;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<OffersStepViewUI> offerStepOne;
    engine::Ref<OffersStepViewUI> offerStepTwo;
    engine::Ref<OffersStepViewUI> offerStepThree;
    engine::Ref<ConsumableItemUIHelper> consumableItemUIHelper;

    void Construct(di::Optional<GrowingController> growingController,
                   di::Optional<GrowingDataConverter> growingDataConverter,
                   di::Optional<GrowingDataModel> growingDataModel,
                   di::Optional<PopupManager> popupManager, di::Optional<TierManager> tierManager);

    void SetUI();
    void UpdateOffers(int tierLevel);
    void UpdateOfferStepUI(OffersStepViewUI* panel, int tierLevel, int orderNumber);
    void CloseUI();
    // Whole days unpadded, the localised "d", a space, hours as "00" and the localised "h";
    // below a day "00:00:00".
    static std::string GetFormattedTimerString(std::int64_t secs);

  protected:
    void Start() override;
    void OnEnable() override { SetUI(); }

  private:
    std::shared_ptr<GrowingController> _growingController;
    std::shared_ptr<GrowingDataConverter> _growingDataConverter;
    std::shared_ptr<GrowingDataModel> _growingDataModel;
    std::shared_ptr<PopupManager> _popupManager;
    std::string _popupName;
    int _tierLevel = 1;
    Subscription close_;
};

// A step's buy button: the start tier's package of its order number; a tap on a locked step
// only shakes the lock.
class GrowingOfferBuyButtonListener final : public OffersBuyButtonListener {
  public:
    static constexpr const char* kLockShake = "LockShake";

    std::int32_t orderNumber = 0;
    engine::Ref<engine::Animator> lockAnimator;

    void Constructor(di::Optional<GrowingDataConverter> growingDataConverter,
                     di::Optional<GrowingDataModel> growingDataModel);
    void SetOfferProduct();

  protected:
    void OnEnable() override { SetOfferProduct(); }
    void OnClickListener() override;

  private:
    std::shared_ptr<GrowingDataConverter> _growingDataConverter;
    std::shared_ptr<GrowingDataModel> _growingDataModel;
};

}  // namespace pev
