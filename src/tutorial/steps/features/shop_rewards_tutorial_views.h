#pragma once

#include <cstdint>
#include <memory>

#include "foundation/models/player_data.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "startup/ads/i_interstitial_show_condition.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The first shop-rewards tutorial popup's button: pages the map to `screenIndex`, then closes
// the popup.
class ShopRewardsTutorialButton : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "ShopRewardsTutorialButton";
    static constexpr const char* kPopup = "Popup_ShopRewards_Tutorial_StepOne";

    std::int32_t screenIndex = 0;

    void Construct(di::Optional<SliderMenuController> sliderMenuController,
                   std::shared_ptr<PopupManager> popupManager);

  protected:
    void OnClickListener() override;

  private:
    engine::Ref<SliderMenuController> _sliderMenuController;
    std::shared_ptr<PopupManager> _popupManager;
};

// Keeps the second popup's content over the shop's first reward: the shop moves its content
// down while ads show (no "RemoveAds" and interstitials allowed); otherwise the content moves
// up by kMoveUp, once, when this first becomes active.
class ShopRewardsTutorialStepTwoUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ShopRewardsTutorialStepTwoUI";
    static constexpr float kMoveUp = 160.0f;

    engine::Ref<engine::RectTransform> _tutorialContainerRectTransform;
    bool _shownRemoveAds = false;

    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::Optional<IInterstitialShowCondition> interstitialShowCondition);

    bool ShouldMoveDown() const;
    void UpdateTutorialPosition();

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<IInterstitialShowCondition> _interstitialShowCondition;
    bool _positioned = false;
};

}  // namespace pev
