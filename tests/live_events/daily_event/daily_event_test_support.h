#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/models/core_data_model.h"
#include "foundation/models/daily_event_data_model.h"
#include "foundation/player_data/consumable_names.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "foundation/time/unix_time.h"
#include "live_events/daily_event/controller/daily_event_controller.h"
#include "live_events/daily_event/controller/daily_event_manager.h"
#include "live_events/daily_event/data/daily_event_event_data.h"
#include "live_events/daily_event/kinds/daily_event_kinds.h"
#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "platform/base/date_time.h"
#include "platform/engine/asset_library.h"

namespace pev::test {

// The game clock, set by the test.
class FakeDailyEventClock : public IDateTimeNowProvider {
  public:
    DateTime now{2026, 3, 2, 0, 0, 0, DateTimeKind::Utc};

    std::int64_t UtcNowTimestamp() const override {
        return Extensions::ToUnixTimeSeconds(UtcNow());
    }
    DateTime UtcNow() const override { return now; }
    DateTime Now() const override { return now; }
    DateTime Today() const override { return now.Date(); }
    bool IsUsingNetworkTime() const override { return true; }
};

// D of the three-event schedule: Monday 2026-03-02 00:00 UTC.
inline DateTime DayD(double days = 0) {
    return DateTime(2026, 3, 2, 0, 0, 0, DateTimeKind::Utc).AddDays(days);
}

inline std::string StartText(double days) {
    return DayD(days).ToString("yyyy-MM-dd HH:mm:ss");
}

// Step i targets targets[i] and pays i + 1 coins.
inline std::vector<daily_event::EventStep> Steps(const std::vector<int>& targets) {
    std::vector<daily_event::EventStep> steps;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        daily_event::EventStep step;
        step.targetAmount = targets[i];
        step.gift = ConsumableData{
            ConsumableItem(ConsumableNames::VirtualCurrency, static_cast<int>(i) + 1, -1)};
        steps.push_back(std::move(step));
    }
    return steps;
}

inline daily_event::Event MakeEvent(const std::string& kind, double startDay, int days,
                                    const std::vector<int>& targets = {10, 20, 30}) {
    return daily_event::Event(kind, Steps(targets), StartText(startDay), days);
}

// A [D, D+1) "redColor", B [D+1, D+2) "blueColor", C [D+3, D+4) "greenColor": a cycle of four
// days with a gap on the third.
inline DailyEventEventData ThreeEventSchedule(int openingLevel = 5) {
    std::vector<daily_event::Event> events;
    events.push_back(MakeEvent("redColor", 0, 1));
    events.push_back(MakeEvent("blueColor", 1, 1));
    events.push_back(MakeEvent("greenColor", 3, 1));
    return DailyEventEventData(1, openingLevel, std::move(events));
}

// The shipped catalogue's four names, each with its own kind object.
struct DailyEventKinds {
    DailyEventKinds() {
        catalogue->EventTypes.Set("blank", engine::Ref<DailyEventType>(blank.get()));
        catalogue->EventTypes.Set("redColor", engine::Ref<DailyEventType>(red.get()));
        catalogue->EventTypes.Set("blueColor", engine::Ref<DailyEventType>(blue.get()));
        catalogue->EventTypes.Set("greenColor", engine::Ref<DailyEventType>(green.get()));
    }

    std::unique_ptr<DailyEventTypeBlank> blank = std::make_unique<DailyEventTypeBlank>();
    std::unique_ptr<DailyEventTypeRedBall> red = std::make_unique<DailyEventTypeRedBall>();
    std::unique_ptr<DailyEventTypeBlueBall> blue = std::make_unique<DailyEventTypeBlueBall>();
    std::unique_ptr<DailyEventTypeGreenBall> green = std::make_unique<DailyEventTypeGreenBall>();
    std::shared_ptr<DailyEventTypesPlaceHolder> catalogue =
        std::make_shared<DailyEventTypesPlaceHolder>();
};

// A controller over the schedule, at the clock's time, for a player on `level`.
struct DailyEventRig {
    explicit DailyEventRig(DailyEventEventData schedule = ThreeEventSchedule(), int level = 20) {
        core->SetCurrentLevel(level);
        controller = std::make_shared<DailyEventController>(clock, std::move(schedule), core, model,
                                                            kinds.catalogue);
    }

    // The manager over the controller: it resets the progress to the current kind at once.
    DailyEventManager& Manage(DayChangeListenerUtc* listener = nullptr) {
        manager = std::make_shared<DailyEventManager>(controller, listener);
        return *manager;
    }

    std::shared_ptr<FakeDailyEventClock> clock = std::make_shared<FakeDailyEventClock>();
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<DailyEventDataModel> model = std::make_shared<DailyEventDataModel>();
    DailyEventKinds kinds;
    std::shared_ptr<DailyEventController> controller;
    std::shared_ptr<DailyEventManager> manager;
};

// A stand-in popup "popups/<name>" whose window is a bare "Popup_Container"; the asset keys
// go to `keys` for the test to unload.
inline void AddStandInPopup(const std::string& name, std::vector<std::string>& keys) {
    auto& library = engine::AssetLibrary::Instance();
    const nlohmann::json rect = {{"type", "RectTransform"}, {"fields", nlohmann::json::object()}};
    nlohmann::json root = {{"name", "View_" + name}, {"components", {rect}}};
    root["children"] = nlohmann::json::array(
        {nlohmann::json{{"name", "Popup_Container"}, {"components", {rect}}}});
    for (const std::string& key :
         std::vector<std::string>{"tests/daily_event/View_" + name, "popups/" + name}) {
        library.Unload(key);
        keys.push_back(key);
    }
    library.LoadFromJson("tests/daily_event/View_" + name,
                         {{"type", "ObjectTemplate"}, {"root", root}});
    library.LoadFromJson("popups/" + name,
                         {{"type", "Popup"},
                          {"fields", {{"prefab", {{"asset", "tests/daily_event/View_" + name}}}}}});
}

}  // namespace pev::test
