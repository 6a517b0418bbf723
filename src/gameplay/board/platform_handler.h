#pragma once

#include <memory>

#include "gameplay/board/ui_holder.h"
#include "platform/di/injection.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace pev {

// The holder bar's root object as the scene hands it over.
struct PlatformRoot {
    engine::Ref<engine::GameObject> object;
};

// Places the holder bar under the end of the bottom booster bar.
class PlatformHandler {
  public:
    static constexpr float kBarHeightOffset = 3.0f;

    PEV_INJECT(PlatformHandler, di::Optional<UIHolder> uiHolder, PlatformRoot platform);

    // The bar's root moves to the x and z of the booster bar's end anchor seen at height 3,
    // keeping its own height.
    void SetPlatformPosition();

  private:
    std::shared_ptr<UIHolder> _uiHolder;
    engine::Ref<engine::GameObject> _platformGo;
};

}  // namespace pev
