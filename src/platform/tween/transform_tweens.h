#pragma once

#include <vector>

#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector3.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_types.h"

namespace pev::engine {
class RectTransform;
class Transform;
}  // namespace pev::engine

namespace pev::tween {

// Tweens of engine transforms, each linked to its transform (it dies with its object and
// Kill(transform) reaches it). A null transform logs an error and gives a null handle.
// Single-axis tweens read the other axes afresh at each move, so tweens of different axes
// combine. Start values are read when the tween starts.

// World and local position.
Tween Move(engine::Transform* transform, engine::Vector3 end, float duration);
Tween MoveX(engine::Transform* transform, float end, float duration);
Tween MoveY(engine::Transform* transform, float end, float duration);
Tween MoveZ(engine::Transform* transform, float end, float duration);
Tween LocalMove(engine::Transform* transform, engine::Vector3 end, float duration);
Tween LocalMoveX(engine::Transform* transform, float end, float duration);
Tween LocalMoveY(engine::Transform* transform, float end, float duration);
Tween LocalMoveZ(engine::Transform* transform, float end, float duration);

// Local scale.
Tween Scale(engine::Transform* transform, engine::Vector3 end, float duration);
Tween Scale(engine::Transform* transform, float uniform, float duration);
Tween ScaleX(engine::Transform* transform, float end, float duration);
Tween ScaleY(engine::Transform* transform, float end, float duration);
Tween ScaleZ(engine::Transform* transform, float end, float duration);

// Rotation to Euler angles (degrees), world or local. Fast turns the short way; with
// FastBeyond360 the angles are taken as written, so {0, 0, 360} from rest is a full turn
// about z (and with SetRelative, a full turn from wherever it stands).
Tween Rotate(engine::Transform* transform, engine::Vector3 euler, float duration,
             RotateMode mode = RotateMode::Fast);
Tween LocalRotate(engine::Transform* transform, engine::Vector3 euler, float duration,
                  RotateMode mode = RotateMode::Fast);
// Turns the short way to face a world point (as seen when the tween starts).
Tween LookAt(engine::Transform* transform, engine::Vector3 worldPoint, float duration,
             engine::Vector3 up = engine::Vector3::up());

// Jumps to an end point: `jumps` arcs of `height` (negative dips) above the straight
// line along world up, the whole move eased by the tween's ease.
Tween Jump(engine::Transform* transform, engine::Vector3 end, float height, int jumps,
           float duration);
Tween LocalJump(engine::Transform* transform, engine::Vector3 end, float height, int jumps,
                float duration);

// Along a path from where the transform stands through `points` (a first point equal to
// the start is not repeated), travelled at an even speed and eased by the tween's ease.
Tween Path(engine::Transform* transform, std::vector<engine::Vector3> points, float duration,
           PathOptions options = {});
Tween LocalPath(engine::Transform* transform, std::vector<engine::Vector3> points, float duration,
                PathOptions options = {});

// Shakes the local rotation about where it stands and comes back to it: `vibrato` swings
// of up to `strength` degrees per axis, alternating in direction, each shortened by up to
// randomness/180 of its size at random (Random's shared generator), fading to nothing
// when `fadeOut`. Linear unless eased otherwise.
Tween ShakeRotation(engine::Transform* transform, float duration, engine::Vector3 strength,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(engine::Transform* transform, float duration, float strength = 90.0f,
                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// UI: the anchored position of a rectangle transform.
Tween AnchorMove(engine::RectTransform* rect, engine::Vector2 end, float duration);
Tween AnchorMoveX(engine::RectTransform* rect, float end, float duration);
Tween AnchorMoveY(engine::RectTransform* rect, float end, float duration);
Tween AnchorJump(engine::RectTransform* rect, engine::Vector2 end, float height, int jumps,
                 float duration);

}  // namespace pev::tween
