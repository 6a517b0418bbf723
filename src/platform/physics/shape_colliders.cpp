// The shape colliders: their setters and registrations.

#include "platform/engine/debug.h"
#include "platform/engine/serialization.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace pev::physics {

// The member is written before ShapeChanged() runs, so a shape read through Shape() during that
// call has the new value. The other setters here keep the same order.
void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

// Size is stored unchecked: BuildShape takes the absolute scaled size and raises it to at least
// 0.001, so -2 acts as 2.
void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

// Stays a member function because it takes pointers to private fields.
void BoxCollider::Register() {
    engine::detail::RegisterComponent<BoxCollider>("BoxCollider")
        .Inherit<Collider>()
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_);
}

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::Register() {
    engine::detail::RegisterComponent<SphereCollider>("SphereCollider")
        .Inherit<Collider>()
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

// Height includes both round caps; a scaled height below twice the radius is raised to that when
// the shape is built.
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// 0, 1 and 2 mean x, y and z. Other values are kept here, but the build warns and uses y.
void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::Register() {
    engine::detail::RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

// Clearing convex_ changes nothing but this warning, which is logged on each call; the points go
// out as a hull either way.
ColliderShape MeshCollider::Shape() const {
    if (!convex_) {
        engine::Debug::LogWarningFormat(
            "MeshCollider on '{}' is not convex; its convex hull is used", name());
    }
    return ConvexHullShape{points_};
}

void MeshCollider::Register() {
    engine::detail::RegisterComponent<MeshCollider>("MeshCollider")
        .Inherit<Collider>()
        .Field("points", &MeshCollider::points_)
        .Field("convex", &MeshCollider::convex_);
}

}  // namespace pev::physics
