/*
 * Switches the slider's fill object on or off according to the value, once in Awake and again on
 * each value change.
 */
#include "ui/toolkit/bars/slider_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"

namespace pev {

void SliderController::Awake() {
    _slider = engine::Ref<engine::Slider>(GetComponent<engine::Slider>());
    if (!_slider) return;
    if (engine::RectTransform* fill = _slider->fillRect())
        _sliderImage =
            engine::Ref<engine::Image>(fill->gameObject()->GetComponent<engine::Image>());
    // The subscription below reports later changes, so the starting value is checked here by hand.
    // The image has to be found first, or this check would have nothing to hide.
    CheckValue();
    _valueChanged = _slider->onValueChanged.Subscribe([this](float) { CheckValue(); });
}

void SliderController::CheckValue() {
    if (!_slider) return;
    if (_slider->value() <= 0.0f)
        CloseSliderFill();
    else
        OpenSliderFill();
}

void SliderController::CloseSliderFill() {
    if (_sliderImage) _sliderImage->gameObject()->SetActive(false);
}

void SliderController::OpenSliderFill() {
    if (_sliderImage) _sliderImage->gameObject()->SetActive(true);
}

}  // namespace pev
