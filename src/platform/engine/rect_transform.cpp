#include "platform/engine/rect_transform.h"

#include "platform/engine/game_object.h"

namespace pev::engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect();
}

void RectTransform::AnchorRect(Vector2& aMin, Vector2& aMax) const {
    Rect pr = ParentRect();
    aMin = pr.min() + Vector2::Scale(pr.size(), anchorMin_);
    aMax = pr.min() + Vector2::Scale(pr.size(), anchorMax_);
}

Rect RectTransform::rect() const {
    Vector2 aMin, aMax;
    AnchorRect(aMin, aMax);
    Vector2 size = (aMax - aMin) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::UpdateLayout() {
    Vector2 aMin, aMax;
    AnchorRect(aMin, aMax);
    Vector2 ref = aMin + Vector2::Scale(aMax - aMin, pivot_);
    Vector2 p = ref + anchoredPosition_;
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    UpdateChildren();
}

void RectTransform::UpdateChildren() {
    for (std::size_t i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->UpdateLayout();
}

void RectTransform::OnLocalPositionSet() {
    Vector2 aMin, aMax;
    AnchorRect(aMin, aMax);
    Vector2 ref = aMin + Vector2::Scale(aMax - aMin, pivot_);
    anchoredPosition_ = Vector2(localPosition_.x, localPosition_.y) - ref;
}

void RectTransform::OnParentChanged() {
    OnLocalPositionSet();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    UpdateLayout();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    UpdateLayout();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    UpdateLayout();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    UpdateLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    UpdateLayout();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    UpdateLayout();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 aMin, aMax;
    AnchorRect(aMin, aMax);
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - (aMax.x - aMin.x);
    else
        sizeDelta_.y = size - (aMax.y - aMin.y);
    UpdateLayout();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0});
    corners[1] = TransformPoint({r.x, r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.y, 0});
}

}  // namespace pev::engine
