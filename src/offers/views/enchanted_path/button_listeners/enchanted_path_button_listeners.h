#pragma once

#include <memory>
#include <string>

#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/fly_text/fly_text_provider.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "offers/core/offer_system_controller.h"
#include "offers/kinds/enchanted_path/enchanted_path_controller.h"
#include "offers/views/common/offers_buy_button_listener.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "ui/audio/audio_controller.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// What a tap on a step that cannot be taken shows: a fly text, and the lock's shake with its
// sound while the lock is on screen (or when the window names no lock parent).
struct EnchantedPathStepFeedback {
    static constexpr const char* kSounds = "EndlessTreasureSounds";
    static constexpr const char* kWobble = "PadlockWobble";
    static constexpr float kScaleUpSeconds = 0.8f;
    static constexpr float kScaleDownSeconds = 0.5f;
    static constexpr float kScale = 1.5f;

    engine::Ref<engine::Transform> animationTextPosition;
    engine::Ref<engine::Animator> lockObjectAnimator;
    engine::Ref<engine::GameObject> lockObjectAnimationParent;

    void FlyFeedbackText(FlyTextProvider* provider, const std::string& key) const;
    void ShakeStepLock(AudioController* audio) const;
};

// The claim button of a free step: grants the step's reward at once, moves the path on and
// tells the open path popup to shift. Only the current step's window may claim, once.
class EnchantedPathFreeButtonListener final : public AbstractButtonListener,
                                              public EnchantedPathStepFeedback {
  public:
    static constexpr const char* CAN_NOT_COLLECT = "EndlessTreasure_CannotBeCollected";

    void Construct(di::Optional<OfferSystemController> offerSystemController,
                   di::Optional<EnchantedPathController> enchantedPathController,
                   di::Optional<EnchantedPathDataModel> enchantedPathDataModel,
                   di::Optional<PlayerData> playerData,
                   di::Optional<FlyTextProvider> animationTextProvider);

    void ClaimTreasureRewards(const ConsumableData& rewards);
    void ClaimRewards() { ClaimTreasureRewards(_consumableData); }
    void CannotBeCollectedActions();
    void SendPopupClickEvent();
    void SetOnClickListener(bool availableToClaim) { _availableToClaim = availableToClaim; }
    void SetEndlessTreasureStepDataModel(const EnchantedPathOfferTierModel& step);
    void SetRewards(const ConsumableData& rewards) { _consumableData = rewards.Copy(); }
    bool AvailableToClaim() const { return _availableToClaim; }

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<OfferSystemController> _offerSystemController;
    std::shared_ptr<EnchantedPathController> _enchantedPathController;
    std::shared_ptr<EnchantedPathDataModel> _enchantedPathDataModel;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<FlyTextProvider> _animationTextProvider;
    ConsumableData _consumableData;
    bool _availableToClaim = false;
};

// The buy button of a paid step: its price is its own step's product; a tap on the current
// step buys while there is a connection (the store's purchase flow does the rest).
class EnchantedPathIAPButtonListener final : public OffersBuyButtonListener,
                                             public EnchantedPathStepFeedback {
  public:
    static constexpr const char* CAN_NOT_COLLECT = "EndlessTreasure_CannotBeCollected";
    static constexpr const char* NO_INTERNET = "EndlessTreasureSounds_NoConnection";
    static constexpr const char* kBuyFailure =
        "Exception on EnchantedPathIAPButtonListener BuyInApp. {0}";

    void Constructor(di::Optional<EnchantedPathController> enchantedPathController,
                     di::Optional<EnchantedPathDataConverter> enchantedPathDataConverter,
                     di::Optional<EnchantedPathDataModel> enchantedPathDataModel,
                     di::Optional<FlyTextProvider> animationTextProvider,
                     di::Optional<INetworkConnectionChecker> connectionChecker);

    void SetEnchantedPathStepDataModel(int tierLevel);
    void BuyInApp();
    void CannotBeCollectedActions();
    void CannotBeCollectedActions(const std::string& localizationKey);
    void SetOnClickListener(bool availableToClaim) { _availableToClaim = availableToClaim; }
    bool AvailableToClaim() const { return _availableToClaim; }

  protected:
    void OnClickListener() override;

  private:
    std::shared_ptr<EnchantedPathController> _enchantedPathController;
    std::shared_ptr<EnchantedPathDataConverter> _enchantedPathDataConverter;
    std::shared_ptr<EnchantedPathDataModel> _enchantedPathDataModel;
    std::shared_ptr<FlyTextProvider> _animationTextProvider;
    std::shared_ptr<INetworkConnectionChecker> _connectionChecker;
    bool _availableToClaim = false;
};

}  // namespace pev
