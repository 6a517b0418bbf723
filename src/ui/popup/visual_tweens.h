#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/tween/tween.h"
#include "ui/popup/tween_data.h"

namespace pev {

// Colour and alpha tweens of the visual a step names (UI image, sprite renderer or UI
// text), linked to that component. A null handle when the object has no such component.
tween::Tween ColorTween(const engine::GameObject& target, VisualType visual, engine::Color end,
                        float duration);
tween::Tween FadeTween(const engine::GameObject& target, VisualType visual, float alpha,
                       float duration);

}  // namespace pev
