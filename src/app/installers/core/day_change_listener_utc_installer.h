#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The UTC day-change listener, a clone of its template made through the container.
class DayChangeListenerUtcInstaller : public di::ComponentInstaller {
  public:
    // Editor field: the template holding the listener on its root.
    engine::Ref<const engine::ObjectTemplate> dayChangeListenerUtc;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
