#pragma once

#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"

namespace pev {

namespace engine {
class Image;
class Slider;
}  // namespace engine

// Hides a slider's fill while its value is 0 or less, so an empty bar shows no sliver.
class SliderController : public engine::Behaviour {
  public:
    void CheckValue();
    void CloseSliderFill();
    void OpenSliderFill();

  protected:
    void Awake() override;

  private:
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Image> _sliderImage;
    Subscription _valueChanged;
};

}  // namespace pev
