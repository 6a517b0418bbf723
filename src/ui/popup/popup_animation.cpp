#include "ui/popup/popup_animation.h"

#include <stdexcept>

namespace pev {

void PopupAnimation::BuildAnimation(engine::Transform* popupTransform) {
    // One asset serves many popups, so the sequence let go may still be playing on another
    // popup's view: that one finishes its play and then goes; an idle one goes now.
    if (_sequence.IsPlaying()) {
        _sequence.SetAutoKill(true);
    } else {
        _sequence.Kill();
    }
    _sequence = tweenAnimation.BuildSequence(popupTransform);
    _built = true;
}

float PopupAnimation::PlayAnimation(engine::Transform* popupTransform) {
    BuildAnimation(popupTransform);
    const float duration = _sequence.Duration();
    _sequence.Restart();
    return duration;
}

float PopupAnimation::GetDuration() const {
    if (!_built) throw std::logic_error(kNotBuilt);
    return _sequence.Duration();
}

}  // namespace pev
