/*
 * Fits an object's own rectangle to the minimum or preferred size that LayoutUtility reports,
 * separately per axis. Changing a mode only marks the rectangle for rebuild; the new size is
 * applied when the layout pass calls the axis methods.
 */
#include "platform/engine/ui/content_size_fitter.h"

#include "platform/engine/game_object.h"
#include "platform/engine/ui/layout_rebuilder.h"

namespace pev::engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    horizontalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    verticalFit_ = m;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rt = gameObject()->rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis returns before any measuring, so the size it already has stays.
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace pev::engine
