#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/ray.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector3.h"

namespace pev::engine {

// A camera looking along its transform's forward (+z). Viewport points run 0..1 from the
// bottom left of the camera's rectangle, screen points in pixels; the z of a point is its
// distance along the camera's forward.
class Camera : public Behaviour {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera" in the loaded scenes, or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // What the camera clears before drawing: the background colour with depth (Skybox is
    // drawn as the background colour too), depth only, or nothing.
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float v) { fieldOfView_ = v; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    float depth() const { return depth_; }
    void SetDepth(float v) { depth_ = v; }
    // The layers whose renderers this camera draws, one bit per layer (all by default).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool Sees(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask_) >> layer) & 1u);
    }
    // The viewport rectangle on the screen, in 0..1.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    // Width over height of the pixel rectangle, unless set.
    float aspect() const;
    void SetAspect(float v) { aspect_ = v; }
    void ResetAspect() { aspect_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

  private:
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    float aspect_ = 0.0f;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace pev::engine
