/*
 * Sends events to a sink that appends each one to a file as a line of JSON, then compares the
 * file's text exactly. How an event was built decides which keys its line gets, so the first test
 * sends four different kinds. The second test makes each write fail and checks that the caller
 * sees no exception and the log holds a single error.
 */
#include "ads_analytics/local_file_analytics_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/file_system.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace pev {
namespace {

TEST(LocalFileAnalyticsEventTest, EachEventIsOneJsonLineAppendedInSendingOrder) {
    test::TempFolder folder;
    // The test does not create the "events" folder, so the sink has to make it before its first
    // write.
    LocalFileAnalyticsEvent sink(folder.File("events/analytics_events.jsonl"));
    sink.SendEvent(EventData(AnalyticsNames::kLevelStartEvent, {},
                             {{AnalyticsNames::kLevelParameter, 7}, {"StartCount", 1}}, {}));
    // An event built from token, price and currency has no name key, but still writes its three
    // lists as empty arrays. With a null list pointer, as in the last event, the list keys are
    // left out altogether.
    sink.SendEvent(EventData("tok123", 1.99, "USD"));
    sink.SendEvent(EventData("store_open", std::make_shared<EventListsData>(EventListsData{
                                               {{"Source", "line\nbreak \"quoted\""}}, {}, {}})));
    sink.SendEvent(EventData("no_lists", nullptr));
    EXPECT_EQ(File::ReadAllText(sink.Path()),
              R"({"name":"level_start","parameters":[],"longParameters":[["level",7],)"
              R"(["StartCount",1]],"doubleParameters":[]})"
              "\n"
              R"({"token":"tok123","currency":"USD","price":1.99,"parameters":[],)"
              R"("longParameters":[],"doubleParameters":[]})"
              "\n"
              R"({"name":"store_open","parameters":[["Source","line\nbreak \"quoted\""]],)"
              R"("longParameters":[],"doubleParameters":[]})"
              "\n"
              R"({"name":"no_lists"})"
              "\n");

    // A second sink on the same file keeps what is there.
    LocalFileAnalyticsEvent(sink.Path()).SendEvent(EventData("again", nullptr));
    const auto text = File::ReadAllText(sink.Path()).value_or("");
    // The object is 16 characters long, and the newline makes 17.
    EXPECT_EQ(text.substr(text.size() - 17), "{\"name\":\"again\"}\n");
}

TEST(LocalFileAnalyticsEventTest, AnUnwritableFileIsLoggedOnceAndTheCallerGoesOn) {
    test::TempFolder folder;
    test::LogCapture log;
    // A folder where the file should be: every open fails.
    ASSERT_TRUE(Directory::Create(folder.File("taken")));
    LocalFileAnalyticsEvent sink(folder.File("taken"));
    EXPECT_NO_THROW(sink.SendEvent(EventData("a", nullptr)));
    EXPECT_NO_THROW(sink.SendEvent(EventData("b", nullptr)));
    // Two sends fail, but only the first is reported, so a lasting fault does not fill the log.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Analytics | Cannot write the event file " + folder.File("taken")));
}

}  // namespace
}  // namespace pev
