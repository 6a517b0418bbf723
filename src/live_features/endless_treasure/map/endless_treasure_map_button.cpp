/*
 * Drives the treasure's button on the map with two behaviours that use the same system controller.
 * One switches the button and its countdown timer by whether a treasure is available, at enable
 * and at each update event; the other sets the badge and creates the layout's background.
 * Construct has to run before OnEnable, which does nothing without the controller.
 */
#include "live_features/endless_treasure/map/endless_treasure_map_button.h"

#include <exception>
#include <utility>

#include "live_features/endless_treasure/controller/endless_treasure_data_controller.h"
#include "live_features/endless_treasure/controller/endless_treasure_system_controller.h"
#include "live_features/endless_treasure/timers/endless_treasure_timers.h"
#include "platform/engine/debug.h"

namespace pev {

const engine::ObjectTemplate* EndlessTreasureMapButtonBgHelper::GetMapButtonBg(
    EndlessTreasureLayOutTypeEnum layOutType) const {
    // The first match ends the search, whatever its reference holds: with entries Three/A and
    // Three/B, layout Three gives A, and B is not reached even if A is unset.
    for (const auto& model : LayoutMapButtonBgModels)
        if (model.EndlessTreasureLayOutType == layOutType) return model.MapButtonBgObject.Get();
    return nullptr;
}

void EndlessTreasureMapButtonController::Construct(
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController) {
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
}

void EndlessTreasureMapButtonController::OnEnable() {
    if (!_endlessTreasureSystemController) return;
    update_ = _endlessTreasureSystemController->UpdateEndlessTreasureMapButtonAction.Subscribe(
        [this] { UpdateEndlessMapButton(); });
    ControlCurrentStep();
}

void EndlessTreasureMapButtonController::OnDisable() {
    update_.Reset();
}

void EndlessTreasureMapButtonController::ControlCurrentStep() {
    if (_endlessTreasureSystemController &&
        _endlessTreasureSystemController->IsAnyEndlessTreasureAvailable()) {
        StartWhileActiveTimer();
    } else {
        CloseMapButton();
    }
}

void EndlessTreasureMapButtonController::StartWhileActiveTimer() {
    if (!mapButtonObject || !activeTimer) return;
    // Button and timer are switched on as a pair, and only from both off, so a repeated call
    // leaves a running countdown alone.
    if (mapButtonObject->activeSelf() || activeTimer->enabled()) return;
    mapButtonObject->SetActive(true);
    activeTimer->SetEnabled(true);
}

void EndlessTreasureMapButtonController::CloseMapButton() {
    if (!mapButtonObject || !activeTimer) return;
    if (!mapButtonObject->activeSelf() || !activeTimer->enabled()) return;
    mapButtonObject->SetActive(false);
    activeTimer->SetEnabled(false);
}

void EndlessTreasureMapButtonController::UpdateEndlessMapButton() {
    // Closing comes first because StartWhileActiveTimer returns while the button is shown; without
    // it the next treasure would keep the old countdown. Switched off and on, the timer reads its
    // duration again in OnEnable.
    CloseMapButton();
    // After the custom end or a clock failure there is no treasure to open.
    ControlCurrentStep();
}

void EndlessTreasureMapButtonUI::Construct(
    std::shared_ptr<EndlessTreasureDataController> endlessTreasureDataController,
    std::shared_ptr<EndlessTreasureSystemController> endlessTreasureSystemController,
    std::shared_ptr<EndlessTreasureDataModel> endlessTreasureDataModel) {
    _endlessTreasureDataController = std::move(endlessTreasureDataController);
    _endlessTreasureSystemController = std::move(endlessTreasureSystemController);
    _endlessTreasureDataModel = std::move(endlessTreasureDataModel);
    // OnEnable subscribes to later claims and sets the background but leaves the badge alone, so
    // its first state is set here.
    if (_endlessTreasureSystemController &&
        _endlessTreasureSystemController->IsAnyEndlessTreasureAvailable())
        ControlInfoButtonState();
}

void EndlessTreasureMapButtonUI::OnEnable() {
    if (!_endlessTreasureSystemController) return;
    claimed_ = _endlessTreasureSystemController->AfterEndlessTreasureStepClaimedAction.Subscribe(
        [this] { ControlInfoButtonState(); });
    SetBg();
}

void EndlessTreasureMapButtonUI::OnDisable() {
    claimed_.Reset();
}

void EndlessTreasureMapButtonUI::ControlInfoButtonState() {
    if (!leftNotificationButton || !_endlessTreasureDataController || !_endlessTreasureDataModel)
        return;
    bool free = false;
    // The step type lookup can throw, and this also runs as an event handler; catching here turns
    // the failure into a hidden badge.
    try {
        free =
            _endlessTreasureDataController->GetEndlessTreasureStepType(
                _endlessTreasureDataModel->CurrentStepProgress()) == EndlessTreasureStepType::Free;
    } catch (const std::exception&) {
        free = false;  // no active treasure: no badge
    }
    leftNotificationButton->SetActive(free);
}

void EndlessTreasureMapButtonUI::SetBg() {
    // The layout is read only for an active treasure. A missing helper, controller, treasure or
    // list entry all come out as null and share the one error below.
    const engine::ObjectTemplate* background =
        mapButtonBgHelper && _endlessTreasureDataController &&
                _endlessTreasureDataController->IsThereAnActiveTreasure()
            ? mapButtonBgHelper->GetMapButtonBg(_endlessTreasureDataController->GetLayoutType())
            : nullptr;
    if (!background) {
        engine::Debug::LogError(kNoBackground);
        return;
    }
    background->Instantiate(MapButtonBgTransform.Get());
}

}  // namespace pev
