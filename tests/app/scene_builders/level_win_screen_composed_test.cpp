// The shipped first level won in the composed game with the default loop template, on a win
// screen that offers the multiplier bar: the stopped arrow's bonus is paid once, into the
// saved model and the rewards the map flies, and tap-to-continue leaves for the map.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads_analytics/rewarded/rewarded_ads_remote_config_manager.h"
#include "ads_analytics/test_ads.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_data.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/file_system.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/application.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/sdk/remote_config_local.h"
#include "platform/sdk/sdk_files.h"
#include "startup/signals/event_data.h"
#include "startup/signals/gameplay_signals.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"
#include "ui/views/level_popup_views.h"

namespace pev {
namespace {

// Returns the whole file as one string. A file that cannot be opened gives an empty string, which
// the caller then counts as zero events.
std::string ReadEvents(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelWinScreenComposedTest : public test::LevelSceneFixture {
  protected:
    // Finds an object of the win screen by its path, or gives null while that screen is not the
    // active popup, so it can be polled before the screen is up. The path is tried from the
    // popup's object first and then from each direct child in turn, stopping at the first hit.
    engine::GameObject* WinScreenPart(const std::string& path) {
        auto popups = Scene().Resolve<PopupManager>();
        Popup* popup = popups->GetPopupWithGiveName(level_popups::kGameWin);
        if (!popup || popups->ActivePopup() != popup || !popup->ObjectInScene) return nullptr;
        auto* found = popup->ObjectInScene->transform()->Find(path);
        if (!found) {
            // The view sits under the window.
            for (std::size_t i = 0; i < popup->ObjectInScene->transform()->childCount() && !found;
                 ++i) {
                found = popup->ObjectInScene->transform()->GetChild(i)->Find(path);
            }
        }
        return found ? found->gameObject() : nullptr;
    }
};

TEST_F(LevelWinScreenComposedTest, TheStoppedArrowsBonusIsPaidOnceAndTheTapLeavesForTheMap) {
    // The remote settings, fetched once the analytics SDK has started (not yet), show the bar.
    sdk::RemoteConfigControls remote;
    // All five multiplier entries are 3, so the bonus is the same wherever the arrow stops and the
    // expected totals do not depend on timing.
    remote.document["RewardedAdsData"] =
        R"({"version": 2, "RewardedAdsWithDeepLinks": [{"DeepLinkLabel": "Default",
            "GameWinRewardedType": 2, "RewardedMultiplies": [3, 3, 3, 3, 3]}]})";
    // The provider is a process-wide setting, so it is reset when the test's scope ends, even if
    // an ASSERT returns early. Being declared after the remote controls, this guard also runs
    // before they are destroyed.
    struct LocalProviderAgain {
        ~LocalProviderAgain() { sdk::IRemoteConfigProvider::SetInstance(nullptr); }
    } providerAgain;
    sdk::IRemoteConfigProvider::SetInstance(
        std::make_shared<sdk::LocalRemoteConfigProvider>(remote));
    auto settings = Project().Resolve<RewardedAdsRemoteConfigManager>();
    // The fetched settings have to be in place before the level is won, or the win screen could be
    // set up without the bar.
    ASSERT_TRUE(world->RunUntil([&] { return settings->CurrentData().GameWinRewardedType == 2; }));
    auto ads = std::make_unique<test::LocalAdsDriver>(*world, Project().Resolve<IAdsController>());
    ads->SetRewardedReady(true);
    std::vector<std::string> loads;
    // The subscription is declared after the list it fills and so goes away first.
    auto loadSub = Project().Resolve<di::SignalBus>()->Subscribe<PevSignalLoadScene>(
        [&](const PevSignalLoadScene& s) { loads.push_back(s.sceneName); });

    bool mapBuilt = false;
    // The map gets a builder that just sets a flag: the test needs to know that the scene was
    // loaded, not what is in it.
    world->Scenes().RegisterScene(SceneNames::Map, [&](engine::Scene) { mapBuilt = true; });
    UseShippedLevel(1);
    const auto points = Owned(ConsumableNames::CollectablePoint1);
    const auto stars = Owned(ConsumableNames::MetaCurrency);
    LoadUntilPlay();
    PlayUntilWin();
    engine::GameObject* watch = nullptr;
    ASSERT_TRUE(world->RunUntil(
        [&] {
            // Existing is not enough, because the button may be there but hidden. The pointer
            // found in the last poll is kept for the presses below.
            watch = WinScreenPart("Popup_Container/Content/MultiplierBar/WatchButton");
            return watch && watch->activeInHierarchy();
        },
        3000))
        << ::testing::PrintToString(log.Messages());
    const int earned = Record()->LevelStar;
    // The stars' points are already saved when the bar appears, so the bonus is an addition and
    // not a replacement.
    EXPECT_EQ(Owned(ConsumableNames::CollectablePoint1), points + earned);
    auto rewards = Scene().ResolveId<ConsumableData>(DataCarrierIds::GameWinRewardsId);
    ASSERT_EQ(rewards->Item(ConsumableNames::CollectablePoint1)->Amount(), earned);

    world->RunSeconds(0.4);
    watch->GetComponent<engine::Button>()->Press();
    // Gives the first press and its ad time to be handled, so the second press meets a bar that
    // has already paid.
    world->RunSeconds(0.5);
    watch->GetComponent<engine::Button>()->Press();  // stopped for good: no second ad
    EXPECT_EQ(ads->RewardedShows(), std::vector<std::string>{"LevelWin"});
    // The saved amount and the carried rewards must grow by the same 3. With 2 stars earned, both
    // gains go from 2 to 5; a second payment would make them 8.
    EXPECT_EQ(Owned(ConsumableNames::CollectablePoint1), points + earned + 3);
    EXPECT_EQ(rewards->Item(ConsumableNames::CollectablePoint1)->Amount(), earned + 3);
    EXPECT_EQ(Owned(ConsumableNames::MetaCurrency), stars + 1) << "the win's star, once";
    // What the default back end handed to the local analytics SDK.
    const std::string events = ReadEvents(
        Path::Combine(engine::Application::persistentDataPath(), sdk::files::kMainAnalyticsRecord));
    int rewarded = 0;
    // Each search starts one character after the last hit, so no event is counted twice. The
    // quotes in the search text keep longer names that contain it from matching.
    for (auto at = events.find("\"LevelWin_Rewarded\""); at != std::string::npos;
         at = events.find("\"LevelWin_Rewarded\"", at + 1))
        ++rewarded;
    EXPECT_EQ(rewarded, 1) << events;

    auto* tap = WinScreenPart("Popup_Container/TapToContinue");
    ASSERT_NE(tap, nullptr);
    tap->GetComponent<engine::Button>()->Press();
    // Read right after the press with no frame run, so the button must ask for the map at once and
    // just one time.
    EXPECT_EQ(loads, std::vector<std::string>{"Map"});
    // The signal is only the request; the flag shows that the scene change really followed.
    EXPECT_TRUE(world->RunUntil([&] { return mapBuilt; }, 1200));
    // Each error is reported as its own failure without stopping, so a failed run lists them all.
    for (const auto& entry : log.Entries()) {
        if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
            ADD_FAILURE() << entry.message;
    }
}

}  // namespace
}  // namespace pev
