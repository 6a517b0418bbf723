#pragma once

#include "meta/room/i_target_provider.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"

namespace pev {

// The screen element the quest trails fly to and which pulses when one arrives.
class ConceptQuestParticleTargetProvider : public engine::Behaviour, public ITargetProvider {
  public:
    using Interfaces = di::TypeList<ITargetProvider>;
    static constexpr const char* kTypeName = "ConceptQuestParticleTargetProvider";

    engine::Transform* Target() const override { return transform(); }
};

}  // namespace pev
