/*
 * Tests the rules behind the rewarded placements without any button: the tests call the
 * availability check and the success or failure action directly, as if a video had just ended. The
 * play-on placement works on a record with a count and a last watch date, which it compares with
 * the shared clock and the cap in the initializer's data. Its check can itself reset the count, so
 * the tests read the record after the check. The save tests follow such records to their encrypted
 * files and back. The rest covers the coins of the win screen, the pre-play rockets and the
 * campaign signal, with the bus and a recording attribution sink as witnesses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/rewarded/play_on_rewarded_event_handler.h"
#include "ads_analytics/rewarded/rewarded_ad_campaign.h"
#include "ads_analytics/rewarded/rewarded_ad_data_model.h"
#include "ads_analytics/rewarded/rewarded_ad_game_win_coin.h"
#include "ads_analytics/rewarded/rewarded_ad_play_on_step1.h"
#include "ads_analytics/rewarded/rewarded_ad_pre_play.h"
#include "ads_analytics/test_ads.h"
#include "foundation/models/player_data.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/save/save_test_support.h"
#include "foundation/time/date_time_common.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "platform/di/signal_bus.h"
#include "startup/signals/analytics_signals.h"
#include "startup/signals/feature_signals.h"
#include "startup/signals/gameplay_signals.h"
#include "support/log_capture.h"
#include "ui/buttons/services/neighbour_services.h"

namespace pev {
namespace {

// 2024-03-04 is a Monday.
constexpr std::int64_t kMonday = 1'709'510'400;
constexpr std::int64_t kDay = 24 * 60 * 60;

// Gives each placement a token that can be recognised and keeps the tokens sent in their order;
// the rest of the event data is dropped.
class RecordingAttribution : public IAttributionAnalyticsEvent {
  public:
    RecordingAttribution() {
        tokens.Rewarded_Show_LevelWin = "levelwin";
        tokens.Rewarded_Show_PrePlay = "preplay";
        tokens.Rewarded_Show_PlayOnStep1 = "step1";
        tokens.Rewarded_Show_PlayOnStep2 = "step2";
    }
    void SendEvent(const EventData& eventData) override { sent.push_back(eventData.Token()); }
    const EventTokenCollection& TokenCollection() const override { return tokens; }
    EventTokenCollection tokens;
    std::vector<std::string> sent;
};

using AttributionArg =
    di::WithId<"AttributionAnalyticsEvent", di::Optional<IAttributionAnalyticsEvent>>;
// The placements take the sink as an optional inside a type tagged with an id, so a plain pointer
// has to be wrapped twice.
AttributionArg Sink(std::shared_ptr<IAttributionAnalyticsEvent> sink) {
    return AttributionArg(di::Optional<IAttributionAnalyticsEvent>(std::move(sink)));
}

// An initializer whose current data the test sets, as if the remote copy had arrived.
template <class TInitializer, class TData>
class SetInitializer : public TInitializer {
  public:
    using TInitializer::TInitializer;
    // Each call installs new data and hands back the same object the initializer holds. A test can
    // therefore change a value later and see whether the placement reads it live. The explicit
    // this is required because the base class depends on a template parameter.
    std::shared_ptr<TData> Set() {
        auto data = std::make_shared<TData>();
        this->SetCurrentData(data);
        return data;
    }
};
using PlayOnInitializer = SetInitializer<RewardedAdPlayOnInitializer, RewardedAdRemoteDataBase>;
using PrePlayInitializer =
    SetInitializer<RewardedAdPrePlayInitializer, RewardedAdRemoteDataPrePlay>;

class RewardedPlacementTest : public ::testing::Test {
  protected:
    // The signals are declared before a test subscribes to them or a placement fires them. The ad
    // is ready by default, so a refusal comes from the rule under test unless the test takes the
    // ad away.
    RewardedPlacementTest() {
        bus->DeclareSignal<SignalPlayOnSuccess>();
        bus->DeclareSignal<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>();
        bus->DeclareSignal<ICampaignSystem::OnRewardedCampaignWatched>();
        bus->DeclareSignal<PevSignalLoadScene>();
        ads->SetRewardedReady(true);
        SetNow(kMonday + 10 * 3600);
    }
    // Placements hold this same clock, so a new time applies to those already built.
    void SetNow(std::int64_t seconds) {
        clock->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds));
    }
    static DateTime At(std::int64_t seconds) {
        return DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds);
    }
    // Makes new data for the shared initializer at each call, and playOnData then points to the
    // latest. To change the cap of an existing placement, a test writes to playOnData and does not
    // call this again.
    std::shared_ptr<RewardedAdPlayOnStep1> PlayOn(std::shared_ptr<RewardedAdDataModel> record,
                                                  int cap) {
        playOnData = playOnInitializer->Set();
        playOnData->maxRewardedCount = cap;
        return std::make_shared<RewardedAdPlayOnStep1>(ads, clock, std::move(record), bus,
                                                       playOnInitializer);
    }

    test::LogCapture log;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::shared_ptr<test::TestAds> ads = std::make_shared<test::TestAds>();
    std::shared_ptr<DefaultDateTimeNowProvider> clock =
        std::make_shared<DefaultDateTimeNowProvider>();
    std::shared_ptr<PlayOnInitializer> playOnInitializer =
        std::make_shared<PlayOnInitializer>(PathData("", "", ""));
    std::shared_ptr<RewardedAdRemoteDataBase> playOnData;
};

// ---- the daily cap

TEST_F(RewardedPlacementTest, TheCapCountsAcrossDaysAndResetsOnlyWhenReachedOnALaterUtcDay) {
    struct Case {
        const char* name;
        int cap;
        int count;
        std::int64_t lastWatch;
        std::int64_t now;
        bool ready;
        bool offered;
        int countAfter;
    };
    // The day counts, not the hours passed. A cap reached at 01:00 on Monday still holds at 20:00,
    // 19 hours later, while one reached at 23:00 on Sunday is reset at 00:01 on Monday, 61 minutes
    // later. A count below the cap is kept however old it is. In the last case the reset happens
    // although no ad is ready, so the count drops to 0 while the offer is still refused.
    const Case cases[] = {
        {"cap 0 is never offered", 0, 0, kMonday - 3 * kDay, kMonday, true, false, 0},
        {"cap 3 reached today", 3, 3, kMonday + 3600, kMonday + 20 * 3600, true, false, 3},
        {"cap 3 reached yesterday resets", 3, 3, kMonday - 3600, kMonday + 60, true, true, 0},
        {"1 of 3 from an earlier day is kept", 3, 1, kMonday - 5 * kDay, kMonday, true, true, 1},
        {"no ready ad, watches left", 3, 0, kMonday - kDay, kMonday, false, false, 0},
        {"no ready ad, cap reached yesterday", 3, 3, kMonday - kDay, kMonday, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = std::make_shared<RewardedAdDataModel>();
        record->SetWatchedRewardedAds(c.count);
        record->SetLastRewardClaimDate(At(c.lastWatch));
        auto placement = PlayOn(record, c.cap);
        // Readiness and time are set after the placement exists, so the check has to read both at
        // the moment it is asked.
        ads->SetRewardedReady(c.ready);
        SetNow(c.now);
        // The check comes before the count is read, because the check is what performs the reset.
        EXPECT_EQ(placement->CanWatchAd(), c.offered);
        EXPECT_EQ(record->GetWatchedRewardedAdsCount(), c.countAfter);
    }
}

TEST_F(RewardedPlacementTest, WatchesOnMondayAndTuesdayExhaustACapOfTwoUntilWednesday) {
    auto record = std::make_shared<RewardedAdDataModel>();
    auto placement = PlayOn(record, 2);
    int continues = 0;
    // The subscription lasts as long as the returned object, so it is kept in a variable to the
    // end of the test.
    auto sub = bus->Subscribe<SignalPlayOnSuccess>([&](const SignalPlayOnSuccess& s) {
        EXPECT_FALSE(s.withCoin);
        ++continues;
    });
    SetNow(kMonday + 9 * 3600);
    ASSERT_TRUE(placement->CanWatchAd());
    placement->RewardedAdSuccessActions();
    SetNow(kMonday + kDay + 9 * 3600);
    ASSERT_TRUE(placement->CanWatchAd()) << "below the cap the count is not reset";
    placement->RewardedAdSuccessActions();
    EXPECT_EQ(record->GetWatchedRewardedAdsCount(), 2);
    // The date is that of the latest watch, so the day that must pass is counted from Tuesday and
    // not from Monday.
    EXPECT_EQ(record->GetLastRewardClaimDate(), At(kMonday + kDay + 9 * 3600));
    // This is 23:59:59 on Tuesday; the next check comes one second later, at midnight, and already
    // resets the count.
    SetNow(kMonday + 2 * kDay - 1);
    EXPECT_FALSE(placement->CanWatchAd()) << "Tuesday is exhausted";
    SetNow(kMonday + 2 * kDay);
    EXPECT_TRUE(placement->CanWatchAd()) << "Wednesday starts afresh";
    EXPECT_EQ(record->GetWatchedRewardedAdsCount(), 0);
    EXPECT_EQ(continues, 2);

    // The cap is read live: a remote change applies at the next check.
    placement->RewardedAdSuccessActions();
    EXPECT_TRUE(placement->CanWatchAd());
    // One watch has been made on Wednesday. Against a cap of 2 that leaves one, against a cap of 1
    // none, and since it is still the same day nothing is reset.
    playOnData->maxRewardedCount = 1;
    EXPECT_FALSE(placement->CanWatchAd());
}

class RewardedRecordTest : public test::SaveFixture {};

TEST_F(RewardedRecordTest, AMissingRecordStartsEmptyAndIsWrittenAtTheFirstWatch) {
    auto clock = std::make_shared<DefaultDateTimeNowProvider>();
    // The odd 77 seconds show that the stored date keeps the full time and is not cut to the day
    // or the minute.
    clock->SetMockUtcNow(DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(kMonday + 77));
    auto ads = std::make_shared<test::TestAds>();
    ads->SetRewardedReady(true);
    auto bus = std::make_shared<di::SignalBus>();
    bus->DeclareSignal<SignalPlayOnSuccess>();
    auto initializer = std::make_shared<PlayOnInitializer>(PathData("", "", ""));
    initializer->Set()->maxRewardedCount = 3;
    {
        // The block ends the first provider and its record, so the values of the second provider
        // below have to come from the file.
        RewardedAdDataProviderPlayOn provider;
        auto record = provider.Model;
        EXPECT_EQ(record->GetWatchedRewardedAdsCount(), 0);
        EXPECT_EQ(record->GetLastRewardClaimDate(), Common::MinValueUtc());
        RewardedAdPlayOnStep1 placement(ads, clock, record, bus, initializer);
        EXPECT_TRUE(placement.CanWatchAd());
        EXPECT_FALSE(Exists("rapo")) << "a check writes nothing";
        placement.RewardedAdSuccessActions();
        // The whole text is compared, so the names, the order of the fields and the date in Unix
        // seconds are all part of the saved format. Changing any of them would affect records that
        // players already have.
        EXPECT_EQ(DecryptFile("rapo"),
                  R"({"WatchedRewardedAdsCount":1,"LastRewardClaimDateLong":)" +
                      std::to_string(kMonday + 77) + "}");
        // A search that may only match at position 0 is a test for the beginning of the text.
        EXPECT_EQ(record->ToString().rfind("DailyRewardModel: ", 0), 0u);
        EXPECT_NE(record->ToString().find("   |  1"), std::string::npos);
    }
    RewardedAdDataProviderPlayOn reloaded;
    EXPECT_EQ(reloaded.Model->GetWatchedRewardedAdsCount(), 1);
    EXPECT_EQ(reloaded.Model->GetLastRewardClaimDate(),
              DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(kMonday + 77));
    EXPECT_EQ(reloaded.Model->GetLastRewardClaimDate().Kind(), DateTimeKind::Utc);

    RewardedAdDataProviderLifeShop lifeShop;
    RewardedAdDataProviderPrePlay prePlay;
    EXPECT_NE(lifeShop.Model, prePlay.Model);
    // Creating a provider must not write a file either; these two were only built and compared.
    EXPECT_FALSE(Exists("ral"));
    EXPECT_FALSE(Exists("rapp"));
}

TEST_F(RewardedRecordTest, AnOutOfRangeStoredDateFallsBackToTheEarliestDate) {
    test::LogCapture log;
    // The stored seconds lie far beyond the year 9999, which no date of this kind can hold. Only
    // the date falls back: the count from the same record is kept, and the problem is logged once.
    WriteEncrypted("rapo",
                   R"({"WatchedRewardedAdsCount":2,"LastRewardClaimDateLong":999999999999999})");
    RewardedAdDataProviderPlayOn provider;
    EXPECT_EQ(provider.Model->GetWatchedRewardedAdsCount(), 2);
    EXPECT_EQ(provider.Model->GetLastRewardClaimDate(), Common::MinValueUtc());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(RewardedRecordTest, TheLifeBannerTimeIsSavedOnEveryChange) {
    {
        RewardedBannerDataProvider provider;
        EXPECT_EQ(provider.Model->LastUpdatedRewardedLifeBannerUnixTimeSeconds(), 0);
        EXPECT_FALSE(Exists("rbr"));
        // The setter alone has to bring the value to the file; the test makes no separate call to
        // save.
        provider.Model->SetLastUpdatedRewardedLifeBannerUnixTimeSeconds(kMonday);
    }
    EXPECT_EQ(DecryptFile("rbr"), R"({"_lastUpdatedRewardedLifeBannerUnixTimeSeconds":)" +
                                      std::to_string(kMonday) + "}");
    RewardedBannerDataProvider reloaded;
    EXPECT_EQ(reloaded.Model->LastUpdatedRewardedLifeBannerUnixTimeSeconds(), kMonday);
}

// ---- the double coins of the win screen

class GameWinCoinTest : public RewardedPlacementTest {
  protected:
    // The entry is public so that a test can choose the reward type, and the pointer handed out
    // stays valid as long as the settings live.
    struct BarSettings : IRewardedAdsRemoteConfigManager {
        RewardedAdsWithDeeplink entry;
        const RewardedAdsWithDeeplink* CurrentEntry() const override { return &entry; }
    };

    // Sets the saved coins to 100 and the coins of the win screen to 40 at each call, so the cases
    // of a loop do not add up. The multiplier is set even with the bar off, which lets a test show
    // that it is then ignored.
    std::shared_ptr<RewardedAdGameWinCoin> Placement(bool bar, float multiplier) {
        auto settings = std::make_shared<BarSettings>();
        settings->entry.GameWinRewardedType = bar ? GameWinRewardedManager::kBarMultiplierType : 1;
        auto manager = std::make_shared<GameWinRewardedManager>(settings);
        manager->SetRewardedMultiplier(multiplier);
        saved->SetConsumableData(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 100)});
        rewards = std::make_shared<ConsumableData>(
            ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 40)});
        return std::make_shared<RewardedAdGameWinCoin>(ads, clock, Sink(attribution), saved,
                                                       rewards, manager, bus);
    }
    // The entry for the currency must exist, since the lookup is dereferenced without a check.
    // This holds for an extra of 0 too: the reported data still has to carry an entry.
    static std::int64_t Coins(const ConsumableData& data) {
        return data[ConsumableNames::VirtualCurrency]->Amount();
    }

    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
    std::shared_ptr<PlayerData> saved = std::make_shared<PlayerData>();
    std::shared_ptr<ConsumableData> rewards;
};

TEST_F(GameWinCoinTest, AWatchedVideoAddsTheExtraCoinsOfTheMultiplierAndNeverTakesAny) {
    struct Case {
        const char* name;
        bool bar;
        float multiplier;
        std::int64_t extra;
        double reported;
    };
    // The extra is the multiplied amount less the 40 coins already won, and never below 0. At 2.5
    // that is 100 - 40 = 60; at 0.5 it would be 20 - 40 = -20 and becomes 0. With the bar off the
    // 7 is ignored and a factor of 2 applies, giving 80 - 40 = 40.
    const Case cases[] = {
        {"bar off: the coins once more", false, 7.0f, 40, 2.0},
        {"bar at 2.5", true, 2.5f, 60, 2.5},
        {"bar at 1: nothing extra", true, 1.0f, 0, 1.0},
        {"bar below 1 takes nothing", true, 0.5f, 0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the attribution sink are shared by all cases and are cleared, so that the
        // checks at the end see only the current one.
        log.Clear();
        attribution->sent.clear();
        auto placement = Placement(c.bar, c.multiplier);
        std::vector<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency> earned;
        // Declared after the list it fills, the subscription ends before that list does. It also
        // ends with its case, so no handler of an earlier case writes into a list that is gone.
        auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
            [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& e) {
                earned.push_back(e);
            });
        EXPECT_TRUE(placement->CanWatchAd());
        placement->RewardedAdSuccessActions();
        EXPECT_EQ(Coins(saved->ConsumableData()), 100 + c.extra);
        // The rewards object is the one given to the placement, so the win screen sees the change
        // without being handed new data.
        EXPECT_EQ(Coins(*rewards), 40 + c.extra) << "the win screen shows the new total";
        ASSERT_EQ(earned.size(), 1u) << "an extra of 0 is still committed and reported";
        EXPECT_EQ(earned[0].Source, "LevelWin_Rewarded");
        EXPECT_EQ(Coins(earned[0].ConsumableData), c.extra);
        ASSERT_EQ(earned[0].EventListsData.DoubleParameters->size(), 1u);
        EXPECT_EQ(earned[0].EventListsData.DoubleParameters->at(0).first, "Multiplier");
        // The multiplier is reported as it was applied: 0.5 stays 0.5 although the coins were held
        // at 0, and with the bar off the report says 2.
        EXPECT_DOUBLE_EQ(earned[0].EventListsData.DoubleParameters->at(0).second, c.reported);
        EXPECT_TRUE(earned[0].EventListsData.Parameters->empty());
        EXPECT_TRUE(earned[0].EventListsData.LongParameters->empty());
        EXPECT_EQ(attribution->sent, std::vector<std::string>{"levelwin"});
        EXPECT_TRUE(log.Contains(RewardedAdGameWinCoin::kTransactionSuccessful));
    }
}

TEST_F(GameWinCoinTest, TheExtraIsTruncatedInSinglePrecisionAndAFailedVideoOnlyLogs) {
    EXPECT_EQ(RewardedAdGameWinCoin::ExtraCoins(1.5f, 3), 1);   // 4.5 -> 4
    EXPECT_EQ(RewardedAdGameWinCoin::ExtraCoins(1.1f, 10), 1);  // 11.0000002 -> 11
    // Here -20 - 10 gives -30, which is raised to 0, so a negative multiplier cannot take coins
    // either.
    EXPECT_EQ(RewardedAdGameWinCoin::ExtraCoins(-2.0f, 10), 0);
    EXPECT_EQ(RewardedAdGameWinCoin::ExtraCoins(3.0f, 0), 0);

    auto placement = Placement(false, 0);
    // A failed video leaves the saved coins as they were.
    placement->RewardedAdFailActions();
    EXPECT_TRUE(log.Contains(RewardedAdGameWinCoin::kFail));
    EXPECT_EQ(Coins(saved->ConsumableData()), 100);
    ads->SetRewardedReady(false);
    EXPECT_FALSE(placement->CanWatchAd());
}

// ---- pre-play, campaign and the play-on connector

TEST_F(RewardedPlacementTest, APrePlayVideoMarksRocketsOnlyWithGiftsAndKeepsItsOpeningLevel) {
    auto attribution = std::make_shared<RecordingAttribution>();
    // The initializer will only refer to this object, so it is declared first and outlives it. At
    // the start the initializer has an empty reference, which produces the case without gifts.
    PreGamePlayObjects gifts;
    auto initializer = std::make_shared<PrePlayInitializer>(PathData("", "", ""),
                                                            engine::Ref<PreGamePlayObjects>());
    {
        // No data has been set yet, so the placement falls back to its default level. The block
        // ends it before the real placement is made, so only one listens on the bus.
        RewardedAdPrePlay noData(initializer, Sink(attribution), {}, bus);
        EXPECT_EQ(noData.OpeningLevel(), RewardedAdPrePlay::kDefaultOpeningLevel);
    }
    auto data = initializer->Set();
    data->openingLevel = 7;
    RewardedAdPrePlay placement(initializer, Sink(attribution), {}, bus);
    data->openingLevel = 9;
    EXPECT_EQ(placement.OpeningLevel(), 7) << "copied once, when the placement is made";

    int claims = 0, fails = 0;
    auto claim = placement.OnRewardClaim().Subscribe([&] { ++claims; });
    auto fail = placement.OnRewardFailedToClaim().Subscribe([&] { ++fails; });
    // Without gifts the video still counts for attribution, but it neither marks the rocket nor
    // raises the claim event.
    placement.OnRewardedSuccess();
    EXPECT_TRUE(log.Contains(RewardedAdPrePlay::kNoGifts));
    EXPECT_FALSE(placement.CanSpawnRocket());
    EXPECT_EQ(claims, 0);
    EXPECT_EQ(attribution->sent, std::vector<std::string>{"preplay"}) << "the token goes first";

    // The gifts are set on the initializer after the placement was built, and the next success
    // finds them. They are thus looked up at each success, unlike the opening level.
    initializer->rewardedAdPrePlayRewards = engine::Ref<PreGamePlayObjects>(&gifts);
    placement.OnRewardedSuccess();
    EXPECT_TRUE(placement.GetCanSpawnRocket());
    EXPECT_EQ(claims, 1);
    placement.OnRewardedFail();
    EXPECT_EQ(fails, 1);
    // The mark lasts until a scene is loaded, so a rocket that was earned but not used is not
    // carried into the next level.
    bus->Fire(PevSignalLoadScene{"Map"});
    EXPECT_FALSE(placement.CanSpawnRocket()) << "the mark ends with its level";
}

TEST_F(RewardedPlacementTest, TheCampaignVideoAsksOnlyForAReadyAdAndTellsTheCampaign) {
    // This placement takes neither a clock nor a record, so it has no daily cap and the ready ad
    // alone decides.
    RewardedAdCampaign campaign(bus, ads);
    int watched = 0;
    auto sub = bus->Subscribe<ICampaignSystem::OnRewardedCampaignWatched>(
        [&](const ICampaignSystem::OnRewardedCampaignWatched&) { ++watched; });
    EXPECT_TRUE(campaign.CanWatchAd());
    ads->SetRewardedReady(false);
    EXPECT_FALSE(campaign.CanWatchAd());
    campaign.RewardedAdSuccessActions();
    campaign.RewardedAdFailActions();
    // Both outcomes were reported, but only the success fires the signal.
    EXPECT_EQ(watched, 1);
}

}  // namespace
}  // namespace pev
