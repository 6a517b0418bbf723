#pragma once

#include <memory>

#include "ads_analytics/analytics/i_default_parameter_provider.h"
#include "foundation/models/core_data_model.h"
#include "platform/di/injection.h"

namespace pev {

// The default level parameters, read from the core model at each call; the level name is
// always 0.
class AnalyticsEventDefaultParameterMiddleMan : public IDefaultParameterProvider {
  public:
    PEV_INJECT(AnalyticsEventDefaultParameterMiddleMan,
               std::shared_ptr<CoreDataModel> coreDataModel)
        : _coreDataModel(std::move(coreDataModel)) {}

    std::int32_t CurrentLevel() const override { return _coreDataModel->CurrentLevel(); }
    std::int32_t LevelName() const override { return 0; }
    std::int32_t SubLevel() const override { return _coreDataModel->CurrentLevelSubLevels(); }
    std::int32_t RevisionNumber() const override { return _coreDataModel->CurrentLevelRevision(); }

  private:
    std::shared_ptr<CoreDataModel> _coreDataModel;
};

}  // namespace pev
