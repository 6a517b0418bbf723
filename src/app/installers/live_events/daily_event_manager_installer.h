#pragma once

#include "live_events/daily_event/kinds/daily_event_types_place_holder.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The project's daily-event manager (made when first needed) and the kinds catalogue.
class DailyEventManagerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kNoCatalogue =
        "DailyEventManagerInstaller | No kinds catalogue is set; the daily event stays closed.";

    engine::Ref<DailyEventTypesPlaceHolder> dailyEventTypesPlaceHolder;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
