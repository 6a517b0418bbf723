#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/models/player_data.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "levelend/play_on/play_on_price_provider.h"
#include "levelend/play_on/play_on_rewarded_managers.h"
#include "levelend/play_on/vared3a_play_on_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "ticks/start/level_end_carrier.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The coin continue of a play-on bar. The price is fixed when the bar opens; the player's
// first play-on is free. A continue is granted only once its coins were taken.
class PlayOnContinueButtonListener : public AbstractButtonListener {
  public:
    static constexpr const char* kShopPopup = "Screen_InApp";
    static constexpr const char* kReasonTime = "PlayOnTime";
    static constexpr const char* kReasonMove = "PlayOnMove";
    static constexpr std::int32_t kSpaceAmount = 7;
    static constexpr std::int64_t kTimeAmount = 60;
    static constexpr const char* kPaymentFailed =
        "PlayOnContinueButtonListener | The play-on payment of {0} coins was refused; no "
        "continue is granted.";
    static constexpr const char* kClickFailed =
        "PlayOnContinueButtonListener | The continue failed: ";

    engine::Ref<engine::Text> priceText;

    std::int32_t PlayOnPrice() const { return _playOnPrice; }
    void ProcessContinue(const std::string& reason);

  protected:
    void Awake() override;
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData,
                   std::shared_ptr<PopupManager> popupManager,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<Vared3APlayOnController> playOnController,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData,
                   std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel,
                   std::shared_ptr<IPlayOnPriceProvider> playOnPriceProvider);

    void SetPlayOnPrice();
    void SetPlayOnPriceText();
    bool IsLevelTimeEnded() const;

    std::int32_t _playOnPrice = 0;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayerData> _uiPlayerData;
    std::shared_ptr<PopupManager> _popupManager;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<Vared3APlayOnController> _vared3APlayOnController;
    std::shared_ptr<LevelEndCarrier> _levelEndDataVared3A;
    std::shared_ptr<PlayOnCommonDataModel> _playOnCommonDataModel;
    std::shared_ptr<IPlayOnPriceProvider> _playOnPriceProvider;
};

// The free section of a bar on the player's first play-on: a speech with a coin figure,
// then a background and a pointing hand on the coin button.
class PlayOnFreeCoinSectionBaseController : public engine::Behaviour {
  public:
    static constexpr const char* kFreeCoinText = "900";
    static constexpr const char* kSpeechKey = "Description_PlayOn_FreePlayOn_Speech";

    engine::Ref<engine::Text> freeCoinText;
    engine::Ref<engine::Text> gameCharacterSpeechText;
    engine::Ref<engine::GameObject> freePlayOnSection1;
    std::vector<engine::Ref<engine::GameObject>> freePlayOnSection2BgAndHandObjects;
    engine::Ref<engine::Button> freePlayOnSection1NextButton;

    virtual void StartFreePlayOnAction();
    virtual void FreePlayOnSection1NextButtonListener();

  protected:
    // Wires the next button; the kinds call it from their injection method.
    void ConnectNextButton();

  private:
    Subscription nextClick_;
};

// The free section of a bar of its rewarded manager's kind: leaving the speech starts the
// rewarded offer when it can be shown.
template <class TManager>
class PlayOnFreeCoinSectionController : public PlayOnFreeCoinSectionBaseController {
  public:
    void FreePlayOnSection1NextButtonListener() override {
        PlayOnFreeCoinSectionBaseController::FreePlayOnSection1NextButtonListener();
        if (_manager && _manager->CanShowRewarded()) _manager->OnClaimReward();
    }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<TManager> manager) {
        _manager = std::move(manager);
        ConnectNextButton();
    }

    std::shared_ptr<TManager> _manager;
};

class PlayOnOutOfSpaceFreeCoinSectionController
    : public PlayOnFreeCoinSectionController<PlayOnRewardedManagerVared3AOutOfSpace> {};
class PlayOnTimeoutFreeCoinSectionController
    : public PlayOnFreeCoinSectionController<PlayOnRewardedManagerVared3ATimeout> {};

}  // namespace pev
