#include "ui/register_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_animation.h"
#include "ui/popup/popup_container.h"
#include "ui/popup/tween_data.h"
#include "ui/popup/tween_sequence.h"

namespace pev {

void RegisterUiTypes() {
    // popup/
    RegisterTweenDataTypes();
    di::RegisterComponent<TweenSequence>("TweenSequence")
        .Field("sequenceOnEnable", &TweenSequence::sequenceOnEnable)
        .Field("enableLoop", &TweenSequence::enableLoop)
        .Field("enableLoopCount", &TweenSequence::enableLoopCount)
        .Field("sequences", &TweenSequence::sequences);
    di::RegisterDataAsset<PopupAnimation>("PopupAnimation")
        .Field("tweenAnimation", &PopupAnimation::tweenAnimation);
    di::RegisterDataAsset<Popup>("Popup")
        .Field("prefab", &Popup::prefab)
        .Field("popInAnimation", &Popup::popInAnimation)
        .Field("popOutAnimation", &Popup::popOutAnimation)
        .Field("additionals", &Popup::additionals)
        .Field("canCloseWithDeviceBack", &Popup::canCloseWithDeviceBack);
    di::RegisterComponent<PopupContainer>("PopupContainer")
        .Field("Popup", &PopupContainer::popup)
        .Field("SubContainer", &PopupContainer::subContainer);
}

}  // namespace pev
