/*
 * Makes the tweens that move, scale, turn, jump and shake Transforms and RectTransforms. A factory
 * turns away a null target with a log entry and an empty Tween, wraps the property in a getter and
 * setter, and hands a new core to Linked, which launches it. Plain values run on
 * detail::ValueTween; turns, jumps, paths and shakes have their own cores here. Those cores read
 * their start in Startup, not at creation, so they set off from wherever the object is by then,
 * and ApplyAt computes each value afresh from that start.
 */
#include "platform/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "platform/base/random.h"
#include "platform/engine/debug.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_path.h"
#include "platform/tween/tweens.h"

namespace pev::tween {
namespace {

using detail::MoveMode;
using detail::TweenCore;
using engine::Quaternion;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The cores reach the object only through this pair of functions, so one core serves world, local
// and anchored properties alike.
template <class V>
using Get = std::function<V()>;
template <class V>
using Set = std::function<void(V)>;

// Brings an angle into -180..180, the shorter way round: 270 becomes -90 and -270 becomes 90. fmod
// keeps the sign, so 180 and -180 both stay as they are and a half turn keeps its direction.
float Wrap180(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

// Euler angles read back from a rotation sit in [0, 360); a hair below 360 is 0, or a
// literal full turn from rest would come out as a tiny one.
Vector3 ReadEuler(Quaternion q) {
    Vector3 e = q.eulerAngles();
    for (float* a : {&e.x, &e.y, &e.z}) {
        // Checked on each axis by itself: 359.9995 becomes 0, while 359.99 stays.
        if (*a > 360.0f - 1e-3f) *a = 0.0f;
    }
    return e;
}

// Rotations run through Euler angles so that overshooting eases and full turns work.
class RotationTween final : public TweenCore {
  public:
    // When endAtStart is given it supplies the end angles at startup, and `end` is not used.
    RotationTween(Get<Quaternion> get, Set<Quaternion> set, Vector3 end, RotateMode mode,
                  double duration, Get<Vector3> endAtStart = {})
        : TweenCore(duration),
          get_(std::move(get)),
          set_(std::move(set)),
          endInput_(end),
          mode_(mode),
          endAtStart_(std::move(endAtStart)) {}

  protected:
    void Startup() override {
        start_ = ReadEuler(get_());
        Vector3 end = endAtStart_ ? endAtStart_() : endInput_;
        // Angles from endAtStart_ are already absolute, so the start is not added to them even on
        // a relative tween.
        if (relative_ && !endAtStart_) end = start_ + end;
        delta_ = end - start_;
        // From 350 to 10 degrees the plain difference is -340; Fast makes it 20, the short way
        // through 360. Other modes keep -340, which is what lets them turn by more than half a
        // circle.
        if (mode_ == RotateMode::Fast)
            delta_ = {Wrap180(delta_.x), Wrap180(delta_.y), Wrap180(delta_.z)};
    }
    void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode) override {
        set_(Quaternion::Euler(start_ + delta_ * EasedFraction(cycleTime, cycle, cycleEnd)));
    }

  private:
    Get<Quaternion> get_;
    Set<Quaternion> set_;
    Vector3 endInput_;
    RotateMode mode_;
    Get<Vector3> endAtStart_;
    Vector3 start_;
    Vector3 delta_;
};

// The straight line to the end, eased, plus parabolic arcs along y: each arc rises for
// half its share of the move and falls for the other half.
template <class V>
class JumpTween final : public TweenCore {
  public:
    // Needs jumps of 1 or more, which JumpOf ensures through CheckedJumps.
    JumpTween(Get<V> get, Set<V> set, V end, float height, int jumps, double duration)
        : TweenCore(duration),
          get_(std::move(get)),
          set_(std::move(set)),
          endInput_(end),
          height_(height),
          jumps_(jumps) {}

  protected:
    void Startup() override {
        start_ = get_();
        end_ = relative_ ? start_ + endInput_ : endInput_;
    }
    void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode) override {
        const float e = EasedFraction(cycleTime, cycle, cycleEnd);
        // The line uses the unclamped fraction, so an overshooting ease carries it past the end;
        // only the arcs below are held to 0..1.
        V p = start_ + (end_ - start_) * e;
        const float phase = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps_);
        // f is the place within the current arc, and 4f(1-f) is 0 at both ends and 1 in the
        // middle. With 2 jumps and a height of 3, e = 0.25 gives phase 0.5 and a rise of 3; e =
        // 0.5 gives phase 1, f = 0, back on the line. At e = 1, f is 0 too, so the move lands on
        // its end.
        const float f = phase - std::floor(phase);
        p.y += height_ * 4.0f * f * (1.0f - f);
        set_(p);
    }

