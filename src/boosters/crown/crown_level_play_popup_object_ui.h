#pragma once

#include <memory>

#include "boosters/crown/crown_panel_base.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/injection.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The crown panel of the level-play popup: locked before the streak's opening level, else
// the crown of the stage and its segments filling one after another. Works on the values
// copied when it was injected.
class CrownLevelPlayPopupObjectUI : public CrownPanelBase {
  public:
    void SetAllUI() { CheckLock(); }
    void CheckLock();
    void SetCrownFillBar(int stage);
    void SetCrownStageImage(int stage) { SetStageSprite(stage); }

    int CurrentLevel() const { return _currentLevel; }
    int CurrentCrownStage() const { return _currentCrownStage; }

  protected:
    void OnEnable() override { EnableBehaviour(); }
    virtual void EnableBehaviour();

    std::shared_ptr<CrownManager> CrownManagerPtr;
    std::shared_ptr<CrownDataModel> CrownDataModelPtr;
    std::shared_ptr<CoreDataModel> _coreDataModel;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CrownManager> crownManager,
                   std::shared_ptr<CoreDataModel> coreDataModel,
                   std::shared_ptr<CrownDataModel> crownDataModel);

    int _currentLevel = 0;
    int _currentCrownStage = 0;
    int _minCrownOpeningLevel = 15;
};

// The crown progress bar: slides from the stage before the last change to the stage, then
// acknowledges the change on the model so a later enabling shows the stage at once.
class CrownBarUI : public CrownLevelPlayPopupObjectUI {
  public:
    engine::Ref<engine::Slider> stageSlider;
    engine::Ref<engine::Text> stageText;
    float updateTime = 0.5f;

    void InitUI(int previousCrownStage);
    void UpdateUI();
    void UpdateCrownStageProgress(int stage);
    void UpdateCrownStageText(int stage);
    void UpdateCrownStageObjs(int stage) { SetCrownStageImage(stage); }
    void OnProgressFillFinished();

  protected:
    void EnableBehaviour() override;
    void OnDisable() override;
};

}  // namespace pev
