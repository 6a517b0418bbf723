#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/math/vector2.h"

namespace pev::engine {

class Camera;
class GameObject;

// A component that can refuse UI hits at a screen point for the elements below it.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// Settings for a whole UI subtree: its alpha multiplies the elements' own, `interactable`
// false makes every selectable below non-interactable, `blocksRaycasts` false lets taps pass
// through every element below (an alpha of 0 alone still takes taps). Groups nest
// (alphas multiply, any false wins) up to a group with `ignoreParentGroups`.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
  public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts_; }

    // The product of the alphas of the enabled groups on `go` and above it.
    static float CombinedAlpha(const GameObject& go);
    // Whether the enabled groups on `go` and above it allow interaction.
    static bool AllowsInteraction(const GameObject& go);

  private:
    friend void RegisterUiTypes();
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips the UI below it to its rectangle: parts outside draw nothing and take no taps (the
// viewport of a scroll view).
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
  public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace pev::engine
