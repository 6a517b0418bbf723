#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "live_features/campaign_theme/campaign_theme.h"
#include "live_features/campaign_theme/data/campaign_theme_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "purchases/shop/in_app_shop_rows.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// Which package, discount and background the player sees: buyers the big package.
struct CampaignThemeOffer {
    const KestrovaIAPPackageProductSO* product = nullptr;
    float discount = 0;
    const engine::ObjectTemplate* popupBackground = nullptr;

    static CampaignThemeOffer For(const CampaignThemeDatas& entry, bool isBuyer);
};

// The current entry of the theme campaign (the list's entry at the model's index), or null.
const CampaignThemeDatas* CurrentCampaignThemeEntry(const CampaignThemeDataSO* datas,
                                                    const CampaignThemeDataModel* model);

// The package card of "Popup_CampaignTheme": the player's package, the entry's background,
// slogan and header, and the discount badge.
class CampaignThemeUI : public InAppPackageUI {
  public:
    static constexpr const char* kDefaultBadgeKey = "%{0} Off";

    engine::Ref<engine::Transform> campaignBgTransform;
    engine::Ref<engine::Text> sloganText;
    engine::Ref<engine::Text> headText;
    std::string discountPercentageLocalizationKey = kDefaultBadgeKey;
    float discountPercentage = 0;

    void SetProductData();
    void SetBackgroundImageData();
    void SetTexts();
    void SetDiscountBadgeText(const std::string& discount);

  protected:
    void OnEnable() override;
    void OnDisable() override { coreChanged_.Reset(); }
    // The product's own header, image and badge are not shown on this card.
    void SetPackageUIContent(const KestrovaIAPPackageProductSO&) override {}

  private:
    friend struct di::InjectAccess;
    void Constructor(std::shared_ptr<CampaignThemeDataModel> model,
                     std::shared_ptr<CoreDataModel> coreDataModel,
                     std::shared_ptr<CampaignThemeDataSO> datas);

    std::shared_ptr<CampaignThemeDataModel> _campaignThemeDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CampaignThemeDataSO> _campaignThemeDataSo;
    engine::Ref<engine::GameObject> background_;
    Subscription coreChanged_;
};

// The buy button of "Popup_CampaignTheme", with the price the package would cost without its
// discount beside its own.
class CampaignThemeBuyButtonListener : public InAppBuyButtonListener {
  public:
    engine::Ref<engine::Text> beforeDiscountPriceText;
    float discountPercentage = 0;

    std::shared_ptr<KestrovaIAPPackageProductSO> CurrentProduct() const;
    static std::optional<float> GetPriceBeforeDiscount(float currentDiscountPercentage,
                                                       float price);

  protected:
    void OnEnable() override;
    void SetPriceTextViaDefaultPrice() override;
    void SetPriceTextViaLocalizedPrice() override;

  private:
    friend struct di::InjectAccess;
    void Constructor(std::shared_ptr<CampaignThemeDataModel> model,
                     std::shared_ptr<CoreDataModel> coreDataModel,
                     std::shared_ptr<CampaignThemeDataSO> datas);
    // The label shows `text`, or hides when there is no price before the discount.
    void ShowBeforeDiscount(const std::optional<float>& price, const std::string& prefix,
                            const std::string& suffix);

    std::shared_ptr<CampaignThemeDataModel> _campaignThemeDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CampaignThemeDataSO> _campaignThemeDataSo;
    std::shared_ptr<KestrovaIAPPackageProductSO> SO;
};

// The campaign's map button: shown while the campaign runs, from the level after its valid
// level, until the player buys its package.
class CampaignThemeButton : public engine::Behaviour {
  public:
    static constexpr const char* kPurchaseException =
        "Exception on CampaignThemeButton OnPurchaseSuccess. {0}";

    engine::Ref<engine::GameObject> campaignButton;
    engine::Ref<engine::Transform> campaignButtonBgTransform;

    bool ShouldShow() const;
    void ButtonActions();
    void OnPurchaseSuccess(const IAPControllerBase::ProductPtr& product, double localizedPrice,
                           const std::string& isoCurrencyCode);

    void Construct(std::shared_ptr<CampaignThemeDataModel> model,
                   di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CampaignThemeDataSO> datas,
                   std::shared_ptr<CampaignTheme> campaignTheme);

  protected:
    void Awake() override;
    void OnEnable() override { ButtonActions(); }
    void OnDisable() override { purchase_.Reset(); }

  private:
    void Renew();

    std::shared_ptr<CampaignThemeDataModel> _campaignThemeDataModel;
    std::shared_ptr<IAPControllerBase> _iapController;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<CampaignThemeDataSO> _campaignThemeDataSo;
    std::shared_ptr<CampaignTheme> _campaignTheme;
    engine::Ref<engine::GameObject> background_;
    bool renewed_ = false;
    Subscription purchase_;
};

// The sale badge beside the map button.
class CampaignThemeSaleText : public engine::Behaviour {
  public:
    void Construct(std::shared_ptr<CampaignThemeDataModel> model,
                   std::shared_ptr<CampaignThemeDataSO> datas);

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<CampaignThemeDataModel> _campaignThemeDataModel;
    std::shared_ptr<CampaignThemeDataSO> _campaignThemeDataSo;
    engine::Ref<engine::GameObject> badge_;
};

// The map button's click: opens the campaign's popup.
class CampaignThemeMapButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kPopupName = "Popup_CampaignTheme";

    void Construct(std::shared_ptr<PopupManager> popupManager) {
        _popupManager = std::move(popupManager);
    }

  protected:
    void OnClickListener() override {
        if (_popupManager) _popupManager->OpenPopup(kPopupName, true);
    }

  private:
    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
