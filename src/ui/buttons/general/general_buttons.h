#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/buttons/services/neighbour_services.h"
#include "ui/buttons/settings/settings_buttons.h"
#include "ui/popup/popup.h"

namespace pev {

class SliderMenuController;

namespace general_popups {
inline constexpr const char* kInApp = "Screen_InApp";
inline constexpr const char* kNotEnoughStar = "Popup_NotEnoughStar";
inline constexpr const char* kNoConnection = "Popup_NoConnection";
inline constexpr const char* kRateUs = "Popup_RateUs";
}  // namespace general_popups

// Closes its popup; feature close buttons derive from it and add their steps around it.
class CloseButtonListener : public PopupButtonListener {
  public:
    engine::Ref<Popup> popup;

  protected:
    void OnClickListener() override;
};

class CloseThenOpenButtonListener : public AbstractButtonListener {
  public:
    engine::Ref<Popup> _willClosePopup;
    engine::Ref<Popup> _willOpenPopup;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager) {
        _popupManager = std::move(popupManager);
    }
    std::shared_ptr<PopupManager> _popupManager;
};

// The pre-level rewarded bar closes only where the current rewarded settings allow it.
class PrePlayCloseButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IRewardedAdsRemoteConfigManager> rewardedAds,
                   std::shared_ptr<PopupManager> popupManager);
    std::shared_ptr<IRewardedAdsRemoteConfigManager> _rewardedAds;
    std::shared_ptr<PopupManager> _popupManager;
};

// The map's coin bar: the shop page of the pager.
class CoinBarButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<SliderMenuController> sliderMenuController,
                   di::Optional<IStoreOpenEventSender> storeOpenEventSender);
    engine::Ref<SliderMenuController> sliderMenuController;
    std::shared_ptr<IStoreOpenEventSender> _storeOpenEventSender;
};

// The level's coin bar: the shop above the level's popups.
class CoinBarGameSceneButtonListener : public PopupButtonListener {
  protected:
    void OnClickListener() override;
};

class StarBarButtonListener : public PopupButtonListener {
  protected:
    void OnClickListener() override;
};

class NoConnectionPopupButtonListener : public PopupButtonListener {
  protected:
    void OnClickListener() override;
};

// One star of the rate-us popup: shows the stars up to its own, sends the five-star token
// and opens the store page for five stars, closes the popup and stores the rating.
class RateUsOpenShopButtonListener : public AbstractButtonListener {
  public:
    std::uint8_t rate = 1;
    std::vector<engine::Ref<engine::GameObject>> starObjects;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(
        di::WithId<"AttributionAnalyticsEvent", std::shared_ptr<IAttributionAnalyticsEvent>>
            attribution,
        std::shared_ptr<CoreDataModel> coreDataModel, std::shared_ptr<PopupManager> popupManager);
    std::shared_ptr<IAttributionAnalyticsEvent> _attribution;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
