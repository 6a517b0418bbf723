#pragma once

#include <memory>

#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "startup/loading/loading_effect_event_handler.h"
#include "startup/loading/loading_screen_controller.h"

namespace pev {

// Opens the loading screen over the level and fires the fade-out once the opening is no
// longer pending, whether it finished, failed or was cancelled.
class TickOpenLeaves : public TickBase {
  public:
    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<LoadingScreenController> loadingScreenController,
                   std::shared_ptr<LoadingEffectEventHandler> loadingEffectEventHandler);

    engine::Ref<LoadingScreenController> _loadingScreenController;
    std::shared_ptr<LoadingEffectEventHandler> _loadingEffectEventHandler;
};

}  // namespace pev
