#pragma once

#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "live_events/battle_pass/controller/battle_pass_controller.h"
#include "live_events/battle_pass/data/battle_pass_data_model.h"
#include "live_events/battle_pass/purchase/battle_pass_iap_success_popup_handler.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/text.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "purchases/store/iap_controller.h"
#include "ui/audio/audio_controller.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The sounds of the pass's screens.
struct BattlePassSounds {
    static constexpr const char* kBank = "BattlePassSounds";
    static constexpr const char* kPurchase = "BattlePassPurchase";
    static constexpr const char* kInfo = "BattlePassInfo";
};

// Buys the premium pass. The click reports itself, names the follow-up of a success, stashes
// the purchase events' extra parameters and buys, or shows that the store is out of reach.
// A success of the pass product bought from here sends the pass's purchase event.
class BattlePassBuyButtonListener : public InAppBuyButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassBuyButtonListener";

    std::string _source;

    void SetButton();
    void SetPriceTextViaLocalizedPrice() override;

  protected:
    void OnClickListener() override;
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(
        std::shared_ptr<BattlePassController> battlePassController,
        std::shared_ptr<BattlePassIAPSuccessPopupHandler> battlePassIAPSuccessPopupHandler,
        di::Optional<PopupManager> popupManager,
        di::Optional<IAPController<PlayerData>> iapController);
    void Disarm();

    std::shared_ptr<BattlePassController> _battlePassController;
    std::shared_ptr<BattlePassIAPSuccessPopupHandler> _battlePassIAPSuccessPopupHandler;
    Subscription succeeded_;
    Subscription failed_;
};

// Writes the pass product's price when enabled.
class BattlePassWritePrice : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassWritePrice";

    engine::Ref<engine::Text> _text;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<BattlePassController> battlePassController);

    std::shared_ptr<IAPController<PlayerData>> _iapController;
    std::shared_ptr<BattlePassController> _battlePassController;
};

// The pass's banner: opens the purchase popup, the play-on variant inside a level.
class BattlePassBannerButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassBannerButtonListener";

    std::string _eventSource;

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<BattlePassController> battlePassController);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<BattlePassController> _battlePassController;
};

// Removes its object once the pass is bought.
class BattlePassBannerDestroyer : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassBannerDestroyer";

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassController> battlePassController);

    std::shared_ptr<BattlePassController> _battlePassController;
    Subscription purchased_;
};

// Opens the purchase popup over the open one.
class BattlePassOpenAdditivelyPurchasePopupButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassOpenAdditivelyPurchasePopupButtonListener";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<BattlePassController> battlePassController);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<BattlePassController> _battlePassController;
};

// The activate button for a pass not owned, the "activated" text for an owned one.
class BattlePassActivateButtonUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "BattlePassActivateButtonUI";

    engine::Ref<engine::GameObject> _activatedTextObject;
    engine::Ref<engine::GameObject> _activateButtonObject;

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<BattlePassDataModel> battlePassDataModel);

    std::shared_ptr<BattlePassDataModel> _battlePassDataModel;
};

// Plays one of the pass's sounds when its screen is enabled.
class BattlePassScreenSound : public engine::Behaviour {
  protected:
    explicit BattlePassScreenSound(const char* sound) : sound_(sound) {}
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<AudioController> audioController);

    const char* sound_;
    std::shared_ptr<AudioController> _audioController;
};

class BattlePassPurchaseScreenUI : public BattlePassScreenSound {
  public:
    static constexpr const char* kTypeName = "BattlePassPurchaseScreenUI";
    BattlePassPurchaseScreenUI() : BattlePassScreenSound(BattlePassSounds::kPurchase) {}
};

class BattlePassInfoScreenUI : public BattlePassScreenSound {
  public:
    static constexpr const char* kTypeName = "BattlePassInfoScreenUI";
    BattlePassInfoScreenUI() : BattlePassScreenSound(BattlePassSounds::kInfo) {}
};

// Opens the info screen over the open one.
class BattlePassScreenInfoButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassScreenInfoButtonListener";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<PopupManager> _popupManager;
};

// The start popup's button: swaps the start popup for the pass screen.
class BattlePassStartButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kTypeName = "BattlePassStartButtonListener";
    static constexpr const char* kSource = "bp_start";

  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<BattlePassController> battlePassController);

    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<BattlePassController> _battlePassController;
};

}  // namespace pev
