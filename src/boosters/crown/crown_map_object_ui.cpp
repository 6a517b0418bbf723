/*
 * Shows the crown stage on an object used in both the map and the level scene. Awake hides it
 * while the player's level is too low; OnEnable reads the stage, picks the base image, listens for
 * a model change and then draws by scene. A change seen by one object sets a static flag, which
 * the level-scene drawing reads to choose between a still picture and a rise. The map drawing
 * ignores that flag and tweens its bar at each enabling.
 */
#include "boosters/crown/crown_map_object_ui.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "foundation/scenes/level_scene_names.h"
#include "platform/tween/tweens.h"
#include "startup/scenes/scene_names.h"

namespace pev {
namespace {

constexpr int kMax = CrownManager::MaxCrownStage;

// The object's own scene, not the active one: at creation the scene being loaded is not
// active yet.
bool InLevelScene(const engine::GameObject& object) {
    return LevelSceneNames::IsLevelScene(object.scene().name());
}
bool InMapScene(const engine::GameObject& object) {
    return object.scene().name() == SceneNames::Map;
}

}  // namespace

void CrownMapObjectUI::Construct(std::shared_ptr<CrownManager> crownManager,
                                 std::shared_ptr<CrownDataModel> crownDataModel,
                                 std::shared_ptr<CoreDataModel> coreDataModel) {
    _crownManager = std::move(crownManager);
    _crownDataModel = std::move(crownDataModel);
    _coreDataModel = std::move(coreDataModel);
}

void CrownMapObjectUI::Awake() {
    DisableIfProgressInsufficient();
    _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

// With an opening level of 15, a player at level 15 has the crown on the map but not in the level
// scene; from level 16 it stays active in both. The level scene also hides the info button in
// every case.
void CrownMapObjectUI::DisableIfProgressInsufficient() {
    const int level = _coreDataModel ? _coreDataModel->CurrentLevel() : 0;
    const int opening = _crownManager ? _crownManager->MinOpeningLevel : 15;
    if (InLevelScene(*gameObject())) {
        // In the level the crown appears from the level after the opening one, once a win
        // could have raised it.
        if (level < opening + 1) gameObject()->SetActive(false);
        if (infoButton) infoButton->SetActive(false);
        return;
    }
    if (level < opening) gameObject()->SetActive(false);
}

void CrownMapObjectUI::OnEnable() {
    // The stage is a snapshot: the change handler sets the flag but leaves currentStage alone, so
    // a new stage is drawn at a later enabling.
    currentStage = _crownDataModel ? _crownDataModel->GetStage() : 0;
    SetBaseCrownImages(currentStage);
    if (_crownDataModel)
        _modelSubscription =
            _crownDataModel->OnChanged([this](CrownDataModel& updated, const CrownDataModel& old) {
                CrownModelOnOnChanged(updated, old);
            });
    SetCrownStageImage(currentStage);
}

void CrownMapObjectUI::OnDisable() {
    // The subscribed lambda holds a bare `this`, so it must not outlive the enabled period.
    _modelSubscription.Reset();
    if (_fillBar) tween::Kill(_fillBar.Get());
}

// Stage 0 uses crownStageImg; stage 2 uses crownBaseObjects[1]. Everything is hidden first, so an
// out-of-range stage shows none of them.
void CrownMapObjectUI::SetBaseCrownImages(int stage) {
    if (crownStageImg) crownStageImg->gameObject()->SetActive(false);
    for (auto& base : crownBaseObjects)
        if (base) base->SetActive(false);
    if (stage == 0) {
        if (crownStageImg) crownStageImg->gameObject()->SetActive(true);
        return;
    }
    const auto index = static_cast<std::size_t>(stage - 1);
    if (stage > 0 && index < crownBaseObjects.size() && crownBaseObjects[index])
        crownBaseObjects[index]->SetActive(true);
}

void CrownMapObjectUI::CrownModelOnOnChanged(const CrownDataModel& /*updated*/,
                                             const CrownDataModel& old) {
    // A change from the top stage has nothing higher to rise to, so it clears the flag: an old
    // stage of 2 gives true, an old stage of 3 gives false.
    crownChanged = old.GetStage() != kMax;
    // Only the first change after enabling counts.
    _modelSubscription.Reset();
}

float CrownMapObjectUI::CalculateCurrentFillBar(int stage) {
    switch (stage) {
        case 1:
            return 0.3f;
        case 2:
            return 0.66f;
        case 3:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float CrownMapObjectUI::MapFill(int stage) {
    // Stage 2 gives 2/3, and the clamp keeps stages outside 0..3 within an empty or full bar.
    return static_cast<float>(std::clamp(stage, 0, kMax)) / kMax;
}

void CrownMapObjectUI::SetStageText(int stage) {
    if (crownStageText) crownStageText->SetText(std::to_string(stage) + "/" + std::to_string(kMax));
}

void CrownMapObjectUI::PlayTrigger(int stage) {
    // Stage 0 has no trigger; this check also keeps stage - 1 from wrapping in the cast.
    if (stage < 1 || stage > kMax || !_animator) return;
    const auto index = static_cast<std::size_t>(stage - 1);
    if (index < _crownAnimationDatas.size())
        _animator->SetTrigger(_crownAnimationDatas[index].AnimationName);
}

void CrownMapObjectUI::SetCrownStageImage(int stage) {
    const engine::Ref<CrownMapObjectUI> self(this);
    if (InMapScene(*gameObject())) {
        if (!_fillBar) return;
        // Text and trigger wait for the bar, so the number changes and the animation plays once
        // the fill has arrived.
        tween::To(_fillBar.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
                  MapFill(stage), kFillDuration)
            .OnComplete([self, stage] {
                if (!self) return;
                self->SetStageText(stage);
                self->PlayTrigger(stage);
            });
        return;
    }
    if (!InLevelScene(*gameObject())) return;
    if (!crownChanged) {
        SetStageText(stage);
        if (crownStageImg && stage >= 0 &&
            static_cast<std::size_t>(stage) < crownStageSprites.size())
            crownStageImg->SetSprite(crownStageSprites[static_cast<std::size_t>(stage)].Get());
        if (_fillBar) _fillBar->SetFillAmount(CalculateCurrentFillBar(stage));
        return;
    }
    // Stage 2 starts as "1/3" with a fill of 0.3 and rises to 2/3, where the text becomes "2/3".
    // Stage 0 has no stage before it and stays at 0.
    const int previous = std::max(stage - 1, 0);
    SetStageText(previous);
    if (!_fillBar) return;
    _fillBar->SetFillAmount(CalculateCurrentFillBar(previous));
    tween::To(_fillBar.Get(), &engine::Image::fillAmount, &engine::Image::SetFillAmount,
              static_cast<float>(currentStage) / kMax, kFillDuration)
        .OnComplete([self] {
            if (!self) return;
            self->SetStageText(self->currentStage);
            // Cleared when the rise ends, so the next enabling in a level draws the stage still.
            crownChanged = false;
            self->PlayTrigger(self->currentStage);
        });
}

}  // namespace pev
