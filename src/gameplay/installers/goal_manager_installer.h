#pragma once

#include "platform/di/installer.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

// The level's GoalManager, single and created at once, with the editor-set goal parent and
// goal view template.
class GoalManagerInstaller : public di::ComponentInstaller {
  public:
    engine::Ref<engine::Transform> goalParentTransform;
    engine::Ref<const engine::ObjectTemplate> goalUIPrefab;

    void InstallBindings(di::Container& Container) override;
};

}  // namespace pev