  private:
    Get<V> get_;
    Set<V> set_;
    V endInput_;
    float height_;
    int jumps_;
    V start_{};
    V end_{};
};

// Follows a curve through the given points, and can turn the object to face along it. The object's
// own position is the first point of the curve, so the path can't be built before Startup.
class PathTween final : public TweenCore {
  public:
    PathTween(Get<Vector3> get, Set<Vector3> set, Set<Quaternion> setRotation,
              std::vector<Vector3> points, PathOptions options, double duration)
        : TweenCore(duration),
          get_(std::move(get)),
          set_(std::move(set)),
          setRotation_(std::move(setRotation)),
          points_(std::move(points)),
          options_(options) {}

  protected:
    void Startup() override {
        const Vector3 start = get_();
        std::vector<Vector3> all;
        all.reserve(points_.size() + 1);
        all.push_back(start);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            // A first point that repeats the current position would give the path a segment of no
            // length. Only that point is tested; later repeats go in as given.
            if (i == 0 && (points_[0] - start).magnitude() < 1e-4f) continue;
            all.push_back(points_[i]);
        }
        path_ = TweenPath(std::move(all), options_.type, options_.resolution);
    }
    void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode) override {
        // The path exists only between its ends, so an overshooting ease waits at an end instead
        // of running past it.
        const float e = std::clamp(EasedFraction(cycleTime, cycle, cycleEnd), 0.0f, 1.0f);
        const Vector3 p = path_.PointAt(e);
        set_(p);
        // A negative lookAhead turns facing off. Otherwise the object faces a point further along
        // by that fraction of the path, capped at the end: at e = 0.95 with a lookAhead of 0.1 it
        // faces the point at 1.
        if (options_.lookAhead >= 0.0f && setRotation_) {
            const Vector3 ahead = path_.PointAt(std::min(1.0f, e + options_.lookAhead));
            const Vector3 dir = ahead - p;
            // At the very end there is nothing ahead: the last facing stays.
            if (dir.magnitude() > 1e-5f) setRotation_(Quaternion::LookRotation(dir, options_.up));
        }
    }

  private:
    Get<Vector3> get_;
    Set<Vector3> set_;
    Set<Quaternion> setRotation_;
    std::vector<Vector3> points_;
    PathOptions options_;
    TweenPath path_;
};

// Swings the rotation to and fro through a list of angle offsets drawn once in Startup. The list
// begins and ends with zero, so the object leaves from its start rotation and comes back to it.
class ShakeTween final : public TweenCore {
  public:
    ShakeTween(Get<Quaternion> get, Set<Quaternion> set, Vector3 strength, int vibrato,
               float randomness, bool fadeOut, double duration)
        : TweenCore(duration),
          get_(std::move(get)),
          set_(std::move(set)),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {
        // Spaces the swings evenly in time; without it the default out-quad would crowd them
        // towards the beginning.
        detail::EaseSpec linear;
        linear.ease = Ease::Linear;
        SetEase(std::move(linear));
    }

