#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace pev {

// The decoration screens. On the map: "MapCanvas/Windows/Page_Map/Decoration" with the
// brush button, the room's tap button, the quest bar, the progress bar, the new-room button
// and the top bar, plus the map's reactions to a room preview (its camera and its canvas'
// ray caster step aside). In the preview scene: the same names under its own canvas, with
// the preview's bar, blocker and completion routine. Buttons' listeners are added by the
// builders of the quest buttons, which find the elements by these names.
struct DecorationScreenBuilder {
    static constexpr const char* kRootName = "Decoration";
    static constexpr const char* kBrushButton = "BrushButton";
    static constexpr const char* kRoomTapButton = "RoomTapButton";
    static constexpr const char* kQuestBar = "QuestBar";
    static constexpr const char* kVariationFormat = "Variation_{0}";
    static constexpr int kVariationCount = 3;
    static constexpr const char* kConfirmButton = "ConfirmButton";
    static constexpr const char* kPlayButton = "PlayButton";
    static constexpr const char* kAbortButton = "AbortButton";
    static constexpr const char* kCloseButton = "CloseButton";
    static constexpr const char* kShareButton = "ShareButton";
    static constexpr const char* kProgressBar = "ProgressBar";
    static constexpr const char* kNewRoomButton = "NewRoomButton";
    static constexpr const char* kShareRoomButton = "ShareRoomButton";
    static constexpr const char* kTopBar = "TopBar";
    static constexpr const char* kPreviewCanvas = "PreviewCanvas";

    // Runs after the pager's and the room's builders; logs and builds nothing without the
    // map page.
    static engine::GameObject* BuildMap(engine::GameObject& sceneContext);
    static engine::GameObject* BuildPreview(engine::Transform* canvas);
};

}  // namespace pev
