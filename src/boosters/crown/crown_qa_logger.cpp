/*
 * Builds the QA dump as one string: the base logger's player lines, the crown stage now and at
 * level start, then the base's concept lines. The present stage comes from the optional model, the
 * level-start stage from the manager's cached value.
 */
#include "boosters/crown/crown_qa_logger.h"

#include <utility>

#include "gameplay/crown/crown_manager.h"
#include "platform/base/composite_format.h"

namespace pev {

CrownQALogger::CrownQALogger(di::Optional<IDateTimeNowProvider> dateTimeNowProvider,
                             std::shared_ptr<PlayerData> playerData,
                             std::shared_ptr<CoreDataModel> coreDataModel,
                             std::shared_ptr<SettingsDataModel> settingsDataModel,
                             di::Optional<CrownDataModel> crownDataModel,
                             std::shared_ptr<di::Container> container)
    : QALogger(std::move(dateTimeNowProvider), std::move(playerData), std::move(coreDataModel),
               std::move(settingsDataModel)),
      _crownDataModel(std::move(crownDataModel).Get()),
      _container(container) {}

std::string CrownQALogger::GetPlayerDataLog(const std::string& log) const {
    std::string out = PlayerLines(log);
    std::shared_ptr<CrownManager> manager;
    // A container that is gone, or a lookup that finds nothing, leaves the manager null; the line
    // is still written, with 0, so the dump keeps its layout.
    if (auto container = _container.lock()) manager = container->TryResolve<CrownManager>();
    out += Format("Crown stage: {0}", _crownDataModel ? _crownDataModel->GetStage() : 0);
    out += NewLine;
    out += Format("Crown stage at Level Start: {0}", manager ? manager->CachedCrownStage() : 0);
    out += NewLine;
    return out + ConceptLines();
}

}  // namespace pev
