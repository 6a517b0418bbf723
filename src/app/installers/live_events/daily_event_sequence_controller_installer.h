#pragma once

#include "live_events/daily_event/sequence/daily_event_sequence_controller.h"
#include "platform/di/installer.h"
#include "platform/engine/ref.h"

namespace pev {

// The daily event's callback-chain element of a scene (single, from the editor-set
// component) and its starter, made with the scene.
class DailyEventSequenceControllerInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "DailyEventSequenceControllerInstaller";
    static constexpr const char* kNoController =
        "DailyEventSequenceControllerInstaller | No daily event sequence controller is set.";

    engine::Ref<DailyEventSequenceController> dailyEventSequenceController;

    void InstallBindings(di::Container& Container) override;
};

// The map's callback-chain elements: the daily event's (single, made with the scene, not
// queued for injection: the scene injects its own components).
class MapSequenceElementInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "MapSequenceElementInstaller";
    static constexpr const char* kNoController =
        "MapSequenceElementInstaller | No daily event sequence controller is set.";

    engine::Ref<DailyEventSequenceController> dailyEventSequenceController;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
