/*
 * Covers live event schedules from the date texts of a single entry up to a provider that serves a
 * cached document and then swaps in a remote one. Entry and Document build the JSON text, Start
 * writes it as the cached file before creating the provider, and the settable clock and fake
 * config decide what is current and what arrives. Each event carries its name in its settings, so
 * NameOf turns an answer into a word to compare. The tests outside the fixture check the data
 * classes on their own: dates, settings, addresses and written form.
 */
#include "live_events/schedule/remote_live_event_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/time/unix_time.h"
#include "live_events/schedule/live_event_data.h"
#include "live_events/schedule/scheduled_live_event_data.h"
#include "live_events/schedule/scheduled_live_event_data_list_with_default.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/container.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev {
namespace {

DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

class SettableClock : public IDateTimeNowProvider {
  public:
    DateTime now = Utc(2025, 3, 1, 0, 0, 0);
    std::int64_t UtcNowTimestamp() const override {
        return Extensions::ToUnixTimeSeconds(UtcNow());
    }
    // UtcNow and Now return the same value, so the time zone of the machine running the tests
    // plays no part.
    DateTime UtcNow() const override { return now; }
    DateTime Now() const override { return now; }
    DateTime Today() const override { return now.Date(); }
    bool IsUsingNetworkTime() const override { return true; }
};

// A feature's provider as a feature would derive it.
class TestLiveEventProvider : public RemoteLiveEventProvider {
  public:
    static constexpr const char* kFile = "tle";
    static constexpr const char* kKey = "TestLiveEvents";

    PEV_INJECT(TestLiveEventProvider, PathData pathData)
        : RemoteLiveEventProvider(std::move(pathData)) {}
};

// What each test live event carries as its settings.
struct Named {
    std::string name;
    PEV_JSON_FIELDS(Named, name)
};

std::string NameOf(const std::shared_ptr<const ILiveEventData>& data) {
    // The result tells the cases apart: "null" for no data at all, "none" for settings that are
    // blank or cannot be read, and otherwise the entry's name.
    return data ? data->GetDataAs<Named>(Named{"none"}).name : "null";
}

// One entry as the document holds it; the settings name the entry.
std::string Entry(const std::string& start, const std::string& finish, const std::string& name) {
    // The settings are JSON inside a JSON string, so their quotes carry backslashes, which the raw
    // literals keep. For the name A the inner text reads {"name":"A"} once decoded, and the key
    // "icon" leads to "AIcon".
    return R"({"startDate":")" + start + R"(","finishDate":")" + finish +
           R"(","_data":{"_keyToAddress":{"keyData":["icon"],"valueData":[")" + name +
           R"(Icon"]},"_dataJson":"{\"name\":\")" + name + R"(\"}"}})";
}

std::string Document(int version, const std::vector<std::string>& entries) {
    std::string list;
    // A comma goes in front of each entry but the first, so an empty list gives [] and one entry
    // has no stray separator.
    for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
    return R"({"_scheduledLiveEvents":[)" + list +
           R"(],"_defaultLiveEvent":{"_keyToAddress":{"keyData":[],"valueData":[]},)"
           R"("_dataJson":"{\"name\":\"default\"}"},"_version":)" +
           std::to_string(version) + "}";
}

class LiveEventScheduleTest : public ::testing::Test {
  protected:
    LiveEventScheduleTest() {
        SyncContextUtil::Initialize();
        // The bindings have to exist before Start asks the container to build a provider.
        container->Bind<IRemoteConfig>().FromInstance(remote);
        container->Bind<IDateTimeNowProvider>().FromInstance(clock);
    }

    std::shared_ptr<TestLiveEventProvider> Start(const std::string& cached) {
        // The cached file is written before the provider exists, so the document is there when
        // initialisation looks for it.
        EXPECT_TRUE(File::WriteAllText(data.File(TestLiveEventProvider::kFile), cached));
        auto provider = container->Instantiate<TestLiveEventProvider>(
            PathData(TestLiveEventProvider::kFile, TestLiveEventProvider::kKey,
                     TestLiveEventProvider::kKey));
        (void)provider->InitializeAsync();
        // The initialisation is not awaited. The first test never ends the fetch and still gets
        // its answers, so the cached document has to serve while the remote one is outstanding.
        return provider;
    }

