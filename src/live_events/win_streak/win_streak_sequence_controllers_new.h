#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/di/injection.h"
#include "sequence/engine/placeholder_sequence_element.h"
#include "sequence/flyer/features_with_flyer_sequence_element.h"

namespace pev {

// The win streak's flyer steps, one for a return from a level and one for the first map
// entry of a session. Until the win streak is built they only keep their places: no
// action, done at once.
template <di::FixedString ElementName>
class WinStreakSequenceControllerNew
    : public PlaceholderSequenceElement<ElementName, FeaturesWithFlyerSequenceElement> {
    using Placeholder = PlaceholderSequenceElement<ElementName, FeaturesWithFlyerSequenceElement>;

  public:
    static constexpr const char* kPopupName = "Popup_WinStreak";

    PEV_INJECT(WinStreakSequenceControllerNew, std::shared_ptr<PopupManager> popupManager,
               engine::Ref<MapButton> mapButton)
        : Placeholder(std::move(popupManager), std::move(mapButton)) {}

    std::string PopupName() const override { return kPopupName; }
};

using WinStreakMapSequenceControllerNew = WinStreakSequenceControllerNew<"WinStreakMapSequence">;
using WinStreakSessionSequenceControllerNew =
    WinStreakSequenceControllerNew<"WinStreakSessionSequence">;

}  // namespace pev
