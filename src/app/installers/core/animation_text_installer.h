#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The fly-text provider (made on first use) with its template.
class AnimationTextInstaller : public di::ComponentInstaller {
  public:
    // Editor field: the fly text's template, with a FlyText on its root.
    engine::Ref<const engine::ObjectTemplate> AnimationTextPrefab;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
