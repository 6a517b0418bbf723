/*
 * Builds the small tweens and number helpers behind the screen's bars, counters and scrolling.
 * Callers get a tween back and decide whether to wait for it; a null widget gives an empty tween
 * instead.
 */
#include "live_events/battle_pass/screen/battle_pass_screen_tweens.h"

#include <memory>

#include "live_events/battle_pass/screen/battle_pass_screen_texts.h"
#include "platform/base/composite_format.h"
#include "platform/tween/tweens.h"

namespace pev {

void WriteProgressText(engine::Text* text, std::int64_t progress, std::int64_t target) {
    if (text) text->SetText(Format(BattlePassScreenTexts::kProgressFormat, progress, target));
}

// A target of 0 or less gives 0 and avoids the division. The result is not clamped, so 12 of 10
// gives 1.2.
float Ratio(std::int64_t progress, std::int64_t target) {
    return target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f;
}

tween::Tween CountProgressText(engine::Text* text, float from, float to, std::int64_t target,
                               float duration) {
    if (!text) return {};
    // A text has no number to read back, so the current value lives here. It is shared because the
    // getter and the setter must see the same counter after this function returns.
    auto counter = std::make_shared<float>(from);
    return tween::To(
        text, [counter](engine::Text&) { return *counter; },
        [counter, target](engine::Text& t, float value) {
            *counter = value;
            // The cast drops the fraction: 4.9 of 10 still reads "4/10", and a number appears only
            // once it is fully reached.
            WriteProgressText(&t, static_cast<std::int64_t>(value), target);
        },
        to, duration);
}

tween::Tween ScrollTo(engine::ScrollRect* scroll, float position, float duration) {
    if (!scroll) return {};
    return tween::To(scroll, &engine::ScrollRect::verticalNormalizedPosition,
                     &engine::ScrollRect::SetVerticalNormalizedPosition, position, duration);
}

tween::Tween SlideTo(engine::Slider* slider, float end, float duration) {
    if (!slider) return {};
    return tween::To(slider, &engine::Slider::value, &engine::Slider::SetValue, end, duration);
}

}  // namespace pev
