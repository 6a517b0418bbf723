// The casts of PhysicsWorld.

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/world_data.h"

namespace pev::physics {

namespace {

using detail::ColliderData;
using detail::ColliderOf;
using detail::FromBt;
using detail::ToBt;

// A cast clipped to the box around everything in the world, so that "unlimited" casts
// stay finite and float precision is spent where the objects are.
struct Segment {
    btVector3 from;
    btVector3 to;
    float start = 0;   // distance of `from` from the cast's origin
    float length = 0;  // distance from `from` to `to`
};

// Slab test: each axis gives the distances at which the ray enters and leaves the box, and the
// latest entry and earliest exit remain. False means nothing can be hit. For a box from -1 to 1 on
// each axis, an unlimited ray from (-10, 0, 0) along +x meets the padded box -1.5..1.5 at 8.5 and
// leaves at 11.5, so start is 8.5 and length 3.
bool Clip(const detail::WorldData& data, Vector3 origin, Vector3 direction, float maxDistance,
          float inflate, Segment& out, btVector3& unitDir) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return false;
    // Infinity is allowed, because the box limits tExit below; NaN, zero and negative distances
    // hit nothing.
    if (std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
    btVector3 d = ToBt(direction);
    btScalar len = d.length();
    // The negated test also rejects a NaN length, and a near-zero direction has no usable unit
    // vector.
    if (!(len > 1e-6f) || !std::isfinite(len)) return false;
    unitDir = d / len;
    if (data.world->getNumCollisionObjects() == 0) return false;

    btVector3 lo, hi;
    data.broadphase->getBroadphaseAabb(lo, hi);
    // A sphere can touch an object while its centre is still a radius away, hence `inflate`. The
    // extra 0.5 keeps a clipped start clear of the outermost surfaces.
    btVector3 pad(inflate + 0.5f, inflate + 0.5f, inflate + 0.5f);
    lo -= pad;
    hi += pad;
    btVector3 o = ToBt(origin);
    float tEnter = 0.0f;
    float tExit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab never crosses its planes: it lies between them all the way
        // or misses. Dividing here would blow up.
        if (std::fabs(unitDir[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / unitDir[axis];
        float t1 = (hi[axis] - o[axis]) / unitDir[axis];
        if (t0 > t1) std::swap(t0, t1);
        // tEnter starts at 0, so an origin inside the box keeps its own position as the start.
        tEnter = std::max(tEnter, t0);
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    out.start = tEnter;
    out.length = tExit - tEnter;
    if (!(out.length > 0.0f)) return false;
    out.from = o + unitDir * tEnter;
    out.to = o + unitDir * tExit;
    return true;
}

// `fraction` runs from 0 to 1 along the clipped segment, not along the caller's maxDistance.
struct Found {
    ColliderData* collider = nullptr;
    btScalar fraction = 1;
    btVector3 point;
    btVector3 normal;
};

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    // Only the rotation is applied, since a direction must not be shifted by the object's
    // position.
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Takes the nearest hit, or every hit, of colliders in the layer mask. The body's
// broadphase group holds the layers of all its colliders; each hit is then checked
// against its own collider's layer.
struct RayHits : btCollisionWorld::RayResultCallback {
    RayHits(std::uint32_t mask, bool all, const Segment& s) : mask_(mask), all_(all), segment_(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Replaces Bullet's default group and mask test, so only the cast's own mask decides.
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 stands for
        // no child information.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderData* c = ColliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction ignores this hit without hiding colliders behind it.
        if (!c || (LayerBit(c->layer) & mask_) == 0) return m_closestHitFraction;
        // Bullet's ray result carries a fraction but no point, so the point is interpolated on the
        // clipped segment.
        Found f{c, r.m_hitFraction, segment_.from.lerp(segment_.to, r.m_hitFraction),
                WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace)};
        if (all_) {
            hits.push_back(f);
            // The limit stays at 1, so farther hits are still reported.
            return m_closestHitFraction;
        }
        best = f;
        m_collisionObject = r.m_collisionObject;
        // Lowering the limit makes Bullet pass over anything farther, so the last hit accepted is
        // the nearest.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<Found> hits;
    Found best;

  private:
    std::uint32_t mask_;
    bool all_;
    Segment segment_;
};

// The counterpart of RayHits for a moving shape. It needs no segment, because a sweep result
// brings its own contact point.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
    SweepHits(std::uint32_t mask, bool all) : mask_(mask), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderData* c = ColliderOf(r.m_hitCollisionObject, child);
        if (!c || (LayerBit(c->layer) & mask_) == 0) return m_closestHitFraction;
        // Despite its name, m_hitPointLocal is in world space, unlike the normal, which may need
        // rotating.
        Found f{c, r.m_hitFraction, r.m_hitPointLocal,
                WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace)};
        if (all_) {
            hits.push_back(f);
            return m_closestHitFraction;
        }
        best = f;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<Found> hits;
    Found best;

  private:
    std::uint32_t mask_;
    bool all_;
};

WorldHit ToHit(const Found& f, const Segment& s, const btVector3& unitDir) {
    WorldHit hit;
    hit.collider = f.collider->Handle();
    // A static collider leaves the rigidbody handle null.
    if (f.collider->body) hit.rigidbody = f.collider->body->Handle();
    hit.point = FromBt(f.point);
    btVector3 n = f.normal;
    // safeNormalize copes with a zero-length normal, where normalize would divide by zero.
    n.safeNormalize();
    // Normals face the caster.
    if (n.dot(unitDir) > 0) n = -n;
    hit.normal = FromBt(n);
    // Turns the fraction back into a distance from the cast's real origin: start 8.5, length 3 and
    // fraction 1/6 give 9.
    hit.distance = s.start + f.fraction * s.length;
    return hit;
}

std::vector<WorldHit> NearestPerCollider(std::vector<Found>& found, const Segment& s,
                                         const btVector3& unitDir) {
    // Sorting first means the first entry met for a collider is its nearest, so later ones can be
    // dropped: A at 0.5, B at 0.3 and A at 0.2 become A at 0.2, then B at 0.3.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    std::vector<WorldHit> hits;
    std::vector<const ColliderData*> seen;
    for (const Found& f : found) {
        if (std::find(seen.begin(), seen.end(), f.collider) != seen.end()) continue;
        seen.push_back(f.collider);
        hits.push_back(ToHit(f, s, unitDir));
    }
    return hits;
}

float SafeRadius(float radius) {
    // Negative, tiny, infinite and NaN radii all become 1e-4, so Bullet gets a valid sphere.
    return std::isfinite(radius) && radius > 1e-4f ? radius : 1e-4f;
}

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, WorldHit& hit, float maxDistance,
                           std::uint32_t layerMask) const {
    Segment s;
    btVector3 dir;
    if (!Clip(*data_, origin, direction, maxDistance, 0.0f, s, dir)) return false;
    RayHits callback(layerMask, false, s);
    data_->world->rayTest(s.from, s.to, callback);
    // No accepted hit leaves `hit` as the caller passed it.
    if (!callback.best.collider) return false;
    hit = ToHit(callback.best, s, dir);
    return true;
}

std::vector<WorldHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                               std::uint32_t layerMask) const {
    Segment s;
    btVector3 dir;
    if (!Clip(*data_, origin, direction, maxDistance, 0.0f, s, dir)) return {};
    RayHits callback(layerMask, true, s);
    data_->world->rayTest(s.from, s.to, callback);
    return NearestPerCollider(callback.hits, s, dir);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, WorldHit& hit,
                              float maxDistance, std::uint32_t layerMask) const {
    float r = SafeRadius(radius);
    Segment s;
    btVector3 dir;
    // The radius widens the clip box, or the sweep could start with the sphere already overlapping
    // an object at the edge.
    if (!Clip(*data_, origin, direction, maxDistance, r, s, dir)) return false;
    btSphereShape sphere(r);
    SweepHits callback(layerMask, false);
    // The sweep runs between the clipped ends, so its fractions match the segment that ToHit
    // measures by.
    data_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), s.from),
                                  btTransform(btQuaternion::getIdentity(), s.to), callback);
    if (!callback.best.collider) return false;
    hit = ToHit(callback.best, s, dir);
    return true;
}

std::vector<WorldHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                  float maxDistance,
                                                  std::uint32_t layerMask) const {
    float r = SafeRadius(radius);
    Segment s;
    btVector3 dir;
    if (!Clip(*data_, origin, direction, maxDistance, r, s, dir)) return {};
    btSphereShape sphere(r);
    SweepHits callback(layerMask, true);
    data_->world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), s.from),
                                  btTransform(btQuaternion::getIdentity(), s.to), callback);
    // One collider can be reported more than once, so the raw list is reduced before it is
    // returned.
    return NearestPerCollider(callback.hits, s, dir);
}

}  // namespace pev::physics
