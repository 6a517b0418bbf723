#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The level's hourglass controller, created at once, with the trail template (which may be
// missing: the time is then added without a flight).
class HourglassInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "HourglassInstaller";

    engine::Ref<const engine::ObjectTemplate> _hourglassTrailPrefab;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
