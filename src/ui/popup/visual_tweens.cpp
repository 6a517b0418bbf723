/*
 * Makes colour and alpha tweens for three kinds of component through one shared lookup. WithVisual
 * finds the component a VisualType stands for and hands it, with its colour getter and setter, to
 * the caller's lambda, which builds the tween.
 */
#include "ui/popup/visual_tweens.h"

#include "platform/engine/rendering/renderer.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

// Calls `make` with the component the visual type names, through its own colour getter and
// setter.
template <class Make>
tween::Tween WithVisual(const engine::GameObject& target, VisualType visual, Make make) {
    // A missing component leaves the switch by `break` and, like a value outside the enum, ends at
    // the null handle.
    switch (visual) {
        case VisualType::Image:
            if (auto* image = target.GetComponent<engine::Image>())
                return make(image, &engine::Image::color, &engine::Image::SetColor);
            break;
        case VisualType::Sprite:
            if (auto* sprite = target.GetComponent<engine::SpriteRenderer>())
                return make(sprite, &engine::SpriteRenderer::color,
                            &engine::SpriteRenderer::SetColor);
            break;
        case VisualType::TMP:
            if (auto* text = target.GetComponent<engine::Text>())
                return make(text, &engine::Text::color, &engine::Text::SetColor);
            break;
    }
    return {};
}

}  // namespace

tween::Tween ColorTween(const engine::GameObject& target, VisualType visual, engine::Color end,
                        float duration) {
    // The `auto` parameters let one lambda serve all three component types. Capturing by reference
    // works because WithVisual calls it before returning and does not keep it.
    return WithVisual(target, visual, [&](auto* component, auto getter, auto setter) {
        return tween::To(component, getter, setter, end, duration);
    });
}

tween::Tween FadeTween(const engine::GameObject& target, VisualType visual, float alpha,
                       float duration) {
    return WithVisual(target, visual, [&](auto* component, auto getter, auto setter) {
        return tween::ToAlpha(component, getter, setter, alpha, duration);
    });
}

}  // namespace pev
