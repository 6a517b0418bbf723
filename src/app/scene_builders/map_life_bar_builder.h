#pragma once

#include "economy/life/life_top_bar_ui.h"
#include "platform/engine/game_object.h"

namespace pev {

// The life bar of the map's top bar: the heart with the count (or the unlimited icon), the
// bar's countdown and the plus. The whole bar is the button that opens the life shop.
struct MapLifeBarBuilder {
    static constexpr const char* kLifeBarName = "LifeBar";

    // Under the top bar the currency bars builder put on the pager's map canvas; the scene
    // context's object already holds the pager's installer.
    static LifeTopBarUI* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
