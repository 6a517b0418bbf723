#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/material.h"

namespace pev::engine {

class Camera;
class Canvas;

// A visible UI element (image, text) on a UI object. `color` is its own colour (what tweens
// animate); `tint` is set by selectables' state transitions and toggles and multiplies it
// when drawn, so a greyed-out button keeps its colour. With `raycastTarget` the element
// takes taps inside its rectangle; without, taps pass through it.
class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    Material* material() const { return material_.Get(); }
    void SetMaterial(Material* m) { material_ = Ref<Material>(m); }

    RectTransform* rectTransform() const { return gameObject()->rectTransform(); }
    // The nearest enabled canvas on this object or above it, or null.
    Canvas* canvas() const;
    // What is drawn: colour x tint, alpha also times the canvas groups above.
    Color drawnColor() const;

    // Whether a tap at `screenPoint` (seen through `eventCamera`, null for overlays) lands on
    // this element: inside its rectangle and not refused by a canvas group, mask or hit
    // filter on the way up. Does not check `raycastTarget` or the enabled state.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // The element's size for layouts changed.
    void SetLayoutDirty();

  protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }

  private:
    friend void RegisterUiTypes();
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
};

}  // namespace pev::engine
