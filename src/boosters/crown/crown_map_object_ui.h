#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/models/core_data_model.h"
#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace pev {

// The animator trigger played when a crown object shows a stage.
struct CrownAnimationData {
    // The stage the entry is meant for; the list's order is what counts.
    int CurrentStage = 0;
    std::string AnimationName;
};

// The crown object of the map and of the level scene. On the map it fills up to the stage;
// in the level it shows the stage, or, after a change the crown objects saw, rises from the
// stage before to the stage once.
class CrownMapObjectUI : public engine::Behaviour {
  public:
    static constexpr float kFillDuration = 1.0f;

    // Index = stage - 1.
    std::vector<CrownAnimationData> _crownAnimationDatas;
    // Index = stage.
    std::vector<engine::Ref<engine::Sprite>> crownStageSprites;
    // Index = stage - 1.
    std::vector<engine::Ref<engine::GameObject>> crownBaseObjects;
    engine::Ref<engine::Image> crownStageImg;
    engine::Ref<engine::Image> _fillBar;
    engine::Ref<engine::Text> crownStageText;
    engine::Ref<engine::GameObject> infoButton;

    void DisableIfProgressInsufficient();
    void SetBaseCrownImages(int stage);
    void SetCrownStageImage(int stage);
    void CrownModelOnOnChanged(const CrownDataModel& updated, const CrownDataModel& old);
    // The level scene's fill of a stage.
    static float CalculateCurrentFillBar(int stage);
    // The map's fill of a stage.
    static float MapFill(int stage);

    int CurrentStage() const { return currentStage; }

    // One flag for every crown object, for the whole run of the app.
    static bool CrownChanged() { return crownChanged; }
    static void SetCrownChanged(bool value) { crownChanged = value; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CrownManager> crownManager,
                   std::shared_ptr<CrownDataModel> crownDataModel,
                   std::shared_ptr<CoreDataModel> coreDataModel);

    void PlayTrigger(int stage);
    void SetStageText(int stage);

    static inline bool crownChanged = false;

    std::shared_ptr<CrownManager> _crownManager;
    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    int currentStage = 0;
    engine::Ref<engine::Animator> _animator;
    Subscription _modelSubscription;
};

}  // namespace pev
