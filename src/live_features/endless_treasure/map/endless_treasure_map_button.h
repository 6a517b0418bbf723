#pragma once

#include <memory>
#include <vector>

#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"

namespace pev {

class EndlessTreasureDataController;
class EndlessTreasureDataModel;
class EndlessTreasureSystemController;
class EndlessTreasureWhileActiveDurationTimer;

// One background of the map button per layout.
struct LayoutMapButtonBgModel {
    EndlessTreasureLayOutTypeEnum EndlessTreasureLayOutType = EndlessTreasureLayOutTypeEnum::Three;
    engine::Ref<const engine::ObjectTemplate> MapButtonBgObject;
};

class EndlessTreasureMapButtonBgHelper : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureMapButtonBgHelper";

    std::vector<LayoutMapButtonBgModel> LayoutMapButtonBgModels;

    // The first entry's background for the layout; null without one.
    const engine::ObjectTemplate* GetMapButtonBg(EndlessTreasureLayOutTypeEnum layOutType) const;
};

// Shows the treasure's map button, with its countdown running, while a treasure is
// available, and again after each treasure's end when the next one is.
class EndlessTreasureMapButtonController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureMapButtonController";

    engine::Ref<EndlessTreasureWhileActiveDurationTimer> activeTimer;
    engine::Ref<engine::GameObject> mapButtonObject;

    void ControlCurrentStep();
    void StartWhileActiveTimer();
    void CloseMapButton();
    // After a treasure's end: closed, and open again only for an available treasure.
    void UpdateEndlessMapButton();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  public:
    void Construct(
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

  private:
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    Subscription update_;
};

// The map button's badge (while the current step is free) and its background by layout.
class EndlessTreasureMapButtonUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureMapButtonUI";
    static constexpr const char* kNoBackground =
        "EndlessTreasureMapButtonUI | No map button background for the active treasure.";

    engine::Ref<engine::GameObject> leftNotificationButton;
    engine::Ref<engine::Transform> MapButtonBgTransform;
    engine::Ref<EndlessTreasureMapButtonBgHelper> mapButtonBgHelper;

    void ControlInfoButtonState();
    void SetBg();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  public:
    void Construct(std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
                   std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
                   std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel);

  private:
    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    Subscription claimed_;
};

}  // namespace pev
