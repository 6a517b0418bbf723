/*
 * Answers opacity and interaction queries by walking from an object up through its parents' canvas
 * groups, and tests screen points against a mask's rectangle.
 */
#include "platform/engine/ui/canvas_group.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/ui/rect_transform_utility.h"

namespace pev::engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

// Alphas multiply: 0.5 on the object and 0.5 on its parent give 0.25. With no active group the
// result is 1.
float CanvasGroup::CombinedAlpha(const GameObject& go) {
    float a = 1.0f;
    for (const GameObject* g = &go; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->isActiveAndEnabled()) continue;
            a *= cg->alpha_;
            // The flag ends the walk only after all groups on this object have counted.
            stop = stop || cg->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    for (const GameObject* g = &go; g; g = g->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->isActiveAndEnabled()) continue;
            if (!cg->interactable_) return false;
            stop = stop || cg->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return true;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = gameObject()->rectTransform();
    // A disabled mask, or one without a rectangle, lets every point through.
    if (!rt || !isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

}  // namespace pev::engine
