#include "platform/engine/rendering/texture.h"

#include <algorithm>

#include "platform/engine/debug.h"
#include "platform/engine/rendering/image_codec.h"
#include "platform/engine/resources.h"

namespace pev::engine {

Texture2D::Texture2D(int width, int height) {
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                   Color::clear());
    ++version_;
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
    ++version_;
}

bool Texture2D::LoadImageFile(const std::string& path) {
    std::string error;
    auto img = ImageCodec::DecodeFile(path, error);
    if (!img) {
        Debug::LogError(
            fmt::format("Texture '{}': cannot load image '{}': {}", name(), path, error));
        // Magenta is never a colour of the game's art, so a missing picture stands out.
        const bool sane = width_ >= 1 && height_ >= 1 && width_ <= 512 && height_ <= 512;
        Reinitialize(sane ? width_ : 8, sane ? height_ : 8);
        std::fill(pixels_.begin(), pixels_.end(), Color(1, 0, 1, 1));
        return false;
    }
    SetRawRGBA(img->width, img->height, img->rgba);
    return true;
}

std::vector<std::uint8_t> Texture2D::GetRawRGBA() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4, 255);
    if (pixels_.empty()) return out;
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        out[i * 4 + 0] = byte(pixels_[i].r);
        out[i * 4 + 1] = byte(pixels_[i].g);
        out[i * 4 + 2] = byte(pixels_[i].b);
        out[i * 4 + 3] = byte(pixels_[i].a);
    }
    return out;
}

void Texture2D::SetRawRGBA(int width, int height, const std::vector<std::uint8_t>& rgba) {
    Reinitialize(width, height);
    const std::size_t n = std::min(pixels_.size(), rgba.size() / 4);
    for (std::size_t i = 0; i < n; ++i) {
        pixels_[i] = Color(rgba[i * 4] / 255.0f, rgba[i * 4 + 1] / 255.0f, rgba[i * 4 + 2] / 255.0f,
                           rgba[i * 4 + 3] / 255.0f);
    }
    ++version_;
}

void Texture2D::OnLoaded() {
    if (width_ < 1 || height_ < 1) {
        Debug::LogError(
            fmt::format("Texture '{}' has the size {} x {}; using 1 x 1", name(), width_, height_));
        width_ = std::max(1, width_);
        height_ = std::max(1, height_);
    }
    if (!imagePath_.empty()) LoadImageFile(Resources::AssetsDirectory() + "/" + imagePath_);
}

}  // namespace pev::engine
