#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/models/player_data.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "ui/buttons/services/in_out_controller.h"

namespace pev {

// A one-time coin reward for visiting one of the game's social-network pages. The claimed
// flag is a preference, so the reward is paid once per installation; it is set only once
// the coins are committed, so a refused commit leaves the reward on offer.
class SocialMediaRewardAbstractListener : public engine::Behaviour {
  public:
    static constexpr std::int64_t TotalCoinToAdd = 100;
    static constexpr float RewardWaitDuration = 3.0f;
    static constexpr const char* kSource = "socialMediaButton";
    static constexpr int kLayerOrder = 20;
    static constexpr const char* kCommitRefused =
        "Social media reward not granted: the commit was refused; ";

    engine::Ref<engine::Button> mediaRewardButton;

    virtual void OnClickSocialMediaButton();

  protected:
    void Start() override = 0;
    virtual void SetButtonState() = 0;
    // The preference that marks this variant's reward as claimed.
    virtual const char* ClaimedFlagKey() const = 0;

    static bool ReadFlag(const char* key);
    static void WriteFlag(const char* key, bool claimed);

    Subscription clickSubscription_;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PlayerData> playerData,
                   di::Optional<InOutControllerReferences> inOutControllerReferences,
                   di::Optional<InOutController<ConsumableData>> inOutController,
                   std::shared_ptr<di::SignalBus> signalBus,
                   engine::Ref<CoroutineRunner> coroutineRunner);

    struct RewardContext {
        std::shared_ptr<PlayerData> playerData;
        std::shared_ptr<InOutControllerReferences> references;
        std::shared_ptr<InOutController<ConsumableData>> inOutController;
        std::shared_ptr<di::SignalBus> signalBus;
        std::string claimedFlagKey;
    };
    static engine::Routine RewardRoutine(RewardContext context);

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<InOutControllerReferences> _inOutControllerReferences;
    std::shared_ptr<InOutController<ConsumableData>> _socialMediaRewardInoutController;
    std::shared_ptr<di::SignalBus> _signalBus;
    engine::Ref<CoroutineRunner> _coroutineRunner;
};

class FacebookRewardButtonListener : public SocialMediaRewardAbstractListener {
  public:
    static constexpr const char* kFlagKey = "FacebookGetReward";
    static bool FacebookGetReward() { return ReadFlag(kFlagKey); }
    static void SetFacebookGetReward(bool claimed) { WriteFlag(kFlagKey, claimed); }

    void OnClickSocialMediaButton() override;

  protected:
    void Start() override;
    void SetButtonState() override;
    const char* ClaimedFlagKey() const override { return kFlagKey; }
};

// Kept for its flag; its button is never offered.
class InstagramRewardButtonListener : public SocialMediaRewardAbstractListener {
  public:
    static constexpr const char* kFlagKey = "InstagramGetReward";
    static bool InstagramGetReward() { return ReadFlag(kFlagKey); }
    static void SetInstagramGetReward(bool claimed) { WriteFlag(kFlagKey, claimed); }

    void OnClickSocialMediaButton() override;

  protected:
    void Start() override;
    void SetButtonState() override;
    const char* ClaimedFlagKey() const override { return kFlagKey; }
};

// The panel behind the reward buttons: gone once both rewards are claimed.
class SocialMediaBackgroundUI : public engine::Behaviour {
  protected:
    void OnEnable() override;
};

}  // namespace pev
