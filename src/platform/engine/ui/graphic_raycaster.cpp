/*
 * Turns a screen point into a sorted list of hit graphics for one canvas. Raycast numbers the
 * graphics in draw order through Collect, drops those that fail the tests, and sorts its own hits.
 * Enabling and disabling keep a shared registry, from which Active hands out the current ray
 * casters.
 */
#include "platform/engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

namespace {

std::vector<Ref<GraphicRaycaster>>& Registry() {
    static std::vector<Ref<GraphicRaycaster>> casters;
    return casters;
}

// A disabled canvas does not count, so the graphics below it stay in the search of the canvas
// above.
bool HasEnabledCanvas(const GameObject& go) {
    for (Canvas* c : go.GetComponents<Canvas>())
        if (c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

// Looks on this object alone, unlike Graphic::canvas(), which climbs to the parents.
Canvas* GraphicRaycaster::canvas() const {
    for (Canvas* c : GetComponents<Canvas>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

void GraphicRaycaster::Collect(const GameObject& go, const Canvas& own, int& order,
                               std::vector<std::pair<Graphic*, int>>& out) const {
    // Leaves the whole branch out, and its graphics use up no order numbers.
    if (!go.activeInHierarchy()) return;
    // Draw order follows the hierarchy: parents before children, siblings in order.
    for (Graphic* g : go.GetComponents<Graphic>()) out.emplace_back(g, order++);
    for (std::size_t i = 0; i < go.childCount(); ++i) {
        const GameObject* child = go.ChildAt(i);
        // The test is made on children, never on the starting object, whose own enabled canvas
        // would otherwise end the search at once.
        if (HasEnabledCanvas(*child)) continue;
        Collect(*child, own, order, out);
    }
}

void GraphicRaycaster::Raycast(const PointerEventData& e,
                               std::vector<RaycastResult>& results) const {
    const Canvas* c = canvas();
    if (!c || !isActiveAndEnabled()) return;
    Camera* cam = c->eventCamera();
    // A camera canvas only sees points inside its camera's viewport.
    if (cam) {
        const Vector3 vp = cam->ScreenToViewportPoint(Vector3(e.position, 0.0f));
        if (vp.x < 0.0f || vp.x > 1.0f || vp.y < 0.0f || vp.y > 1.0f) return;
    }
    std::vector<std::pair<Graphic*, int>> graphics;
    int order = 0;
    Collect(*gameObject(), *c, order, graphics);
    // The list may already hold hits from other ray casters. This marks where the new ones begin,
    // so the sort below leaves the earlier ones in place.
    const std::size_t first = results.size();
    for (const auto& [g, depth] : graphics) {
        // Collect also numbers disabled graphics. The gaps this leaves are harmless, as depths are
        // just compared.
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        if (cam && ignoreReversed_) {
            // An element seen from behind takes no taps.
            const Vector3 facing = rt->rotation() * Vector3::forward();
            // Facing the same way as the camera gives 1, turned half round gives -1. Edge-on gives
            // 0 and is dropped too.
            if (Vector3::Dot(cam->transform()->forward(), facing) <= 0.0f) continue;
        }
        if (!g->Raycast(e.position, cam)) continue;
        Vector3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, e.position, cam, world))
            continue;
        float distance = 0.0f;
        if (cam) {
            // Distance along the view direction, not in a straight line: a point 3 to the side and
            // 4 ahead gives 4, not 5. A negative value lies behind the camera. Without a camera
            // the distance stays 0.
            distance =
                Vector3::Dot(world - cam->transform()->position(), cam->transform()->forward());
            if (distance < 0.0f) continue;
        }
        RaycastResult r;
        r.gameObject = Ref<GameObject>(g->gameObject());
        r.module = Ref<GraphicRaycaster>(const_cast<GraphicRaycaster*>(this));
        r.distance = distance;
        r.depth = depth;
        r.sortingLayer = c->effectiveSortingLayer();
        r.sortingOrder = c->effectiveSortingOrder();
        r.worldPosition = world;
        r.screenPosition = e.position;
        results.push_back(r);
    }
    // Later drawn means nearer the top: hits found with depths 0, 3 and 5 come out as 5, 3, 0.
    std::stable_sort(
        results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
        [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

// Returns a separate list, so a ray caster that is enabled or disabled while the caller loops does
// not disturb that loop.
std::vector<GraphicRaycaster*> GraphicRaycaster::Active() {
    auto& r = Registry();
    std::erase_if(r, [](const Ref<GraphicRaycaster>& g) { return !g; });
    std::vector<GraphicRaycaster*> out;
    for (const auto& g : r) out.push_back(g.Get());
    return out;
}

void GraphicRaycaster::OnEnable() {
    auto& r = Registry();
    std::erase_if(r, [](const Ref<GraphicRaycaster>& g) { return !g; });
    // Added at the end, so a ray caster that is disabled and enabled again moves behind the
    // others.
    r.emplace_back(this);
}

void GraphicRaycaster::OnDisable() {
    std::erase_if(Registry(),
                  [this](const Ref<GraphicRaycaster>& g) { return !g || g.Get() == this; });
}

}  // namespace pev::engine
