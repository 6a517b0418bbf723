/*
 * Gives the rewarded campaign tests a small world to run in: fakes for the ad service, the network
 * and attribution, and a fixture that joins them to the schedule and controller under test. The
 * fixture's constructor prepares the container, signals, session count and level but starts no
 * campaign, so a test calls StartSchedule, or StartController which includes it, before it uses
 * the saved models. Each start writes the document, loads it through the initializer and builds
 * new data providers and a new schedule, while the player and core models stay the same. Time
 * stands on a fixed zone and clock that tests move themselves.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/async/sync_context_util.h"
#include "foundation/connectivity/i_network_connection_checker.h"
#include "foundation/logging/app_session_counter.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/save/save_writer.h"
#include "live_features/rewarded_campaign/controller/rewarded_campaign_system_controller.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_data_model.h"
#include "live_features/rewarded_campaign/data/rewarded_campaign_unlockables.h"
#include "live_features/rewarded_campaign/schedule/rewarded_campaign_unlockables_system.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/base/time_zone.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/preferences.h"
#include "startup/ads/i_ads_controller.h"
#include "startup/remote_data/fake_remote_config.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/buttons/services/analytics_sinks.h"
#include "ui/popup/popup_rig.h"

namespace pev::test {

// An ad service whose readiness the test sets and whose late load it announces.
class CampaignTestAds : public IAdsController {
  public:
    // No interstitial is shown: the failure callback runs within the call, and the other callback
    // is left alone.
    void ShowInterstitialAds(std::function<void()>, std::function<void()> onFailed,
                             const std::string&, const std::string&) override {
        if (onFailed) onFailed();
    }
    // Each question is noted before it is answered, so a test can see which ids were asked for, in
    // order and with repeats.
    bool IsRewardedAdReady(const std::string& adUnitId) override {
        tags.push_back(adUnitId);
        return ready;
    }
    void AnnounceLoaded() { onRewardedAdLoaded_.Invoke(); }

    bool ready = true;
    std::vector<std::string> tags;
};

class CampaignTestConnection : public INetworkConnectionChecker {
  public:
    EventSink<bool> CanConnectChanged() override { return changed_.AsSink(); }
    bool CanConnect() override { return online; }
    // The value is stored before the event is raised, so a listener that calls CanConnect from its
    // handler already reads the new one.
    void Set(bool value) {
        online = value;
        changed_.Invoke(value);
    }
    bool online = true;

  private:
    Event<bool> changed_;
};

class CampaignTestAttribution : public IAttributionAnalyticsEvent {
  public:
    CampaignTestAttribution() {
        tokens.Rewarded_Show_CampaignMorning = "morning_token";
        tokens.Rewarded_Show_CampaignAfternoon = "afternoon_token";
        tokens.Rewarded_Show_OutLives = "out_lives_token";
    }
    void SendEvent(const EventData& e) override { sent.push_back(e.Token()); }
    const EventTokenCollection& TokenCollection() const override { return tokens; }

    EventTokenCollection tokens;
    std::vector<std::string> sent;
};

// 2026-03-02 is a Monday.
inline DateTime LocalAt(int day, int hour, int minute = 0) {
    // Month and year are fixed, so the day alone picks the weekday: 2 is Monday and 7 is Saturday.
    // The value is of local kind, and its UTC moment depends on the zone in force when it is
    // converted.
    return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Local);
}

// The campaign's world: a data folder, a fixed zone (UTC+3) and device clock, a document in
// the cache, the saved models from their files, and the controller's neighbours.
class RewardedCampaignFixture : public ::testing::Test {
  public:
    // The daily windows run from 08:00 to 12:00 and from 14:00 to 18:00 (14400 seconds are 4
    // hours), which leaves a gap at midday. The night campaign has only the sixth mask position
    // set, so it opens on Saturday at 20:00 and ends 28800 seconds later, on Sunday at 04:00.
    static constexpr const char* kDocument = R"({"_version": 1, "unlockables": [
        {"category": "RewardedBanner", "description": "EnergyRewarded", "wait_time_sec": 1800},
        {"category": "Campaign", "description": "CampaignMorning", "wait_time_sec": 14400,
         "reward": {"guaranteed": {"currencies": {"VirtualCurrency": {"min": 100}}}},
         "additional_properties": {"ActiveDays": "1,1,1,1,1,1,1", "ActivateLocalTime": "8"}},
        {"category": "Campaign", "description": "CampaignAfternoon", "wait_time_sec": 14400,
         "reward": {"guaranteed": {"items": {"GPBooster1": {"min": 2}},
                                   "energies": {"UnlimitedEnergy": {"min": 900}}}},
         "additional_properties": {"ActiveDays": "1,1,1,1,1,1,1", "ActivateLocalTime": "14"}},
        {"category": "Campaign", "description": "CampaignNight", "wait_time_sec": 28800,
         "reward": {"guaranteed": {"currencies": {"VirtualCurrency": {"min": 50}}}},
         "additional_properties": {"ActiveDays": "0,0,0,0,0,1,0", "ActivateLocalTime": "20"}}
    ]})";

  public:
    RewardedCampaignFixture() {
        SyncContextUtil::Initialize();
        SaveWriter::Instance().SetWaitForEachWriteForTests(true);
        container->Bind<IRemoteConfig>().FromInstance(remote);
        remote->fetchComplete = true;
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<ICampaignSystem::ControlRewardedCampaignState>(*container);
        di::DeclareSignal<ICampaignSystem::OnRewardedCampaignWatched>(*container);
        di::DeclareSignal<ICampaignSystem::OnRewardedWhileActiveDurationTimerFinished>(*container);
        di::DeclareSignal<ICampaignSystem::OnRewardedBannerLifeWatched>(*container);
        di::DeclareSignal<ICampaignSystem::OnRewardedCampaignInoutAnimationFinish>(*container);
        di::DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(*container);
        bus = container->Resolve<di::SignalBus>();
        states = bus->Subscribe<ICampaignSystem::ControlRewardedCampaignState>(
            [this](const auto&) { ++stateSignals; });
        earned = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [this](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earnSources.push_back(e.Source);
            });
        SetSessions(4);
        core->SetCurrentLevel(5);
    }
    ~RewardedCampaignFixture() override {
        // The writer is a shared singleton, so the waiting mode has to be switched back or it
        // would carry over into the tests that follow.
        SaveWriter::Instance().SetWaitForEachWriteForTests(false);
        AppSessionCounter::ResetForTests();
    }

    // Goes through a counted launch: the preference is set to one less than wanted, the counter is
    // reset, and CountLaunch adds the last one. For 4 sessions, "3" is stored and the launch makes
    // it 4.
    static void SetSessions(int count) {
        engine::Preferences::SetString(AppSessionCounter::kPreferenceKey,
                                       std::to_string(count - 1));
        AppSessionCounter::ResetForTests();
        AppSessionCounter::CountLaunch();
    }

    void WriteDocument(const std::string& text) {
        ASSERT_TRUE(File::WriteAllText(
            data.File(RewardedCampaignUnlockablesInitializer::kPersistentFileName), text));
    }
    // A start of the app: the document, the saved states from their files, the schedule.
    std::shared_ptr<RewardedCampaignUnlockablesSystem> StartSchedule(
        const std::string& document = kDocument) {
        WriteDocument(document);
        initializer = container->Instantiate<RewardedCampaignUnlockablesInitializer>(
            PathData(RewardedCampaignUnlockablesInitializer::kPersistentFileName,
                     RewardedCampaignUnlockablesInitializer::kRemoteConfigKey,
                     RewardedCampaignUnlockablesInitializer::kResourcesFilePath));
        // The schedule below is built on the loaded data, so the load must be complete when the
        // call returns, without any frame being run.
        EXPECT_TRUE(initializer->InitializeAsync().IsCompletedSuccessfully());
        // New providers replace the old models, so a reference taken from Saved() before a restart
        // no longer leads to the current state.
        campaignProvider = std::make_shared<RewardedCampaignDataProvider>();
        bannerProvider = std::make_shared<RewardedBannerDataProvider>();
        system = std::make_shared<RewardedCampaignUnlockablesSystem>(
            player, campaignProvider->Model, initializer);
        return system;
    }
    std::shared_ptr<RewardedCampaignSystemController> StartController(
        const std::string& document = kDocument) {
        // The old controller is released first, so that it does not go on answering the bus while
        // its successor is built.
        controller.reset();
        StartSchedule(document);
        controller = std::make_shared<RewardedCampaignSystemController>(
            campaignProvider->Model, bannerProvider->Model, system, bus, player,
            std::shared_ptr<IAdsController>(ads), core,
            std::shared_ptr<IAttributionAnalyticsEvent>(attribution),
            di::Optional<INetworkConnectionChecker>(connection),
            di::Optional<IDateTimeNowProvider>());
        return controller;
    }
    RewardedCampaignDataModel& Saved() { return *campaignProvider->Model; }
    std::int64_t Amount(const char* name) {
        auto item = player->ConsumableData()[name];
        return item ? item->Amount() : 0;
    }

    // Members are built from here down and destroyed in reverse, so the popup rig, the data folder
    // and the log capture outlive the fixture's hold on the models and the controller.
    PopupRig rig;
    TempDataFolder data;
    LogCapture log;
    TimeZoneOverrideScope zone{TimeSpan::FromHours(3)};
    // Built after the zone, because the local start time, Monday 10:00, needs the zone to become a
    // moment, 07:00 UTC. That lies inside the morning window, so a campaign is open unless a test
    // moves the clock.
    DeviceClockOverrideScope clock = DeviceClockOverrideScope::Fixed(LocalAt(2, 10));
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<CampaignTestAds> ads = std::make_shared<CampaignTestAds>();
    std::shared_ptr<CampaignTestConnection> connection = std::make_shared<CampaignTestConnection>();
    std::shared_ptr<CampaignTestAttribution> attribution =
        std::make_shared<CampaignTestAttribution>();
    std::shared_ptr<RewardedCampaignUnlockablesInitializer> initializer;
    std::shared_ptr<RewardedCampaignDataProvider> campaignProvider;
    std::shared_ptr<RewardedBannerDataProvider> bannerProvider;
    std::shared_ptr<RewardedCampaignUnlockablesSystem> system;
    std::shared_ptr<RewardedCampaignSystemController> controller;
    Subscription states;
    Subscription earned;
    int stateSignals = 0;
    std::vector<std::string> earnSources;
};

}  // namespace pev::test
