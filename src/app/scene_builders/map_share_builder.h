#pragma once

#include "platform/engine/game_object.h"

namespace pev {

class NativeShare;

// The map's share: the share camera over the share cards (placed away from the room) and the
// `NativeShare` that turns the share buttons' signals into a picture for the share sheet.
struct MapShareBuilder {
    static constexpr const char* kCameraName = "ShareCamera";
    static constexpr const char* kShareName = "NativeShare";
    // The game's web page, the end of the share text.
    static constexpr const char* kShareLink = "https://pevrona.example/share";
    // Square, a little wider than a share card, centred on where the cards are made.
    static constexpr float kCameraHalfSize = 300.0f;

    static NativeShare* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
