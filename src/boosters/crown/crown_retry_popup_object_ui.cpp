/*
 * Plays the loss of the crown on the retry panel. The stage before the loss comes from the
 * level-end data, copied at injection; the panel first shows that stage in full, then shrinks its
 * crown while the segments drain. Below the opening level it shows the locked look instead.
 */
#include "boosters/crown/crown_retry_popup_object_ui.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/tween/transform_tweens.h"

namespace pev {

void CrownRetryPopupObjectUI::Construct(
    std::shared_ptr<CrownManager> crownManager, std::shared_ptr<CoreDataModel> coreDataModel,
    std::shared_ptr<CrownDataModel> crownDataModel,
    di::WithId<"LevelEndData", std::shared_ptr<LevelEndCarrier>> levelEndData) {
    _crownManager = std::move(crownManager);
    _coreDataModel = std::move(coreDataModel);
    _crownDataModel = std::move(crownDataModel);
    _levelEndData = levelEndData.Get();
    _currentLevel = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    // Without level-end data the old stage is 0, so no segment is filled or drained.
    _oldCrownStage =
        _levelEndData && _levelEndData->Data ? _levelEndData->Data->previousCrownStage : 0;
    _currentCrownStage = _crownDataModel ? _crownDataModel->GetStage() : 0;
    _minCrownOpeningLevel = _crownManager ? _crownManager->MinOpeningLevel : 15;
}

void CrownRetryPopupObjectUI::CheckLock() {
    if (_currentLevel < _minCrownOpeningLevel) {
        ShowLocked(kOpenDescriptionKey);
        return;
    }
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    SetStageSprite(_oldCrownStage);
    // Set at once, not tweened: the drain below needs full segments to start from.
    SetCrownFillBar(_oldCrownStage);
    if (stageImage) {
        // The lost crown shrinks away and the empty one pops back.
        tween::Scale(stageImage->transform(), 0.0f, kShrinkDuration)
            .OnComplete([self = engine::Ref<CrownRetryPopupObjectUI>(this)] {
                if (!self) return;
                // Swapped at scale 0, where the change of sprite can't be seen.
                self->SetStageSprite(0);
                self->ScaleStageImageIn();
            });
    }
    ShowOpen();
    DecreaseCrownFillBar(_oldCrownStage);
}

void CrownRetryPopupObjectUI::SetCrownFillBar(int stage) {
    if (stage < 0 || stage > CrownManager::MaxCrownStage) return;
    // Stage 2 gives fills of 1, 1 and 0.
    for (std::size_t i = 0; i < fillImages.size(); ++i)
        SetSegment(i, static_cast<int>(i) < stage ? 1.0f : 0.0f);
}

void CrownRetryPopupObjectUI::DecreaseCrownFillBar(int stage) {
    if (stage >= 1 && stage <= CrownManager::MaxCrownStage) {
        std::vector<std::size_t> order;
        // Last segment first: stage 2 gives the order {1, 0}, drained in 1 s. The text doesn't
        // wait for it.
        for (int i = stage - 1; i >= 0; --i) order.push_back(static_cast<std::size_t>(i));
        ChainSegments(std::move(order), 0.0f);
    }
    SetProgressText("0/3");
}

}  // namespace pev
