/*
 * Turns a request for hourglasses into flying trails and a time bonus. CreateHourglass works out
 * the timer's world position once and starts one trail per hourglass, and each trail fires the
 * bonus signal when it lands.
 */
#include "boosters/hourglass/hourglass_controller.h"

#include <utility>

#include "boosters/hourglass/hourglass_trail.h"
#include "gameplay/board/ui_position_to_world_position_helper.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/rect_transform.h"
#include "startup/signals/match3d_signals.h"

namespace pev {
namespace {

// Takes the bus as an argument so that a landing callback can use it without the controller.
// Without a bus nothing happens.
void FireTimeBonus(const std::shared_ptr<di::SignalBus>& bus) {
    if (bus)
        bus->Fire(
            IPevSignalCrownItemsEvents::HourglassMoveDone{HourglassController::IncreaseTimeCount});
}

}  // namespace

void HourglassController::Constructor(
    di::Optional<di::SignalBus> signalBus, di::Optional<UIHolder> uiHolder,
    std::shared_ptr<di::IInstantiator> instantiator,
    engine::Ref<const engine::ObjectTemplate> hourglassTrailPrefab) {
    _signalBus = signalBus.Get();
    _uiHolder = uiHolder.Get();
    _instantiator = std::move(instantiator);
    _hourglassTrailPrefab = std::move(hourglassTrailPrefab);
}

void HourglassController::CreateHourglass(engine::Vector3 createPosition, int count) {
    // Without a flight the bonus is granted at once, once per call.
    if (!_hourglassTrailPrefab) {
        // The count plays no part here: a call with 3 adds 10 seconds, while 3 landed trails add 3
        // x 10 = 30.
        IncreaseLevelTime();
        return;
    }
    const engine::Vector3 timer =
        _uiHolder ? _uiHolder->GetLevelTimerPosition() : engine::Vector3{};
    const engine::Vector3 destination =
        UIPositionToWorldPositionHelper::ConvertUIPositionToWorldPosition(timer, kTimerWorldOffset);
    // The trails of one call share start and destination; a count of zero or less starts none.
    for (int i = 0; i < count; ++i) CreateTrailEffect(createPosition, destination);
}

void HourglassController::IncreaseLevelTime() {
    FireTimeBonus(_signalBus);
}

HourglassTrail* HourglassController::CreateTrailEffect(engine::Vector3 createPosition,
                                                       engine::Vector3 endPosition) {
    // Checked again because this method is public and can be called directly. A null result means
    // no trail, and so no bonus on landing.
    if (!_hourglassTrailPrefab || !_instantiator) return nullptr;
    engine::InstantiateOptions options;
    options.parent = _uiHolder ? _uiHolder->GetWindowsTransform() : nullptr;
    options.position = createPosition;
    options.rotation = engine::Quaternion::identity();
    auto* trail = _instantiator->InstantiatePrefabForComponent<HourglassTrail>(
        *_hourglassTrailPrefab, options);
    if (trail == nullptr) return nullptr;
    // The bus, not this controller, is kept: the trail may land after the scene's services
    // were released.
    trail->StartMove(endPosition, [bus = _signalBus] { FireTimeBonus(bus); });
    // The trail destroys itself on arrival, so the caller must not hold on to this pointer.
    return trail;
}

}  // namespace pev
