#pragma once

#include "platform/engine/behaviour.h"
#include "platform/engine/ui/layout_element.h"

namespace pev::engine {

// Sizes its own rectangle to what its content asks for (the minimum or preferred size its
// layout elements report: a layout group on the same object, a text), per axis, keeping
// the current anchors. A derived fitter may adjust each axis after the base pass
// (override SetLayoutHorizontal/SetLayoutVertical and call the base first).
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode m);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
    void SetDirty();

  protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void HandleSelfFittingAlongAxis(int axis);

  private:
    friend void RegisterUiTypes();
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace pev::engine
