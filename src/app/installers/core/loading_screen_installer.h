#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The loading curtain: its template cloned through the container (every component of the
// overlay injected) while the container is built; the clone keeps itself across scene loads.
class LoadingScreenInstaller : public di::ComponentInstaller {
  public:
    // Editor field: the overlay's template, with the controller on its root.
    engine::Ref<const engine::ObjectTemplate> loadingScreenPrefab;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
