/*
 * Checks the daily event data from its JSON text to the saved player file. A read event derives
 * its start, length and end from the authored text and day count, and a bad date or length turns
 * into a harmless value and a log entry. Player data goes through the database object into the
 * model, whose change writes the encrypted file. The schedule itself comes from a cache file or
 * the shipped resource first, and a remote one with a higher version replaces it once the fetch
 * ends. The last test holds the shipped schedule to the rules of its layout.
 */
#include "live_events/daily_event/data/daily_event_event_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/daily_event_data_model.h"
#include "foundation/models/daily_event_data_provider.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/save/save_test_support.h"
#include "live_events/daily_event/data/daily_event_db_player_data.h"
#include "live_events/daily_event/data/daily_event_initializer.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/container.h"
#include "platform/engine/resources.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

using daily_event::Event;

DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Goes through the JSON reader and not the constructor, so the start and length are derived the
// way they are for a loaded schedule. The text is put in unescaped and must not hold quotes or
// backslashes.
Event ReadEvent(const std::string& startDateString, int days) {
    Event event;
    EXPECT_TRUE(json::DeserializeInto(R"({"eventTypeString":"redColor","eventSteps":[],)"
                                      R"("startDateString":")" +
                                          startDateString + R"(","eventDurationDays":)" +
                                          std::to_string(days) + "}",
                                      event));
    return event;
}

TEST(DailyEventEventTest, AReadEventGetsItsStartAndWholeDaysAndCoversAHalfOpenInterval) {
    test::LogCapture log;
    Event event = ReadEvent("2026-01-05 00:00:00", 2);
    EXPECT_EQ(event.StartDate(), Utc(2026, 1, 5, 0, 0, 0));
    EXPECT_EQ(event.EventDuration(), TimeSpan::FromDays(2));
    // Two days from 5 January end at 7 January 00:00. That moment is already outside, so an event
    // starting then would not overlap this one.
    EXPECT_EQ(event.EndDate(), Utc(2026, 1, 7, 0, 0, 0));
    EXPECT_TRUE(event.Contains(Utc(2026, 1, 5, 0, 0, 0)));
    EXPECT_TRUE(event.Contains(Utc(2026, 1, 6, 23, 59, 59)));
    EXPECT_FALSE(event.Contains(Utc(2026, 1, 7, 0, 0, 0)));
    EXPECT_FALSE(event.Contains(Utc(2026, 1, 4, 23, 59, 59)));
    EXPECT_TRUE(log.Entries().empty());
    // Only the four authored keys are written.
    EXPECT_EQ(json::Serialize(event),
              R"({"eventTypeString":"redColor","eventSteps":[],)"
              R"("startDateString":"2026-01-05 00:00:00","eventDurationDays":2})");
}

TEST(DailyEventEventTest, AStartWithoutATimeIsTheEpochWithTheLoggedError) {
    test::LogCapture log;
    const Event event = ReadEvent("2026-01-05", 1);
    // The text lacks the time of day, so it does not parse as a start and the event falls back to
    // 1970-01-01, ending one day later.
    EXPECT_EQ(event.StartDate(), DateTime::UnixEpoch);
    EXPECT_EQ(event.EndDate(), Utc(1970, 1, 2, 0, 0, 0));
    // A failed date is logged as an exception entry, so a count of plain errors would miss it.
    ASSERT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("DailyEvent || Date time start date parse error "));
    // The parse error is carried inside.
    EXPECT_TRUE(log.Contains("2026-01-05")) << ::testing::PrintToString(log.Messages());
}

