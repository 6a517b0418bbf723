/*
 * Drives two crown displays of the level-play popup. The panel picks its locked or open look from
 * values copied at injection and fills its segments in a chain. The bar replaces that enabling
 * step with its own: it reads the model afresh, starts at the stage before the change, slides to
 * the present one and then clears the change.
 */
#include "boosters/crown/crown_level_play_popup_object_ui.h"

#include <string>
#include <utility>

#include "platform/base/composite_format.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

constexpr const char* kStageOfMax = "{0} / {1}";

}  // namespace

void CrownLevelPlayPopupObjectUI::Construct(std::shared_ptr<CrownManager> crownManager,
                                            std::shared_ptr<CoreDataModel> coreDataModel,
                                            std::shared_ptr<CrownDataModel> crownDataModel) {
    CrownManagerPtr = std::move(crownManager);
    _coreDataModel = std::move(coreDataModel);
    CrownDataModelPtr = std::move(crownDataModel);
    _currentLevel = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    _currentCrownStage = CrownDataModelPtr ? CrownDataModelPtr->GetStage() : 0;
    _minCrownOpeningLevel = CrownManagerPtr ? CrownManagerPtr->MinOpeningLevel : 15;
}

void CrownLevelPlayPopupObjectUI::EnableBehaviour() {
    // Both looks end in ScaleStageImageIn, which tweens to 1 from the present scale; without this
    // reset a reopened panel would show no growth.
    if (stageImage) stageImage->transform()->SetLocalScale(0.0f);
    CheckLock();
}

void CrownLevelPlayPopupObjectUI::CheckLock() {
    // With an opening level of 15, level 14 is locked and level 15 is open.
    if (_currentLevel < _minCrownOpeningLevel) {
        ShowLocked(kLockDescriptionKey);
        return;
    }
    ShowOpen();
    ScaleStageImageIn();
    SetStageSprite(_currentCrownStage);
    // The segments tween from their present fill, so they must be emptied before the chain starts
    // or a reopened panel would already be full.
    ResetCrownFillImages();
    SetCrownFillBar(_currentCrownStage);
}

void CrownLevelPlayPopupObjectUI::SetCrownFillBar(int stage) {
    if (stage >= 1 && stage <= CrownManager::MaxCrownStage) {
        std::vector<std::size_t> order;
        for (int i = 0; i < stage; ++i) order.push_back(static_cast<std::size_t>(i));
        ChainSegments(std::move(order), 1.0f);
    }
    SetProgressText(std::to_string(_currentCrownStage) + "/3");
}

void CrownBarUI::EnableBehaviour() {
    const int stage = CrownDataModelPtr ? CrownDataModelPtr->GetStage() : 0;
    const int change = CrownDataModelPtr ? CrownDataModelPtr->GetChange() : 0;
    // Stage 2 with a change of 1 starts the slider at 1/3 and slides it to 2/3; with a change of 0
    // it starts at the present stage and UpdateUI does nothing.
    InitUI(stage - change);
    UpdateUI();
}

void CrownBarUI::OnDisable() {
    CrownLevelPlayPopupObjectUI::OnDisable();
    // The base kills the crown and segment tweens; the slider is a target only this class knows.
    if (stageSlider) tween::Kill(stageSlider.Get());
}

void CrownBarUI::InitUI(int previousCrownStage) {
    if (stageSlider)
        stageSlider->SetValueWithoutNotify(static_cast<float>(previousCrownStage) /
                                           CrownManager::MaxCrownStage);
    UpdateCrownStageText(previousCrownStage);
    UpdateCrownStageObjs(previousCrownStage);
}

void CrownBarUI::UpdateUI() {
    if (!CrownDataModelPtr || CrownDataModelPtr->GetChange() == 0) return;
    UpdateCrownStageProgress(CrownDataModelPtr->GetStage());
}

void CrownBarUI::UpdateCrownStageProgress(int stage) {
    const float target = static_cast<float>(stage) / CrownManager::MaxCrownStage;
    if (!stageSlider) {
        // With no slider to wait for, the change is still acknowledged and the text and crown
        // still updated.
        OnProgressFillFinished();
        return;
    }
    tween::To(stageSlider.Get(), &engine::Slider::value, &engine::Slider::SetValue, target,
              updateTime)
        .OnComplete([self = engine::Ref<CrownBarUI>(this)] {
            if (self) self->OnProgressFillFinished();
        });
}

void CrownBarUI::UpdateCrownStageText(int stage) {
    if (stageText) stageText->SetText(Format(kStageOfMax, stage, CrownManager::MaxCrownStage));
}

void CrownBarUI::OnProgressFillFinished() {
    if (!CrownDataModelPtr) return;
    const int stage = CrownDataModelPtr->GetStage();
    // Keeps the stage and zeroes the change, so the next enabling finds nothing to slide.
    CrownDataModelPtr->UpdateModel(stage, 0);
    UpdateCrownStageText(stage);
    UpdateCrownStageObjs(stage);
}

}  // namespace pev
