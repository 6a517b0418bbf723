#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/data_asset.h"
#include "platform/engine/math/color.h"

namespace pev::engine {

// A picture the renderer can draw: its size in pixels and, when made in code, its RGBA
// pixels. Shipped textures are documents that give the size and the image file's path
// (relative to the assets folder); decoding image files is the presenter's business.
class Texture2D : public DataAsset {
  public:
    Texture2D() = default;
    // A texture of `width` x `height` transparent pixels. Sizes below 1 become 1.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& imagePath() const { return imagePath_; }
    void SetImagePath(std::string path) { imagePath_ = std::move(path); }

    // Pixel access, origin at the bottom left; reads outside the texture clamp to its edge.
    // Textures without pixel storage (loaded from a file) read as white.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Resizes and clears to transparent.
    void Reinitialize(int width, int height);
    bool HasPixels() const { return !pixels_.empty(); }

    void OnLoaded() override;

  private:
    friend void RegisterRenderingTypes();
    int width_ = 1;
    int height_ = 1;
    std::string imagePath_;
    std::vector<Color> pixels_;
};

}  // namespace pev::engine