// A length past the calendar's ends (or beyond what a duration holds) would make the read, or
// every look-up of the schedule after it, throw: the event lasts nothing and the schedule
// holds no event.
TEST(DailyEventEventTest, AnEventEndingOutsideTheCalendarLastsNothingWithTheLoggedError) {
    struct Case {
        const char* start;
        int days;
    };
    // The first two rows are the largest and smallest int, millions of years either way. The
    // smallest is written as a subtraction because 2147483648 itself does not fit an int. The last
    // two go only just past the ends: two days after 31 December 9999, and one day before 1
    // January 0001.
    for (const Case& c :
         {Case{"2026-01-05 00:00:00", 2147483647}, Case{"2026-01-05 00:00:00", -2147483647 - 1},
          Case{"9999-12-31 00:00:00", 2}, Case{"0001-01-01 00:00:00", -1}}) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.days));
        test::LogCapture log;
        std::vector<Event> events;
        events.push_back(ReadEvent(c.start, c.days));
        // A sound event that covers the time looked up below, so a blank answer can only come from
        // the broken one beside it.
        events.push_back(ReadEvent("2026-01-06 00:00:00", 1));
        const Event& event = events[0];
        EXPECT_EQ(event.EventDuration(), TimeSpan::Zero);
        EXPECT_EQ(event.EndDate(), event.StartDate());
        // Counted before the schedule is built, so only what reading the two events logged is
        // included.
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains("ends outside the calendar"));

        const DailyEventEventData schedule(1, 1, std::move(events));
        EXPECT_FALSE(schedule.HasPositiveCycle());
        // 6 January 12:00 lies inside the second event, but one event of no length closes the
        // whole schedule.
        EXPECT_EQ(&schedule.GetEventData(Utc(2026, 1, 6, 12, 0, 0)), &Event::Empty());
    }
}

TEST(DailyEventEventTest, ValidateAcceptsADateAndNamesATextThatIsNone) {
    EXPECT_EQ(ReadEvent("2026-01-05 00:00:00", 1).Validate(), std::make_pair(true, std::string()));
    // Validate() is wider than the reading of the start: this text passes here although an event
    // read from it starts at the epoch.
    EXPECT_EQ(ReadEvent("2026-01-05", 1).Validate(), std::make_pair(true, std::string()));
    test::LogCapture log;
    EXPECT_EQ(ReadEvent("next monday", 1).Validate(),
              std::make_pair(false, std::string("Failed to parse \"next monday\"")));
}

TEST(DailyEventEventTest, TheEmptyEventIsOneSharedBlankEvent) {
    const Event& empty = Event::Empty();
    EXPECT_EQ(&empty, &Event::Empty());
    EXPECT_EQ(empty.eventTypeString, "blank");
    EXPECT_TRUE(empty.eventSteps.empty());
    EXPECT_EQ(empty.startDateString, "0001-01-01");
    // The start text has no time of day, which in a read event would give the epoch; the empty
    // event holds the earliest date instead.
    EXPECT_EQ(empty.StartDate(), DateTime::MinValue);
    EXPECT_EQ(empty.EventDuration(), TimeSpan::Zero);
    EXPECT_EQ(empty.eventDurationDays, 0);
}

class DailyEventDBTest : public test::SaveFixture {};

TEST_F(DailyEventDBTest, OneSaveWritesTheFileOnceWithAllFourFields) {
    DailyEventDataProvider provider;
    // The start level is no part of the player data. It is set first to show that a save leaves it
    // in place in the file.
    provider.Model->SetEventStartLevel(14);
    DailyEventDBPlayerData db(provider.Model);
    int changes = 0;
    auto sub = provider.Model->OnChanged(
        [&](DailyEventDataModel&, const DailyEventDataModel&) { ++changes; });
    // Taken after the start level is set, so the differences below count only the writes made by
    // SaveData().
    const int writesBefore = Writes("DailyEventDataHandler");

    DailyEventPlayerData player;
    player.currentEvent = "blueColor";
    player.currentProgress = 5;
    player.currentStep = 2;
    player.hasPopupViewed = true;
    db.SaveData(player);

    // Four fields are stored as one change of the model; setting them one by one would write the
    // file up to four times and could leave it half updated.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Writes("DailyEventDataHandler") - writesBefore, 1);
    EXPECT_EQ(DecryptFile("det"), R"({"_eventType":"blueColor","_eventProgress":5,)"
                                  R"("_eventStep":2,"_eventHasPlayerViewed":true,)"
                                  R"("_eventStartLevel":14,"_eventStartTime":0})");

    // The same values again are still one change and one write.
    db.SaveData(player);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Writes("DailyEventDataHandler") - writesBefore, 2);

    // Loaded through a second object on the same model, so the values come from the model and not
    // from anything the first object kept.
    const DailyEventPlayerData loaded = DailyEventDBPlayerData(provider.Model).LoadData();
    EXPECT_EQ(loaded.currentEvent, "blueColor");
    EXPECT_EQ(loaded.currentProgress, 5);
    EXPECT_EQ(loaded.currentStep, 2);
    EXPECT_TRUE(loaded.hasPopupViewed);
}

