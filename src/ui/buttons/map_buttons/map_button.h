#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/rendering/particle_system.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "ui/audio/audio_controller.h"
#include "ui/buttons/slider_menu/slider_menu_controller.h"
#include "ui/sequence_chain/abstract_sequence_element.h"
#include "ui/toolkit/abstract_button_listener.h"

namespace pev {

// A map button that may have an in/out to play after a won level.
class IHasInOut {
  public:
    virtual ~IHasInOut() = default;
    // Starts the in/out when there is one; `inoutFinished` is called at its end.
    virtual bool CheckInOut(std::function<void()> inoutFinished = {}) = 0;
    virtual float GetInOutTime() = 0;
};

// The icon that pops up, squashes, jumps onto its button and bursts there.
class MapButtonInOut : public engine::Behaviour {
  public:
    static constexpr const char* kSoundDictionary = "InOutSounds";
    static constexpr const char* kPopSound = "MapButtonInoutPop";
    static constexpr const char* kJumpSound = "MapButtonInoutJump";
    static constexpr const char* kTouchSound = "MapButtonInoutTouch";

    engine::Ref<engine::Transform> _inOutObjectTransform;
    engine::Ref<engine::Image> _inOutObjectImage;
    engine::Ref<engine::ParticleSystem> _particle;
    float jumpDuration = 0.35f;
    float jumpPower = 0.8f;
    float stretchDuration = 0.3f;
    float stretchYValue = 0.9f;

    void StartInOut(std::function<void()> callBack = {});
    float GetInOutTime() const;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&MapButtonInOut::_audioController).Optional())
    engine::Routine InOutRoutine(std::function<void()> callBack);
    void PlaySound(const char* sound);

    std::shared_ptr<AudioController> _audioController;
};

// The base of the feature buttons on the map. Without progress to show it plays nothing.
class MapButton : public engine::Behaviour, public IHasInOut {
  public:
    engine::Ref<MapButtonInOut> _mapButtonInOut;

    float GetInOutTime() override;
    bool CheckInOut(std::function<void()> inoutFinished = {}) override;

  protected:
    // The in-out when the button has one, then `landed` (at once without one).
    void PlayInOutThen(std::function<void()> landed);
    // The bar's fill tweened linearly to `fraction` (0 to 1), then `done` (at once without a
    // bar).
    static void FillBarTo(engine::Image* bar, float fraction, float seconds,
                          std::function<void()> done);
};

// Places the button column below the optional bar, once, at its first frame.
class MapCanvasBarController : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> barContainer;
    engine::Ref<engine::RectTransform> mapButtonsContainer;
    float normalOffset = 0.0f;
    float hasBarOffset = 0.0f;

  protected:
    void Start() override;
};

// Unlocks the pager and the listed map buttons: as a chain element (completed at once),
// on the signal to unlock the map while enabled, and when its chain is killed.
class MapButtonsActivator : public AbstractSequenceElement {
  public:
    static constexpr const char* kLog = "Sequence Buttons active";
    std::vector<engine::Ref<AbstractButtonListener>> mapButtons;
    void ActivateButtons();

    void StartElementSequence() override;
    void KillSequence(CoroutineRunner* coroutineRunner) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&MapButtonsActivator::_sliderMenuController).Optional())
    void Construct(di::Optional<di::SignalBus> signalBus);
    void SubscribeToSignal();

    engine::Ref<SliderMenuController> _sliderMenuController;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription activateSubscription_;
};

// Locks the pager and the listed map buttons; as a chain element, completed at once.
class MapButtonDeactivator : public AbstractSequenceElement {
  public:
    static constexpr const char* kLog = "Sequence Buttons deactive";
    std::vector<engine::Ref<AbstractButtonListener>> mapButtons;
    void DeactivateButtons();

    void StartElementSequence() override;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&MapButtonDeactivator::_sliderMenuController).Optional())
    engine::Ref<SliderMenuController> _sliderMenuController;
};

// Locks the map buttons while a room quest is inspected.
class ConceptInteractionBlocker : public engine::Behaviour {
  public:
    void EnableButtons();
    void DisableButtons();

  protected:
    void OnDestroy() override;

  private:
    friend struct di::InjectAccess;
    void Construct(engine::Ref<MapButtonsActivator> buttonsActivator,
                   engine::Ref<MapButtonDeactivator> buttonDeactivator,
                   std::shared_ptr<di::SignalBus> signalBus);

    engine::Ref<MapButtonsActivator> _buttonsActivator;
    engine::Ref<MapButtonDeactivator> _buttonDeactivator;
    std::shared_ptr<di::SignalBus> _signalBus;
    Subscription started_;
    Subscription completed_;
};

}  // namespace pev
