#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The play-time and start counter, cloned from its template when the container is built.
class UACustomEventsInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kDefaultTemplate = "analytics/GameplayDurationCounter";

    // Editor field: the counter's template.
    engine::Ref<const engine::ObjectTemplate> _gameplayDurationCounter;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
