#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boosters/catalogue/consumable_item_ui_helper.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "offers/core/offer_system_controller.h"
#include "offers/kinds/buy_one_get_two/buy_one_get_two_controller.h"
#include "offers/views/common/offers_buy_button_listener.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/buttons/services/in_out_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// One picture and amount of a step's reward.
class BuyOneGetTwoRewardViewUI final : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Text> rewardCountText;

    void SetRewardUI(engine::Sprite* sprite, const std::string& text);
};

// The paid package or one free reward of the popup. Every enable applies the lock and claimed
// rules again from the saved model, so the popup keeps no state of its own.
class BuyOneGetTwoStepViewUI : public engine::Behaviour {
  public:
    engine::Ref<ConsumableItemUIHelper> consumableItemUIHelper;
    std::vector<engine::Ref<BuyOneGetTwoRewardViewUI>> rewardList;
    engine::Ref<engine::Animator> lockAnimator;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> claimedButton;
    engine::Ref<engine::GameObject> claimedGroup;

    void Construct(di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel,
                   di::Optional<BuyOneGetTwoController> buyOneGetTwoController);

    virtual bool IsLocked() const = 0;
    virtual bool IsClaimed() const = 0;
    // The free rewards unlock once after the purchase: the first view to see it plays it.
    virtual void CheckLockAnimation();

    void SetRewards(const ConsumableData& rewards);
    void CheckOfferLock();
    void CheckOfferClaimed();
    const ConsumableData& Rewards() const { return _rewardData; }

  protected:
    void OnEnable() override;

    std::shared_ptr<BuyOneGetTwoDataModel> _buyOneGetTwoDataModel;
    std::shared_ptr<BuyOneGetTwoController> _buyOneGetTwoController;

  private:
    void ShowLock(bool shown);

    ConsumableData _rewardData;
    std::vector<engine::Sprite*> _rewardSpriteList;
    std::vector<std::string> _rewardCountList;
};

class BuyOneGetTwoInAppStepViewUI final : public BuyOneGetTwoStepViewUI {
  public:
    bool IsLocked() const override { return false; }
    bool IsClaimed() const override;
    void CheckLockAnimation() override {}
};

class BuyOneGetTwoFreeStepViewUI final : public BuyOneGetTwoStepViewUI {
  public:
    bool IsLocked() const override;
    bool IsClaimed() const override;
};

// The popup: the start tier's package and its two free rewards, the texts, and the close
// button only while the package is not bought (then the free claim is the way out).
class BuyOneGetTwoUIManager final : public engine::Behaviour {
  public:
    engine::Ref<BuyOneGetTwoStepViewUI> buyOffer;
    engine::Ref<BuyOneGetTwoStepViewUI> offerOne;
    engine::Ref<BuyOneGetTwoStepViewUI> offerTwo;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> closeButton;

    void Construct(di::Optional<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
                   di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel);

    void InitialBuyOffers(BuyOneGetTwoStepViewUI* view);
    void InitialFreeOffers(BuyOneGetTwoStepViewUI* view, int order);

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<BuyOneGetTwoDataConverter> _buyOneGetTwoDataConverter;
    std::shared_ptr<BuyOneGetTwoDataModel> _buyOneGetTwoDataModel;
};

// Sells the package of the start tier.
class BuyOneGetTwoBuyButtonListener final : public OffersBuyButtonListener {
  public:
    std::int32_t orderNumber = 0;

    void Constructor(di::Optional<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
                     di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel);
    void SetOfferProduct();

  protected:
    void OnEnable() override { SetOfferProduct(); }

  private:
    std::shared_ptr<BuyOneGetTwoDataConverter> _buyOneGetTwoDataConverter;
    std::shared_ptr<BuyOneGetTwoDataModel> _buyOneGetTwoDataModel;
};

// Grants both free rewards with one tap once they have been shown unlocked; before that the
// lock only shakes. The grant and the finished offer are saved in the same turn.
class BuyOneGetTwoFreeButtonListener final : public AbstractButtonListener {
  public:
    static constexpr int kLayerOrder = 20;

    engine::Ref<InOutController<ConsumableData>> defaultInOutController;
    engine::Ref<engine::Animator> lockAnimator;

    void Construct(di::Optional<BuyOneGetTwoDataModel> buyOneGetTwoDataModel,
                   di::Optional<BuyOneGetTwoDataConverter> buyOneGetTwoDataConverter,
                   di::Optional<BuyOneGetTwoController> buyOneGetTwoController,
                   di::Optional<InOutControllerReferences> controllerReferences,
                   di::Optional<PopupManager> popupManager,
                   di::Optional<OfferSystemController> offerSystemController,
                   di::Optional<PlayerData> playerData);

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<BuyOneGetTwoDataModel> _buyOneGetTwoDataModel;
    std::shared_ptr<BuyOneGetTwoDataConverter> _buyOneGetTwoDataConverter;
    std::shared_ptr<BuyOneGetTwoController> _buyOneGetTwoController;
    std::shared_ptr<InOutControllerReferences> _controllerReferences;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<PlayerData> _playerData;
};

}  // namespace pev
