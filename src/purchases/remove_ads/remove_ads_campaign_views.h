#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "purchases/remove_ads/remove_ads_campaign_controller.h"
#include "purchases/remove_ads/remove_ads_campaign_data.h"
#include "purchases/remove_ads/remove_ads_data_model.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "purchases/shop/in_app_shop_rows.h"
#include "purchases/store/iap_controller.h"
#include "startup/ads/i_interstitial_show_condition.h"

namespace pev {

// The package card of the campaign popup: only the header follows the product; picture and
// badge are the stage decoration's.
class RemoveAdsCampaignUI : public InAppPackageUI {
  protected:
    void SetPackageUIContent(const KestrovaIAPPackageProductSO& product) override {
        if (auto* header = headerText.Get())
            header->SetText(
                GetTranslationFromLocalizedTexts::GetLocalizedText(product.Description()));
    }
    void SetPackageBadge(bool, const std::string&) override {}
};

// The campaign popup: moves the campaign on when it opens, shows the stage's package and
// decoration, and counts the stage down while it is open.
class RemoveAdsCampaignPopupController : public engine::Behaviour {
  public:
    static constexpr const char* kNoStage =
        "RemoveAdsCampaignPopupController | The campaign data has no entry for stage {0}.";

    std::int32_t LastCampaignIndex = RemoveAdsCampaignController::kLastCampaignIndex;
    engine::Ref<InAppPackageUI> inAppPackageUI;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::GameObject> timerGO;
    engine::Ref<engine::Transform> popupInstantiate;

    // The product on the package card.
    std::shared_ptr<KestrovaIAPPackageProductSO> GetRemoveAdsCampaign() const;
    engine::GameObject* Decoration() const { return _decoration.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<RemoveAdsCampaignController> removeAdsCampaign,
                   std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel,
                   std::shared_ptr<RemoveAdsCampaignData> removeAdsCampaignData);
    void ProductStep();
    void ShowDecoration();
    void ShowTime();

    std::shared_ptr<RemoveAdsCampaignController> _removeAdsCampaign;
    std::shared_ptr<RemoveAdsDataModel> _removeAdsDataModel;
    std::shared_ptr<RemoveAdsCampaignData> _removeAdsCampaignData;
    // One decoration at a time: a popup shown again after one above it closed is enabled again.
    engine::Ref<engine::GameObject> _decoration;
};

// The campaign popup's buy button: sells the product the card shows.
class RemoveAdsCampaignBuyButtonListener : public InAppBuyButtonListener {
  public:
    engine::Ref<RemoveAdsCampaignPopupController> _removeAdsCampaignPopupController;

  protected:
    void Start() override;
};

// The campaign's button on the map: for non-buyers up to level 200 once the level-flow step
// has shown the campaign popup, while interstitials are on for the player. Any purchase hides
// it at once.
class RemoveAdsCampaignMapButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kPurchaseException =
        "Exception on RemoveAdsCampaignMapButtonController OnPurchaseSuccess. {0}";

    int MaxCampaignLevel = 200;
    engine::Ref<engine::GameObject> mapButton;

    // Whether the button is due now.
    bool ShouldShow() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                   di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel,
                   di::Optional<IInterstitialShowCondition> adsController);
    void OnPurchaseSucceeded();

    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<RemoveAdsDataModel> _removeAdsDataModel;
    std::shared_ptr<IInterstitialShowCondition> _adsController;
    Subscription _purchaseSucceeded;
};

// The countdown on the campaign's map button; it starts the next stage as one ends.
class RemoveAdsCampaignButtonTimer : public engine::Behaviour {
  public:
    std::int32_t LastCampaignIndex = RemoveAdsCampaignController::kLastCampaignIndex;
    std::int32_t FirstCampaignIndex = 0;
    engine::Ref<engine::GameObject> timeGroup;
    engine::Ref<engine::Text> timerText;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<RemoveAdsCampaignController> removeAdsCampaign,
                   std::shared_ptr<RemoveAdsDataModel> removeAdsDataModel);

    std::shared_ptr<RemoveAdsCampaignController> _removeAdsCampaign;
    std::shared_ptr<RemoveAdsDataModel> _removeAdsDataModel;
};

}  // namespace pev
