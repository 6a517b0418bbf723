#include "platform/engine/rendering/texture.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace pev::engine {

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color::clear());
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color::white();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(width_) * height_, Color::white());
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Texture2D::OnLoaded() {
    if (width_ < 1 || height_ < 1) {
        Debug::LogError(
            fmt::format("Texture '{}' has the size {} x {}; using 1 x 1", name(), width_, height_));
        width_ = std::max(1, width_);
        height_ = std::max(1, height_);
    }
}

}  // namespace pev::engine
