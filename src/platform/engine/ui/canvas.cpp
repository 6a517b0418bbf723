/*
 * Places root canvases against the screen or a camera, works out their scale factor, and runs the
 * shared layout and text update once a frame. Enabled canvases sit in a static registry; each
 * hooks placement into the input phase and the update into LateUpdate, where only the first
 * registered canvas acts. Settings changed through the placement setters apply at once through
 * UpdatePlacement(), which pulls the factor from an enabled CanvasScaler on the same object. A
 * scaler's own setters call back into that same path, so the factor is computed in one place.
 */
#include "platform/engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui/layout_rebuilder.h"
#include "platform/engine/ui/text.h"

namespace pev::engine {

namespace {

// A layer's position in this list is its sorting value.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default", "UI"};
    return layers;
}

// Kept in enable order. The references do not keep canvases alive, so entries can go empty and
// callers prune before relying on the contents.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

void Prune() {
    std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
}

Event<>& WillRender() {
    static Event<> e;
    return e;
}

// Placement runs after the input state of the frame is known and before UI routing.
constexpr int kPlacementOrder = -850;
// Layouts and text sizes settle after LateUpdate and before tweens and rendering.
constexpr int kLateOrder = 500;

// The enabled canvas on an object, without building a component list (runs every frame).
Canvas* EnabledCanvasOn(const GameObject& go) {
    for (std::size_t i = 0; i < go.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<Canvas*>(go.ComponentAt(i)); c && c->enabled()) return c;
    return nullptr;
}

// Layouts run first so that texts are sized against settled rectangles, and listeners are told
// last, when both are done.
void RunCanvasUpdate() {
    LayoutRebuilder::ProcessPending();
    Text::UpdatePendingTexts();
    // A text sized by its layout may change the layout's input in turn.
    LayoutRebuilder::ProcessPending();
    WillRender().Invoke();
}

}  // namespace

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& l = Layers();
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    // Unknown names share the value of the first layer, whatever SetLayers() called it.
    return 0;
}

void SortingLayer::SetLayers(std::vector<std::string> namesInOrder) {
    // The list is never left empty, so value 0 always names a layer.
    if (namesInOrder.empty()) namesInOrder.push_back("Default");
    Layers() = std::move(namesInOrder);
}

const std::vector<std::string>& SortingLayer::layers() {
    return Layers();
}

void Canvas::SetRenderMode(RenderMode m) {
    renderMode_ = m;
    UpdatePlacement();
}

void Canvas::SetWorldCamera(Camera* c) {
    worldCamera_ = Ref<Camera>(c);
    UpdatePlacement();
}

void Canvas::SetPlaneDistance(float d) {
    planeDistance_ = d;
    UpdatePlacement();
}

void Canvas::SetScaleFactor(float f) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(f > 0.0f)) {
        Debug::LogError(fmt::format("Canvas '{}': scale factor {} is not above 0; kept {}", name(),
                                    f, scaleFactor_),
                        this);
        return;
    }
    scaleFactor_ = f;
    UpdatePlacement();
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above do not count, so disabling a parent canvas can turn a nested one
    // into a root.
    for (GameObject* go = gameObject()->parent(); go; go = go->parent())
        if (EnabledCanvasOn(*go)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on to the top and keeps the last match, giving the outermost enabled canvas,
    // or this one if there is none above.
    for (GameObject* go = gameObject()->parent(); go; go = go->parent())
        if (Canvas* c = EnabledCanvasOn(*go)) root = c;
    return const_cast<Canvas*>(root);
}

namespace {
// The canvas whose sorting this one draws with: itself when it overrides or is a root,
// else the nearest such ancestor.
const Canvas* SortingCanvas(const Canvas& self) {
    if (self.overrideSorting() || self.isRootCanvas()) return &self;
    for (GameObject* go = self.gameObject()->parent(); go; go = go->parent())
        if (Canvas* c = EnabledCanvasOn(*go); c && (c->overrideSorting() || c->isRootCanvas()))
            return c;
    return &self;
}
}  // namespace

int Canvas::effectiveSortingOrder() const {
    return SortingCanvas(*this)->sortingOrder_;
}

int Canvas::effectiveSortingLayer() const {
    return SortingCanvas(*this)->sortingLayerID();
}

