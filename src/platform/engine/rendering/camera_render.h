#pragma once

#include <functional>
#include <memory>

#include "platform/engine/rendering/texture.h"

namespace pev::engine {

class Camera;

// Renders one camera, alone, into a texture of a given size. The presenter installs the
// drawing while a window is open; without one (headless) the texture is cleared to the
// camera's background colour, with one warning per run, so a photo is always produced.
class CameraRender {
  public:
    // Draws the camera at width x height into the texture (RGBA, origin bottom left).
    using Drawer = std::function<bool(Camera&, int width, int height, Texture2D&)>;
    static void SetDrawer(Drawer drawer);
    static bool HasDrawer();

    // The camera's picture, or null for a size that is not positive. The render target the
    // drawer uses is its own; nothing stays bound to the camera after the call.
    static std::unique_ptr<Texture2D> RenderToTexture(Camera& camera, int width, int height);
};

}  // namespace pev::engine
