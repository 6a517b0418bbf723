/*
 * Gives a UI element its drawn colour, its hit test and its layout notice. The answers come from
 * walks up the parent chain, starting at the element's own object, so they follow the hierarchy as
 * it stands at the call.
 */
#include "platform/engine/ui/graphic.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/layout_rebuilder.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

Canvas* Graphic::canvas() const {
    for (GameObject* go = gameObject(); go; go = go->parent())
        for (Canvas* c : go->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

Color Graphic::drawnColor() const {
    // Channels multiply: a colour alpha of 0.8 with a tint alpha of 0.5 gives 0.4, and canvas
    // groups at 0.5 bring it to 0.2.
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    c.a *= CanvasGroup::CombinedAlpha(*gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera))
        return false;
    // Set once a group ignores its parents. Groups on higher objects are then skipped, while masks
    // and other filters there are still asked.
    bool groupsDone = false;
    for (const GameObject* go = gameObject(); go; go = go->parent()) {
        bool stopGroups = false;
        for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->ComponentAt(i);
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            const auto* b = dynamic_cast<const Behaviour*>(c);
            if (b && !b->isActiveAndEnabled()) continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (groupsDone) continue;
                stopGroups = stopGroups || group->ignoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Merged after the component loop, so a second group on the same object still counts,
        // whatever the component order.
        groupsDone = groupsDone || stopGroups;
        // A canvas with its own sorting is a separate layer: what lies above it does not
        // filter it.
        for (Canvas* canvas : go->GetComponents<Canvas>())
            if (canvas->isActiveAndEnabled() && canvas->overrideSorting()) return true;
    }
    return true;
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace pev::engine