Camera* Canvas::eventCamera() const {
    // The root's mode and camera decide; those set on a nested canvas are ignored.
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.Get();
        case RenderMode::WorldSpace:
            return root->worldCamera_ ? root->worldCamera_.Get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::size() const {
    const auto* rt = gameObject()->rectTransform();
    return rt ? rt->rect().size() : Vector2();
}

// Computes the wanted pivot, size, scale and pose, then writes what differs. For an overlay of
// 1920 x 1080 pixels at factor 2, the size is 960 x 540 units, the local scale 2 and the position
// (960, 540, 0).
void Canvas::UpdatePlacement() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt || !isActiveAndEnabled() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace)
        return;
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    const int pw = cam ? cam->pixelWidth() : Screen::width();
    // At least 1, because the camera branch divides by it.
    const int ph = std::max(1, cam ? cam->pixelHeight() : Screen::height());
    // An enabled scaler overwrites the stored factor on each placement, so a value given to
    // Canvas::SetScaleFactor() does not last beside one.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor_ = scaler->ComputeScaleFactor(pw, ph);
    const float scale = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;

    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float worldScale = scale;
    if (cam) {
        // World height of the view at the plane divided by its pixel height. Orthographic size 5
        // over 1000 pixels gives 0.01; a 90 degree field of view at distance 100 gives 200 / 1000
        // = 0.2.
        const float unitsPerPixel =
            cam->orthographic() ? 2.0f * cam->orthographicSize() / static_cast<float>(ph)
                                : 2.0f * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad) *
                                      planeDistance_ / static_cast<float>(ph);
        Transform* ct = cam->transform();
        position = ct->position() + ct->forward() * planeDistance_;
        rotation = ct->rotation();
        worldScale = unitsPerPixel * scale;
    } else {
        position = {static_cast<float>(pw) * 0.5f, static_cast<float>(ph) * 0.5f, 0.0f};
    }
    const Vector2 size{static_cast<float>(pw) / scale, static_cast<float>(ph) / scale};
    // Only changes are written: each write lays out the whole tree again.
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    // Separated anchors force the write even when sizeDelta already matches.
    if (rt->sizeDelta() != size || rt->anchorMin() != rt->anchorMax()) {
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta(size);
    }
    if (rt->localScale() != Vector3(worldScale, worldScale, worldScale))
        rt->SetLocalScale(worldScale);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    // Compared with a tolerance, so rounding in the computed world position does not cause a write
    // every frame.
    if (!Vector3::Approx(rt->position(), position)) rt->SetPosition(position);
}

void Canvas::OnEnable() {
    Prune();
    Registry().emplace_back(this);
    UpdatePlacement();
    // Without a current frame loop no hooks are made, and later updates come from the setters or
    // ForceUpdateCanvases().
    if (FrameLoop* loop = FrameLoop::Current()) {
        placementHook_ = loop->AddPhaseHook(
            FramePhase::Input, [this] { UpdatePlacement(); }, kPlacementOrder);
        // Every canvas has the hook, the first live one does the work: the frame's update
        // runs once however many canvases there are.
        lateHook_ = loop->AddPhaseHook(
            FramePhase::LateUpdate,
            [this] {
                Prune();
                if (!Registry().empty() && Registry().front().Get() == this) RunCanvasUpdate();
            },
            kLateOrder);
    }
}

void Canvas::OnDisable() {
    // The hooks capture `this`, so they are dropped here. Once this canvas leaves the registry,
    // the next one in line takes over the frame update.
    placementHook_.Reset();
    lateHook_.Reset();
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

void Canvas::ForceUpdateCanvases() {
    Prune();
    // Iterates over a copy, so a canvas enabled or disabled during placement cannot invalidate the
    // loop; the check skips those destroyed meanwhile.
    for (const auto& c : std::vector<Ref<Canvas>>(Registry()))
        if (c) c->UpdatePlacement();
    RunCanvasUpdate();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    Prune();
    std::vector<Canvas*> out;
    for (const auto& c : Registry()) out.push_back(c.Get());
    return out;
}

EventSink<> Canvas::willRenderCanvases() {
    return WillRender().AsSink();
}

// ---- CanvasScaler ----

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    mode_ = m;
    Apply();
}

void CanvasScaler::SetScaleFactor(float f) {
    if (!(f > 0.0f)) {
        Debug::LogError(fmt::format("CanvasScaler '{}': scale factor {} is not above 0", name(), f),
                        this);
        return;
    }
    scaleFactor_ = f;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    // Both sides are divisors in ComputeScaleFactor(), so zero, negative and NaN values are
    // refused and the old resolution stays.
    if (!(r.x > 0.0f) || !(r.y > 0.0f)) {
        Debug::LogError(
            fmt::format("CanvasScaler '{}': reference resolution {} x {} must be positive", name(),
                        r.x, r.y),
            this);
        return;
    }
    referenceResolution_ = r;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = Mathf::Clamp01(m);
    Apply();
}

// With reference 800 x 600 and a screen of 1600 x 600 the ratios are 2 and 1: Expand gives 1,
// Shrink 2, and a match of 0.5 gives 2^0.5, about 1.41. Sizes below 1 count as 1, which keeps the
// logarithms finite.
float CanvasScaler::ComputeScaleFactor(int width, int height) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    const float w = static_cast<float>(std::max(1, width)) / referenceResolution_.x;
    const float h = static_cast<float>(std::max(1, height)) / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight:
            return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(w), std::log2(h), match_));
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
    }
    return 1.0f;
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::Apply() {
    // Does nothing without a Canvas on the object. The canvas reads the factor back from this
    // scaler, and only while the scaler is enabled.
    if (auto* c = GetComponent<Canvas>()) c->UpdatePlacement();
}

}  // namespace pev::engine
