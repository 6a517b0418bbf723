/*
 * Answers 2D point and ray queries against rectangles, apart from the 3D world. Enabling a
 * collider adds it to a shared list and disabling removes it; RaycastAll walks that list, tests
 * each active box with IntersectSegment and sorts the hits by distance. Tests run in the box's
 * local space, where its edges line up with the axes.
 */
#include "platform/physics/box_collider_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/serialization.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_2d.h"

namespace pev::physics {

namespace {

using engine::Vector2;
using engine::Vector3;

// The enabled colliders, in the order they became active.
std::vector<engine::Ref<BoxCollider2D>>& Active() {
    static std::vector<engine::Ref<BoxCollider2D>> active;
    return active;
}

// A world point in the collider's local plane, taken at the object's own depth so that a
// tilted parent cannot skew the answer.
Vector2 ToLocal(const engine::Transform& t, Vector2 world) {
    return t.InverseTransformPoint(Vector3(world, t.position().z)).XY();
}

}  // namespace

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    float fraction = 0.0f;
    // A segment of no length takes the parallel branch on both axes, which leaves a plain
    // inside-or-on-edge test.
    return IntersectSegment(point, point, fraction);
}

bool BoxCollider2D::IntersectSegment(Vector2 from, Vector2 to, float& fraction) const {
    const engine::Transform* t = transform();
    if (!t) return false;
    // The transform keeps ratios along a line, so a fraction found in local space also holds for
    // the world segment, whatever the scale.
    const Vector2 a = ToLocal(*t, from) - offset_;
    const Vector2 b = ToLocal(*t, to) - offset_;
    const Vector2 half{std::abs(size_.x) / 2.0f, std::abs(size_.y) / 2.0f};
    // Slabs: the part of the segment inside each pair of edges, as fractions of it.
    float enter = 0.0f;
    // Starting from 0 to 1 limits the answer to the segment itself; a box behind the start or past
    // the end makes enter exceed leave.
    float leave = 1.0f;
    const float start[2] = {a.x, a.y};
    const float delta[2] = {b.x - a.x, b.y - a.y};
    const float extent[2] = {half.x, half.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to these edges, so dividing by delta is not possible: the segment is either
        // between them all the way or misses.
        if (std::abs(delta[axis]) < 1e-9f) {
            if (std::abs(start[axis]) > extent[axis]) return false;
            continue;
        }
        // For a 2 by 2 box and a segment from (-3, 0) to (1, 0), x gives t0 = 2/4 and t1 = 4/4, so
        // the fraction is 0.5 and the hit lies at x = -1.
        float t0 = (-extent[axis] - start[axis]) / delta[axis];
        float t1 = (extent[axis] - start[axis]) / delta[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    fraction = enter;
    return true;
}

void BoxCollider2D::OnEnable() {
    Active().emplace_back(this);
}

void BoxCollider2D::OnDisable() {
    auto& active = Active();
    // References whose collider is already gone are swept out in the same pass.
    std::erase_if(active,
                  [this](const engine::Ref<BoxCollider2D>& c) { return !c || c.Get() == this; });
}

void BoxCollider2D::Register() {
    engine::detail::RegisterComponent<BoxCollider2D>("BoxCollider2D")
        .Field("offset", &BoxCollider2D::offset_)
        .Field("size", &BoxCollider2D::size_);
}

engine::Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance) {
    const Vector2 unit = direction.normalized();
    // Without a usable direction or length the ray becomes a point test at the origin. An infinite
    // distance is included, as multiplying it by a zero component would give NaN.
    const bool pointOnly = unit == Vector2::zero() || distance <= 0.0f || !std::isfinite(distance);
    const Vector2 end = pointOnly ? origin : origin + unit * distance;
    std::vector<RaycastHit2D> hits;
    for (const auto& ref : Active()) {
        BoxCollider2D* collider = ref.Get();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        float fraction = 0.0f;
        if (!collider->IntersectSegment(origin, end, fraction)) continue;
        RaycastHit2D hit;
        hit.collider = ref;
        hit.point = Vector2::LerpUnclamped(origin, end, fraction);
        hit.distance = pointOnly ? 0.0f : fraction * distance;
        hits.push_back(hit);
    }
    // Stable: equal distances keep the order of activation.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& l, const RaycastHit2D& r) {
        return l.distance < r.distance;
    });
    return hits;
}

}  // namespace pev::physics
