#pragma once

#include "platform/engine/game_object.h"

namespace pev {

class MapUIManagerInstaller;

// The map's pager: an overlay canvas with the page windows (the shop as page 0, the map as
// page 1, the rooms list as page 2), the camera holder whose x selects the page, the swipe area and
// the bottom bar with one tab per page; its installer goes on the scene context, with the installer
// of the point converter between the map camera and the UI.
struct MapPagerBuilder {
    static constexpr const char* kShopName = "Shop";
    static constexpr const char* kShopPageTemplate = "purchases/shop/InAppShopPage";
    static constexpr const char* kCanvasName = "MapCanvas";
    static constexpr const char* kCameraHolderName = "MapCameraHolder";
    static constexpr const char* kCameraName = "MapCamera";
    static constexpr const char* kUiCameraName = "MapUICamera";
    // Half the map camera's view in world units: 10 x tan(30 degrees). The rooms lie 10
    // units in front of it.
    static constexpr float kMapCameraHalfHeight = 5.7735f;
    static constexpr int kShopPage = 0;
    static constexpr int kMapPage = 1;
    static constexpr int kRoomsPage = 2;
    static constexpr const char* kRoomsPageName = "Page_Rooms";

    static MapUIManagerInstaller* Build(engine::GameObject& sceneContext);
};

}  // namespace pev
