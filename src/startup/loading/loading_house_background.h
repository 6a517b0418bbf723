#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"

namespace pev {

// Picks the loading background by the player's decoration progress: every `maxRoomCount`
// rooms move on to the next picture, wrapping around the list.
class LoadingHouseBackground : public engine::Behaviour {
  public:
    // Written by the decoration model whenever the current room changes.
    static constexpr const char* kLastOpenedRoomIndex = "LastOpenedRoomIndex";
    static constexpr int kDefaultRoomIndex = 1;
    static constexpr const char* kNoPicture =
        "LoadingHouseBackground | Room {0} with {1} rooms per picture gives no picture; using "
        "the first.";

    std::vector<engine::Ref<engine::Sprite>> backgroundImages;
    engine::Ref<engine::Image> currentBackGroundImage;                    // may be absent
    engine::Ref<engine::SpriteRenderer> currentBackgroundSpriteRenderer;  // may be absent
    int maxRoomCount = 20;

    // The list index for a room: (room / maxRoomCount) modulo the picture count; 0 for a
    // maxRoomCount of 0, -1 for an empty list.
    int PictureIndexFor(int room) const;

  protected:
    void OnEnable() override;
};

}  // namespace pev
