#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "levelend/win_screen/game_win_rewarded_manager.h"
#include "levelend/win_screen/reach_controllers.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/game_object.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "startup/signals/match3d_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/buttons/button_rig.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev::test {

// Rewarded-ad settings a test changes at will.
class TestRewardedSettings : public IRewardedAdsRemoteConfigManager {
  public:
    // CurrentEntry() hands out this field's address, so it is never null and an edit made between
    // two calls shows through a pointer taken earlier.
    RewardedAdsWithDeeplink entry;
    const RewardedAdsWithDeeplink* CurrentEntry() const override { return &entry; }
};

// A rewarded ad service that answers within the call, as told.
class TestAds : public IAdsController {
  public:
    enum class RewardedOutcome { Reward, Fail };
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        // Interstitials have one answer, failure; the first callback is left unnamed and never
        // runs.
        if (onFailed) onFailed();
    }
    bool IsRewardedAdReady(const std::string&) override { return ready_; }
    void ShowRewardedAds(std::function<void()> onRewarded, std::function<void()> onFailed,
                         const std::string&, const std::string& placement) override {
        // Recorded before the answer and for failures too, so a callback that reads
        // RewardedShows() already finds its own placement. Readiness is not checked here: a show
        // is answered even while ready_ is false.
        shows_.push_back(placement);
        const auto& answer = outcome_ == RewardedOutcome::Reward ? onRewarded : onFailed;
        if (answer) answer();
    }
    void SetRewardedReady(bool ready) { ready_ = ready; }
    void SetRewardedOutcome(RewardedOutcome outcome) { outcome_ = outcome; }
    const std::vector<std::string>& RewardedShows() const { return shows_; }

  private:
    bool ready_ = false;
    RewardedOutcome outcome_ = RewardedOutcome::Reward;
    std::vector<std::string> shows_;
};

// One object serves both reach interfaces, so its two flags answer for the level reach and the
// star reach alike. A test that needs them to differ needs two instances.
class TestReach : public ILevelReachController, public IStarReachController {
  public:
    bool system = false;
    bool reward = false;
    bool IsSystemAvailable() const override { return system; }
    bool IsRewardAvailable() const override { return reward; }
};

// A container with what the win screen's parts ask for, and the world they run in.
struct WinScreenRig {
    // Pass false to add further bindings first; the test must then call Build() itself, since bus
    // stays null until it runs.
    explicit WinScreenRig(bool build = true) {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<PevSignalStarRewardedSuccess>(*container);
        di::DeclareSignal<PevSignalLevelReachChestClose>(*container);
        di::DeclareSignal<PevSignalStarReachChestClose>(*container);
        di::DeclareSignal<PevSignalLoadScene>(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        auto& c = *container;
        c.Bind<IRewardedAdsRemoteConfigManager>().FromInstance(settings);
        c.Bind<GameWinRewardedManager>().AsSingle();
        c.Bind<ConsumableData>().WithId(DataCarrierIds::GameWinRewardsId).FromInstance(rewards);
        c.Bind<AudioController>().FromInstance(audio);
        c.Bind<PlayerData>().FromInstance(player);
        c.Bind<IAdsController>().FromInstance(ads);
        if (build) Build();
    }
    void Build() {
        container->Build();
        bus = container->Resolve<di::SignalBus>();
    }
    // The destructor body runs before the members are destroyed, so the container is disposed
    // while world, log and the bound instances still exist.
    ~WinScreenRig() { container->Dispose(); }

    // A new object, inactive until the test has set it up.
    static engine::GameObject* NewObject(const std::string& name,
                                         engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::CreateUI(name, parent ? parent->transform() : nullptr);
        go->SetActive(false);
        return go;
    }
    template <class T>
    T* Add(engine::GameObject& go) {
        return container->InstantiateComponent<T>(go);
    }
    // An item the player does not hold reads as 0, so this cannot tell a missing item from an
    // empty one.
    std::int64_t Saved(const char* name) const {
        auto item = player->ConsumableData().Item(name);
        return item ? item->Amount() : 0;
    }
    std::int64_t Rewarded(const char* name) const {
        auto item = rewards->Item(name);
        return item ? item->Amount() : 0;
    }

    // Members are built in this order and destroyed in reverse, which makes the world the first to
    // exist and the last to go.
    EngineWorld world;
    LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<TestRewardedSettings> settings = std::make_shared<TestRewardedSettings>();
    std::shared_ptr<ConsumableData> rewards = std::make_shared<ConsumableData>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<TestAds> ads = std::make_shared<TestAds>();
};

}  // namespace pev::test
