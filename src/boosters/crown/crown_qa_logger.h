#pragma once

#include <memory>
#include <string>

#include "foundation/logging/qa_logger.h"
#include "foundation/models/crown_data_model.h"
#include "platform/di/container.h"
#include "platform/di/injection.h"

namespace pev {

// The QA dump with the crown streak's two lines after the player's settings. The manager is
// looked up at each dump rather than injected, so it is still created only when the game
// first needs it.
class CrownQALogger : public QALogger {
  public:
    PEV_INJECT(CrownQALogger, di::Optional<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<PlayerData> playerData, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<SettingsDataModel> settingsDataModel,
               di::Optional<CrownDataModel> crownDataModel,
               std::shared_ptr<di::Container> container);

    std::string GetPlayerDataLog(const std::string& log) const override;

  private:
    std::shared_ptr<CrownDataModel> _crownDataModel;
    // Weak: the container owns this logger.
    std::weak_ptr<di::Container> _container;
};

}  // namespace pev
