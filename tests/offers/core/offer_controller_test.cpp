/*
 * Tests the behaviour that OfferController gives to the kinds built on it: the guarded clock, the
 * choice of a date range, the level gate, the events and the popup dates. Most tests drive it
 * through one probe controller whose date ranges come from a shared state object, so a test
 * changes the state, the clock or the level and then asks the controller again. The clock, log,
 * tutorials and core come from the world fixture. One test works without the fixture and checks
 * the tutorial schedule in the assets directory against the level the gate relies on.
 */
#include "offers/core/offer_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "offers/offers_test_support.h"

namespace pev {
namespace {

class OfferControllerTest : public test::OffersWorld {
  protected:
    // This range is wider than the 2010 to 2077 limits of the clock guard. The clock rows just
    // outside those limits therefore still fall inside an offer range, and a kind that turns
    // inactive does so because of the guard alone.
    OfferControllerTest() { state.ranges = {{test::Utc(2000, 1, 1), test::Utc(2090, 1, 1)}}; }

    // Builds the controller at the first call, so a test can arrange the world beforehand. After
    // probe.reset() the next call builds a fresh one.
    test::ProbeController& Probe() {
        if (!probe)
            probe = std::make_unique<test::ProbeController>(
                "TraditionalController", state, converter, nullptr, clock, tutorials, core,
                std::make_shared<OffersDataModel>(),
                std::make_shared<OffersNotificationDataModel>());
        return *probe;
    }

