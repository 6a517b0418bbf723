/*
 * Gives the win-streak tests a clock they can set, builders for a win-streak document, and a base
 * fixture that reads such a document from a cache file. The usual path is MakeData with windows
 * and a ladder, DocumentText to turn it into JSON, WriteCache to store it, and then
 * StartInitializer. The write has to come before the start, or the initializer does not find the
 * document.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/async/sync_context_util.h"
#include "foundation/models/win_streak_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "live_events/win_streak/data/win_streak.h"
#include "live_events/win_streak/data/win_streak_initializer.h"
#include "platform/base/date_time.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/container.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev::test {

// The game clock at a time the test sets; it can be made to throw.
class FakeWinStreakClock : public IDateTimeNowProvider {
  public:
    DateTime now{2026, 12, 21, 8, 0, 0, DateTimeKind::Utc};
    // Makes each of the time readings throw, since they all go through UtcNow; IsUsingNetworkTime
    // still answers.
    bool throws = false;

    std::int64_t UtcNowTimestamp() const override {
        return Extensions::ToUnixTimeSeconds(UtcNow());
    }
    DateTime UtcNow() const override {
        if (throws) throw std::runtime_error("the clock is broken");
        return now;
    }
    // The same UTC time, with no local offset, so results do not depend on the machine's time
    // zone.
    DateTime Now() const override { return UtcNow(); }
    DateTime Today() const override { return UtcNow().Date(); }
    bool IsUsingNetworkTime() const override { return true; }
};

// Monday 2026-12-21 08:00 UTC: the anchor of the week the tests run in.
inline DateTime Anchor() {
    return DateTime(2026, 12, 21, 8, 0, 0, DateTimeKind::Utc);
}
inline std::int64_t Unix(const DateTime& utc) {
    return Extensions::ToUnixTimeSeconds(utc);
}

// total counts from the bottom of the ladder, not from the step before.
struct StepSpec {
    int total;
    bool final = false;
};

// Step i pays 10 * (i + 1) coins, or 1000 + i as the top of a ladder.
inline WinStreakData MakeData(std::vector<WinStreakActiveDays> windows,
                              const std::vector<StepSpec>& steps) {
    WinStreakData data;
    data.Key = "WinStreak";
    data.WinStreakActiveDaysList = std::move(windows);
    int previous = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        WinStreakStepData step;
        // Turns running totals into the length of each step: totals 3, 5, 8 give steps of 3, 2, 3.
        // Totals have to rise, or a step's length would be zero or negative.
        step.StepStreakCount = steps[i].total - previous;
        step.TotalStreakCount = steps[i].total;
        previous = steps[i].total;
        // Both rewards are filled in on every step and IsItFinalStep tells which kind of step it
        // is. The third step of a ladder carries 30 and 1002.
        step.ConsumableDataRewards = ConsumableData{
            ConsumableItem(ConsumableNames::VirtualCurrency, 10 * (static_cast<int>(i) + 1), -1)};
        step.ConsumableDataRewardsForFinalStep = ConsumableData{
            ConsumableItem(ConsumableNames::VirtualCurrency, 1000 + static_cast<int>(i), -1)};
        step.IsItFinalStep = steps[i].final;
        data.WinStreakStepDataList.push_back(std::move(step));
    }
    return data;
}

// Day offsets from Monday 08:00. The first window ends on day 3, Thursday, and the second begins
// on day 4, so the day between them belongs to neither.
inline std::vector<WinStreakActiveDays> TwoWindows() {
    return {{0, 3, "first"}, {4, 7, "second"}};
}

inline std::string DocumentText(int version, const WinStreakData& data) {
    // The document gets its own copy, because the caller's data is const and stays usable.
    WinStreak document(version, data.Copy());
    return json::Serialize(document);
}

// A win-streak document read from the cache file "ws" of a fresh data folder, with a remote
// configuration the test ends.
class WinStreakDocumentFixture : public ::testing::Test {
  protected:
    WinStreakDocumentFixture() {
        SyncContextUtil::Initialize();
        container->Bind<IRemoteConfig>().FromInstance(remote);
    }

    void WriteCache(const std::string& text) {
        // ASSERT leaves just this helper: after a failed write the test is marked as failed, but
        // its caller goes on.
        ASSERT_TRUE(File::WriteAllText(data.File(WinStreakInitializer::kPersistentFileName), text));
    }
    // An initializer started on the cached document; its fetch has not ended.
    std::shared_ptr<WinStreakInitializer> StartInitializer() {
        // Call WriteCache first. The returned initializer works from the cached document until the
        // test ends the remote fetch.
        auto initializer = container->Instantiate<WinStreakInitializer>(PathData(
            WinStreakInitializer::kPersistentFileName, WinStreakInitializer::kRemoteConfigKey,
            WinStreakInitializer::kResourcesFilePath));
        (void)initializer->InitializeAsync();
        return initializer;
    }

    // Declared first, so the app is destroyed after the folder, the log, the remote configuration
    // and the container.
    TestApp app;
    TempDataFolder data;
    LogCapture log;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<di::Container> container = di::Container::Create();
};

}  // namespace pev::test
