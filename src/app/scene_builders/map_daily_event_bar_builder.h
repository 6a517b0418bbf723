#pragma once

#include "live_events/daily_event/map/daily_event_progress_bar_ui.h"
#include "platform/engine/game_object.h"

namespace pev {

// The daily event's bar on the map's canvas, under the top bar: the kind's icon, the
// step's slider and count, the reward and the time left, the whole bar a button; its
// visibility controller and the fly-in controller beside it. The bar starts hidden; only
// its controller shows it.
struct MapDailyEventBarBuilder {
    static constexpr const char* kBarName = "DailyEventBar";
    static constexpr const char* kBarControllerName = "DailyEventBarController";
    static constexpr const char* kFlyInName = "DailyEventFlyIn";

    // After the pager's map canvas exists; null (logged) without one.
    static DailyEventProgressBarUI* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