    test::TestApp app;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<test::FakeRemoteConfig> remote = std::make_shared<test::FakeRemoteConfig>();
    std::shared_ptr<SettableClock> clock = std::make_shared<SettableClock>();
    std::shared_ptr<di::Container> container = di::Container::Create();
};

TEST_F(LiveEventScheduleTest, TheCurrentLiveEventIsTheFirstEntryWhoseWindowHoldsNow) {
    // A and B overlap from 16:00 to 18:00 to test the order of entries. The entry "noTime" covers
    // the same day as E and stands before it, so E is found only if an unreadable entry is passed
    // over rather than ending the search.
    auto provider = Start(Document(1, {Entry("2025-03-10 14:00", "2025-03-10 18:00:00", "A"),
                                       Entry("10.03.2025 16:00:00", "2025-03-11 00:00", "B"),
                                       Entry("2025-03-12 00:00:00", " ", "blankFinish"),
                                       Entry("2025-03-13", "2025-03-14 00:00", "noTime"),
                                       Entry("2025-03-13 00:00", "14/03/2025 00:00", "E")}));
    struct Case {
        DateTime now;
        std::string expected;
        std::optional<DateTime> start;
        std::optional<DateTime> finish;
    };
    const auto aStart = Utc(2025, 3, 10, 14, 0, 0), aFinish = Utc(2025, 3, 10, 18, 0, 0);
    const auto bStart = Utc(2025, 3, 10, 16, 0, 0), bFinish = Utc(2025, 3, 11, 0, 0, 0);
    const auto eStart = Utc(2025, 3, 13, 0, 0, 0), eFinish = Utc(2025, 3, 14, 0, 0, 0);
    // Both ends of a window belong to it: at 18:00:00 A still answers, one second later B does. A
    // blank finish reads as the 1970 epoch, which lies before the start in 2025, so that window
    // holds no moment.
    const std::vector<Case> cases{
        {aStart, "A", aStart, aFinish},                      // start equals now
        {Utc(2025, 3, 10, 17, 0, 0), "A", aStart, aFinish},  // both hold: the earlier entry
        {aFinish, "A", aStart, aFinish},                     // finish equals now
        {Utc(2025, 3, 10, 18, 0, 1), "B", bStart, bFinish},  // one second after A's finish
        {Utc(2025, 3, 10, 13, 59, 59), "default", std::nullopt, std::nullopt},
        {Utc(2025, 3, 11, 0, 0, 1), "default", std::nullopt, std::nullopt},
        {Utc(2025, 3, 12, 12, 0, 0), "default", std::nullopt, std::nullopt},  // blank finish
        {Utc(2025, 3, 13, 12, 0, 0), "E", eStart, eFinish},  // past the unreadable entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString("yyyy-MM-dd HH:mm:ss") + " " + c.expected);
        // The clock is set to the same instant that is passed as an argument below, so the lookups
        // by clock and by date have to agree.
        clock->now = c.now;
        EXPECT_EQ(NameOf(provider->CurrentLiveEventData()), c.expected);
        EXPECT_EQ(NameOf(provider->GetLiveEventDataOrDefault(c.now)), c.expected);
        EXPECT_EQ(provider->CurrentLiveEventStartDate(), c.start);
        EXPECT_EQ(provider->CurrentLiveEventFinishDate(), c.finish);
        // Where the default answers there is no scheduled entry, so null goes together with the
        // absent start date.
        EXPECT_EQ(provider->GetScheduledLiveEventData(c.now) != nullptr, c.start.has_value());
    }
    EXPECT_EQ(NameOf(provider->DefaultLiveEvent()), "default");
    // Every lookup from the noon of the 12th on reached the unreadable entry: one error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // The position counts from zero, so 3 is the fourth entry. Both date texts are quoted as they
    // stand in the document, though only the start is unreadable.
    EXPECT_TRUE(
        log.Contains("TestLiveEvents: the live event at 3 has an unreadable date "
                     "(\"2025-03-13\" - \"2025-03-14 00:00\")"));
}

