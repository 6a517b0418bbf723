#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "ui/audio/audio_controller.h"

namespace pev {

// The bridge on a chest: its animation's key frames call the Trigger...Action methods by
// name, which raise the chest's events; the flight drives the animator through the two
// triggers.
class ChestAnimationEventTriggering : public engine::Behaviour {
  public:
    static constexpr const char* kSounds = "GamePlaySounds";
    static constexpr const char* kAppearSound = "LevelReachChestAppear";
    static constexpr const char* kOpenSound = "LevelReachChestOpen";
    static constexpr const char* kOpenTrigger = "TapToOpen";
    static constexpr const char* kCloseTrigger = "CloseChest";
    static constexpr const char* kFallLog = "Chest fall invoke";

    engine::Ref<engine::Animator> chestAnimator;

    EventSink<> OnChestOpen() { return onChestOpen_.AsSink(); }
    EventSink<> OnChestLeave() { return onChestLeave_.AsSink(); }
    EventSink<> OnChestFall() { return onChestFall_.AsSink(); }

    void TriggerChestOpenAction();
    void TriggerChestLeaveAction();
    void TriggerChestFallAction();
    void TriggerChestOpenAnimation();
    void PlayOpenSound();
    void TriggerChestCloseAnimation();
    void PlayIdleSound() {}
    void PlayCloseSound() {}

    // The key-frame methods the chest's clips may call.
    static void RegisterNamedMethods();

  protected:
    void OnEnable() override;

  private:
    friend struct di::InjectAccess;
    void Construct(di::Optional<AudioController> audioController) {
        _audioController = std::move(audioController).Get();
    }

    std::shared_ptr<AudioController> _audioController;
    Event<> onChestOpen_;
    Event<> onChestLeave_;
    Event<> onChestFall_;
};

}  // namespace pev
