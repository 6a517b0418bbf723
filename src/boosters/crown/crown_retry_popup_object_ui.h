#pragma once

#include <memory>

#include "boosters/crown/crown_panel_base.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/injection.h"
#include "ticks/start/level_end_carrier.h"

namespace pev {

// The crown panel of the retry popup: the crown of the stage before the loss, its segments
// full at once and then emptying one after another, and the stage-0 crown popping back.
class CrownRetryPopupObjectUI : public CrownPanelBase {
  public:
    static constexpr float kShrinkDuration = 1.0f;

    void SetAllUI() { CheckLock(); }
    void CheckLock();
    void SetCrownFillBar(int stage);
    void DecreaseCrownFillBar(int stage);

    int OldCrownStage() const { return _oldCrownStage; }

  protected:
    void OnEnable() override { CheckLock(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CrownManager> crownManager,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CrownDataModel> crownDataModel,
                   di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData);

    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<LevelEndCarrier> _levelEndData;
    int _currentLevel = 0;
    int _oldCrownStage = 0;
    int _currentCrownStage = 0;
    int _minCrownOpeningLevel = 15;
};

}  // namespace pev
