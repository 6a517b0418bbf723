#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/math/vector3.h"
#include "platform/tween/tween_types.h"

namespace pev::tween {

// A path through points, travelled by length: PointAt(0.5) is half way along, whatever
// the spacing of the points. A Catmull-Rom path passes through every point; its ends are
// shaped as if the path went on straight beyond the first and last points.
class TweenPath {
  public:
    TweenPath() = default;
    // Needs at least one point; resolution (samples per curved segment) is at least 1.
    TweenPath(std::vector<engine::Vector3> points, PathType type, int resolution);

    // The point at a fraction (0..1, clamped) of the path's length.
    engine::Vector3 PointAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // The fraction of the length at which the path passes point `index`.
    float FractionAtPoint(std::size_t index) const;
    const std::vector<engine::Vector3>& Points() const { return points_; }

  private:
    engine::Vector3 SegmentPoint(std::size_t segment, float u) const;

    std::vector<engine::Vector3> points_;
    PathType type_ = PathType::Linear;
    int samples_ = 1;             // per segment
    std::vector<float> lengths_;  // cumulative, at each sample boundary
};

}  // namespace pev::tween
