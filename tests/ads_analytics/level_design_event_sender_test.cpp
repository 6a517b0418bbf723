// The level's "LevelDesign" reports, the won-level count and the level-count token, sent by
// the level scene's sender on the two level-design signals.
#include "ads_analytics/level_design_event_sender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/engine/preferences.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev {
namespace {

// The sink reads the same stored count that the sender raises. Comparing the two is how the tests
// see which came first, the count or the report.
constexpr const char* kWonLevels = Vared3ALevelDesignEventSender::kWonLevelsKey;

// Keeps each event with the won-level count as it stood when the event went out.
struct RecordingSink : IAnalyticsEvent {
    struct Sent {
        std::string name;
        EventData::StringList texts;
        EventData::LongList longs;
        int wonLevelsThen;
    };
    std::vector<Sent> sent;
    void SendEvent(const EventData& e) override {
        // An event may come without lists, and each list in it may be absent. Both cases are
        // stored as empty lists, so the tests can compare plain values.
        const auto* lists = e.GetEventListsData();
        sent.push_back(
            {e.EventName(),
             lists ? lists->Parameters.value_or(EventData::StringList{}) : EventData::StringList{},
             lists ? lists->LongParameters.value_or(EventData::LongList{}) : EventData::LongList{},
             engine::Preferences::GetInt(kWonLevels, 0)});
    }
};

// Keeps the tokens it was handed, in order.
struct RecordingAttribution : IAttributionAnalyticsEvent {
    // The sender takes the level-count token from this collection, so a test's setup decides which
    // token must come back in the sent list.
    EventTokenCollection tokens;
    std::vector<std::string> sent;
    void SendEvent(const EventData& e) override { sent.push_back(e.Token()); }
    const EventTokenCollection& TokenCollection() const override { return tokens; }
    const std::vector<std::string>& SentTokens() const { return sent; }
};

// Gives a fixed count of 4, which has to turn up as DailyEventItemCollected at the end of the
// shared values.
struct FakeDaily : IDailyEventGameplayData {
    std::int32_t EventItemCollectCount() const override { return 4; }
    void SetDailyEventData() override {}
};

class LevelDesignEventSenderTest : public ::testing::Test {
  protected:
    // Signals are declared before the container is built and the bus is resolved after it. The
    // sender is made last, once the level, the token and the level-end data it reports from are
    // all in place.
    LevelDesignEventSenderTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<ISendLevelDesignEvents::SendLevelDesignWinEvents>(*container);
        di::DeclareSignal<ISendLevelDesignEvents::SendLevelDesignLoseEvents>(*container);
        di::DeclareSignal<SignalLevelQuit>(*container);
        di::DeclareSignal<SignalGameQuit>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        attribution->tokens.LevelCount = "lvlcnt";
        core->SetCurrentLevel(8);
        core->SetCurrentLevelRevision(2);
        carrier->Data = std::make_shared<LevelEndDataVared3A>();
        // Both times carry a fraction above one half, so that cutting and rounding give different
        // results: 119.9 must be reported as 119 and 30.7 as 30.
        carrier->Data->MaxLevelTime = 119.9f;
        carrier->Data->LevelTime = 30.7f;
        sender = MakeSender(bus, std::make_shared<FakeDaily>());
    }
    // The bus and the daily data are parameters because one test builds a sender with neither; all
    // other parts are the fixture's shared objects.
    std::shared_ptr<Vared3ALevelDesignEventSender> MakeSender(
        std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<IDailyEventGameplayData> daily) {
        return std::make_shared<Vared3ALevelDesignEventSender>(
            core, counter, carrier, std::shared_ptr<IAnalyticsEvent>(primary), crown,
            std::shared_ptr<IAttributionAnalyticsEvent>(attribution), std::move(signalBus),
            std::move(daily));
    }
    // The values that a win and a loss have in common, in sending order. Each test appends the one
    // pair that depends on the outcome, FirstTryWin or FailCount, so a new shared field has to be
    // inserted here at its real position. LevelPlayTime is 0 as long as no game scene has been
    // loaded.
    const EventData::LongList Shared() const {
        return {{AnalyticsNames::kLevelNameParameter, 0},
                {AnalyticsNames::kLevelParameter, 8},
                {"LevelPlayTime", 0},
                {"TotalTime", 119},
                {"RemainingTime", 30},
                {"RevisionNumber", 2},
                {"Crown", 0},
                {"DailyEventItemCollected", 4}};
    }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<GamePlaySessionTimeSpentCounter> counter =
        std::make_shared<GamePlaySessionTimeSpentCounter>(nullptr, "Game");
    std::shared_ptr<LevelEndCarrier> carrier = std::make_shared<LevelEndCarrier>();
    std::shared_ptr<RecordingSink> primary = std::make_shared<RecordingSink>();
    std::shared_ptr<CrownManager> crown =
        std::make_shared<CrownManager>(std::vector<std::string>{});
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<Vared3ALevelDesignEventSender> sender;
};

