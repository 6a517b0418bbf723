#pragma once

#include <memory>
#include <string>

#include "platform/engine/data_asset.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector4.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/texture.h"

namespace pev::engine {

// A rectangle of a texture drawn as a 2D picture (UI images, sprite renderers). Its size
// in world units is its pixel size divided by `pixelsPerUnit`.
class Sprite : public DataAsset {
  public:
    Sprite() = default;

    // A sprite of `rect` (pixels) of `texture`, with a pivot given as a fraction of the
    // rectangle. The caller owns it (keep it, or hand it to AssetLibrary::Add). A rectangle
    // outside the texture, or a pixels-per-unit of 0 or less, is logged and corrected.
    static std::unique_ptr<Sprite> Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});

    Texture2D* texture() const { return texture_.Get(); }
    // Pixels of the texture this sprite covers.
    Rect rect() const { return rect_; }
    // Fraction of the rectangle (0.5, 0.5 is the centre).
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top borders in pixels for sliced drawing.
    Vector4 border() const { return border_; }
    // The size in world units.
    Vector2 bounds() const { return rect_.size() / pixelsPerUnit_; }
    // True when the texture holds pixels (decoded from its file or set in code). A sprite
    // without them draws white.
    bool hasImage() const;
    // Logs "Sprite without image: NAME" the first time a sprite of that name is drawn
    // without pixels; true when the sprite has an image. Main thread only.
    bool ReportIfWithoutImage() const;
    // Forgets which names were reported (tests).
    static void ResetWithoutImageReports();

    void OnLoaded() override;

  private:
    friend void RegisterRenderingTypes();
    void Validate();

    Ref<Texture2D> texture_;
    Rect rect_{0, 0, 100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
    bool rectSet_ = false;
};

}  // namespace pev::engine
