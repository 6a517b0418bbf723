/*
 * Supplies the looks and tweens shared by the crown panels: a locked and an open state, the
 * crown's scale-in and a chain that fills or drains segments. Derived panels choose the state and
 * the segment order. Unset parts are skipped, so a panel can leave some of them out.
 */
#include "boosters/crown/crown_panel_base.h"

#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/tween/ease.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Tweens are killed by target: the scale runs on the image's transform, the fills on the segments
// themselves. Each segment starts from the completion of the one before, so the whole chain
// depends on the running tween.
void CrownPanelBase::OnDisable() {
    if (stageImage) tween::Kill(stageImage->transform());
    for (auto& segment : fillImages)
        if (segment) tween::Kill(segment.Get());
}

void CrownPanelBase::ResetCrownFillImages() {
    for (std::size_t i = 0; i < fillImages.size(); ++i) SetSegment(i, 0.0f);
}

void CrownPanelBase::ShowLocked(const char* descriptionKey) {
    SetStageSprite(0);
    ScaleStageImageIn();
    ResetCrownFillImages();
    if (canvasGroup) canvasGroup->SetAlpha(kLockedAlpha);
    Show(infoButton, false);
    Show(lockObject, true);
    if (descriptionText)
        descriptionText->SetText(
            GetTranslationFromLocalizedTexts::GetLocalizedText(descriptionKey));
    SetProgressText("0/3");
}

void CrownPanelBase::ShowOpen() {
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    Show(infoButton, true);
    Show(lockObject, false);
    if (descriptionText)
        descriptionText->SetText(
            GetTranslationFromLocalizedTexts::GetLocalizedText(kOpenDescriptionKey));
}

void CrownPanelBase::ScaleStageImageIn() {
    if (!stageImage) return;
    // Starts from the present scale, so a caller that wants the crown to pop in must first bring
    // it to 0.
    tween::Scale(stageImage->transform(), 1.0f, kScaleDuration).SetEase(tween::Ease::OutBounce);
}

void CrownPanelBase::SetStageSprite(int stage) {
    // A stage without a sprite keeps the one already shown. The sign is tested before the cast,
    // which would turn -1 into a huge index.
    if (!stageImage || stage < 0 || static_cast<std::size_t>(stage) >= crownStageSprites.size())
        return;
    stageImage->SetSprite(crownStageSprites[static_cast<std::size_t>(stage)].Get());
}

void CrownPanelBase::SetProgressText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

void CrownPanelBase::SetSegment(std::size_t index, float fill) {
    if (index < fillImages.size() && fillImages[index]) fillImages[index]->SetFillAmount(fill);
}

void CrownPanelBase::ChainSegments(std::vector<std::size_t> order, float fill) {
    TweenSegment(std::move(order), 0, fill);
}

// Order {0, 1, 2} takes three tweens of 0.5 s, 1.5 s in all; {1, 0} runs backwards in 1 s. Running
// past the last step ends the chain.
void CrownPanelBase::TweenSegment(std::vector<std::size_t> order, std::size_t step, float fill) {
    if (step >= order.size()) return;
    const std::size_t index = order[step];
    engine::Image* segment = index < fillImages.size() ? fillImages[index].Get() : nullptr;
    if (!segment) {
        // A missing segment takes no time: the chain moves straight on instead of stopping there.
        TweenSegment(std::move(order), step + 1, fill);
        return;
    }
    // Chained on completion: the next segment starts in the frame this one arrives.
    tween::To(segment, &engine::Image::fillAmount, &engine::Image::SetFillAmount, fill,
              kSegmentDuration)
        .OnComplete([self = engine::Ref<CrownPanelBase>(this), order, step, fill]() mutable {
            // The lambda is mutable so the order can be moved along to the next step rather than
            // copied again.
            if (self) self->TweenSegment(std::move(order), step + 1, fill);
        });
}

}  // namespace pev
