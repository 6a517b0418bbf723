#include "platform/engine/rendering/camera_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/debug.h"

namespace pev::engine {

namespace {

CameraRender::Drawer& CurrentDrawer() {
    static CameraRender::Drawer drawer;
    return drawer;
}

bool& WarnedHeadless() {
    static bool warned = false;
    return warned;
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void CameraRender::SetDrawer(Drawer drawer) {
    CurrentDrawer() = std::move(drawer);
}

bool CameraRender::HasDrawer() {
    return static_cast<bool>(CurrentDrawer());
}

std::unique_ptr<Texture2D> CameraRender::RenderToTexture(Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Camera render: a " + std::to_string(width) + " x " +
                        std::to_string(height) + " target is empty");
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>();
    texture->SetName("CameraRender");
    if (CurrentDrawer() && CurrentDrawer()(camera, width, height, *texture) &&
        texture->width() == width && texture->height() == height)
        return texture;
    if (!CurrentDrawer() && !WarnedHeadless()) {
        WarnedHeadless() = true;
        Debug::LogWarning(
            "Camera render: no renderer (headless); pictures show the camera's background");
    } else if (CurrentDrawer()) {
        Debug::LogError("Camera render: the camera could not be drawn");
    }
    const Color bg = camera.backgroundColor();
    const std::uint8_t pixel[4] = {Channel(bg.r), Channel(bg.g), Channel(bg.b), Channel(bg.a)};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(pixel, pixel + 4, rgba.begin() + i);
    texture->SetRawRGBA(width, height, rgba);
    return texture;
}

}  // namespace pev::engine
