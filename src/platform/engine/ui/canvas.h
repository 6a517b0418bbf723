#pragma once

#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/camera.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"

namespace pev::engine {

// Draw order of sorting layers by name: a later layer draws over an earlier one. The list
// starts as "Default", "UI"; unknown names count as "Default".
class SortingLayer {
  public:
    static int GetLayerValueFromName(std::string_view name);
    static void SetLayers(std::vector<std::string> namesInOrder);
    static const std::vector<std::string>& layers();
};

// The root of a UI tree. Scene and UI nodes share one world space:
//  - ScreenSpaceOverlay: the canvas is placed so that a point of its tree has the world
//    position of its screen pixel (x, y from the bottom left, z 0). Its rectangle is the
//    screen divided by the scale factor, and it is scaled by that factor, so children laid
//    out in canvas units land on screen pixels. To fly an item between the UI and the
//    world, convert through the world camera: `camera.ScreenToWorldPoint(uiWorldPoint)`
//    and back with `WorldToScreenPoint`.
//  - ScreenSpaceCamera: the canvas faces `worldCamera` at `planeDistance`, scaled so that
//    it fills the camera's view; conversions go through that camera. Without a camera it
//    acts as an overlay.
//  - WorldSpace: the canvas stays where its transform puts it.
// A root canvas updates its placement when enabled, when its settings change and at the
// start of every frame (the screen may have changed); layouts and automatic text sizes
// marked dirty are brought up to date after LateUpdate. `ForceUpdateCanvases` does both now.
class Canvas : public Behaviour {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    // Canvas units to screen pixels (set directly, or by a CanvasScaler on the object).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v > 0 ? v : 100.0f; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
    int sortingLayerID() const { return SortingLayer::GetLayerValueFromName(sortingLayerName_); }
    // A nested canvas with its own sorting order and layer (else it takes its root's).
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool v) { overrideSorting_ = v; }
    // The order and layer this canvas draws with.
    int effectiveSortingOrder() const;
    int effectiveSortingLayer() const;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RenderMode effectiveRenderMode() const { return rootCanvas()->renderMode_; }
    // The camera through which screen points reach this canvas: null for an overlay (and
    // a camera canvas without a camera); a world canvas without one uses Camera::main().
    Camera* eventCamera() const;
    // The size of the canvas rectangle in canvas units.
    Vector2 size() const;

    // Places this root canvas for the current screen (no effect on nested canvases).
    void UpdatePlacement();
    // Places every root canvas, then rebuilds dirty layouts and automatic text sizes.
    static void ForceUpdateCanvases();
    // Enabled canvases, in enable order.
    static std::vector<Canvas*> ActiveCanvases();
    // Raised after ForceUpdateCanvases and the frame's own update have done their work.
    static EventSink<> willRenderCanvases();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterUiTypes();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    bool overrideSorting_ = false;
    Subscription placementHook_;
    Subscription lateHook_;
};

// Sets its canvas's scale factor from the screen size.
//  - ConstantPixelSize: `scaleFactor` as set.
//  - ScaleWithScreenSize: the canvas keeps `referenceResolution` in canvas units; with
//    MatchWidthOrHeight the factor is 2^lerp(log2(w / refW), log2(h / refH), match), with
//    Expand the smaller of the two ratios, with Shrink the larger.
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    // The factor for a screen of `width` x `height` pixels.
    float ComputeScaleFactor(int width, int height) const;

  protected:
    void OnEnable() override;

  private:
    friend void RegisterUiTypes();
    void Apply();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
};

}  // namespace pev::engine
