#include "qa/solver/level_solver.h"

#include <utility>

#include "gameplay/board/item_base.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace pev {

void LevelSolver::Construct(std::shared_ptr<ItemHolder> itemHolder,
                            engine::Ref<InputManager> inputManager,
                            std::shared_ptr<CameraHolder> cameraHolder,
                            std::shared_ptr<PopupManager> popupManager) {
    _itemHolder = std::move(itemHolder);
    _inputManager = inputManager;
    _cameraHolder = std::move(cameraHolder);
    _popupManager = std::move(popupManager);
}

bool LevelSolver::BoardTakesInput() const {
    const InputManager* input = _inputManager.Get();
    if (input == nullptr || !input->IsInputEnabled()) return false;
    return !_popupManager || _popupManager->PopupStack().empty();
}

bool LevelSolver::IsReachable(const ItemBase& item) const {
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    const InputManager* input = _inputManager.Get();
    if (camera == nullptr || input == nullptr || !item.IsClickable()) return false;
    auto* body = item.gameObject()->GetComponent<physics::Rigidbody>();
    if (body == nullptr || body->velocity().magnitude() > kRestingSpeed) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(item.transform()->position());
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    physics::RaycastHit hit;
    const bool found = physics::Physics::Raycast(ray, hit, physics::kInfinity, input->layerMask) ||
                       physics::Physics::SphereCast(ray, InputManager::kSphereCastRadius, hit,
                                                    physics::kInfinity, input->layerMask);
    return found && hit.rigidbody.Get() == body;
}

ItemBase* LevelSolver::FirstReachable(const ItemHolder::Kinds& kinds, std::int32_t onlyKind) const {
    for (const auto& [kind, items] : kinds) {
        if (onlyKind >= 0 && kind != onlyKind) continue;
        for (IGameplayItem* candidate : items) {
            auto* item = dynamic_cast<ItemBase*>(candidate);
            if (item != nullptr && IsReachable(*item)) return item;
        }
    }
    return nullptr;
}

ItemBase* LevelSolver::ChooseItem() const {
    if (!_itemHolder) return nullptr;
    // The kind in hand first, until its triple is complete.
    if (_currentKind >= 0 && _tapsPerKind.count(_currentKind) &&
        _tapsPerKind.at(_currentKind) % 3 != 0) {
        for (const auto* kinds : {&_itemHolder->GoalItems(), &_itemHolder->ExtraItems()}) {
            if (ItemBase* item = FirstReachable(*kinds, _currentKind)) return item;
        }
    }
    if (ItemBase* goal = FirstReachable(_itemHolder->GoalItems(), -1)) return goal;
    return FirstReachable(_itemHolder->ExtraItems(), -1);
}

void LevelSolver::Update() {
    const float now = engine::Time::time();
    if (now - _lastTapTime < kTapInterval) return;
    if (engine::Input::PointerScriptRunning() || !BoardTakesInput()) return;
    ItemBase* item = ChooseItem();
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    if (item == nullptr || camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(item->transform()->position());
    const engine::Vector2 point{screen.x, screen.y};
    // Down in one frame, up in a later one: the input manager selects on release.
    engine::Input::PlayPointerScript({{true, point}, {false, point}});
    _lastTapTime = now;
    ++_taps;
    _currentKind = item->GetID();
    ++_tapsPerKind[_currentKind];
}

}  // namespace pev
