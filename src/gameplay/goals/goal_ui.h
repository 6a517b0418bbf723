/*
 * Holds one goal's count, icon and finished flag and shows them through four editor-set
 * references, each of which may be empty. SetDataAndUI fills the view first; after that a decrease
 * updates the text, raises the count event, pulses, plays a sound and then tests for zero, while
 * an increase stops after the text and event. Both events carry the item id, so a listener can
 * tell goals apart.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/goals/i_goal_object.h"
#include "gameplay/level/goal_data.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/sequence.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// The view of one goal: its icon and the count still to collect. A collect lowers the count
// with a pulse and a sound; the collect that reaches zero marks the goal finished, shows the
// tick mark and plays the completed animation, which removes `missionPrefab` at its end.
class GoalUI : public engine::Behaviour, public IGoalObject {
  public:
    static constexpr const char* kSoundGroup = "GamePlaySounds";
    static constexpr const char* kCollectSound = "GoalCollect";
    static constexpr const char* kCompleteSound = "GoalComplete";
    static constexpr float kPulseScale = 1.2f;
    // The end of the last tween: the shrink starts at 1.1 s and lasts 1 s. Change it together with
    // those times, or the element is removed mid-shrink or lingers after it.
    static constexpr float kCompletedDuration = 2.1f;

    // Editor-set.
    engine::Ref<engine::Image> missionImage;
    engine::Ref<engine::Text> missionTargetText;
    engine::Ref<engine::GameObject> collectTick;
    engine::Ref<engine::GameObject> missionPrefab;

    void SetDataAndUI(const GoalData& goalData);
    // Shows the argument but sends the stored count in the event, so callers set _missionCount
    // first to keep both equal.
    void UpdateMissionText(std::int32_t count);
    // A count of 1 lowered by 1 finishes the goal; a further collect takes it to -1 and repeats
    // the sound and the event.
    void CheckIsGoalFinished();

    engine::Sprite* MissionIcon() const override { return _missionIcon.Get(); }
    void SetMissionIcon(engine::Sprite* value) override { _missionIcon = value; }
    std::int32_t MissionCount() const override { return _missionCount; }
    // Stores the number alone, without touching the text or raising the event, unlike
    // SetMissionCount.
    void SetMissionCountValue(std::int32_t value) override { _missionCount = value; }
    std::int32_t MaxMissionCount() const override { return _maxMissionCount; }
    void SetMaxMissionCount(std::int32_t value) override { _maxMissionCount = value; }
    std::int32_t ItemId() const override { return _itemId; }
    void SetItemId(std::int32_t value) override { _itemId = value; }
    bool IsGoalFinished() const override { return _isGoalFinished; }
    void SetIsGoalFinished(bool value) override { _isGoalFinished = value; }

    // Also makes the count the new maximum.
    void SetMissionCount(std::int32_t count) override;
    void IncreaseMissionCount(std::int32_t count) override;
    void DecreaseMissionCount(std::int32_t count) override;

    EventSink<std::int32_t, std::int32_t> OnMissionCountChanged() override {
        return onMissionCountChanged_.AsSink();
    }
    EventSink<std::int32_t> OnGoalFinished() override { return onGoalFinished_.AsSink(); }

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<AudioController> audioController) {
        _audioController = std::move(audioController);
    }

    void PlaySound(const char* sound);
    void PlayCountChangeAnimation();
    void PlayCompletedAnimation();

    engine::Ref<engine::Sprite> _missionIcon;
    std::int32_t _missionCount = 0;
    std::int32_t _maxMissionCount = 0;
    std::int32_t _itemId = 0;
    bool _isGoalFinished = false;
    std::shared_ptr<AudioController> _audioController;
    Event<std::int32_t, std::int32_t> onMissionCountChanged_;
    Event<std::int32_t> onGoalFinished_;
};

}  // namespace pev
