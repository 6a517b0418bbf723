/*
 * Handles a sprite's size in canvas units and the alpha test for taps. The size feeds both layouts
 * and SetNativeSize. The alpha test is reached through Graphic::Raycast, which finds the image as
 * a filter among its object's components.
 */
#include "platform/engine/ui/image.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

void Image::SetSprite(Sprite* s) {
    if (sprite_.Get() == s) return;
    sprite_ = Ref<Sprite>(s);
    // The preferred size comes from the sprite, so a new sprite needs a new layout.
    SetLayoutDirty();
}

void Image::SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
}

// Sprite pixels per canvas unit, used as a divisor. A sprite at 200 on a canvas with reference 100
// gives 2, so 300 pixels become 150 units. A missing sprite or canvas counts as 100.
float Image::PixelsPerUnit() const {
    const Sprite* s = sprite();
    const float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference;
}

float Image::preferredWidth() const {
    const Sprite* s = sprite();
    return s ? s->rect().width / PixelsPerUnit() : 0.0f;
}

float Image::preferredHeight() const {
    const Sprite* s = sprite();
    return s ? s->rect().height / PixelsPerUnit() : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite()) return;
    // With both anchors at one point, the size delta alone sets the size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

bool Image::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (alphaThreshold_ <= 0.0f) return true;
    if (alphaThreshold_ > 1.0f) return false;
    const Sprite* s = sprite();
    const RectTransform* rt = rectTransform();
    if (!s || !rt || !s->texture() || !s->texture()->HasPixels()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera,
                                                                  local))
        return false;
    const Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // Position as a share of the rectangle, then applied to the sprite's area in its texture. With
    // x -50 and width 100, local 0 gives 0.5; a sprite at 64, 32 wide, gives pixel 80.
    const float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
    const Rect sr = s->rect();
    const int px = static_cast<int>(std::floor(sr.x + u * sr.width));
    const int py = static_cast<int>(std::floor(sr.y + v * sr.height));
    return s->texture()->GetPixel(px, py).a >= alphaThreshold_;
}

}  // namespace pev::engine
