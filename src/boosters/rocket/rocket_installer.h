#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

// The level's rocket controller, created at once, with the rocket template.
class RocketInstaller : public di::ComponentInstaller {
  public:
    static constexpr const char* kTypeName = "RocketInstaller";

    engine::Ref<const engine::ObjectTemplate> _rocketAttackPrefab;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
