/*
 * Converts a UI anchor's position to a world position and moves the holder bar there, leaving its
 * height alone. The anchor is read once per call, so a later layout change needs another call.
 */
#include "gameplay/board/platform_handler.h"

#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/engine/debug.h"

namespace pev {

PlatformHandler::PlatformHandler(di::Optional<UIHolder> uiHolder, PlatformRoot platform)
    : _uiHolder(std::move(uiHolder)), _platformGo(platform.object) {}

void PlatformHandler::SetPlatformPosition() {
    // Either one missing logs an error and leaves the bar where it stands.
    if (!_uiHolder || !_platformGo) {
        engine::Debug::LogError("PlatformHandler | The UI holder or the holder bar is missing");
        return;
    }
    const engine::Vector3 p = UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(
        _uiHolder->GetBottomBoosterEndPosition(), kBarHeightOffset);
    engine::Transform* bar = _platformGo->transform();
    const engine::Vector3 current = bar->position();
    bar->SetPosition({p.x, current.y, p.z});
}

}  // namespace pev