TEST_F(LiveEventScheduleTest, AnEmptyListGivesTheDefaultAndTheAnswersFollowARemoteCopy) {
    auto provider = Start(Document(1, {}));
    clock->now = Utc(2025, 3, 10, 15, 0, 0);
    // Kept across the replacement further down to show that an answer already handed out does not
    // change.
    const auto held = provider->CurrentLiveEventData();
    EXPECT_EQ(NameOf(held), "default");
    EXPECT_EQ(provider->CurrentLiveEventStartDate(), std::nullopt);

    // The remote text is put in place before EndFetch, which is the moment the provider takes it
    // over; no frames are run between that and the checks.
    remote->values[TestLiveEventProvider::kKey] =
        Document(2, {Entry("2025-03-10 14:00", "2025-03-10 18:00", "remote")});
    remote->EndFetch(true);
    ASSERT_TRUE(provider->IsInitialized());
    EXPECT_EQ(NameOf(provider->CurrentLiveEventData()), "remote");
    EXPECT_EQ(*provider->CurrentLiveEventData()->GetAddressFor("icon"), "remoteIcon");
    // An answer taken before the replacement still reads its own document.
    EXPECT_EQ(NameOf(held), "default");
    // The remote text is stored unchanged over the cached file.
    EXPECT_EQ(File::ReadAllText(data.File(TestLiveEventProvider::kFile)),
              remote->values[TestLiveEventProvider::kKey]);
}

TEST(ScheduledLiveEventDataTest, DatesAreReadAsUtcInTheTwelveFormatsAndBlankIsTheEpoch) {
    // Start and finish are the same instant in two notations, which makes a window of a single
    // moment: 14:00:00 is inside and 14:00:01 is not.
    const ScheduledLiveEventData sameInstant("2025-03-10 14:00", "10.03.2025 14:00:00", {});
    EXPECT_EQ(sameInstant.StartDate(), Utc(2025, 3, 10, 14, 0, 0));
    EXPECT_EQ(sameInstant.StartDate().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(sameInstant.FinishDate(), sameInstant.StartDate());
    EXPECT_TRUE(sameInstant.IsDateInRange(Utc(2025, 3, 10, 14, 0, 0)));
    EXPECT_FALSE(sameInstant.IsDateInRange(Utc(2025, 3, 10, 14, 0, 1)));

    for (const char* blank : {"", "   ", "\t"}) {
        const ScheduledLiveEventData entry(blank, blank, {});
        EXPECT_EQ(entry.StartDate(), DateTime::UnixEpoch);
        EXPECT_EQ(entry.FinishDate(), DateTime::UnixEpoch);
    }
    // A null date in the JSON does not fail the reading; it counts as blank.
    ScheduledLiveEventData fromNull;
    ASSERT_TRUE(json::DeserializeInto(R"({"startDate":null,"finishDate":null})", fromNull));
    EXPECT_EQ(fromNull.FinishDate(), DateTime::UnixEpoch);

    // A date without a time, and every text outside the formats, is rejected at each read.
    for (const char* bad : {"2025-03-10", "10.03.2025", "2025-03-10T14:00:00", "soon"}) {
        SCOPED_TRACE(bad);
        // The constructor accepts the bad text, and the failure comes when the date is read. The
        // finish is valid here, so the start alone makes IsDateInRange throw.
        const ScheduledLiveEventData entry(bad, "2025-03-10 14:00", {});
        EXPECT_ANY_THROW((void)entry.StartDate());
        EXPECT_ANY_THROW((void)entry.IsDateInRange(Utc(2025, 3, 10, 14, 0, 0)));
    }
}

LiveEventData WithData(const std::string& dataJson) {
    return LiveEventData({}, dataJson);
}

TEST(LiveEventDataTest, GetDataAsGivesTheDefaultForABlankOrUnreadableText) {
    // Counts the calls to show that blank settings give the default without reaching the parser.
    int parserCalls = 0;
    const std::function<Named(const std::string&)> parser = [&](const std::string& text) {
        ++parserCalls;
        // The text "boom" stands for a parser that fails by throwing, which GetDataAs has to turn
        // into the default and a logged error.
        if (text == "boom") throw std::runtime_error("parser gave up");
        return Named{"parsed:" + text};
    };
    for (const char* blank : {"", "  \n"}) {
        EXPECT_EQ(WithData(blank).GetDataAs<Named>(Named{"fallback"}).name, "fallback");
        EXPECT_EQ(WithData(blank).GetDataAs<Named>(Named{"fallback"}, parser).name, "fallback");
    }
    EXPECT_EQ(parserCalls, 0);

    // Without a parser the text is read as JSON. With one, the raw text is handed over as it is,
    // so "x", which is not valid JSON, still gives a result.
    EXPECT_EQ(WithData(R"({"name":"read"})").GetDataAs<Named>(Named{"fallback"}).name, "read");
    EXPECT_EQ(WithData("x").GetDataAs<Named>(Named{"fallback"}, parser).name, "parsed:x");

    // The capture is created here, so the counts below start from zero: unreadable JSON makes one
    // error, and the throwing parser brings it to two.
    test::LogCapture log;
    EXPECT_EQ(WithData("{not json").GetDataAs<Named>(Named{"fallback"}).name, "fallback");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("{not json"));
    EXPECT_EQ(WithData("boom").GetDataAs<Named>(Named{"fallback"}, parser).name, "fallback");
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.Contains("parser gave up"));
}

