#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "live_features/endless_treasure/data/endless_treasure_data.h"
#include "live_features/endless_treasure/data/endless_treasure_shift_animation_duration_helper.h"
#include "platform/base/event.h"
#include "platform/di/container.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/object_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"

namespace pev {

class EndlessTreasureDataController;
class EndlessTreasureDataModel;
class EndlessTreasureStepUIBase;
class EndlessTreasureSystemController;

// Which step view template serves a step type.
struct EndlessTreasurePopupModel {
    ::pev::EndlessTreasureStepType EndlessTreasureStepType = ::pev::EndlessTreasureStepType::Free;
    engine::Ref<engine::ObjectTemplate> PopupObject;
};

// The treasure popup: a window of consecutive steps from the current one, and the shift
// after each claim.
class EndlessTreasurePopupUIBase : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> sloganText;
    engine::Ref<engine::GameObject> endlessTreasurePopupCloseButtonObject;
    std::vector<EndlessTreasurePopupModel> treasurePopupModelList;
    engine::Ref<engine::Transform> StepGroupTransform;
    // The windows' places in order; the one after the last is where a new step enters.
    std::vector<engine::Ref<engine::Transform>> StepTransformList;

    void Construct(
        std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
        std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel,
        std::shared_ptr<di::IInstantiator> instantiator,
        std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController);

    const std::vector<engine::Color>& BgColorsList() const;
    // Free and Rewarded have their own template; any other type the IAP one. Null (logged)
    // when the list lacks it.
    const engine::ObjectTemplate* GetCorrectPopup(EndlessTreasureStepType type) const;
    void InitTreasurePopupModelDictionary();
    void ControlCloseButtonState();
    void SetHeaderAndSloganLocalization();
    // Ignored while a shift runs.
    void ShiftTreasure();

    virtual void InitEndlessTreasurePopupUI() = 0;
    virtual engine::Routine ShiftTreasureRoutine() = 0;
    virtual EndlessTreasureStepUIBase* InstantiateNewStep() = 0;

    bool IsShifting() const { return shifting_; }
    // The view of the current step; null while none is shown.
    virtual EndlessTreasureStepUIBase* CurrentStepView() const = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

    // A step view made through the instantiator under the step group at window `place`,
    // shown for `stepProgress`, with colour `colour`; null (logged) when it cannot be.
    EndlessTreasureStepUIBase* CreateStepView(std::int32_t stepProgress, std::size_t place,
                                              std::size_t colour);
    engine::Transform* Place(std::size_t index) const;
    const engine::Color* Colour(std::size_t index) const;
    // At most `seconds`; one frame for 0 or less.
    static engine::Routine WaitTreasure(float seconds);

    std::shared_ptr<EndlessTreasureDataController> _endlessTreasureDataController;
    std::shared_ptr<EndlessTreasureDataModel> _endlessTreasureDataModel;
    std::map<EndlessTreasureStepType, engine::Ref<engine::ObjectTemplate>>
        _treasurePopupModelDictionary;
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<EndlessTreasureSystemController> _endlessTreasureSystemController;

  private:
    engine::Routine RunShift();

    bool shifting_ = false;
    Subscription claimed_;
};

// What the two layouts share: the views in window order and the shift's timings.
class EndlessTreasureWindowsPopupUI : public EndlessTreasurePopupUIBase {
  public:
    std::vector<engine::Ref<EndlessTreasureStepUIBase>> stepUIBaseList;
    engine::Ref<EndlessTreasureShiftAnimationDurationHelper> durationHelper;

    void InitEndlessTreasurePopupUI() override;
    EndlessTreasureStepUIBase* InstantiateNewStep() override;
    EndlessTreasureStepUIBase* CurrentStepView() const override;

  protected:
    explicit EndlessTreasureWindowsPopupUI(std::size_t windows) : windows_(windows) {}
    std::size_t Windows() const { return windows_; }
    const EndlessTreasureShiftAnimationDurationHelper& Durations() const;
    // The claimed view's claim and removal.
    engine::Routine ClaimAndRemoveFirst();
    void MoveTo(EndlessTreasureStepUIBase* view, std::size_t place);
    void ScaleIn(EndlessTreasureStepUIBase* view);
    // The new first view may claim; every claim button takes taps again.
    void EndShift();

  private:
    std::size_t windows_;
    EndlessTreasureShiftAnimationDurationHelper defaults_;
};

// Three windows: the new first unlocks before the move and the colours follow the windows.
class EndlessTreasureThreeLayoutPopupUI : public EndlessTreasureWindowsPopupUI {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureThreeLayoutPopupUI";
    EndlessTreasureThreeLayoutPopupUI() : EndlessTreasureWindowsPopupUI(3) {}
    engine::Routine ShiftTreasureRoutine() override;
};

// Six windows: the views move one after another, the new first unlocks after its move, and
// each keeps its colour.
class EndlessTreasureSixLayoutPopupUI : public EndlessTreasureWindowsPopupUI {
  public:
    static constexpr const char* kTypeName = "EndlessTreasureSixLayoutPopupUI";
    EndlessTreasureSixLayoutPopupUI() : EndlessTreasureWindowsPopupUI(6) {}
    engine::Routine ShiftTreasureRoutine() override;
};

}  // namespace pev
