/*
 * Reads and edits one collider through a weak reference: each method locks it first, so on a dead
 * handle a getter returns a plain default and a setter does nothing. Edits to what Bullet collides
 * with go through ChangeShape, which takes the body or the static object out of the world, applies
 * the edit and puts it back. Material and user data are written straight into the shared data, and
 * a static collider's new pose is applied to its object in place.
 */
#include "platform/physics/collider_handle.h"

#include <cmath>

#include "platform/engine/debug.h"
#include "platform/physics/world_data.h"

namespace pev::physics {

namespace {

using detail::ColliderData;
using detail::FromBt;
using detail::ToBt;

// Runs a change of the collider's Bullet shape with nothing in the world still holding
// the old one, then puts the collider (or its body) back.
template <class Change>
void ChangeShape(ColliderData& c, Change change) {
    detail::WorldData& world = *c.world;
    // A collider on a body is part of that body's shape, so the whole body leaves the world and is
    // rebuilt; a static collider has an object of its own.
    if (detail::BodyData* body = c.body) {
        world.RemoveBody(*body);
        change();
        body->Rebuild();
    } else {
        world.RemoveStatic(c);
        change();
        world.AddStatic(c);
    }
}

}  // namespace

bool ColliderHandle::IsValid() const {
    return !data_.expired();
}

bool ColliderHandle::operator==(const ColliderHandle& other) const {
    // Two null or dead handles compare equal, since both lock to nullptr.
    return Lock() == other.Lock();
}

bool ColliderHandle::enabled() const {
    auto c = Lock();
    return c && c->enabled;
}

void ColliderHandle::SetEnabled(bool enabled) {
    auto c = Lock();
    if (!c || c->enabled == enabled) return;
    detail::BodyData* body = c->body;
    if (!enabled && body && body->inWorld) {
        // Sleeping neighbours would otherwise float where the collider was.
        btVector3 lo, hi;
        // The bounds must be read before the change, while the body's shape still includes this
        // collider. They cover the whole body, not just the part being disabled.
        body->rb->getCollisionShape()->getAabb(body->rb->getWorldTransform(), lo, hi);
        ChangeShape(*c, [&] { c->enabled = enabled; });
        c->world->WakeAround(lo, hi);
        return;
    }
    ChangeShape(*c, [&] { c->enabled = enabled; });
}

int ColliderHandle::layer() const {
    auto c = Lock();
    return c ? c->layer : 0;
}

void ColliderHandle::SetLayer(int layer) {
    auto c = Lock();
    if (!c || c->layer == layer) return;
    // The layer becomes a bit in a 32-bit mask, so anything outside 0..31 is refused and the old
    // layer kept.
    if (layer < 0 || layer >= kLayerCount) {
        engine::Debug::LogErrorFormat("Collider layer {} is not 0..31; it stays {}", layer,
                                      c->layer);
        return;
    }
    ChangeShape(*c, [&] { c->layer = layer; });
}

std::optional<MaterialProperties> ColliderHandle::material() const {
    auto c = Lock();
    return c ? c->material : std::nullopt;
}

void ColliderHandle::SetMaterial(std::optional<MaterialProperties> material) {
    // Contact points read the material each time they are refreshed: no rebuild needed.
    if (auto c = Lock()) c->material = material;
}

ColliderShape ColliderHandle::shape() const {
    auto c = Lock();
    return c ? c->shape : ColliderShape{};
}

void ColliderHandle::SetShape(ColliderShape shape) {
    auto c = Lock();
    if (!c) return;
    ChangeShape(*c, [&] {
        c->shape = std::move(shape);
        // A new shape needs its hull redone before the Bullet shape is built; SetScale keeps the
        // hull and runs only BuildShape.
        c->BuildHull();
        c->BuildShape();
    });
}

Vector3 ColliderHandle::scale() const {
    auto c = Lock();
    return c ? c->scale : Vector3{1, 1, 1};
}

void ColliderHandle::SetScale(Vector3 scale) {
    auto c = Lock();
    if (!c || c->scale == scale) return;
    ChangeShape(*c, [&] {
        c->scale = scale;
        c->BuildShape();
    });
}

Vector3 ColliderHandle::position() const {
    auto c = Lock();
    return c ? c->position : Vector3{};
}

Quaternion ColliderHandle::rotation() const {
    auto c = Lock();
    return c ? c->rotation : Quaternion{};
}

void ColliderHandle::SetPose(Vector3 position, Quaternion rotation) {
    auto c = Lock();
    if (!c || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return;
    btQuaternion q = ToBt(rotation);
    // Written as a negation so that NaN fails it too. A zero, tiny or non-finite rotation becomes
    // identity, which keeps normalize from dividing by zero.
    if (!(q.length2() > 1e-12f) || !std::isfinite(q.length2())) q = btQuaternion::getIdentity();
    q.normalize();
    if (detail::BodyData* body = c->body) {
        c->position = position;
        c->rotation = FromBt(q);
        body->Rebuild();
        return;
    }
    detail::WorldData& world = *c->world;
    // Bodies near the old place are woken before the move, those near the new place after it.
    if (c->inWorld) world.WakeAround(*c->object);
    c->position = position;
    c->rotation = FromBt(q);
    if (c->inWorld) {
        btTransform frame = c->WorldFrame();
        // The Bullet object sits at the shape's centroid, not at the collider's origin: an
        // unrotated frame at (10, 0, 0) with centroid (0, 1, 0) puts it at (10, 1, 0).
        c->object->setWorldTransform(btTransform(frame.getRotation(), frame * c->centroid));
        // setWorldTransform does not touch the broadphase, so without this casts and contacts
        // would still use the old bounds.
        world.world->updateSingleAabb(c->object.get());
        world.WakeAround(*c->object);
    }
}

Vector3 ColliderHandle::worldPosition() const {
    auto c = Lock();
    return c ? FromBt(c->WorldFrame().getOrigin()) : Vector3{};
}

Quaternion ColliderHandle::worldRotation() const {
    auto c = Lock();
    return c ? FromBt(c->WorldFrame().getRotation()) : Quaternion{};
}

BodyHandle ColliderHandle::attachedRigidbody() const {
    auto c = Lock();
    return c && c->body ? c->body->Handle() : BodyHandle{};
}

void ColliderHandle::AttachTo(BodyHandle bodyHandle) {
    auto c = Lock();
    if (!c) return;
    auto body = bodyHandle.Lock();
    // Only a live body of another world is refused; a null or dead body handle goes on to the
    // detach branch.
    if (body && body->world != c->world) {
        engine::Debug::LogError("AttachTo: the body belongs to another physics world");
        return;
    }
    if (body)
        c->world->AttachCollider(*c, *body);
    else
        c->world->DetachCollider(*c);
}

void ColliderHandle::Destroy() {
    // The locked pointer keeps the data alive until DestroyCollider has returned.
    if (auto c = Lock()) c->world->DestroyCollider(*c);
}

void* ColliderHandle::userData() const {
    auto c = Lock();
    return c ? c->userData : nullptr;
}

void ColliderHandle::SetUserData(void* userData) {
    if (auto c = Lock()) c->userData = userData;
}

}  // namespace pev::physics
