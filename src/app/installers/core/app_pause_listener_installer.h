#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// Binds nothing: clones the pause listener's template through the container while it
// installs, so the clone is injected and signals the app's pauses for as long as the
// installer's object lives.
class AppPauseListenerInstaller : public di::ComponentInstaller {
  public:
    // Editor field: the template holding the listener on its root.
    engine::Ref<const engine::ObjectTemplate> appPauseListener;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
