#pragma once

#include <cstdint>

#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/tween.h"

namespace pev {

// "{whole}/{target}" written into `text` while a counter runs from `from` to `to`.
tween::Tween CountProgressText(engine::Text* text, float from, float to, std::int64_t target,
                               float duration);
// The slider's value to `end`.
tween::Tween SlideTo(engine::Slider* slider, float end, float duration);
// The list's vertical normalized position to `position` (1 is the top).
tween::Tween ScrollTo(engine::ScrollRect* scroll, float position, float duration);
// "{progress}/{target}" at once.
void WriteProgressText(engine::Text* text, std::int64_t progress, std::int64_t target);
// progress / target, 0 for no target.
float Ratio(std::int64_t progress, std::int64_t target);

}  // namespace pev
