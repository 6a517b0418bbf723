#include "qa/solver/level_solver.h"

#include <algorithm>
#include <utility>

#include "gameplay/board/item_base.h"
#include "gameplay/board/platform_piece.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/pointer_event_data.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace pev {

void LevelSolver::Construct(std::shared_ptr<ItemHolder> itemHolder,
                            engine::Ref<InputManager> inputManager,
                            std::shared_ptr<CameraHolder> cameraHolder,
                            std::shared_ptr<PopupManager> popupManager,
                            engine::Ref<PlatformController> platformController) {
    _itemHolder = std::move(itemHolder);
    _inputManager = inputManager;
    _cameraHolder = std::move(cameraHolder);
    _popupManager = std::move(popupManager);
    _platformController = platformController;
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
    // A finger there would press the UI element above the item (a bar, a shop button).
    if (const engine::EventSystem* events = engine::EventSystem::current()) {
        engine::PointerEventData pointer;
        pointer.position = {screen.x, screen.y};
        std::vector<engine::RaycastResult> overUi;
        events->RaycastAll(pointer, overUi);
        if (!overUi.empty()) return false;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    physics::RaycastHit hit;
    const bool found = physics::Physics::Raycast(ray, hit, physics::kInfinity, input->layerMask) ||
                       physics::Physics::SphereCast(ray, InputManager::kSphereCastRadius, hit,
                                                    physics::kInfinity, input->layerMask);
    return found && hit.rigidbody.Get() == body;
}

std::map<std::int32_t, int> LevelSolver::BarCounts() const {
    std::map<std::int32_t, int> counts;
    const PlatformController* bar = _platformController.Get();
    if (bar == nullptr) return counts;
    for (const PlatformPiece* piece : bar->GetAllPlatforms()) {
        if (piece == nullptr || piece->Item == nullptr) continue;
        if (piece->State == PlatformState::Rented || piece->State == PlatformState::Full)
            ++counts[piece->Item->GetID()];
    }
    return counts;
}

bool LevelSolver::Refused(const ItemBase& item) const {
    const float now = engine::Time::time();
    return std::any_of(_refused.begin(), _refused.end(), [&](const auto& entry) {
        return entry.first.Get() == &item && entry.second > now;
    });
}

void LevelSolver::CollectReachable(const ItemHolder::Kinds& kinds,
                                   std::map<std::int32_t, std::vector<ItemBase*>>& out) const {
    for (const auto& [kind, items] : kinds) {
        for (IGameplayItem* candidate : items) {
            auto* item = dynamic_cast<ItemBase*>(candidate);
            if (item != nullptr && !Refused(*item) && IsReachable(*item)) out[kind].push_back(item);
        }
    }
}

ItemBase* LevelSolver::ChooseItem() const {
    if (!_itemHolder) return nullptr;
    std::map<std::int32_t, std::vector<ItemBase*>> goals, extras;
    CollectReachable(_itemHolder->GoalItems(), goals);
    CollectReachable(_itemHolder->ExtraItems(), extras);
    const std::map<std::int32_t, int> bar = BarCounts();
    int used = 0;
    for (const auto& [kind, count] : bar) used += count;
    const int slots =
        _platformController ? static_cast<int>(_platformController->GetAllPlatforms().size()) : 7;
    const int free = slots - used;

    // Kinds the bar can finish now come first, so the bar never fills with halves; goal kinds
    // before other kinds at each step, other kinds first only when room runs short.
    auto rank = [&](std::int32_t kind, std::size_t reachable, bool isGoal) {
        auto it = bar.find(kind);
        const int inBar = it == bar.end() ? 0 : it->second % 3;
        const bool finishable = inBar + static_cast<int>(reachable) >= 3;
        if (finishable && inBar > 0) return 7;
        if (finishable && isGoal) return 6;
        if (finishable && free <= 3) return 5;
        if (inBar > 0 && isGoal) return 4;
        if (isGoal) return 3;
        if (finishable) return 2;
        return inBar > 0 ? 1 : 0;
    };
    ItemBase* best = nullptr;
    int bestRank = -1, bestInBar = -1;
    std::size_t bestReach = 0;
    for (const auto* kinds : {&goals, &extras}) {
        const bool isGoal = kinds == &goals;
        for (const auto& [kind, items] : *kinds) {
            if (items.empty()) continue;
            const int r = rank(kind, items.size(), isGoal);
            auto it = bar.find(kind);
            const int inBar = it == bar.end() ? 0 : it->second % 3;
            if (r > bestRank || (r == bestRank && inBar > bestInBar) ||
                (r == bestRank && inBar == bestInBar && items.size() > bestReach)) {
                best = items.front();
                bestRank = r;
                bestInBar = inBar;
                bestReach = items.size();
            }
        }
    }
    return best;
}

void LevelSolver::NoteUnselectedTap() {
    ItemBase* tapped = _lastTapped.Get();
    _lastTapped = {};
    if (tapped == nullptr || !_itemHolder) return;
    const auto& all = _itemHolder->AllItems();
    const bool stillOnBoard =
        std::find(all.begin(), all.end(), static_cast<IGameplayItem*>(tapped)) != all.end();
    if (!stillOnBoard) return;
    const float now = engine::Time::time();
    std::erase_if(_refused, [&](const auto& entry) { return !entry.first || entry.second <= now; });
    _refused.emplace_back(engine::Ref<ItemBase>(tapped), now + kRefusedTime);
}

void LevelSolver::Update() {
    const float now = engine::Time::time();
    if (now - _lastTapTime < kTapInterval) return;
    if (engine::Input::PointerScriptRunning() || !BoardTakesInput()) return;
    NoteUnselectedTap();
    ItemBase* item = ChooseItem();
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    if (item == nullptr || camera == nullptr) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(item->transform()->position());
    const engine::Vector2 point{screen.x, screen.y};
    // Down in one frame, up in a later one: the input manager selects on release.
    engine::Input::PlayPointerScript({{true, point}, {false, point}});
    _lastTapTime = now;
    ++_taps;
    _lastTapped = engine::Ref<ItemBase>(item);
}

}  // namespace pev
