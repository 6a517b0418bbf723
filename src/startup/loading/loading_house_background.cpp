#include "startup/loading/loading_house_background.h"

#include <cstdint>

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

int LoadingHouseBackground::PictureIndexFor(int room) const {
    const int count = static_cast<int>(backgroundImages.size());
    if (count == 0) return -1;
    if (maxRoomCount == 0) return 0;
    // Wide, so that the lowest int over -1 cannot overflow.
    const auto index = static_cast<int>((std::int64_t{room} / maxRoomCount) % count);
    if (index < 0) {
        // A negative room or room count: a stored value gone wrong, not a progress.
        engine::Debug::LogWarning(Format(kNoPicture, room, maxRoomCount));
        return 0;
    }
    return index;
}

void LoadingHouseBackground::OnEnable() {
    const int room = engine::Preferences::GetInt(kLastOpenedRoomIndex, kDefaultRoomIndex);
    const int index = PictureIndexFor(room);
    if (index < 0) return;
    engine::Sprite* picture = backgroundImages[static_cast<std::size_t>(index)].Get();
    if (engine::Image* image = currentBackGroundImage.Get()) image->SetSprite(picture);
    if (engine::SpriteRenderer* renderer = currentBackgroundSpriteRenderer.Get()) {
        renderer->SetSprite(picture);
    }
}

}  // namespace pev
