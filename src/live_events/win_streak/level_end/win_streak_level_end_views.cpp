/*
 * Shows the win streak on the level-end screens from the saved life and progress. Injection
 * decides whether the block appears; on the cat screens Start then copies the state, picks the
 * cat's picture and moves the block up or down by an amount that depends on the life. The play-on
 * view has no cat and turns the life into lantern pictures instead.
 */
#include "live_events/win_streak/level_end/win_streak_level_end_views.h"

#include <string>
#include <utility>

#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void WinStreakLevelEndViewBase::Construct(
    std::shared_ptr<WinStreakDataModel> winStreakDataModel,
    std::shared_ptr<WinStreakSystemController> winStreakSystemController) {
    _winStreakDataModel = std::move(winStreakDataModel);
    if (winStreakObject && winStreakSystemController &&
        winStreakSystemController->CanWinStreakShow() &&
        !_winStreakDataModel->IsAllAvailableRewardsClaimed())
        winStreakObject->SetActive(true);
}

void WinStreakCatViewBase::CatStatus() {
    if (!_winStreakDataModel) return;
    _winStreakLife = _winStreakDataModel->Life();
    _winStreakProgress = _winStreakDataModel->Progress();
}

void WinStreakCatViewBase::ShowCat() {
    CatStatus();
    // Life 1 uses the first sprite. Life 0, or a life beyond the list, leaves the current picture
    // in place.
    const int entry = _winStreakLife - 1;
    if (catImage && entry >= 0 && entry < static_cast<int>(winStreakStatus.size()))
        catImage->SetSprite(winStreakStatus[static_cast<std::size_t>(entry)].Get());
}

// The object first jumps to this view's x and z, then only its world y is tweened: from y = 2, a
// fall of 7.5 ends at -5.5.
void WinStreakCatViewBase::Move(engine::GameObject* object, float duration, float distance) {
    if (!object) return;
    engine::Transform* moved = object->transform();
    const engine::Vector3 own = transform()->position();
    const float y = moved->position().y;
    moved->SetPosition({own.x, y, own.z});
    tween::MoveY(moved, y + distance, duration).SetEase(tween::Ease::OutQuad);
}

void WinStreakCatViewBase::FlyAnimationFunc(engine::GameObject* object, float flyDuration,
                                            float flyDistance) {
    Move(object, flyDuration, flyDistance);
}

void WinStreakCatViewBase::FallAnimationFunc(engine::GameObject* object, float fallDuration,
                                             float fallDistance) {
    // Callers pass a positive distance; the sign is turned here.
    Move(object, fallDuration, -fallDistance);
}

void WinStreakGameWinUI::Start() {
    CatStatus();
    WinStreakGameWinLevelPlayAnimation();
}

void WinStreakGameWinUI::WinStreakGameWinLevelPlayAnimation() {
    ShowCat();
    if (progressText) progressText->SetText(std::to_string(_winStreakProgress));
    if (!_isAnimationEnable) return;
    switch (_winStreakLife) {
        case 2:
            FlyAnimationFunc(winStreakObject.Get(), 3.0f, 0.75f);
            break;
        case 1:
            FlyAnimationFunc(winStreakObject.Get(), 3.0f, 2.0f);
            break;
        // Any other life, 3 or 0 for example, gets a rise of just 0.01.
        default:
            FlyAnimationFunc(winStreakObject.Get(), 1.0f, 0.01f);
            break;
    }
}

void WinStreakRetryLevelUI::Start() {
    CatStatus();
    WinStreakRetryLevelAnimation();
}

void WinStreakRetryLevelUI::WinStreakRetryLevelAnimation() {
    ShowCat();
    if (!_isAnimationEnable) return;
    switch (_winStreakLife) {
        case 2:
            FallAnimationFunc(winStreakObject.Get(), 3.0f, 7.5f);
            break;
        case 1:
            FallAnimationFunc(winStreakObject.Get(), 3.0f, 10.0f);
            break;
        default:
            FlyAnimationFunc(winStreakObject.Get(), 1.0f, 0.01f);
            break;
    }
}

void WinStreakPlayOnLoseItemsUI::Start() {
    SetItemUI();
}

void WinStreakPlayOnLoseItemsUI::SetItemUI() {
    if (!_winStreakDataModel) return;
    int v = _winStreakDataModel->Life() + 1;
    // Life 0 gives 1 and life 2 gives 3, while life 3 would give 4 and wraps round to 1.
    if (v >= 4) v = 1;
    SetLanternStates(v);
}

// Lanterns light in the order middle, left, right. The unlit object is on only at the position lit
// last: at life 2, left and middle are lit and the left unlit object is on as well; at 0 nothing
// is on.
void WinStreakPlayOnLoseItemsUI::SetLanternStates(int life) {
    auto set = [](const engine::Ref<engine::GameObject>& object, bool active) {
        if (object) object->SetActive(active);
    };
    set(lanternEnableLeft, life > 1);
    set(lanternEnableMid, life > 0);
    set(lanternEnableRight, life > 2);
    set(lanternDisableLeft, life == 2);
    set(lanternDisableMid, life == 1);
    set(lanternDisableRight, life == 3);
}

}  // namespace pev
