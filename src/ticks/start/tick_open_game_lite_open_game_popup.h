#pragma once

#include <memory>

#include "gameplay/loop/tick_base.h"
#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// Opens the light mode's level popup with its background and does not wait for it.
class TickOpenGameLiteOpenGamePopup : public TickBase {
  public:
    static constexpr const char* kPopupName = "Popup_GameLiteLevelPlay";

    engine::Routine Tick() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&TickOpenGameLiteOpenGamePopup::_popupManager))

    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
