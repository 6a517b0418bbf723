#pragma once

#include "economy/bars/coin_top_bar_ui.h"
#include "economy/bars/star_top_bar_ui.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The coin and star bars of the scenes' top bars. Each bar is also the button of its
// shop: on the map the coin bar slides the pager to the shop page, in a level it opens the
// shop over the level's popups.
struct CurrencyBarsBuilder {
    static constexpr const char* kTopBarName = "TopBar";
    static constexpr const char* kCoinBarName = "CoinBar";
    static constexpr const char* kStarBarName = "StarBar";
    static constexpr const char* kSettingsButtonName = "SettingsButton";
    static constexpr const char* kLevelCanvasName = "Canvas";
    // A bar's size and its picture's; the map's three bars share the 1080 wide screen with
    // equal gaps.
    static constexpr float kBarWidth = 320.0f;
    static constexpr float kBarHeight = 110.0f;
    static constexpr float kIconSize = 96.0f;
    static constexpr float kBarGap = 30.0f;
    // The map's three bars are narrower, so that the settings button fits at the right end.
    static constexpr float kMapBarWidth = 290.0f;
    static constexpr float kMapBarGap = 20.0f;

    // A bar: its background is the shop button; the picture at the left is the flight
    // target, the count in the middle, the plus at the right.
    struct BarParts {
        engine::GameObject* bar;
        engine::Button* button;
        engine::Image* icon;
        engine::Text* count;
        engine::GameObject* plus;
        engine::Button* plusButton;
    };
    // One bar under `parent`, `x` away from `anchor`, with no listener or view yet.
    static BarParts MakeBar(const char* name, engine::Transform* parent, float x,
                            engine::Vector2 anchor = {0.5f, 0.5f}, float width = kBarWidth);

    // The map's top bar over the pager's pages, with the coin and the star bar and, at the
    // right end, the settings button; the scene context's object already holds the pager's
    // installer.
    static engine::GameObject* BuildMapTopBar(engine::GameObject& sceneContext);
    // The button that opens the scene's settings, at the right end of `topBar`.
    static engine::GameObject* AddSettingsButton(engine::Transform* topBar);
    // The level's coin bar under `parent` (the top bar's slot for it); null places it on
    // the level's canvas.
    static CoinTopBarUI* BuildLevelCoinBar(engine::Transform* parent = nullptr);
    // A UI canvas of the level scene, below the popup canvas.
    static engine::Transform* MakeLevelCanvas();
};

}  // namespace pev
