/*
 * Builds a table of cumulative lengths along a path once, in the constructor, and uses it to turn
 * a fraction of the length into a point. The table has samples_ entries per segment after a
 * leading 0, so an index into it gives both the segment and the sub-step. SegmentPoint evaluates
 * the shape, and serves both the measuring and the lookup.
 */
#include "platform/tween/tween_path.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev::tween {

using engine::Vector3;

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type) {
    if (points_.empty()) {
        engine::Debug::LogError("TweenPath: a path needs at least one point; the origin is used");
        points_.push_back(Vector3{});
    }
    if (resolution < 1) {
        engine::Debug::LogError(
            fmt::format("TweenPath: resolution {} is below 1; 1 is used", resolution));
        resolution = 1;
    }
    // Straight segments are measured exactly; only curves need samples.
    samples_ = type_ == PathType::CatmullRom ? resolution : 1;
    // At least one point is certain by now, so this cannot wrap below zero. A single point gives
    // no segments and a table of just 0.
    const std::size_t segments = points_.size() - 1;
    lengths_.reserve(segments * samples_ + 1);
    lengths_.push_back(0.0f);
    for (std::size_t s = 0; s < segments; ++s) {
        Vector3 previous = points_[s];
        for (int k = 1; k <= samples_; ++k) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(samples_));
            lengths_.push_back(lengths_.back() + (p - previous).magnitude());
            previous = p;
        }
    }
}

// Needs segment + 1 to be a valid point index. On the curve, u = 0 gives p1 and u = 1 gives p2, so
// neighbouring segments meet at the points.
Vector3 TweenPath::SegmentPoint(std::size_t segment, float u) const {
    const Vector3& p1 = points_[segment];
    const Vector3& p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // An end segment lacks an outer neighbour, so one is mirrored: with p1 at 0 and p2 at 4, p0
    // becomes -4.
    const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (points_.size() == 1) return points_.front();
    const float total = Length();
    // Coinciding points give no length to travel, and this return avoids dividing by it.
    if (total <= 0.0f) return points_.front();
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * total;
    // The first sample boundary beyond the distance closes the sub-step it lies in.
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    if (it == lengths_.end()) return points_.back();
    const auto i = static_cast<std::size_t>(it - lengths_.begin()) - 1;
    const float span = lengths_[i + 1] - lengths_[i];
    const float local = span > 0.0f ? (distance - lengths_[i]) / span : 0.0f;
    // With 10 samples per segment, i = 23 is sub-step 3 of segment 2.
    const std::size_t segment = i / static_cast<std::size_t>(samples_);
    const auto k = static_cast<float>(i % static_cast<std::size_t>(samples_));
    return SegmentPoint(segment, (k + local) / static_cast<float>(samples_));
}

float TweenPath::FractionAtPoint(std::size_t index) const {
    const float total = Length();
    if (total <= 0.0f || index >= points_.size()) return index == 0 ? 0.0f : 1.0f;
    return lengths_[index * static_cast<std::size_t>(samples_)] / total;
}

}  // namespace pev::tween
