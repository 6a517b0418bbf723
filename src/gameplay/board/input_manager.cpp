/*
 * Turns the held pointer into a highlight and its release into a selection. Each frame Update
 * casts from the gameplay camera through the pointer, moves the highlight to the clickable it
 * finds, and on release selects whichever item still holds it. Game state changes arrive through
 * ControlInput and switch the flag that gates Update. The highlighted item is kept as a raw
 * interface plus a weak component reference, which are read and written together.
 */
#include "gameplay/board/input_manager.h"

#include "gameplay/loop/game_state_manager.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/event_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "startup/signals/match3d_signals.h"

namespace pev {

void InputManager::Constructor(std::shared_ptr<di::SignalBus> signalBus,
                               std::shared_ptr<GameStateManager> gameStateManager,
                               di::Optional<CameraHolder> cameraHolder,
                               di::Optional<ITutorialController> tutorialController) {
    _signalBus = std::move(signalBus);
    _gameStateManager = std::move(gameStateManager);
    _cameraHolder = std::move(cameraHolder);
    _tutorialController = std::move(tutorialController);
    // The callback captures a raw this, so the subscription has to end before the object does.
    _stateSubscription = _gameStateManager->OnGameStateChange().Subscribe(
        [this](GameState state) { ControlInput(state); });
    // Without a camera holder the reference stays empty and Update leaves its held branch before
    // any cast.
    _camera =
        engine::Ref<engine::Camera>(_cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr);
}

// While the level-1 tutorial is due, Play and Resume leave the flag as it was instead of switching
// it off.
void InputManager::ControlInput(GameState state) {
    if (state != GameState::Play && state != GameState::Resume) {
        _isInputEnabled = false;
        return;
    }
    // During the level-1 tutorial its own steps switch input on and off.
    if (IsLevel1TutorialDue()) return;
    _isInputEnabled = true;
}

bool InputManager::IsLevel1TutorialDue() {
    if (!_tutorialController) return false;
    const ITutorialDefinition* due =
        _tutorialController->WillShowTutorial(TutorialKind::MultiStepsHard);
    if (due == nullptr) return false;
    const auto* level1 = dynamic_cast<const ITutorialDefinition*>(level1Tutorial.Get());
    return level1 != nullptr && due->TutorialName() == level1->TutorialName();
}

// The weak reference empties when the item is destroyed, so the raw pointer is then not handed
// out.
IClickable* InputManager::CurrentTouchItem() const {
    return _currentTouchComponent ? _currentTouchItem : nullptr;
}

void InputManager::SetCurrent(IClickable* item, engine::Component* component) {
    _currentTouchItem = item;
    _currentTouchComponent = engine::Ref<engine::Component>(component);
}

void InputManager::Update() {
    if (!_isInputEnabled) return;
    // A gesture that a UI element took never reaches the board.
    if (engine::EventSystem::IsPointerConsumedByUI(0)) return;

    if (engine::Input::GetMouseButton(0)) {
        engine::Camera* camera = _camera.Get();
        if (camera == nullptr) return;
        const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
        physics::RaycastHit hit;
        // The thin ray goes first; only when it misses does the 0.2-radius sphere catch a near
        // miss.
        const bool found = physics::Physics::Raycast(ray, hit, physics::kInfinity, layerMask) ||
                           physics::Physics::SphereCast(ray, kSphereCastRadius, hit,
                                                        physics::kInfinity, layerMask);
        IClickable* current = CurrentTouchItem();
        if (!found) {
            if (current != nullptr) current->OnFingerOut();
            SetCurrent(nullptr, nullptr);
            return;
        }
        physics::Rigidbody* body = hit.rigidbody.Get();
        IClickable* item = body ? body->gameObject()->GetComponent<IClickable>() : nullptr;
        // The old highlight stays here: sliding from item A onto an unclickable B and releasing
        // still selects A.
        if (item == nullptr || item == current || !item->IsClickable()) return;
        if (current != nullptr) current->OnFingerOut();
        item->OnFingerEnter();
        SetCurrent(item, dynamic_cast<engine::Component*>(item));
        return;
    }

    if (engine::Input::GetMouseButtonUp(0)) {
        IClickable* current = CurrentTouchItem();
        if (current == nullptr) return;
        // Cleared before the callbacks, so CurrentTouchItem already reads null while they run.
        SetCurrent(nullptr, nullptr);
        current->OnFingerOut();
        current->OnSelect();
        if (!_firstInputReceived) {
            // Set before firing, so a listener that asks IsFirstInputReceived gets true.
            _firstInputReceived = true;
            if (_signalBus) _signalBus->Fire<PevSignalFirstInput>();
        }
    }
}

void InputManager::Dispose() {
    _stateSubscription.Reset();
}

void InputManager::OnDestroy() {
    Dispose();
}

}  // namespace pev
