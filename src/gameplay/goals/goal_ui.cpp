#include "gameplay/goals/goal_ui.h"

#include <string>

#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"

namespace pev {

void GoalUI::SetDataAndUI(const GoalData& goalData) {
    _missionIcon = goalData.GoalIcon;
    _maxMissionCount = goalData.ItemCount;
    _missionCount = goalData.ItemCount;
    _itemId = goalData.ItemID;
    UpdateMissionText(_missionCount);
    if (missionImage) missionImage->SetSprite(_missionIcon.Get());
}

void GoalUI::SetMissionCount(std::int32_t count) {
    _missionCount = count;
    _maxMissionCount = count;
    UpdateMissionText(_missionCount);
}

void GoalUI::IncreaseMissionCount(std::int32_t count) {
    _missionCount += count;
    UpdateMissionText(_missionCount);
}

void GoalUI::DecreaseMissionCount(std::int32_t count) {
    _missionCount -= count;
    UpdateMissionText(_missionCount);
    PlayCountChangeAnimation();
    PlaySound(kCollectSound);
    CheckIsGoalFinished();
}

void GoalUI::UpdateMissionText(std::int32_t count) {
    if (missionTargetText) missionTargetText->SetText(std::to_string(count));
    onMissionCountChanged_.Invoke(_itemId, _missionCount);
}

void GoalUI::CheckIsGoalFinished() {
    if (_missionCount > 0) return;
    if (collectTick) collectTick->SetActive(true);
    _isGoalFinished = true;
    PlaySound(kCompleteSound);
    PlayCompletedAnimation();
    onGoalFinished_.Invoke(_itemId);
}

void GoalUI::PlaySound(const char* sound) {
    if (_audioController) _audioController->PlayOneShot(kSoundGroup, sound);
}

// The pulse grows over 0.2 s; the way back starts halfway and, being the later tween on the
// scale, wins, so the element is back at its start scale after 0.2 s.
void GoalUI::PlayCountChangeAnimation() {
    if (!missionPrefab) return;  // removed by the completed animation
    engine::Transform* element = missionPrefab->transform();
    const engine::Vector3 start = element->localScale();
    tween::CreateSequence()
        .Insert(0.0f,
                tween::Scale(element, start * kPulseScale, 0.2f).SetEase(tween::Ease::InOutExpo))
        .Insert(0.1f, tween::Scale(element, start, 0.1f));
}

// Three pulses of 0.2 s, a full turn about the vertical axis, a shrink to nothing, then the
// element is removed: 2.1 s in all. Each step starts while the previous tween still runs, as
// the timings are meant to overlap.
void GoalUI::PlayCompletedAnimation() {
    if (!missionPrefab) return;
    engine::Transform* element = missionPrefab->transform();
    const engine::Vector3 start = element->localScale();
    tween::Sequence sequence = tween::CreateSequence();
    for (int i = 0; i < 3; ++i) {
        sequence.Insert(0.2f * i, tween::Scale(element, start * kPulseScale, 0.1f));
        sequence.Insert(0.2f * i + 0.1f, tween::Scale(element, start, 0.1f));
    }
    sequence.Insert(0.6f, tween::LocalRotate(element, {0.0f, 360.0f, 0.0f}, 0.5f,
                                             tween::RotateMode::FastBeyond360)
                              .SetEase(tween::Ease::InOutQuad));
    sequence.Insert(1.1f, tween::Scale(element, engine::Vector3{0.0f, 0.0f, 0.0f}, 1.0f)
                              .SetEase(tween::Ease::InBack));
    engine::Ref<engine::GameObject> target = missionPrefab;
    sequence.InsertCallback(kCompletedDuration, [target] {
        if (target) engine::Object::Destroy(target.Get());
    });
}

}  // namespace pev
