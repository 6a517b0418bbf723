/*
 * Runs the two pre-level effects as a round trip: a start signal makes a controller create its
 * intro item, and when that item's clip ends, the item calls back to create the rockets or
 * hourglasses. Items that the controller did not create can call the effect methods too. A missing
 * effect controller or signal bus makes the matching step do nothing.
 */
#include "boosters/pre_level/menu_play_power_up_controllers.h"

#include <utility>

#include "foundation/async/task_extensions.h"
#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

// Gives null when the instantiator or template is missing, so callers must accept null. A missing
// holder is no failure: the item is created without a parent.
template <class T>
T* CreateIntroItem(const std::shared_ptr<di::IInstantiator>& instantiator,
                   const engine::Ref<const engine::ObjectTemplate>& prefab,
                   const std::shared_ptr<UIHolder>& uiHolder) {
    if (!instantiator || !prefab) return nullptr;
    engine::InstantiateOptions options;
    options.parent = uiHolder ? uiHolder->GetWindowsTransform() : nullptr;
    return instantiator->InstantiatePrefabForComponent<T>(*prefab, options);
}

}  // namespace

void MenuPlayRocketController::Constructor(
    di::Optional<IRocketController> rocketController, di::Optional<UIHolder> uiHolder,
    std::shared_ptr<di::IInstantiator> instantiator, di::Optional<di::SignalBus> signalBus,
    engine::Ref<const engine::ObjectTemplate> menuPlayRocketUIPrefab) {
    _rocketController = rocketController.Get();
    _uiHolder = uiHolder.Get();
    _instantiator = std::move(instantiator);
    _signalBus = signalBus.Get();
    _menuPlayRocketUIPrefab = std::move(menuPlayRocketUIPrefab);
    // Without a bus no signal can create the item, but CreateRockets still works when called
    // directly.
    if (_signalBus) {
        _uiStart = _signalBus->Subscribe<IPevSignalMenuPlayEvents::MenuPlayRocketUIStart>(
            [this](const IPevSignalMenuPlayEvents::MenuPlayRocketUIStart&) {
                CreateMenuPlayRocketUI();
            });
    }
}

engine::Vector3 MenuPlayRocketController::LaunchPoint() const {
    // The overlay's intro items are not this controller's own: those volleys leave from the
    // origin.
    const MenuPlayRocketUI* own = _menuPlayRocketUI.Get();
    if (own == nullptr) return engine::Vector3::zero();
    // The anchor is a UI position, so it is converted to a world position, with an offset of 3,
    // before rockets can start there.
    return UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(
        own->GetRocketTransform(), kLaunchWorldOffset);
}

void MenuPlayRocketController::CreateRockets() {
    if (!_rocketController) return;
    // Taken once, so both volleys leave from the same point.
    const engine::Vector3 from = LaunchPoint();
    for (int volley = 0; volley < 2; ++volley) {
        // Not awaited: the second volley starts without waiting for the first to finish, giving 2
        // x 3 = 6 rockets.
        TaskExtensions::FireAndForget(
            _rocketController->CreateRockets(RocketCount, from, SpawnWaitMilliSeconds).AsTask());
    }
}

void MenuPlayRocketController::CreateMenuPlayRocketUI() {
    // Only the latest item is remembered. If creation gives null, the reference is empty and
    // LaunchPoint falls back to the origin.
    _menuPlayRocketUI = engine::Ref<MenuPlayRocketUI>(
        CreateIntroItem<MenuPlayRocketUI>(_instantiator, _menuPlayRocketUIPrefab, _uiHolder));
}

void MenuPlayRocketController::Dispose() {
    _uiStart.Reset();
}

void MenuPlayHourglassController::Constructor(
    di::Optional<HourglassController> hourglassController, di::Optional<UIHolder> uiHolder,
    std::shared_ptr<di::IInstantiator> instantiator, di::Optional<di::SignalBus> signalBus,
    engine::Ref<const engine::ObjectTemplate> menuPlayHourglassUIPrefab) {
    _hourglassController = hourglassController.Get();
    _uiHolder = uiHolder.Get();
    _instantiator = std::move(instantiator);
    _signalBus = signalBus.Get();
    _menuPlayHourglassUIPrefab = std::move(menuPlayHourglassUIPrefab);
    if (_signalBus) {
        _uiStart = _signalBus->Subscribe<IPevSignalMenuPlayEvents::MenuPlayHourglassUIStart>(
            [this](const IPevSignalMenuPlayEvents::MenuPlayHourglassUIStart&) {
                CreateMenuPlayHourglassUI();
            });
    }
}

void MenuPlayHourglassController::CreateHourglass() {
    if (_hourglassController)
        _hourglassController->CreateHourglass(engine::Vector3::zero(), HourglassCount);
}

void MenuPlayHourglassController::CreateMenuPlayHourglassUI() {
    // The result is dropped because the hourglasses start at a fixed point and do not need the
    // item's position.
    CreateIntroItem<MenuPlayHourglassUI>(_instantiator, _menuPlayHourglassUIPrefab, _uiHolder);
}

void MenuPlayHourglassController::Dispose() {
    // Ends the callback, which holds a bare this.
    _uiStart.Reset();
}

}  // namespace pev