  protected:
    void Startup() override {
        start_ = ReadEuler(get_());
        // Turns randomness, in degrees up to 180, into the largest share a swing may lose: 0 keeps
        // full strength, 90 lets it lose up to half, and 180 up to all of it.
        const float spread = std::clamp(randomness_ / 180.0f, 0.0f, 1.0f);
        offsets_.clear();
        offsets_.reserve(static_cast<std::size_t>(vibrato_) + 2);
        offsets_.push_back(Vector3{});
        float sign = Random::Value() < 0.5f ? -1.0f : 1.0f;
        // The sign flips on each swing and is shared by the three axes, while each axis draws its
        // own random loss. With fadeOut and a vibrato of 4 the fades are 1, 0.75, 0.5 and 0.25, so
        // at strength 10 and randomness 90 the second swing is between 3.75 and 7.5 degrees.
        for (int k = 0; k < vibrato_; ++k) {
            const float fade =
                fadeOut_ ? static_cast<float>(vibrato_ - k) / static_cast<float>(vibrato_) : 1.0f;
            Vector3 o;
            for (int axis = 0; axis < 3; ++axis) {
                const float s = axis == 0 ? strength_.x : axis == 1 ? strength_.y : strength_.z;
                const float v = sign * s * fade * (1.0f - spread * Random::Value());
                (axis == 0 ? o.x : axis == 1 ? o.y : o.z) = v;
            }
            offsets_.push_back(o);
            sign = -sign;
        }
        offsets_.push_back(Vector3{});
    }
    void ApplyAt(double cycleTime, std::int64_t cycle, bool cycleEnd, MoveMode) override {
        const float e = std::clamp(EasedFraction(cycleTime, cycle, cycleEnd), 0.0f, 1.0f);
        const float pos = e * static_cast<float>(offsets_.size() - 1);
        // The cap keeps i + 1 inside the list. A vibrato of 4 gives 6 offsets: e = 0.5 is position
        // 2.5, halfway between offsets 2 and 3, and e = 1 is position 5, where i stays 4 and the
        // blend is 1, giving the closing zero.
        const auto i = std::min(static_cast<std::size_t>(pos), offsets_.size() - 2);
        const Vector3 o =
            Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], pos - static_cast<float>(i));
        set_(Quaternion::Euler(start_ + o));
    }

  private:
    Get<Quaternion> get_;
    Set<Quaternion> set_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vector3 start_;
    std::vector<Vector3> offsets_;
};

// Getter and setter of one transform property that never touch a dead transform.
template <class T, class V, class Read, class Write>
std::pair<Get<V>, Set<V>> Accessors(T* target, Read read, Write write) {
    // Both functions keep a Ref instead of the raw pointer and ask it again on every call. Once
    // the object is gone, reads give V{} and writes do nothing.
    engine::Ref<T> ref(target);
    Get<V> get = [ref, read]() -> V {
        T* t = ref.Get();
        return t ? read(*t) : V{};
    };
    Set<V> set = [ref, write](V v) {
        if (T* t = ref.Get()) write(*t, v);
    };
    return {std::move(get), std::move(set)};
}

// The target is set before Launch, so the tween already knows its object when it is handed over.
Tween Linked(std::shared_ptr<TweenCore> core, engine::Object* target) {
    core->SetTarget(target);
    return detail::Launch(std::move(core));
}

// V comes first so that a caller names only the value type and the rest is deduced. `what` is used
// only to name the call in the null target log.
template <class V, class T, class Read, class Write>
Tween Property(T* target, const char* what, V end, float duration, Read read, Write write) {
    if (!target) {
        detail::LogNullTarget(what);
        return {};
    }
    auto [get, set] = Accessors<T, V>(target, read, write);
    return Linked(
        std::make_shared<detail::ValueTween<V>>(std::move(get), std::move(set), end, duration),
        target);
}

// A count of 0 would hold the phase in JumpTween at 0 and leave a flat slide with no arc.
int CheckedJumps(int jumps) {
    if (jumps >= 1) return jumps;
    engine::Debug::LogError(
        fmt::format("Tween: a jump needs 1 or more jumps, not {}; 1 is used", jumps));
    return 1;
}

// The jump counterpart of Property. V needs a y member, since the arcs are added there. The null
// check comes first, so a call without a target logs that alone and not a bad count too.
template <class V, class T, class Read, class Write>
Tween JumpOf(T* target, const char* what, V end, float height, int jumps, float duration, Read read,
             Write write) {
    if (!target) {
        detail::LogNullTarget(what);
        return {};
    }
    auto [get, set] = Accessors<T, V>(target, read, write);
    return Linked(std::make_shared<JumpTween<V>>(std::move(get), std::move(set), end, height,
                                                 CheckedJumps(jumps), duration),
                  target);
}

Vector3 WithAxis(Vector3 v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    return v;
}

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The setter reads the whole vector again on each write and replaces one axis, so MoveX and MoveY
// can run on the same object at once without undoing each other.
Tween MoveAxis(Transform* t, int axis, bool local, float end, float duration) {
    return Property<float>(
        t, local ? "LocalMove" : "Move", end, duration,
        [axis, local](Transform& tr) {
            return AxisOf(local ? tr.localPosition() : tr.position(), axis);
        },
        [axis, local](Transform& tr, float v) {
            if (local) {
                tr.SetLocalPosition(WithAxis(tr.localPosition(), axis, v));
            } else {
                tr.SetPosition(WithAxis(tr.position(), axis, v));
            }
        });
}