TEST_F(LevelDesignEventSenderTest, AWinIsCountedBeforeItsReportAndSendsTheLevelCountToken) {
    // No earlier failure makes it a first-try win, reported as 1; two failures give 0. The rest of
    // the report must be the same in both passes.
    for (int fails : {0, 2}) {
        SCOPED_TRACE(fails);
        primary->sent.clear();
        core->SetLevelFailCount(fails);
        // Read again in each pass, because the first win has already raised the stored count. The
        // report must see 1 in the first pass and 2 in the second.
        const int before = engine::Preferences::GetInt(kWonLevels, 0);
        bus->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
        ASSERT_EQ(primary->sent.size(), 1u);
        const auto& event = primary->sent[0];
        EXPECT_EQ(event.name, "LevelDesign");
        EXPECT_EQ(event.texts, (EventData::StringList{{"LevelSuccess", "Win"}}));
        auto longs = Shared();
        longs.emplace_back("FirstTryWin", fails < 1 ? 1 : 0);
        EXPECT_EQ(event.longs, longs);
        EXPECT_EQ(event.wonLevelsThen, before + 1) << "the count rises before the report";
    }
    // Both passes together: one token for each win, whether or not it was a first try.
    EXPECT_EQ(attribution->SentTokens(), (std::vector<std::string>{"lvlcnt", "lvlcnt"}));
}

TEST_F(LevelDesignEventSenderTest, TenWinsRaiseTheCountByTenWithATokenEach) {
    for (int i = 0; i < 10; ++i) bus->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
    // The fallback of -1 keeps a count that was never written apart from one that was written as
    // 0. The exact 10 also requires that the store holds no count when the test begins.
    EXPECT_EQ(engine::Preferences::GetInt(kWonLevels, -1), 10) << "a missing count starts at 0";
    EXPECT_EQ(attribution->SentTokens().size(), 10u);
}

TEST_F(LevelDesignEventSenderTest, ALossNamesItsCauseAndFailCountAndSendsNoToken) {
    core->SetLevelFailCount(3);
    for (bool timeEnded : {true, false}) {
        // The sender shares the carrier, so changing the flag between two signals is enough to
        // change the cause it reports. A loss without the time having ended is put down to missing
        // moves.
        carrier->Data->IsLevelTimeEnded = timeEnded;
        bus->Fire<ISendLevelDesignEvents::SendLevelDesignLoseEvents>();
    }
    ASSERT_EQ(primary->sent.size(), 2u);
    auto longs = Shared();
    longs.emplace_back("FailCount", 3);
    EXPECT_EQ(primary->sent[0].texts,
              (EventData::StringList{{"LevelSuccess", "Fail"}, {"FailCause", "OutOfTime"}}));
    EXPECT_EQ(primary->sent[1].texts,
              (EventData::StringList{{"LevelSuccess", "Fail"}, {"FailCause", "NoMoreMoves"}}));
    // A loss has the shared values and then the fail count as it stands in the core model, with no
    // FirstTryWin.
    EXPECT_EQ(primary->sent[0].longs, longs);
    // The won-level count rises on wins only; two losses leave it as it was.
    EXPECT_EQ(engine::Preferences::GetInt(kWonLevels, 0), 0);
    EXPECT_TRUE(attribution->SentTokens().empty());
}

TEST_F(LevelDesignEventSenderTest, ThePlayTimeIsCutTowardZeroToWholeSeconds) {
    // The play-time counter was created for the scene named "Game", so that scene has to be loaded
    // before it measures anything. The frame of zero length lets the load take effect without
    // adding time of its own.
    world.Scenes().RegisterScene("Game", [](engine::Scene) {});
    world.Scenes().LoadScene("Game");
    world.RunFrame(0.0);
    // Just short of a minute: cutting gives 59, while rounding would give 60.
    world.App().AdvanceClock(59.9);
    bus->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
    ASSERT_EQ(primary->sent.size(), 1u);
    const auto& longs = primary->sent[0].longs;
    ASSERT_GE(longs.size(), 3u);
    // Index 2 follows the level name and the level in the shared order, which is why the size is
    // asserted first.
    EXPECT_EQ(longs[2], (std::pair<std::string, std::int64_t>{"LevelPlayTime", 59}));
}

TEST_F(LevelDesignEventSenderTest, ADisposedSenderHearsNothingAndDisposingTwiceIsNoError) {
    // The first call leaves the bus, and the second finds nothing left to leave. The signals fired
    // afterwards are still declared, so firing them without this listener is allowed.
    sender->Dispose();
    sender->Dispose();
    bus->Fire<ISendLevelDesignEvents::SendLevelDesignWinEvents>();
    bus->Fire<ISendLevelDesignEvents::SendLevelDesignLoseEvents>();
    EXPECT_TRUE(primary->sent.empty());
    auto alone = MakeSender(nullptr, nullptr);  // no bus: nothing to leave
    alone->Dispose();
}

TEST(EventTokenCollectionTest, CampaignTokensMatchTheirDescriptionExactly) {
    EventTokenCollection tokens;
    tokens.Rewarded_Show_CampaignAfternoon = "aft001";
    // This field lacks the word "Campaign", yet its description is "CampaignOutLives", so a
    // description cannot be derived from the field name. Upper and lower case count, and a
    // description without a match gives an empty token and not an error.
    tokens.Rewarded_Show_OutLives = "out001";
    EXPECT_EQ(tokens.GetRewardedCampaignToken("CampaignAfternoon"), "aft001");
    EXPECT_EQ(tokens.GetRewardedCampaignToken("CampaignOutLives"), "out001");
    EXPECT_EQ(tokens.GetRewardedCampaignToken("campaignafternoon"), "");
    EXPECT_EQ(tokens.GetRewardedCampaignToken(""), "");
}

}  // namespace
}  // namespace pev
