#pragma once

#include <memory>

#include "gameplay/board/ui_holder.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"

namespace pev {

class HourglassTrail;

// Sends hourglasses to the level timer; each adds its seconds when it arrives. One per level
// scene.
class HourglassController {
  public:
    static constexpr int IncreaseTimeCount = 10;
    // Depth below the gameplay camera at which the timer's point is taken.
    static constexpr float kTimerWorldOffset = 3.0f;

    void CreateHourglass(engine::Vector3 createPosition, int count);
    void IncreaseLevelTime();
    HourglassTrail* CreateTrailEffect(engine::Vector3 createPosition, engine::Vector3 endPosition);

  private:
    friend struct pev::di::InjectAccess;
    void Constructor(di::Optional<di::SignalBus> signalBus, di::Optional<UIHolder> uiHolder,
                     std::shared_ptr<di::IInstantiator> instantiator,
                     engine::Ref<const engine::ObjectTemplate> hourglassTrailPrefab);

    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<UIHolder> _uiHolder;
    std::shared_ptr<di::IInstantiator> _instantiator;
    engine::Ref<const engine::ObjectTemplate> _hourglassTrailPrefab;
};

}  // namespace pev
