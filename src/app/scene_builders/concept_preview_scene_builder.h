#pragma once

#include "platform/engine/scene.h"

namespace pev {

// The additive scene "ConceptPreview": an earlier room, fully decorated, in front of its own
// camera, far from the map's room, with the preview's screen on its own canvas. Its camera is
// the main one while the preview is open: the map's camera steps aside meanwhile.
struct ConceptPreviewSceneBuilder {
    static constexpr const char* kCameraName = "PreviewCamera";
    static constexpr const char* kRoomRootName = "ConceptPreview";
    // Far to the side of the map's pages, so only the previewed room is in view.
    static constexpr float kPreviewX = 1000.0f;

    static void Build(engine::Scene scene);
};

}  // namespace pev
