#pragma once

#include "economy/bars/coin_top_bar_ui.h"
#include "economy/bars/star_top_bar_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

// The coin and star bars of the scenes' top bars. Each bar is also the button of its
// shop: on the map the coin bar slides the pager to the shop page, in a level it opens the
// shop over the level's popups.
struct CurrencyBarsBuilder {
    static constexpr const char* kTopBarName = "TopBar";
    static constexpr const char* kCoinBarName = "CoinBar";
    static constexpr const char* kStarBarName = "StarBar";
    static constexpr const char* kLevelCanvasName = "Canvas";

    // The map's top bar over the pager's pages, with the coin and the star bar; the scene
    // context's object already holds the pager's installer.
    static engine::GameObject* BuildMapTopBar(engine::GameObject& sceneContext);
    // The level's coin bar under `parent` (the top bar's slot for it); null places it on
    // the level's canvas.
    static CoinTopBarUI* BuildLevelCoinBar(engine::Transform* parent = nullptr);
    // A UI canvas of the level scene, below the popup canvas.
    static engine::Transform* MakeLevelCanvas();
};

}  // namespace pev
