#pragma once

#include "platform/engine/game_object.h"

namespace pev {

class RoomPanel;

// The rooms list on the pager's rooms page: a scrolling list of the room list's rooms, newest
// first, each row a finished room (its photo, the preview button), the room in progress (its
// progress, the button back to the map) or a locked room.
struct MapRoomsPageBuilder {
    static constexpr const char* kPanelName = "RoomPanel";
    static constexpr const char* kRowName = "RoomStage";
    static constexpr const char* kPreviewButton = "SpawnButtonGroup/PreviewButton";
    static constexpr const char* kGrayScaleMaterial = "decoration/rooms/RoomGrayScale";
    static constexpr float kRowHeight = 520.0f;
    static constexpr float kRowPadding = 40.0f;

    // Builds the list on the scene context's rooms page; null (logged) when there is none.
    static RoomPanel* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
