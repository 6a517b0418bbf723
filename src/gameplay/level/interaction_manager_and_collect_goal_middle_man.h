#pragma once

#include <string>

#include "gameplay/loop/interaction_manager.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"

namespace pev {

// Offers the level's interaction registry to subsystems that may not see the gameplay
// managers. Nothing in this game calls it yet.
class InteractionManagerAndCollectGoalMiddleMan : public di::IDisposable {
  public:
    using Interfaces = di::TypeList<di::IDisposable>;

    PEV_INJECT(InteractionManagerAndCollectGoalMiddleMan,
               engine::Ref<InteractionManager> interactionManager);

    // Bypassable, with the manager's default wait (10 s).
    void IncreaseInteractionCheckMiddleMen(const std::string& group, engine::Object* object);
    void DecreaseInteractionCheckMiddleMen(const std::string& group, engine::Object* object);
    void Dispose() override {}

  private:
    engine::Ref<InteractionManager> _interactionManager;
};

}  // namespace pev
