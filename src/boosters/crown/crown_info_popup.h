#pragma once

#include <memory>
#include <vector>

#include "foundation/models/crown_data_model.h"
#include "gameplay/crown/crown_manager.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/tween/tween.h"

namespace pev {

// One stage's row of the crown info popup.
struct CrownData {
    engine::Ref<engine::GameObject> TickImage;
    engine::Ref<engine::GameObject> TargetText;
    engine::Ref<engine::Image> CrownOpenImage;
    engine::Ref<engine::Image> CrownCloseImage;
    engine::Ref<engine::Transform> CrownImagePos;
};

// "Popup_CrownInfo": the lit crown of the reached stage, the fill bar that runs up to it,
// the ticks of the reached stages (once the fill has arrived) and the texts of the stages
// still to reach. Shown afresh at each opening.
class CrownInfoPopup : public engine::Behaviour {
  public:
    static constexpr const char* kPopupName = "Popup_CrownInfo";
    static constexpr float kFillDuration = 1.0f;

    // Rows of stages 1..3, in order.
    std::vector<CrownData> crownDatas;
    engine::Ref<engine::Image> _fillBar;
    engine::Ref<const engine::ObjectTemplate> particle;
    engine::Ref<engine::Transform> particleSpawnPos;

    void SetCrownStageImage(int stage);
    void SetCrownTargetText();
    void InstantiateParticle();
    void CloseObjects();
    void SetCrownImages();
    void SetTickImage();
    static float CalculateCurrentFillBar(int stage);

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<CrownDataModel> crownDataModel,
                   std::shared_ptr<CrownManager> crownManager);

    int Stage() const { return _crownDataModel ? _crownDataModel->GetStage() : 0; }

    std::shared_ptr<CrownDataModel> _crownDataModel;
    std::shared_ptr<CrownManager> _crownManager;
    tween::Tween _fillTween;
};

}  // namespace pev
