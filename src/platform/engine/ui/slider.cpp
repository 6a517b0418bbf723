/*
 * Turns value changes and pointer positions into one clamped number, then draws it by moving the
 * anchors of the fill and handle rectangles. Value, range, rounding and pointer input all go
 * through Set, which clamps, stores, redraws and only then raises callbacks. Direction and
 * rectangle changes only redraw, because they leave the value alone. Enabling clamps the stored
 * value again without notifying.
 */
#include "platform/engine/ui/slider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

// Sorting the limits lets a range with min above max work: with min 10 and max 0, an input of 12
// gives 10.
float Slider::Clamp(float v) const {
    float c = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    // Compared after clamping, so pushing past a limit the value already sits on raises nothing.
    // The redraw is still needed, since a changed range moves the same value to another position.
    if (c == value_) {
        UpdateVisuals();
        return;
    }
    // Stored before the callbacks so that handlers reading value() see the new number.
    value_ = c;
    UpdateVisuals();
    if (notify) {
        calls_.Invoke(MessageArgument::Float(value_));
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetMinValue(float v) {
    // The limit must be stored first, because Set clamps against it: with value 0.2, a new minimum
    // of 0.5 moves the value to 0.5 and notifies.
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // A collapsed range has no width to divide by, so it counts as empty.
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

// Goes through Clamp, so whole numbers snap: 0.26 on a range of 0 to 10 gives 2.6, stored as 3.
void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(min_, max_, v));
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

// Only anchors on the slider's axis change; the other axis is written back as read. At 0.25 from
// right to left, the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 aMin = fill->anchorMin(), aMax = fill->anchorMax();
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A Filled image shows the portion itself, so its rectangle keeps its anchors.
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reverse()) {
            (a == 0 ? aMin.x : aMin.y) = 1.0f - n;
            (a == 0 ? aMax.x : aMax.y) = 1.0f;
        } else {
            (a == 0 ? aMin.x : aMin.y) = 0.0f;
            (a == 0 ? aMax.x : aMax.y) = n;
        }
        fill->SetAnchorMin(aMin);
        fill->SetAnchorMax(aMax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 aMin = handle->anchorMin(), aMax = handle->anchorMax();
        const float at = reverse() ? 1.0f - n : n;
        (a == 0 ? aMin.x : aMin.y) = at;
        (a == 0 ? aMax.x : aMax.y) = at;
        handle->SetAnchorMin(aMin);
        handle->SetAnchorMax(aMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The area the handle (or fill) moves in: its parent's rectangle, else the slider's.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.Get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect_.Get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) area = gameObject()->rectTransform();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position,
                                                                  e.pressEventCamera(), local))
        return;
    const Rect r = area->rect();
    const float span = axis() == 0 ? r.width : r.height;
    if (span <= 0.0f) return;
    // Measured from the rectangle's own edge, as local coordinates need not start at zero: with
    // r.x -100, width 200 and local.x 50, n is 0.75, or 0.25 when reversed.
    float n = Mathf::Clamp01(axis() == 0 ? (local.x - r.x) / span : (local.y - r.y) / span);
    if (reverse()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActive() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace pev::engine