TEST_F(DailyEventDBTest, AFreshInstallLoadsAsNoKindAtTheFirstStep) {
    DailyEventDataProvider provider;
    DailyEventDBPlayerData db(provider.Model);
    DailyEventPlayerData loaded = db.LoadData();
    EXPECT_EQ(loaded.currentEvent, "");
    EXPECT_EQ(loaded.currentStep, 0);
    EXPECT_EQ(loaded.currentProgress, 0);
    EXPECT_FALSE(loaded.hasPopupViewed);
    // Loading alone must not create the save file.
    EXPECT_FALSE(Exists("det"));

    // Saved back without a kind, it stays without one.
    loaded.currentProgress = 1;
    db.SaveData(loaded);
    EXPECT_EQ(DecryptFile("det"),
              R"({"_eventType":null,"_eventProgress":1,"_eventStep":0,)"
              R"("_eventHasPlayerViewed":false,"_eventStartLevel":0,"_eventStartTime":0})");
}

// The schedule read from the data folder's "de", else the shipped "DailyEvent".
class DailyEventInitializerTest : public ::testing::Test {
  protected:
    // The remote config is bound before any test calls Start(), because the container has to hand
    // it to the initializer it creates there.
    DailyEventInitializerTest() {
        SyncContextUtil::Initialize();
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }
    // Starts the initializer without waiting for it. The remote fetch stays open until a test
    // calls EndFetch(), which lets a test look at the local schedule first.
    std::shared_ptr<DailyEventInitializer> Start() {
        auto initializer = container->Instantiate<DailyEventInitializer>(PathData(
            DailyEventInitializer::kPersistentFileName, DailyEventInitializer::kRemoteConfigKey,
            DailyEventInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        return initializer;
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(DailyEventInitializerTest, ACacheFileWinsOverTheShippedScheduleAndAHigherRemoteOverIt) {
    std::vector<daily_event::EventStep> steps(1);
    steps[0].targetAmount = 4;
    std::vector<Event> events;
    // A start without seconds; the check below shows that it is read as midnight of 1 June 2030.
    events.emplace_back("greenColor", std::move(steps), "2030-06-01 00:00", 2);
    DailyEventEventData cached(1, 3, std::move(events));
    // Must be in the folder before Start(), since the local schedule is chosen while the
    // initializer starts.
    ASSERT_TRUE(File::WriteAllText(data.File("de"), json::Serialize(cached)));
    auto initializer = Start();
    // The fetch has not ended yet, so the cached schedule is in use while the remote answer is
    // still awaited.
    ASSERT_NE(initializer->CurrentData(), nullptr);
    EXPECT_EQ(initializer->CurrentData()->openingLevel, 3);
    ASSERT_EQ(initializer->CurrentData()->events.size(), 1u);
    EXPECT_EQ(initializer->CurrentData()->events[0].StartDate(), Utc(2030, 6, 1, 0, 0, 0));
    EXPECT_EQ(initializer->CurrentData()->events[0].EventDuration(), TimeSpan::FromDays(2));

    // Version 2 against the cached 1 is what lets the remote one win. It holds no events, so the
    // checks after the fetch look at its version and opening level.
    DailyEventEventData newer(2, 5, {});
    remote->values["DailyEvent"] = json::Serialize(newer);
    remote->EndFetch(true);
    ASSERT_TRUE(initializer->IsInitialized());
    EXPECT_EQ(initializer->CurrentData()->Version(), 2);
    EXPECT_EQ(initializer->CurrentData()->openingLevel, 5);
}

TEST_F(DailyEventInitializerTest, WithoutACacheTheShippedScheduleIsRead) {
    auto initializer = Start();
    // The fetch fails, and the initializer still has to finish with the schedule it read locally.
    remote->EndFetch(false);
    ASSERT_TRUE(initializer->IsInitialized());
    EXPECT_EQ(initializer->CurrentData()->Version(), 1);
    EXPECT_EQ(initializer->CurrentData()->openingLevel, 11);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

// The schedule the game ships: one-day events from midnight UTC, ascending without gaps, the
// three colour kinds and one blank day, 3 to 5 steps each ending in a chest.
TEST(ShippedDailyEventTest, TheShippedScheduleParsesAndAscends) {
    test::LogCapture log;
    const auto text = engine::Resources::LoadText(DailyEventInitializer::kResourcesFilePath);
    ASSERT_TRUE(text.has_value());
    DailyEventEventData schedule;
    const auto read = json::DeserializeInto(*text, schedule);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read.Value().warnings.empty()) << ::testing::PrintToString(read.Value().warnings);
    // A start that does not parse is logged as an exception and the event kept, so a successful
    // read alone would not show it.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
    EXPECT_EQ(schedule.Version(), 1);
    EXPECT_EQ(schedule.openingLevel, 11);

    ASSERT_FALSE(schedule.events.empty());
    std::set<std::string> kinds;
    int blanks = 0;
    for (std::size_t i = 0; i < schedule.events.size(); ++i) {
        const Event& event = schedule.events[i];
        SCOPED_TRACE(event.startDateString);
        kinds.insert(event.eventTypeString);
        EXPECT_EQ(event.eventDurationDays, 1);
        EXPECT_EQ(event.StartDate().TimeOfDay(), TimeSpan::Zero);
        // An unparsed start falls back to the epoch, so this catches a bad date on the first
        // event, which has no predecessor to compare with.
        EXPECT_GT(event.StartDate(), DateTime::UnixEpoch);
        if (i > 0) {
            // Each start equals the end before it, so there is neither a gap nor an overlap; a day
            // without an event is an authored blank one.
            EXPECT_EQ(event.StartDate(), schedule.events[i - 1].EndDate());
        }
        if (event.eventTypeString == Event::kBlankType) {
            ++blanks;
            EXPECT_TRUE(event.eventSteps.empty());
            // A blank day has no steps, so the checks below do not apply, and back() on its empty
            // list would be undefined.
            continue;
        }
        // An ASSERT, since back() further down needs at least one step to be there.
        ASSERT_GE(event.eventSteps.size(), 3u);
        EXPECT_LE(event.eventSteps.size(), 5u);
        for (const auto& step : event.eventSteps) {
            EXPECT_GT(step.targetAmount, 0);
            EXPECT_FALSE(step.gift.ConsumableItems.empty());
            EXPECT_TRUE(step.gift.IsValid());
        }
        // The chest at the end shows as a last gift of two or more items.
        EXPECT_GE(event.eventSteps.back().gift.ConsumableItems.size(), 2u);
    }
    EXPECT_EQ(blanks, 1);
    // Comparing the whole set fails on a misspelt kind as well as on one that never appears.
    EXPECT_EQ(kinds, (std::set<std::string>{"redColor", "blueColor", "greenColor", "blank"}));
}

}  // namespace
}  // namespace pev
