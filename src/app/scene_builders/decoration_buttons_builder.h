#pragma once

#include "platform/engine/game_object.h"

namespace pev {

// The listeners of the decoration screens' buttons, put on the elements the screen builder
// names: the brush, the room's tap button and the quest bar's variations, confirm, abort and
// play on the map; the tap button, the variations and confirm in the preview.
struct DecorationButtonsBuilder {
    static void BuildMap(engine::GameObject& decorationRoot);
    static void BuildPreview(engine::GameObject& decorationRoot);
};

}  // namespace pev
