/*
 * Declares the button that sells a paid step of the treasure chain. After Construct, the owner
 * sets the step and then the turn for the position it shows, and taps arrive through the
 * overridden OnClickListener, which leads to BuyInApp. The step supplies the product and reward,
 * while the turn supplies the position for the claim check and the sale key.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "live_features/endless_treasure/buttons/free_treasure_button_listener.h"
#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "ui/audio/audio_controller.h"

namespace pev {

class EndlessTreasureDataController;
class EndlessTreasureDataModel;
class EndlessTreasureSystemController;

// The purchase step's button: buys the step's product with the step's reward as its package,
// sold under the step's key, only for the step it was handed while that step is current.
class IAPTreasureButtonListener : public InAppBuyButtonListener {
  public:
    static constexpr const char* kTypeName = "IAPTreasureButtonListener";
    // A localization key, not display text; it is shown through CannotBeCollectedActions.
    static constexpr const char* NO_INTERNET = "EndlessTreasure_NoConnection";
    static constexpr const char* kBuyException =
        "Exception on IAPTreasureButtonListener BuyInApp. {0}";

    // Where the fly text appears, both for a refused tap and for a missing connection.
    engine::Ref<engine::Transform> animationTextPosition;
    engine::Ref<engine::Animator> lockObjectAnimator;
    engine::Ref<engine::GameObject> lockObjectAnimationParent;

    // The three di::Optional arguments may come out null, and the methods check for that before
    // using them.
    void Construct(di::Optional<PopupManager> popupManager,
                   di::Optional<IAPController<PlayerData>> iapController,
                   std::shared_ptr<FlyTextProvider> animationTextProvider,
                   std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
                   std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
                   std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
                   std::shared_ptr<AudioController> audioController,
                   di::Optional<INetworkConnectionChecker> connectionChecker);

    void SetEndlessTreasureStepDataModel(const EndlessTreasureStepDataModel& step);
    // The position must be that of the step handed over, since the claim check and the sale key
    // both use it.
    void SetOnClickListener(bool availableToClaim, std::int32_t position);
    void BuyInApp();
    void CannotBeCollectedActions(const char* localizationKey);

  protected:
    void OnClickListener() override;
    void SetPriceTextViaLocalizedPrice() override;

  private:
    bool CanConnect() const;

    std::shared_ptr<FlyTextProvider> _animationTextProvider;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::shared_ptr<AudioController> _treasureAudio;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
    // Empty until a step is handed over; BuyInApp then logs an error instead of selling.
    std::optional<EndlessTreasureStepDataModel> _stepDataModel;
    EndlessTreasureClaimTurn _turn;
};

}  // namespace pev
