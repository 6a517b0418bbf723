/*
 * Moves a content rectangle under a viewport by drag, glide and spring. The drag handlers place
 * the content relative to where it and the pointer were when the drag began; LateUpdate measures a
 * velocity during the drag and afterwards uses it for inertia or the pull back to an edge.
 * Positions are judged from ViewBounds and ContentBounds, both in the viewport's local space, and
 * CalculateOffset turns them into the correction needed. NotifyIfMoved then tells listeners, but
 * only if the normalised position has changed.
 */
#include "platform/engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

namespace {

float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // The polynomial approximates e^x, so this is the decay over dt, and it stays between 0 and 1
    // however long the frame was.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

// Resistance of an elastic view dragged past its edge.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows ever more slowly and stays below viewSize: 100 units of overstretch in a view of 100
    // give (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* c) {
    content_ = Ref<RectTransform>(c);
    // Changes are reported from the position the new content starts at.
    lastNotified_ = normalizedPosition();
    if (c) prevPosition_ = c->anchoredPosition();
}

void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = Ref<RectTransform>(v);
    lastNotified_ = normalizedPosition();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject()->rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = viewRect();
    if (!v) return {};
    const Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* v = viewRect();
    const RectTransform* c = content_.Get();
    if (!v || !c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& w : corners) {
        const Vector3 p = v->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // A content smaller than the view keeps the view's size, so that it sits by its pivot.
    const Bounds view = ViewBounds();
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // The spare room is shared out by the pivot: a content 40 high in a view of 100 has 60 to
        // spare, and pivot y = 1 puts all of it below, so the content rests against the top.
        const float excess = Axis(view.size(), a) - Axis(b.size(), a);
        if (excess > 0.0f) {
            Axis(b.min, a) -= excess * Axis(pivot, a);
            Axis(b.max, a) += excess * (1.0f - Axis(pivot, a));
        }
    }
    return b;
}

Vector2 ScrollRect::contentSize() const {
    const RectTransform* v = viewRect();
    const RectTransform* c = content_.Get();
    if (!v || !c) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    const Vector3 a = v->InverseTransformPoint(corners[0]),
                  b = v->InverseTransformPoint(corners[2]);
    return {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vector2 ScrollRect::viewportSize() const {
    return ViewBounds().size();
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.0f || Mathf::Approximately(hidden, 0.0f))
        return Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
    // With a view of 0..100 and a content of -50..250, 200 units are hidden and 50 of them lie
    // before the view's low edge: 0.25.
    return (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    // Each axis notifies on its own, so listeners can be told of the new x before y is applied.
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
    // With a view of 0..100 and a content 300 long, v = 1 gives a minimum of -200, so the
    // content's far end lands at 100, level with the view's.
    const float targetMin = Axis(view.min, axis) - v * hidden;
    const float shift = targetMin - Axis(content.min, axis);
    Vector3 local = c->localPosition();
    float& coord = axis == 0 ? local.x : local.y;
    if (std::fabs(shift) > 0.01f) {
        coord += shift;
        c->SetLocalPosition(local);
        Axis(velocity_, axis) = 0.0f;
        NotifyIfMoved();
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal_ : !vertical_) continue;
        // A content pushed to 20..320 in a view of 0..100 leaves a gap at the low edge, and the
        // offset is -20. ContentBounds is never smaller than the view, so apart from rounding only
        // one end can have a gap.
        const float minOff = Axis(view.min, a) - Axis(content.min, a);
        const float maxOff = Axis(view.max, a) - Axis(content.max, a);
        if (minOff < -0.001f)
            Axis(offset, a) = minOff;
        else if (maxOff > 0.001f)
            Axis(offset, a) = maxOff;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        NotifyIfMoved();
    }
}

void ScrollRect::NotifyIfMoved() {
    const Vector2 n = normalizedPosition();
    if (Vector2::Approx(n, lastNotified_)) return;
    // Stored before the listeners run, so that one which scrolls again from its callback is
    // compared with this position and not the older one.
    lastNotified_ = n;
    calls_.Invoke();
    onValueChanged.Invoke(n);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!v || !content_ || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position,
                                                                  e.pressEventCamera(), local))
        return;
    pointerStartLocal_ = local;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!dragging_ || !v || !content_ || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position,
                                                                  e.pressEventCamera(), local))
        return;
    // Counted from the start of the drag and not from the last event, so corrections made at an
    // edge do not add up and the content meets the pointer again on the way back.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        // The offset has put the content back at the edge; the damped part lets it out again. An
        // offset of -100 in a view of 100 leaves it about 35.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    // Unscaled time keeps the view moving while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (a == 0 ? !horizontal_ : !vertical_) {
                Axis(velocity_, a) = 0.0f;
                continue;
            }
            float& v = Axis(velocity_, a);
            if (movementType_ == MovementType::Elastic && Axis(offset, a) != 0.0f) {
                float speed = v;
                Axis(position, a) = SmoothDamp(
                    Axis(position, a), Axis(position, a) + Axis(offset, a), speed, elasticity_, dt);
                v = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.135 turns 1000 units per second into 135.
                v *= std::pow(decelerationRate_, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Axis(position, a) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        // The step is corrected before it is applied, so listeners are not told of a position
        // beyond the edge.
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
        const Vector2 now = c->anchoredPosition();
        const Vector2 newVelocity = (now - prevPosition_) / dt;
        // Blended over several frames, so that one uneven frame before release does not decide the
        // glide: at dt = 0.02 a new sample counts for a fifth.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    prevPosition_ = c->anchoredPosition();
}

void ScrollRect::OnEnable() {
    // Movement made while disabled must not count as drag speed or be reported as a change.
    if (content_) prevPosition_ = content_->anchoredPosition();
    lastNotified_ = normalizedPosition();
}

void ScrollRect::OnDisable() {
    // A drag cut short by disabling would otherwise hold back the glide and the spring after the
    // next enable.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace pev::engine