// Like MoveAxis, writes back the other two axes as they are at that moment, not as they were at
// the start.
Tween ScaleAxis(Transform* t, int axis, float end, float duration) {
    return Property<float>(
        t, "Scale", end, duration, [axis](Transform& tr) { return AxisOf(tr.localScale(), axis); },
        [axis](Transform& tr, float v) { tr.SetLocalScale(WithAxis(tr.localScale(), axis, v)); });
}

// `local` is captured by both accessors, so the start is read in the same space the result is
// written to.
Tween RotateOf(Transform* t, bool local, Vector3 euler, float duration, RotateMode mode) {
    if (!t) {
        detail::LogNullTarget(local ? "LocalRotate" : "Rotate");
        return {};
    }
    auto [get, set] = Accessors<Transform, Quaternion>(
        t, [local](Transform& tr) { return local ? tr.localRotation() : tr.rotation(); },
        [local](Transform& tr, Quaternion q) {
            if (local) {
                tr.SetLocalRotation(q);
            } else {
                tr.SetRotation(q);
            }
        });
    return Linked(
        std::make_shared<RotationTween>(std::move(get), std::move(set), euler, mode, duration), t);
}

Tween PathOf(Transform* t, bool local, std::vector<Vector3> points, float duration,
             PathOptions options) {
    const char* what = local ? "LocalPath" : "Path";
    if (!t) {
        detail::LogNullTarget(what);
        return {};
    }
    // With no points there would be only the object's own position and nowhere to go, so the call
    // is refused before any core is made.
    if (points.empty()) {
        engine::Debug::LogError(
            fmt::format("Tween: {} was given no points; no tween is made", what));
        return {};
    }
    auto [get, set] = Accessors<Transform, Vector3>(
        t, [local](Transform& tr) { return local ? tr.localPosition() : tr.position(); },
        [local](Transform& tr, Vector3 p) {
            if (local) {
                tr.SetLocalPosition(p);
            } else {
                tr.SetPosition(p);
            }
        });
    engine::Ref<Transform> ref(t);
    // Passed for every path; PathTween decides by lookAhead whether to call it. It holds its own
    // Ref because the accessors above cover only the position.
    Set<Quaternion> setRotation = [ref, local](Quaternion q) {
        if (Transform* tr = ref.Get()) {
            // A local path faces along the parent's space.
            if (local) {
                tr->SetLocalRotation(q);
            } else {
                tr->SetRotation(q);
            }
        }
    };
    return Linked(
        std::make_shared<PathTween>(std::move(get), std::move(set), std::move(setRotation),
                                    std::move(points), options, duration),
        t);
}

}  // namespace

// Writes all three axes on each step, so it competes with a MoveX, MoveY or MoveZ running on the
// same object, and the later write wins.
Tween Move(Transform* t, Vector3 end, float duration) {
    return Property<Vector3>(
        t, "Move", end, duration, [](Transform& tr) { return tr.position(); },
        [](Transform& tr, Vector3 v) { tr.SetPosition(v); });
}
Tween MoveX(Transform* t, float end, float duration) {
    return MoveAxis(t, 0, false, end, duration);
}
Tween MoveY(Transform* t, float end, float duration) {
    return MoveAxis(t, 1, false, end, duration);
}
Tween MoveZ(Transform* t, float end, float duration) {
    return MoveAxis(t, 2, false, end, duration);
}

Tween LocalMove(Transform* t, Vector3 end, float duration) {
    return Property<Vector3>(
        t, "LocalMove", end, duration, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); });
}
Tween LocalMoveX(Transform* t, float end, float duration) {
    return MoveAxis(t, 0, true, end, duration);
}
Tween LocalMoveY(Transform* t, float end, float duration) {
    return MoveAxis(t, 1, true, end, duration);
}
Tween LocalMoveZ(Transform* t, float end, float duration) {
    return MoveAxis(t, 2, true, end, duration);
}

Tween Scale(Transform* t, Vector3 end, float duration) {
    return Property<Vector3>(
        t, "Scale", end, duration, [](Transform& tr) { return tr.localScale(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalScale(v); });
}
// Only the end is uniform: each axis runs from its own current scale, so an uneven object evens
// out along the way.
Tween Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3{uniform, uniform, uniform}, duration);
}
Tween ScaleX(Transform* t, float end, float duration) {
    return ScaleAxis(t, 0, end, duration);
}
Tween ScaleY(Transform* t, float end, float duration) {
    return ScaleAxis(t, 1, end, duration);
}
Tween ScaleZ(Transform* t, float end, float duration) {
    return ScaleAxis(t, 2, end, duration);
}

