#pragma once

#include <memory>

#include "gameplay/board/camera_holder.h"
#include "gameplay/board/i_clickable.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/loop/game_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "gameplay/loop/i_first_input_received_getter.h"
#include "platform/base/event.h"
#include "platform/di/disposable.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"

namespace pev {

// Turns the finger on the board into item selections: while the pointer is held the item
// under it is highlighted, on release the highlighted item is selected. No cast is made at
// release: the item chosen is the one highlighted in the last held frame.
class InputManager : public engine::Behaviour,
                     public IFirstInputReceivedGetter,
                     public di::IDisposable {
  public:
    static constexpr const char* kTypeName = "InputManager";
    static constexpr float kSphereCastRadius = 0.2f;

    using Interfaces = di::TypeList<IFirstInputReceivedGetter, di::IDisposable>;

    // The layers of the item colliders; both casts test only these.
    std::uint32_t layerMask = 0;
    // Configured, not read.
    std::uint32_t groundLayerMask = 0;
    // The level-1 tutorial (a tutorial definition), compared by its name.
    engine::Ref<engine::DataAsset> level1Tutorial;

    void Constructor(std::shared_ptr<di::SignalBus> signalBus,
                     std::shared_ptr<GameStateManager> gameStateManager,
                     di::Optional<CameraHolder> cameraHolder,
                     di::Optional<ITutorialController> tutorialController);

    void ControlInput(GameState state);
    void EnableInput() { _isInputEnabled = true; }
    void DisableInput() { _isInputEnabled = false; }
    bool IsInputEnabled() const { return _isInputEnabled; }
    bool IsFirstInputReceived() const override { return _firstInputReceived; }
    void Dispose() override;
    void SetPopupState(bool isOpen) { _isPopupOpen = isOpen; }

    // The item highlighted now, or null.
    IClickable* CurrentTouchItem() const;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void SetCurrent(IClickable* item, engine::Component* component);
    bool IsLevel1TutorialDue();

    bool _isInputEnabled = true;
    bool _isPopupOpen = false;
    bool _firstInputReceived = false;
    // The item and the component it is, so an item destroyed while highlighted is dropped.
    IClickable* _currentTouchItem = nullptr;
    engine::Ref<engine::Component> _currentTouchComponent;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::shared_ptr<GameStateManager> _gameStateManager;
    std::shared_ptr<CameraHolder> _cameraHolder;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<ITutorialController> _tutorialController;
    Subscription _stateSubscription;
};

}  // namespace pev
