#pragma once

#include <memory>

#include "live_events/daily_event/controller/daily_event_manager.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev {

// Shows the map's daily-event bar exactly while the event is open and not completed.
// It follows the event's end from its injection on; once disabled it no longer does, until
// the map is built again.
class DailyEventProgressBarController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DailyEventProgressBarController";

    engine::Ref<engine::GameObject> dailyEventBar;

    void Construct(std::shared_ptr<DailyEventManager> dailyEventManager);

    void CheckDailyEventStatusForBar();
    void CheckDailyEventFinish() { CheckDailyEventStatusForBar(); }

  protected:
    void OnDisable() override { finished_.Reset(); }
    void OnDestroy() override { finished_.Reset(); }

  private:
    std::shared_ptr<DailyEventManager> _dailyEventManager;
    Subscription finished_;
};

}  // namespace pev