// Angles are in degrees. From 0 to 270 about y, Fast turns -90, while other modes turn the full
// 270.
Tween Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateOf(t, false, euler, duration, mode);
}
Tween LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return RotateOf(t, true, euler, duration, mode);
}

Tween LookAt(Transform* t, Vector3 worldPoint, float duration, Vector3 up) {
    if (!t) {
        detail::LogNullTarget("LookAt");
        return {};
    }
    auto [get, set] = Accessors<Transform, Quaternion>(
        t, [](Transform& tr) { return tr.rotation(); },
        [](Transform& tr, Quaternion q) { tr.SetRotation(q); });
    engine::Ref<Transform> ref(t);
    // Runs once, in the tween's Startup: the direction is taken from where the object is then, and
    // the goal doesn't follow if the object moves during the turn.
    Get<Vector3> facing = [ref, worldPoint, up]() -> Vector3 {
        Transform* tr = ref.Get();
        if (!tr) return {};
        const Vector3 dir = worldPoint - tr->position();
        // Already there: nothing to face, so it keeps its rotation.
        if (dir.magnitude() < 1e-6f) return ReadEuler(tr->rotation());
        return ReadEuler(Quaternion::LookRotation(dir, up));
    };
    // The zero vector only fills the end parameter, as `facing` supplies the end. Fast makes the
    // turn go the short way on each axis.
    return Linked(std::make_shared<RotationTween>(std::move(get), std::move(set), Vector3{},
                                                  RotateMode::Fast, duration, std::move(facing)),
                  t);
}

Tween Jump(Transform* t, Vector3 end, float height, int jumps, float duration) {
    return JumpOf<Vector3>(
        t, "Jump", end, height, jumps, duration, [](Transform& tr) { return tr.position(); },
        [](Transform& tr, Vector3 v) { tr.SetPosition(v); });
}

// The arcs rise along y of the parent's space, whereas those of Jump rise along world y.
Tween LocalJump(Transform* t, Vector3 end, float height, int jumps, float duration) {
    return JumpOf<Vector3>(
        t, "LocalJump", end, height, jumps, duration,
        [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vector3 v) { tr.SetLocalPosition(v); });
}

Tween Path(Transform* t, std::vector<Vector3> points, float duration, PathOptions options) {
    return PathOf(t, false, std::move(points), duration, options);
}

Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration, PathOptions options) {
    return PathOf(t, true, std::move(points), duration, options);
}

// Shakes the local rotation, so a turning parent still carries the object along. Strength is the
// largest swing in degrees on each axis.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (!t) {
        detail::LogNullTarget("ShakeRotation");
        return {};
    }
    // ShakeTween divides by vibrato for its fade and sizes its list from it, so a value below 1
    // must not get through.
    if (vibrato < 1) {
        engine::Debug::LogError(
            fmt::format("Tween: a shake needs a vibrato of 1 or more, not {}; 1 is used", vibrato));
        vibrato = 1;
    }
    auto [get, set] = Accessors<Transform, Quaternion>(
        t, [](Transform& tr) { return tr.localRotation(); },
        [](Transform& tr, Quaternion q) { tr.SetLocalRotation(q); });
    return Linked(std::make_shared<ShakeTween>(std::move(get), std::move(set), strength, vibrato,
                                               randomness, fadeOut, duration),
                  t);
}

// One strength for all three axes; the swings still differ between axes when randomness is above
// 0.
Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}

Tween AnchorMove(RectTransform* rect, Vector2 end, float duration) {
    return Property<Vector2>(
        rect, "AnchorMove", end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween AnchorMoveX(RectTransform* rect, float end, float duration) {
    return Property<float>(
        rect, "AnchorMoveX", end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) {
            // y is read at each write, so AnchorMoveY can run on the same rect at the same time.
            r.SetAnchoredPosition({v, r.anchoredPosition().y});
        });
}

Tween AnchorMoveY(RectTransform* rect, float end, float duration) {
    return Property<float>(
        rect, "AnchorMoveY", end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) {
            r.SetAnchoredPosition({r.anchoredPosition().x, v});
        });
}

// Shares JumpTween with the 3D jumps; the height is in the units of anchoredPosition, added to its
// y.
Tween AnchorJump(RectTransform* rect, Vector2 end, float height, int jumps, float duration) {
    return JumpOf<Vector2>(
        rect, "AnchorJump", end, height, jumps, duration,
        [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

}  // namespace pev::tween
