#pragma once

#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/ui/pointer_event_data.h"

namespace pev::engine {

class Canvas;
class Graphic;

// Finds the UI elements of its canvas under a screen point: enabled graphics with
// `raycastTarget`, whose rectangle holds the point and that no canvas group, mask or hit
// filter above refuses. Nested canvases are searched by their own ray casters, so a canvas
// whose ray caster is disabled (or missing) takes no taps. Sits on the canvas's object.
class GraphicRaycaster : public Behaviour {
  public:
    bool ignoreReversedGraphics() const { return ignoreReversed_; }
    void SetIgnoreReversedGraphics(bool v) { ignoreReversed_ = v; }

    // Appends the hits, top-most first.
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const;
    Canvas* canvas() const;
    Camera* eventCamera() const;

    // Enabled ray casters, in enable order.
    static std::vector<GraphicRaycaster*> Active();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend void RegisterUiTypes();
    void Collect(const GameObject& go, const Canvas& own, int& order,
                 std::vector<std::pair<Graphic*, int>>& out) const;
    bool ignoreReversed_ = true;
};

}  // namespace pev::engine
