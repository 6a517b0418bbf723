// The analytics handlers in the composed scenes: each level of a run is reported once through
// real scene reloads, and the map's handlers report the signals of the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/analytics/primary_analytics_event.h"
#include "app/installers/boot_road_fixture.h"
#include "app/scene_builders/level_scene_fixture.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/preferences.h"
#include "platform/sdk/analytics_local.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/scenes/scene_listener.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/analytics_signals.h"

namespace pev {
namespace {

// The events the default back end handed to the local analytics SDK, by name.
std::vector<nlohmann::json> SdkEvents(const std::string& name) {
    // Collects from the whole record so far, in the order logged, so callers either expect a total
    // or compare counts before and after. The result is empty when the analytics instance is not
    // the local one.
    std::vector<nlohmann::json> found;
    auto local =
        std::dynamic_pointer_cast<sdk::LocalMainAnalytics>(sdk::IMainAnalytics::Instance());
    if (!local) return found;
    for (const auto& entry : local->Record().Named("LogEvent")) {
        if (entry.args.value("event", std::string()) == name) found.push_back(entry.args);
    }
    return found;
}

// The first text parameter of that name in a logged event, "" when none.
std::string Text(const nlohmann::json& event, const std::string& name) {
    // A parameter is a list of name, type and value. The type must be "string" too, so a number
    // under the same name is passed over and not misread as text.
    for (const auto& p : event["parameters"]) {
        if (p[0] == name && p[1] == "string") return p[2].get<std::string>();
    }
    return "";
}

class LevelSceneAnalyticsTest : public test::LevelSceneFixture {
  protected:
    // The back end becomes ready over several frames, so tests wait here before they fire signals
    // whose reports they count. The cast also proves that the project binds the primary handler.
    void WaitForAnalytics() {
        auto primary =
            std::dynamic_pointer_cast<PrimaryAnalyticsEvent>(Project().Resolve<IAnalyticsEvent>());
        ASSERT_NE(primary, nullptr);
        ASSERT_TRUE(world->RunUntil([&] { return primary->IsInitialized(); }, 600));
    }
    // Resolved from the current scene on every call. A pointer kept across a reload would still
    // lead to the bus of the scene that was left.
    std::shared_ptr<di::SignalBus> Bus() { return Scene().Resolve<di::SignalBus>(); }
};

// Each signal is fired on the bus of the scene loaded at that time. Three signals must give three
// reports in the same order; a handler surviving from an earlier scene could add a fourth.
TEST_F(LevelSceneAnalyticsTest, ThreeLevelsOfOneRunThroughSceneReloadsAreReportedOnceEach) {
    UseShippedLevel(1);
    UseTemplate({});  // no chains run on their own: the test fires the level-end signals
    LoadUntilPlay();
    WaitForAnalytics();
    Bus()->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
    LoadUntilPlay(SceneNames::Game);
    Bus()->Fire<ISendLevelDesignEvents::SendLevelDesignLoseEvents>();
    LoadUntilPlay(SceneNames::LevelCommon);
    Bus()->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();

    const auto reports = SdkEvents("LevelDesign");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(Text(reports[0], "LevelSuccess"), "Win");
    EXPECT_EQ(Text(reports[1], "LevelSuccess"), "Fail");
    EXPECT_EQ(Text(reports[2], "LevelSuccess"), "Win");
    // The 0 is only the fallback for a missing key, so reading 2 shows that a value was stored.
    EXPECT_EQ(engine::Preferences::GetInt("Zoduru_Int", 0), 2);

    // The third scene's handlers are the only ones left listening.
    Bus()->Fire(IAnalyticPopupEvents::PopupOpen{});
    IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency earned;
    earned.Source = "level_win";
    earned.ConsumableData.ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableNames::MetaCurrency, 1));
    Bus()->Fire(earned);
    EXPECT_EQ(SdkEvents("popup_open").size(), 1u);
    EXPECT_EQ(SdkEvents(sdk::IMainAnalytics::kEventEarnVirtualCurrency).size(), 1u);
}

class MapSceneAnalyticsTest : public test::BootRoadTest {
  protected:
    // The scene names are static state of SceneListener and would otherwise carry over into the
    // next test in the same process.
    ~MapSceneAnalyticsTest() override {
        SceneListener::SetActiveSceneName("");
        SceneListener::SetPreviousSceneName("");
    }
};

TEST_F(MapSceneAnalyticsTest, TheMapsHandlersReportItsSignalsOnce) {
    // Subscribed before booting, so that the listener is in place when the boot loads its scenes.
    SceneListener::SubscribeToSceneManager();
    Boot();
    ASSERT_TRUE(world->RunUntil([&] { return ActiveScene() == SceneNames::Map; }, 200));
    auto primary =
        std::dynamic_pointer_cast<PrimaryAnalyticsEvent>(Project().Resolve<IAnalyticsEvent>());
    ASSERT_NE(primary, nullptr);
    ASSERT_TRUE(world->RunUntil([&] { return primary->IsInitialized(); }, 600));
    auto* context = world->Runtime().FindFirstObjectOfType<PevSceneContext>();
    ASSERT_NE(context, nullptr);
    // The bus comes from the container of the scene context, since the handlers under test listen
    // in the map and not only in the project.
    auto bus = context->GetContainer()->Resolve<di::SignalBus>();
    // Booting may already have reported events, so this test checks a rise of one and not a total.
    const auto before = SdkEvents("booster_usage").size();

    bus->Fire(ISendMenuPlayPowerUpUsageEvent::OnMenuPlayPowerUpUsed{"Hourglass"});
    IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency spent;
    spent.Source = "GPBooster1";
    spent.ConsumableData.ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableNames::VirtualCurrency, 300));
    // Counted after the booster signal and just before the spend, so the rise of one checked below
    // belongs to the spend signal alone.
    const auto spendsBefore = SdkEvents(sdk::IMainAnalytics::kEventSpendVirtualCurrency).size();
    bus->Fire(spent);

    const auto usage = SdkEvents("booster_usage");
    ASSERT_EQ(usage.size(), before + 1);
    // The report does not repeat the name from the signal: "Hourglass" goes in and "Bomb" is
    // expected in the event. The last entry is the one to read, as new events are added at the
    // end.
    EXPECT_EQ(Text(usage.back(), "BoosterName"), "Bomb");
    EXPECT_EQ(SdkEvents(sdk::IMainAnalytics::kEventSpendVirtualCurrency).size(), spendsBefore + 1);
}

}  // namespace
}  // namespace pev
