/*
 * Exercises the daily event model on its own and behind its provider. A setter raises the model's
 * change event, and DailyEventDataHandler answers that event by writing all fields to "det", so
 * the tests can compare the decrypted text after a single call. A provider built later reads that
 * text back, and one that meets damaged text starts from the defaults.
 */
#include "foundation/models/daily_event_data_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/models/daily_event_data_provider.h"
#include "foundation/save/save_test_support.h"

namespace pev {
namespace {

class DailyEventDataProviderTest : public test::SaveFixture {};

TEST_F(DailyEventDataProviderTest, AFreshInstallHasNoKindAndNoFileUntilItsFirstChange) {
    DailyEventDataProvider provider;
    const auto& model = *provider.Model;
    EXPECT_EQ(model.EventType(), std::nullopt);
    EXPECT_EQ(model.EventStep(), 0);
    EXPECT_EQ(model.EventProgress(), 0);
    EXPECT_FALSE(model.EventHasPlayerViewed());
    EXPECT_EQ(model.EventStartLevel(), 0);
    EXPECT_FALSE(Exists("det"));

    // One setter is enough to save the whole model, so the fields still at their defaults appear
    // as well, and a missing kind is written as null.
    provider.Model->SetEventStartLevel(12);
    EXPECT_EQ(DecryptFile("det"),
              R"({"_eventType":null,"_eventProgress":0,"_eventStep":0,)"
              R"("_eventHasPlayerViewed":false,"_eventStartLevel":12,"_eventStartTime":0})");
}

TEST_F(DailyEventDataProviderTest, TheFileRoundTripsWithItsKeysInOrder) {
    {
        DailyEventDataProvider provider;
        provider.Model->SetEventState("redColor", 7, 2, true);
        provider.Model->SetEventStartLevel(31);
    }
    const std::string written = DecryptFile("det");
    EXPECT_EQ(written,
              R"({"_eventType":"redColor","_eventProgress":7,"_eventStep":2,)"
              R"("_eventHasPlayerViewed":true,"_eventStartLevel":31,"_eventStartTime":0})");

    DailyEventDataProvider reloaded;
    const auto& model = *reloaded.Model;
    EXPECT_EQ(model.EventType(), std::optional<std::string>("redColor"));
    EXPECT_EQ(model.EventProgress(), 7);
    EXPECT_EQ(model.EventStep(), 2);
    EXPECT_TRUE(model.EventHasPlayerViewed());
    EXPECT_EQ(model.EventStartLevel(), 31);
    // No file existed for the first provider, so the one read is the second provider's.
    EXPECT_EQ(Reads("DailyEventDataHandler"), 1);
    // Reading does not write.
    EXPECT_EQ(Writes("DailyEventDataHandler"), 2);
}

TEST_F(DailyEventDataProviderTest, ADamagedFileIsKeptAsideAndTheProgressStartsNew) {
    // The text breaks off before the progress value. The kind in front of it is readable, yet a
    // half-read model must not be used, so the kind has to be empty again.
    WriteEncrypted("det", R"({"_eventType":"blueColor","_eventProgress":)");
    DailyEventDataProvider provider;
    EXPECT_EQ(provider.Model->EventType(), std::nullopt);
    EXPECT_TRUE(log.Contains("DailyEventDataHandler | The save file"));
}

TEST(DailyEventDataModelTest, EverySetterRaisesOnChangedWithTheOldValuesAlsoForTheSameValue) {
    DailyEventDataModel model;
    model.SetEventState("redColor", 3, 1, false);
    std::vector<std::string> seen;
    auto sub = model.OnChanged([&](DailyEventDataModel& updated, const DailyEventDataModel& old) {
        // An entry holds the old kind/progress/step/viewed/start level, then the new kind. A
        // missing kind shows as "-" and the viewed flag as 0 or 1.
        seen.push_back(old.EventType().value_or("-") + "/" + std::to_string(old.EventProgress()) +
                       "/" + std::to_string(old.EventStep()) + "/" +
                       std::to_string(old.EventHasPlayerViewed()) + "/" +
                       std::to_string(old.EventStartLevel()) + " -> " +
                       updated.EventType().value_or("-"));
    });
    model.SetEventProgress(3);
    model.SetEventStep(2);
    model.SetEventHasPlayerViewed(true);
    model.SetEventStartLevel(9);
    model.SetEventType(std::nullopt);
    model.SetEventState("greenColor", 0, 0, false);
    // The old side is the state just before the call: setting progress to 3 again still gives the
    // first entry, and the step of 2 set by the second call first shows up in the third.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "redColor/3/1/0/0 -> redColor", "redColor/3/1/0/0 -> redColor",
                        "redColor/3/2/0/0 -> redColor", "redColor/3/2/1/0 -> redColor",
                        "redColor/3/2/1/9 -> -", "-/3/2/1/9 -> greenColor"}));
    // SetEventState replaces kind, progress, step and the viewed flag but leaves the start level
    // of 9 alone.
    EXPECT_EQ(model.EventStartLevel(), 9);
}

}  // namespace
}  // namespace pev
