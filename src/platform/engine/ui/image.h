#pragma once

#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/layout_element.h"

namespace pev::engine {

// A sprite drawn in a UI rectangle. As a Filled image it shows `fillAmount` (0..1) of
// itself (progress bars, the hourglass sand). Its preferred size for layouts is the
// sprite's pixel size in canvas units. With an alpha hit threshold above 0, taps on pixels
// more transparent than the threshold pass through (needs a texture with pixels).
class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* s);
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float v);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float v) { alphaThreshold_ = v; }

    // Sizes the rectangle to the sprite's size in canvas units.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  private:
    friend void RegisterUiTypes();
    // Canvas units per sprite pixel.
    float PixelsPerUnit() const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float alphaThreshold_ = 0.0f;
};

}  // namespace pev::engine
