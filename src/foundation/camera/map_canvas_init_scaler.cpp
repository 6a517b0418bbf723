/*
 * Sets the canvas width once, in Awake, from the main camera's aspect ratio; without a rectangle
 * or camera it logs an error and changes nothing.
 */
#include "foundation/camera/map_canvas_init_scaler.h"

#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"

namespace pev {

void MapCanvasInitScaler::Awake() {
    if (!rect) rect = gameObject()->rectTransform();
    if (!rect) {
        engine::Debug::LogError(kNoRect, this);
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogError(kNoMainCamera, this);
        return;
    }
    // Aspect 0.5 and height 1920 give width 960.
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                    camera->aspect() * rect->rect().height);
}

}  // namespace pev
