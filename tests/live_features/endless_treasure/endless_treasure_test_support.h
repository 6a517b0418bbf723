/*
 * Builds the inputs of the endless treasure tests and starts the feature on them. Small treasures
 * are spelled as step letters, serialized into a schedule document in the shape of the live
 * event's cache file and written to a temporary data folder. The fixture's Start then reads that
 * file through a provider and stacks the live event and the data controller on top of it. The
 * controller gets the same clock object that is bound in the container, so a test moves time in
 * one place.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/async/sync_context_util.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "live_features/endless_treasure/data/endless_treasure_data_model.h"
#include "live_features/endless_treasure/data/endless_treasure_live_event.h"
#include "platform/base/date_time.h"
#include "platform/base/file_system.h"
#include "platform/base/json_fields.h"
#include "platform/di/container.h"
#include "startup/remote_data/fake_remote_config.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

namespace pev::test {

// The game clock of the win streak's tests, on a Tuesday of a "Three" week unless a test
// moves it.
using TreasureClock = FakeWinStreakClock;

// Pinned to UTC, so the result does not depend on the machine's time zone. The weekly treasure of
// this moment ends on Monday 2025-03-17 at 08:00, almost six days later.
inline std::shared_ptr<TreasureClock> MakeTreasureClock() {
    auto clock = std::make_shared<TreasureClock>();
    clock->now = DateTime(2025, 3, 11, 10, 0, 0, DateTimeKind::Utc);
    return clock;
}

inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, DateTimeKind::Utc);
}
inline std::int64_t UnixOf(const DateTime& utc) {
    return Extensions::ToUnixTimeSeconds(utc);
}

// Steps by letter: F free, R rewarded, P purchase (product "et_<position>"). Step i pays
// 10 * (i + 1) coins.
inline EndlessTreasureData MakeTreasure(const std::string& key, const std::string& steps,
                                        int layout = 3) {
    EndlessTreasureData data;
    data.Key = key;
    data.HeaderLocalizationKey = key + "_Header";
    data.SloganLocalizationKey = key + "_Slogan";
    data.LayoutType = static_cast<EndlessTreasureLayOutTypeEnum>(layout);
    // As many colours as the layout's number, told apart by their red part: layout 3 gives 0, 0.1
    // and 0.2.
    for (int i = 0; i < layout; ++i) data.StepBgColorsList.push_back({0.1f * i, 0.2f, 0.3f, 1});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EndlessTreasureStepDataModel step;
        // A letter other than F or R becomes a purchase, yet only 'P' gets a product ID below, so
        // the string should hold nothing but F, R and P.
        step.EndlessTreasureStepType = steps[i] == 'F'   ? EndlessTreasureStepType::Free
                                       : steps[i] == 'R' ? EndlessTreasureStepType::Rewarded
                                                         : EndlessTreasureStepType::IAP;
        // The amount tells which step has paid: 10 for step 0, 80 for step 7.
        step.ConsumableDataRewards = std::make_shared<ConsumableData>(ConsumableData{
            ConsumableItem(ConsumableNames::VirtualCurrency, 10 * (static_cast<int>(i) + 1), -1)});
        if (steps[i] == 'P') {
            // The number is the position among all steps, not among purchases: "FRPFPFPF" yields
            // et_2, et_4 and et_6.
            const std::string id = "et_" + std::to_string(i);
            step.EndlessTreasureProductID = std::make_shared<ProductID>(ProductID{id, id, id});
        }
        data.TreasureDataModelList.push_back(std::move(step));
    }
    return data;
}

inline EndlessTreasure WeeklyPair() {
    EndlessTreasure treasure;
    treasure.EndlessTreasureDatas.push_back(MakeTreasure("Three", "FRPFPFPF", 3));
    treasure.EndlessTreasureDatas.push_back(MakeTreasure("Six", "FFRPFPFP", 6));
    return treasure;
}

// Keys and values are two lists matched by index, so they must stay equal in length and order.
inline nlohmann::json PopupAddresses() {
    return {{"keyData", {"Screen_EndlessTreasure3x", "Screen_EndlessTreasure6x"}},
            {"valueData", {"Screen_EndlessTreasure3x", "Screen_EndlessTreasure6x"}}};
}

// A schedule document: the weekly pair as the default, and dated events of the test's choice.
inline std::string ScheduleText(const std::vector<nlohmann::json>& dated = {},
                                const std::string& defaultText = json::Serialize(WeeklyPair())) {
    nlohmann::json document;
    document["_version"] = 1;
    // _dataJson holds the treasures as a string of JSON inside the JSON, not as a nested object.
    // defaultText goes in unchecked, so a test can also pass text that does not parse.
    document["_defaultLiveEvent"] = {{"_keyToAddress", PopupAddresses()},
                                     {"_dataJson", defaultText}};
    document["_scheduledLiveEvents"] = nlohmann::json::array();
    // Entries keep the caller's order, with no sorting and no check for overlaps.
    for (const auto& entry : dated) document["_scheduledLiveEvents"].push_back(entry);
    return document.dump();
}

inline nlohmann::json DatedEvent(const std::string& start, const std::string& finish,
                                 const EndlessTreasure& treasure,
                                 nlohmann::json addresses = PopupAddresses()) {
    // Unlike the default event, a dated one carries its addresses and data one level deeper, under
    // _data. The date strings are passed on unparsed.
    return {{"startDate", start},
            {"finishDate", finish},
            {"_data",
             {{"_keyToAddress", std::move(addresses)}, {"_dataJson", json::Serialize(treasure)}}}};
}

// The treasure's schedule read from its cache file in a fresh data folder, over a clock the
// test sets; the remote fetch never ends.
class TreasureScheduleFixture : public ::testing::Test {
  protected:
    TreasureScheduleFixture() {
        // The bindings must be in place before StartProvider asks the container for a provider.
        SyncContextUtil::Initialize();
        container->Bind<IRemoteConfig>().FromInstance(remote);
        container->Bind<IDateTimeNowProvider>().FromInstance(clock);
    }

    void WriteSchedule(const std::string& text) {
        // A failed ASSERT leaves only this helper: the failure is recorded, but the caller goes
        // on.
        ASSERT_TRUE(File::WriteAllText(
            data.File(EndlessTreasureLiveEventProvider::kPersistentFileName), text));
    }
    std::shared_ptr<EndlessTreasureLiveEventProvider> StartProvider() {
        // The path data is given by hand. InitializeAsync is not waited for, since the remote
        // fetch does not end.
        auto provider = container->Instantiate<EndlessTreasureLiveEventProvider>(
            PathData(EndlessTreasureLiveEventProvider::kPersistentFileName,
                     EndlessTreasureLiveEventProvider::kRemoteConfigKey,
                     EndlessTreasureLiveEventProvider::kResourcesFilePath));
        (void)provider->InitializeAsync();
        return provider;
    }
    // A start of the app: the schedule, the live event and the data controller.
    std::shared_ptr<EndlessTreasureDataController> Start(const std::string& schedule) {
        // The file must be there before the provider starts. A second call in one test replaces
        // provider, live event and controller but keeps model and clock, much like a restart with
        // the progress kept.
        WriteSchedule(schedule);
        provider = StartProvider();
        liveEvent = std::make_shared<EndlessTreasureLiveEvent>(provider);
        controller =
            std::make_shared<EndlessTreasureDataController>(liveEvent, model, clock, nullptr);
        return controller;
    }

    // Members are destroyed in reverse order, so the controller's pointer is released first and
    // the app goes last.
    TestApp app;
    TempDataFolder data;
    LogCapture log;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<TreasureClock> clock = MakeTreasureClock();
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<EndlessTreasureDataModel> model = std::make_shared<EndlessTreasureDataModel>();
    std::shared_ptr<EndlessTreasureLiveEventProvider> provider;
    std::shared_ptr<EndlessTreasureLiveEvent> liveEvent;
    std::shared_ptr<EndlessTreasureDataController> controller;
};

}  // namespace pev::test
