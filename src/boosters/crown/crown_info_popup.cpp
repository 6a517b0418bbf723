/*
 * Fills the crown popup from the current stage each time it is enabled. The rows are cleared, one
 * crown is lit and the bar starts moving; ticks wait for that move to end, while target texts and
 * the particle don't. Stage n belongs to row n - 1, and a missing model counts as stage 0, which
 * lights no crown and spawns no particle.
 */
#include "boosters/crown/crown_info_popup.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/tween/tweens.h"

namespace pev {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Show(const engine::Ref<engine::Image>& image, bool active) {
    if (image) image->gameObject()->SetActive(active);
}

// Clamped at 0 before the cast, as a negative stage would become a huge unsigned value and select
// every row. With three rows, stage 2 gives 2: rows 0 and 1 get ticks, row 2 its target text.
std::size_t RowsUpTo(int stage, std::size_t rows) {
    return std::min(static_cast<std::size_t>(std::max(stage, 0)), rows);
}

}  // namespace

void CrownInfoPopup::Construct(std::shared_ptr<CrownDataModel> crownDataModel,
                               std::shared_ptr<CrownManager> crownManager) {
    _crownDataModel = std::move(crownDataModel);
    _crownManager = std::move(crownManager);
}

// SetCrownStageImage hides all target texts through CloseObjects, so SetCrownTargetText has to run
// after it.
void CrownInfoPopup::OnEnable() {
    SetCrownStageImage(Stage());
    SetCrownTargetText();
    InstantiateParticle();
}

float CrownInfoPopup::CalculateCurrentFillBar(int stage) {
    switch (stage) {
        case 1:
            return 0.125f;
        case 2:
            return 0.5f;
        case 3:
            return 1.0f;
        default:
            return 0.0f;
    }
}

void CrownInfoPopup::SetCrownStageImage(int stage) {
    CloseObjects();
    SetCrownImages();
    if (!_fillBar) return;
    // An earlier fill may still be running, and two tweens would then write the same fill amount.
    if (_fillTween) _fillTween.Kill();
    // The ticks go on the tween's completion so they appear in the frame the fill arrives.
    _fillTween =
        tween::To(_fillBar.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
                  CalculateCurrentFillBar(stage), kFillDuration)
            .OnComplete([self = engine::Ref<CrownInfoPopup>(this)] {
                if (self) self->SetTickImage();
            });
}

void CrownInfoPopup::CloseObjects() {
    for (auto& row : crownDatas) {
        Show(row.TickImage, false);
        Show(row.TargetText, false);
    }
}

void CrownInfoPopup::SetCrownImages() {
    const int stage = Stage();
    for (std::size_t i = 0; i < crownDatas.size(); ++i) {
        auto& row = crownDatas[i];
        Show(row.CrownOpenImage, false);
        Show(row.CrownCloseImage, false);
        // Only the stage's own row is lit: stage 2 opens row 1 and leaves rows 0 and 2 closed.
        const bool lit = stage == static_cast<int>(i) + 1;
        Show(lit ? row.CrownOpenImage : row.CrownCloseImage, true);
    }
}

void CrownInfoPopup::SetTickImage() {
    const std::size_t reached = RowsUpTo(Stage(), crownDatas.size());
    for (std::size_t i = 0; i < reached; ++i) Show(crownDatas[i].TickImage, true);
}

void CrownInfoPopup::SetCrownTargetText() {
    for (std::size_t i = RowsUpTo(Stage(), crownDatas.size()); i < crownDatas.size(); ++i)
        Show(crownDatas[i].TargetText, true);
}

void CrownInfoPopup::InstantiateParticle() {
    const int stage = Stage();
    if (stage < 1 || !particle || !particle->root()) return;
    engine::InstantiateOptions options;
    options.parent = particleSpawnPos ? particleSpawnPos.Get() : transform();
    auto* copy = engine::InstantiateObject(*particle->root(), options);
    // The check above ensures stage >= 1, so the subtraction can't wrap.
    const std::size_t row = static_cast<std::size_t>(stage) - 1;
    if (row < crownDatas.size() && crownDatas[row].CrownImagePos)
        copy->transform()->SetPosition(crownDatas[row].CrownImagePos->position());
    // Drawn behind the crowns.
    copy->transform()->SetAsFirstSibling();
}

}  // namespace pev