TEST(LiveEventDataTest, TheAddressesPairUpToTheShorterListAndARepeatedKeyKeepsItsLast) {
    LiveEventData data;
    // Four keys meet three values: "icon" gets "icon/old", "banner" gets "banner/1", the second
    // "icon" overwrites the first with "icon/new", and "extra" has no partner and is left out.
    ASSERT_TRUE(
        json::DeserializeInto(R"({"_keyToAddress":{"keyData":["icon","banner","icon","extra"],)"
                              R"("valueData":["icon/old","banner/1","icon/new"]},"_dataJson":""})",
                              data));
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(data.GetAddressFor("icon"), nullptr);
    EXPECT_EQ(*data.GetAddressFor("icon"), "icon/new");
    EXPECT_EQ(*data.GetAddressFor("banner"), "banner/1");
    EXPECT_EQ(data.GetAddressFor("extra"), nullptr);
    EXPECT_EQ(data.GetAddressFor("missing"), nullptr);
    // The repeated key keeps the place of its first appearance, so its newer address is still
    // listed ahead of the banner's.
    EXPECT_EQ(data.AllAddresses(), (std::vector<std::string>{"icon/new", "banner/1"}));
}

TEST(ScheduledLiveEventDataListWithDefaultTest, TheDocumentWritesItsThreeKeysInOrder) {
    // The version comes first in the constructor but last in the written text. The dates are
    // written back as the texts they were given, so a blank finish stays "" and does not become an
    // epoch date.
    ScheduledLiveEventDataListWithDefault document(
        4, WithData("{}"), {ScheduledLiveEventData("2025-03-10 14:00", "", WithData(""))});
    EXPECT_EQ(document.Version(), 4);
    EXPECT_EQ(json::Serialize(document),
              R"({"_scheduledLiveEvents":[{"startDate":"2025-03-10 14:00","finishDate":"",)"
              R"("_data":{"_keyToAddress":{"keyData":[],"valueData":[]},"_dataJson":""}}],)"
              R"("_defaultLiveEvent":{"_keyToAddress":{"keyData":[],"valueData":[]},)"
              R"("_dataJson":"{}"},"_version":4})");
}

}  // namespace
}  // namespace pev
