/*
 * Finds the active cameras and converts points between world, viewport and screen space. World
 * points pass through the camera's local space to 0..1 viewport coordinates, and from there to
 * pixels; the reverse path undoes the same steps. Both directions take their half extents from the
 * projection settings and aspect(), so a change to one formula must be mirrored in the other.
 */
#include "platform/engine/camera.h"

#include <cmath>

#include "platform/engine/math/mathf.h"
#include "platform/engine/runtime.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"

namespace pev::engine {

Camera* Camera::main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (Camera* c : rt->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled() && c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (Runtime* rt = Runtime::Current())
        for (Camera* c : rt->FindObjectsOfType<Camera>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::pixelWidth() const {
    // Rounds to the nearest pixel: a 1001-pixel screen with a rectangle width of 0.5 gives 500.5,
    // hence 501.
    return static_cast<int>(std::lround(Screen::width() * rect_.width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(Screen::height() * rect_.height));
}

float Camera::aspect() const {
    // Zero, the value ResetAspect stores, means no override, so the ratio follows the screen; a
    // rectangle with no height yields 1 rather than a division by zero.
    if (aspect_ > 0.0f) return aspect_;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    // Subtracting the position and undoing the rotation gives camera space, where z is the
    // distance along forward.
    Vector3 p = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfH, halfW;
    if (orthographic_) {
        halfH = orthographicSize_;
    } else {
        // A point on the camera plane has no projection; keep the division finite.
        float z = std::fabs(p.z) < 1e-6f ? 1e-6f : p.z;
        halfH = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * z;
    }
    halfW = halfH * aspect();
    // Maps -half..+half to 0..1. With an orthographic size of 5 and aspect 2, halfW is 10, so a
    // local x of 5 lands at 0.75.
    return {p.x / halfW * 0.5f + 0.5f, p.y / halfH * 0.5f + 0.5f, p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    // In perspective the extent grows with v.z, so at z = 0 every viewport point falls on the
    // camera's own position.
    float halfH =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * v.z;
    float halfW = halfH * aspect();
    Vector3 p{(v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z};
    return t->position() + t->rotation() * p;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    float x0 = rect_.x * Screen::width(), y0 = rect_.y * Screen::height();
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // An empty pixel rectangle gives 0 on that axis instead of dividing by zero.
    return {w > 0 ? (s.x - x0) / w : 0.0f, h > 0 ? (s.y - y0) / h : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    float x0 = rect_.x * Screen::width(), y0 = rect_.y * Screen::height();
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // The ray starts on the near plane, so the incoming z is ignored.
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return Ray(origin, transform()->forward());
    // Perspective rays fan out from the camera position through the near-plane point, which needs
    // a non-zero near_ to give a direction.
    return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace pev::engine
