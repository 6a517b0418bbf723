#pragma once

#include "platform/engine/rect_transform.h"

namespace pev::engine {

// Brings layouts up to date. A change marks the layout root of the changed rectangle (its
// top-most ancestor in an unbroken chain of layout groups); marked roots are rebuilt once
// after LateUpdate, or at once through ForceRebuildLayoutImmediate. A rebuild runs, over the
// root's subtree: horizontal inputs (children first), horizontal controllers (parents
// first; size fitters before groups), then the same for the vertical axis.
class LayoutRebuilder {
  public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every marked root (the frame's canvas update calls this).
    static void ProcessPending();
    static bool HasPending();
};

}  // namespace pev::engine
