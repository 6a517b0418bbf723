/*
 * Answers a click by asking the injected popup manager to open the crown info popup by name.
 * Without a manager it logs an error and returns, so the click opens nothing instead of
 * dereferencing null.
 */
#include "boosters/crown/crown_level_play_object_info_button_listener.h"

#include <utility>

#include "boosters/crown/crown_info_popup.h"
#include "platform/engine/debug.h"
#include "ui/audio/audio_controller.h"

namespace pev {

void CrownLevelPlayObjectInfoButtonListener::Construct(std::shared_ptr<PopupManager> popupManager) {
    _popupManager = std::move(popupManager);
}

void CrownLevelPlayObjectInfoButtonListener::OnClickListener() {
    if (!_popupManager) {
        engine::Debug::LogError(
            "CrownLevelPlayObjectInfoButtonListener | No popup manager to open the crown info.");
        return;
    }
    _popupManager->OpenPopup(CrownInfoPopup::kPopupName, true);
}

}  // namespace pev
