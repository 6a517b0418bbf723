#pragma once

#include <memory>

#include "economy/life/life_controller.h"
#include "economy/timers/energy_timer.h"
#include "foundation/models/player_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

inline constexpr const char* kLifeShopPopup = "Popup_LifeShop";

// The lives of the display copy in a top bar: the count or the unlimited icon, and the plus
// button while lives can be bought. The bar's EnergyTimer writes the time.
class LifeTopBarUI : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> lifeImage;
    engine::Ref<engine::Text> lifeCountText;
    engine::Ref<engine::GameObject> plusButton;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Sprite> singleLifeIcon;
    engine::Ref<engine::Sprite> unlimitedLifeIcon;
    engine::Ref<EnergyTimer> _energyTimer;

    void UpdateUI();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<LifeController> lifeController,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData);

    std::shared_ptr<LifeController> _lifeController;
    std::shared_ptr<PlayerData> _uiPlayerData;
    Subscription dataChanged_;
    Subscription timerUpdate_;
};

// The life bar's button: opens the life shop.
class LifeBarButtonListener : public AbstractButtonListener {
  public:
    // Only while lives can be bought; otherwise the button is left as it is.
    void TryActivateButton() override;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<PlayerData> playerData);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<PlayerData> _playerData;
};

// Lives and unlimited time of one copy of the player data.
struct LifeReading {
    static std::int64_t Lives(const PlayerData* data);
    static std::int64_t Cap(const PlayerData* data);
    // Unlimited time runs now (device clock).
    static bool Unlimited(const PlayerData* data);
};

}  // namespace pev
