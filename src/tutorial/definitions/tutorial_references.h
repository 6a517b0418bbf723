#pragma once

#include <memory>

#include "foundation/models/player_data.h"
#include "foundation/models/tutorial_data_model.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The services every tutorial step is handed, one bundle per scene context. The container
// fills the members by type; the game's own subclass adds the scene's views.
class TutorialReferences {
  public:
    virtual ~TutorialReferences() = default;

    std::shared_ptr<PopupManager> popupManager;
    // The saved consumables, not the display copy.
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<::pev::TutorialDataModel> TutorialDataModel;
    std::shared_ptr<di::SignalBus> signalBus;
    std::shared_ptr<di::IInstantiator> instantiator;

    PEV_INJECT_FIELDS(di::Field(&TutorialReferences::popupManager),
                      di::Field(&TutorialReferences::playerData),
                      di::Field(&TutorialReferences::TutorialDataModel),
                      di::Field(&TutorialReferences::signalBus),
                      di::Field(&TutorialReferences::instantiator))
};

}  // namespace pev