    // Must stay above the converter, which is initialised from it; members are constructed in the
    // order of their declaration and destroyed in reverse, so the probe goes first.
    test::ProbeKindState state;
    test::ProbeConverter converter{state};
    std::unique_ptr<test::ProbeController> probe;
};

TEST_F(OfferControllerTest, TheClockIsGuarded) {
    struct Row {
        const char* name;
        bool throws;
        DateTime now;
        bool staysActive;
        DateTime read;                 // what GetNow returns
        std::vector<std::string> log;  // texts the logged exception holds
    };
    // Together with the two exact rows these values pin both limits as inclusive: 2077-01-01
    // 00:00:00 is accepted and 00:00:01 is not.
    const DateTime late2009 = test::Utc(2009, 12, 31, 23, 59, 59);
    const DateTime after2077 = test::Utc(2077, 1, 1, 0, 0, 1);
    const Row rows[] = {
        {"the provider throws",
         true,
         test::Utc(2026, 1, 1),
         false,
         DateTime::UnixEpoch,
         {"_dateTimeNowProvider.UtcNow Exception", "the clock is broken"}},
        {"one second before 2010",
         false,
         late2009,
         false,
         late2009,
         {"_dateTimeNowProvider.UtcNow Exception",
          late2009.ToString() + " _dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception"}},
        {"exactly 2010-01-01", false, test::Utc(2010, 1, 1), true, test::Utc(2010, 1, 1), {}},
        {"exactly 2077-01-01", false, test::Utc(2077, 1, 1), true, test::Utc(2077, 1, 1), {}},
        {"one second after 2077",
         false,
         after2077,
         false,
         after2077,
         {after2077.ToString() + " _dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one log, so it is emptied for the exception count below to belong to this
        // row.
        log.Clear();
        clock->throws = row.throws;
        clock->now = row.now;
        // Undoes the deactivation left by the row before. The kind is active here even when the
        // clock is bad, which shows that the later change comes from GetNow.
        Probe().Initialize(false);
        ASSERT_TRUE(Probe().IsActive());
        // Reading the time has a side effect: a bad reading deactivates the kind and logs one
        // exception. A reading outside the limits is still returned as it is, while a provider
        // that throws gives the epoch.
        EXPECT_EQ(Probe().GetNow(), row.read);
        EXPECT_EQ(Probe().IsActive(), row.staysActive);
        // Counted before the calls below, which need the time again and could add entries of their
        // own.
        EXPECT_EQ(log.Count(engine::LogType::Exception), row.log.empty() ? 0 : 1);
        for (const auto& text : row.log) EXPECT_TRUE(log.Contains(text)) << text;
        // The date test goes on with the time read (the epoch lies before the range).
        EXPECT_EQ(Probe().IsActiveInDateRange(), !row.throws);
        if (!row.throws) {
            // The argument is an end in Unix seconds, so an end five seconds after the clock
            // leaves 5, also for the rows outside the limits.
            EXPECT_EQ(Probe().RemainingTimeSeconds(test::Unix(row.now) + 5), 5);
        }
        // A later start makes the kind active again.
        Probe().Initialize(false);
        EXPECT_TRUE(Probe().IsActive());
    }
}

// A range holds now when start <= now < finish. On a hit its two dates are copied into StartDate
// and FinishDate; on a miss both keep what they held.
TEST_F(OfferControllerTest, TheDateTestTakesTheFirstHalfOpenRangeHoldingNow) {
    const DateTime now = clock->now;
    const DateTime earlier = now - TimeSpan::FromDays(3);
    const DateTime later = now + TimeSpan::FromDays(3);
    // A marker date that no row uses as a bound, so dates left alone can be told from dates
    // written by the search.
    const DateTime unchanged = test::Utc(2001, 2, 3);
    struct Row {
        const char* name;
        std::vector<test::Range> ranges;
        bool in;
        DateTime start, finish;
    };
    const Row rows[] = {
        {"a start equal to now is in", {{now, later}}, true, now, later},
        {"an end equal to now is out", {{earlier, now}}, false, unchanged, unchanged},
        {"the first of two containing ranges",
         {{earlier, later}, {now, later + TimeSpan::FromDays(1)}},
         true,
         earlier,
         later},
        {"a later containing range after one that does not",
         {{earlier, now}, {now, later}},
         true,
         now,
         later},
        {"an empty list", {}, false, unchanged, unchanged},
        {"no range holds now",
         {{later, later + TimeSpan::FromDays(1)}},
         false,
         unchanged,
         unchanged},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        state.ranges = row.ranges;
        // An earlier row may have written its own dates, so the marker is put back before each
        // search.
        Probe().SetStartDate(unchanged);
        Probe().SetFinishDate(unchanged);
        EXPECT_EQ(Probe().IsActiveInDateRange(), row.in);
        EXPECT_EQ(Probe().StartDate(), row.start);
        EXPECT_EQ(Probe().FinishDate(), row.finish);
    }
}

TEST_F(OfferControllerTest, TheRepeatingFlagOfARangeIsIgnored) {
    // Last year's window would hold today's date if it repeated yearly.
    const DateTime start = clock->now - TimeSpan::FromDays(366);
    OffersDateRangeModel model;
    model.utcDateRange = DateTimeUtcRange(start, start + TimeSpan::FromDays(2), true);
    struct RepeatingConverter : test::ProbeConverter {
        using ProbeConverter::ProbeConverter;
        std::vector<OffersDateRangeModel> list;
        // Hands the models over whole, so the repeating flag set above reaches the controller.
        std::vector<OffersDateRangeModel> GetDateRangeList() override { return list; }
    } repeating{state};
    repeating.list = {model};
    // The qualified name calls the base version directly, past any override in the probe, with the
    // converter given here as the source of ranges.
    EXPECT_FALSE(Probe().OfferController::IsActiveInDateRange(repeating));
}

// The gate is open when the current level is at least the tutorial's level, and also when the
// schedule has no such entry: with 15 scheduled, 14 is closed and 15 open, while without an entry
// level 1 is enough.
TEST_F(OfferControllerTest, TheLevelGateOpensAtTheOffersTutorialLevel) {
    struct Row {
        const char* name;
        std::optional<int> offersLevel;
        int currentLevel;
        bool open;
    };
    const Row rows[] = {
        {"at the tutorial level", 15, 15, true},
        {"one below", 15, 14, false},
        {"above", 15, 40, true},
        {"no Offers entry", std::nullopt, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScheduleOffersAt(row.offersLevel);
        // The next Probe() call then builds a controller after the schedule has changed, so
        // nothing carries over from the row before.
        probe.reset();
        core->SetCurrentLevel(row.currentLevel);
        EXPECT_EQ(Probe().IsAtRightLevelForOffer(), row.open);
    }
}

TEST(OfferLevelGate, TheShippedScheduleOpensOffersAtLevel15) {
    auto text =
        File::ReadAllText(engine::Resources::AssetsDirectory() + "/TutorialsContainerRemote.json");
    // Stops the test here if the file cannot be read, because the text is dereferenced below.
    ASSERT_TRUE(text);
    TutorialsContainerRemote schedule;
    ASSERT_TRUE(json::FromJson(nlohmann::json::parse(*text), schedule));
    EXPECT_EQ(schedule.GetTutorialLevel(OfferController::kOffersTutorialName), 15);
    // Ascending levels, as the tutorial schedule expects.
    int previous = 0;
    for (const auto& entry : schedule.GetAllTutorials()) {
        // The comparison is strict, so two tutorials at the same level fail, and starting from 0
        // requires the first level to be at least 1.
        EXPECT_LT(previous, entry.level);
        previous = entry.level;
    }
}

TEST_F(OfferControllerTest, TheEventsReachTheirSubscribersAndNeedNone) {
    // Without subscribers nothing happens.
    Probe().SendPopupOpenEvent("traditional_start", "");
    Probe().SendEarnVirtualCurrency(ConsumableData{});
    // Declared before the subscriptions, so it outlives them; their callbacks hold it by
    // reference.
    std::vector<std::string> seen;
    auto open = Probe().OnOfferPopupOpenAction(
        [&](const std::string& s, const std::string& i) { seen.push_back("open " + s + " " + i); });
    auto click = Probe().OnOfferPopupClickAction([&](const std::string& s, const std::string& i) {
        seen.push_back("click " + s + " " + i);
    });
    auto extra = Probe().OnOfferSetEventAnalyticAdditionalParametersAction(
        [&](const std::string& s) { seen.push_back("extra " + s); });
    auto earn = Probe().OnEarnVirtualCurrencyAction([&](const ConsumableData& d) {
        seen.push_back("earn " + std::to_string(d.ConsumableItems.size()));
    });
    Probe().SendPopupOpenEvent("traditional_map", "a");
    Probe().SendPopupClickEvent("traditional_map", "b");
    Probe().SetEventAnalyticAdditionalParameters("traditional_map");
    Probe().SendEarnVirtualCurrency(ConsumableData{});
    // The two sends made before subscribing are not replayed. An empty ConsumableData still raises
    // its event, with 0 items.
    EXPECT_EQ(seen, (std::vector<std::string>{"open traditional_map a", "click traditional_map b",
                                              "extra traditional_map", "earn 0"}));
    Probe().SetSource("map");
    EXPECT_EQ(Probe().Source(), "map");
}

TEST_F(OfferControllerTest, TheTestPopupDatesSpanADayBeforeToFiveDaysAfterNow) {
    Probe().ResetViaTestPopup();
    EXPECT_EQ(Probe().StartDate(), clock->now - TimeSpan::FromDays(1));
    EXPECT_EQ(Probe().FinishDate(), clock->now + TimeSpan::FromDays(5));
    // Start and finish are given as seconds since the Unix epoch, and the stored dates must be
    // marked as UTC.
    Probe().SetDateTime(100, 200);
    EXPECT_EQ(Probe().StartDate(), DateTime::UnixEpoch + TimeSpan::FromSeconds(100));
    EXPECT_EQ(Probe().FinishDate().Kind(), DateTimeKind::Utc);
}

}  // namespace
}  // namespace pev
