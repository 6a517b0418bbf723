#pragma once

#include <memory>

#include "platform/di/injection.h"
#include "ui/popup/popup_manager.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// The crown's info button: opens the crown info popup over its dimmer.
class CrownLevelPlayObjectInfoButtonListener : public AbstractButtonListener {
  protected:
    void OnClickListener() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<PopupManager> popupManager);

    std::shared_ptr<PopupManager> _popupManager;
};

}  // namespace pev
