/*
 * Stores a pose relative to the parent and works out world values on demand by recursing up the
 * parent chain, so a moved parent needs no update of its children. World setters convert back into
 * the parent's space and then go through the local ones. The hierarchy itself lives in the game
 * objects: parent and child queries read their links, and SetParent has the runtime change them.
 * Sibling order is the order of the owning list.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"

namespace pev::engine {

// SetPosition ends here too, so moves made in world space also reach OnLocalPositionSet.
void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    OnLocalPositionSet();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length so that repeated Rotate calls do not build up rounding drift.
    localRotation_ = q.normalized();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // Solves parent * local = world for local.
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated, unevenly scaled parent
// it only approximates the true world scale.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    // Rotates the offset from the pivot: pivot (2,0,0), position (5,0,0) and 180 degrees about y
    // turn offset (3,0,0) into (-3,0,0), giving (-1,0,0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

Transform* Transform::parent() const {
    const GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go) return;
    GameObject* newParentGo = newParent ? newParent->gameObject() : nullptr;
    if (newParentGo == go->parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused along
    // with any cycle.
    for (const GameObject* a = newParentGo; a; a = a->parent_) {
        if (a == go) {
            Debug::LogError(fmt::format("Can't parent '{}' under its own descendant '{}'",
                                        go->name(), newParentGo->name()));
            return;
        }
    }
    // Read before the links change, because these getters go through the current parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    // A child joins its new parent's scene; an object made a root stays in its own.
    rt->Reparent(*go, newParentGo, newParentGo ? newParentGo->scene_ : go->scene_);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        // World scale 2 under a parent scale of 4 gives local 0.5; an axis where the parent's
        // scale is 0 gets 0 instead of a division by zero.
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last, so the hook sees the new parent and the final pose.
    OnParentChanged();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

std::size_t Transform::childCount() const {
    const GameObject* go = gameObject();
    return go ? go->children_.size() : 0;
}

Transform* Transform::GetChild(std::size_t index) const {
    const GameObject* go = gameObject();
    if (!go || index >= go->children_.size())
        throw std::out_of_range(
            fmt::format("Transform child out of bounds: index {} of {}", index, childCount()));
    return go->children_[index]->transform_;
}

int Transform::GetSiblingIndex() const {
    const GameObject* go = gameObject();
    if (!go) return 0;
    // Objects without a parent are ordered among their scene's roots.
    const auto* list =
        go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots : nullptr);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go) return;
    auto* list =
        go->parent_ ? &go->parent_->children_ : (go->scene_ ? &go->scene_->roots : nullptr);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // Out-of-range indices go to the nearest end, which SetAsLastSibling relies on.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    // The owning pointer is moved out first, so erase drops only an empty slot. The target counts
    // positions after removal: in A B C D, moving A to 2 leaves B C D, then gives B C A D.
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Each path segment is matched against direct children only, and the first child of that name
// wins: if it lacks the rest of the path, a later namesake is not tried. An empty path gives null,
// and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : cur->gameObject()->children_) {
            if (c->name() == part) {
                next = c->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, since the walk starts at this one.
bool Transform::IsChildOf(const Transform& p) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &p) return true;
    return false;
}

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace pev::engine
