/*
 * Plays a level by tapping one board item at a time. Each frame Update checks that the tap
 * interval has passed, the pointer is idle and the board takes input, then judges the previous
 * tap, asks Choose for an item and feeds a press and release at its screen point. Choose reads the
 * registries and the bar afresh each time, sorts items by what ReachOf says of them, and weighs
 * finishing triples against digging. Only the last tap and the list of refused items carry over
 * between choices, and NoteUnselectedTap must run before Choose so that a tap without effect is
 * not repeated at once. The other queries are const and leave that state alone, so a caller may
 * ask them between taps.
 */
#include "qa/solver/level_solver.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <tuple>
#include <utility>

#include "gameplay/board/daily_event_item.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/platform_piece.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/runtime.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/pointer_event_data.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tutorial/definitions/tutorial_multi_steps.h"
#include "tutorial/steps/level/tutorial_step_boosters.h"
#include "tutorial/steps/tutorial_step_popups.h"
#include "tutorial/steps/tutorial_step_waits.h"

namespace pev {

namespace {

constexpr int kTriple = 3;

// A missing or kinematic body counts as resting, because its velocity says nothing about the pile.
// ReachOf still rejects an item without a body through its own check.
float Speed(const ItemBase& item) {
    const auto* body = item.gameObject()->GetComponent<physics::Rigidbody>();
    if (body == nullptr || body->isKinematic()) return 0.0f;
    return body->velocity().magnitude();
}

// What the solver knows of one kind for one choice.
struct KindState {
    // True for kinds from the goal registry, which get precedence in the triple choice and extra
    // points in a dig.
    bool goal = false;
    int inBar = 0;  // items of an unfinished triple in the bar
    // Counts refused and unreachable items too, so it can be larger than the size of `reach`.
    int onBoard = 0;
    std::vector<ItemBase*> reach;
};

}  // namespace

// Filled in by the injector through di::InjectAccess. The methods test each dependency for null
// before use, and without an input manager BoardInputEnabled is false, so an Update before
// injection taps nothing.
void LevelSolver::Construct(std::shared_ptr<ItemHolder> itemHolder,
                            engine::Ref<InputManager> inputManager,
                            std::shared_ptr<CameraHolder> cameraHolder,
                            std::shared_ptr<PopupManager> popupManager,
                            engine::Ref<PlatformController> platformController,
                            di::Optional<IGetCurrentTutorial> tutorials) {
    _itemHolder = std::move(itemHolder);
    _inputManager = inputManager;
    _cameraHolder = std::move(cameraHolder);
    _popupManager = std::move(popupManager);
    _platformController = platformController;
    _tutorials = std::move(tutorials);
}

bool LevelSolver::BoardInputEnabled() const {
    const InputManager* input = _inputManager.Get();
    return input != nullptr && input->IsInputEnabled();
}

std::string LevelSolver::RunningTutorial() const {
    const TutorialAbstract* tutorial = _tutorials ? _tutorials->GetCurrentTutorial() : nullptr;
    return tutorial ? tutorial->tutorialName : "";
}

std::optional<LevelSolver::TutorialHold> LevelSolver::TutorialHoldingInput() const {
    // A cast of null yields null, so no tutorial and a tutorial of another type both end in "no
    // hold" on the next line.
    const auto* tutorial = dynamic_cast<const TutorialMultiSteps*>(
        _tutorials ? _tutorials->GetCurrentTutorial() : nullptr);
    if (tutorial == nullptr) return std::nullopt;
    // Judged on the whole tutorial: in the shipped ones such a wait is the last, so one past
    // it has ended as well.
    for (const auto& step : tutorial->tutorialSteps) {
        // An empty step reference fails every cast below and is passed over.
        const TutorialStepAbstract* waiting = step.Get();
        const char* awaits = nullptr;
        if (dynamic_cast<const TutorialStepPressBoosterButtonAndOpenPopup*>(waiting))
            awaits = "a booster button press";
        else if (dynamic_cast<const TutorialStepWaitForButtonsPressedAndClosePopup*>(waiting))
            awaits = "a press on its popup's buttons";
        else if (dynamic_cast<const TutorialStepWaitForPopupClose*>(waiting))
            awaits = "its popup to be closed";
        else if (dynamic_cast<const TutorialStepWaitForTapAnywhere*>(waiting))
            awaits = "a tap on its popup";
        // The first matching step in list order names the hold, and later ones are not looked at.
        if (awaits != nullptr) return TutorialHold{tutorial->tutorialName, awaits};
    }
    return std::nullopt;
}

bool LevelSolver::BoardTakesInput() const {
    // The input manager has the first word: when it is off or absent, neither the popup stack nor
    // the tutorial can allow a tap.
    if (!BoardInputEnabled()) return false;
    if (!_popupManager || _popupManager->PopupStack().empty()) return true;
    // A board tutorial's hint stays open while it waits for the items it lit; whether a tap
    // gets past it is the reach test's to say.
    return !RunningTutorial().empty() && !TutorialHoldingInput();
}

// Uses the same speed limit as ReachOf, but over every item on the board, including ones the
// solver has no wish to tap. Entries that are not an ItemBase count as settled, as does a missing
// holder.
bool LevelSolver::PileSettled() const {
    if (!_itemHolder) return true;
    return std::all_of(_itemHolder->AllItems().begin(), _itemHolder->AllItems().end(),
                       [](IGameplayItem* candidate) {
                           auto* item = dynamic_cast<ItemBase*>(candidate);
                           return item == nullptr || Speed(*item) <= kRestingSpeed;
                       });
}

std::string LevelSolver::UiElementAt(engine::Vector2 point) {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return "";
    engine::PointerEventData pointer;
    pointer.position = point;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(pointer, hits);
    if (hits.empty() || !hits.front().gameObject) return "";
    // The path is built from the leaf upwards by putting each parent in front: a button "Ok" in
    // "Panel" in "Canvas" comes out as "Canvas/Panel/Ok".
    std::string path = hits.front().gameObject->name();
    for (engine::Transform* parent = hits.front().gameObject->transform()->parent();
         parent != nullptr; parent = parent->parent()) {
        path = parent->gameObject()->name() + "/" + path;
    }
    return path;
}

// The tests run from cheap to costly and the first that fails gives the answer, so a moving item
// under a bar reports Moving, not UnderUi. `blocker` is written only when the result is Covered,
// so callers set it to null beforehand.
LevelSolver::Reach LevelSolver::ReachOf(const ItemBase& item, ItemBase** blocker) const {
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    const InputManager* input = _inputManager.Get();
    auto* body = item.gameObject()->GetComponent<physics::Rigidbody>();
    if (camera == nullptr || input == nullptr || body == nullptr || !item.IsClickable())
        return Reach::NotClickable;
    if (Speed(item) > kRestingSpeed) return Reach::Moving;
    const engine::Vector3 screen = camera->WorldToScreenPoint(item.transform()->position());
    // A finger there would press the UI element above the item (a bar, a shop button).
    if (const engine::EventSystem* events = engine::EventSystem::current()) {
        engine::PointerEventData pointer;
        pointer.position = {screen.x, screen.y};
        std::vector<engine::RaycastResult> overUi;
        events->RaycastAll(pointer, overUi);
        if (!overUi.empty()) return Reach::UnderUi;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    physics::RaycastHit hit;
    // The sphere cast runs only when the thin ray hits nothing, which lets a near miss still
    // count. If the ray does hit something, that hit stands, even if a sphere would have met the
    // item.
    const bool found = physics::Physics::Raycast(ray, hit, physics::kInfinity, input->layerMask) ||
                       physics::Physics::SphereCast(ray, InputManager::kSphereCastRadius, hit,
                                                    physics::kInfinity, input->layerMask);
    if (!found) return Reach::Missed;
    // Bodies are compared rather than colliders, so a hit on any collider attached to the item's
    // body counts as the item.
    if (hit.rigidbody.Get() == body) return Reach::Reachable;
    physics::Rigidbody* other = hit.rigidbody.Get();
    auto* covering = other ? other->gameObject()->GetComponent<ItemBase>() : nullptr;
    // Something other than an item was hit, or a collider without a body. No tap can lift it away,
    // so it is not reported as a cover.
    if (covering == nullptr) return Reach::Missed;
    if (blocker != nullptr) *blocker = covering;
    return Reach::Covered;
}

std::map<std::int32_t, int> LevelSolver::BarCounts() const {
    std::map<std::int32_t, int> counts;
    const PlatformController* bar = _platformController.Get();
    if (bar == nullptr) return counts;
    // Kinds with nothing in the bar get no entry, so readers must treat a missing key as zero.
    for (const PlatformPiece* piece : bar->GetAllPlatforms()) {
        if (piece == nullptr || piece->Item == nullptr) continue;
        if (piece->State == PlatformState::Rented || piece->State == PlatformState::Full)
            ++counts[piece->Item->GetID()];
    }
    return counts;
}

int LevelSolver::FreeSlots(const std::map<std::int32_t, int>& bar) const {
    // Without a controller seven slots are assumed. With seven slots and a bar of two of one kind
    // and one of another, 7 - 3 leaves 4 free.
    const int slots =
        _platformController ? static_cast<int>(_platformController->GetAllPlatforms().size()) : 7;
    int used = 0;
    for (const auto& entry : bar) used += entry.second;
    return slots - used;
}

// Matches the very item, not its kind, so others of the same kind can still be tapped. An entry
// whose time has run out no longer counts, even before NoteUnselectedTap removes it.
bool LevelSolver::Refused(const ItemBase& item) const {
    const float now = engine::Time::time();
    return std::any_of(_refused.begin(), _refused.end(), [&](const auto& entry) {
        return entry.first.Get() == &item && entry.second > now;
    });
}

// Returns the first match, goal kinds before extra ones, with no weighing. It does not look at
// free slots or at the win hold, so a caller that cares must check those itself.
ItemBase* LevelSolver::ItemToFillTheBar() const {
    if (!_itemHolder) return nullptr;
    const std::map<std::int32_t, int> bar = BarCounts();
    for (const auto* registry : {&_itemHolder->GoalItems(), &_itemHolder->ExtraItems()}) {
        for (const auto& [kind, items] : *registry) {
            auto it = bar.find(kind);
            // A third item would complete the triple and free slots instead of filling one. The
            // raw count is used here, so a kind with three in the bar is skipped as well.
            if (it != bar.end() && it->second >= kTriple - 1) continue;
            for (IGameplayItem* candidate : items) {
                auto* item = dynamic_cast<ItemBase*>(candidate);
                if (item != nullptr && !Refused(*item) && IsReachable(*item)) return item;
            }
        }
    }
    return nullptr;
}

// Surveys the board once, then tries the choices in order: complete a triple, lift an event item,
// dig. An empty result means no tap this time, and the next Update asks again.
LevelSolver::Choice LevelSolver::Choose() const {
    if (!_itemHolder) return {};
    const std::map<std::int32_t, int> bar = BarCounts();
    const int free = FreeSlots(bar);
    if (free <= 0) return {};

    std::map<std::int32_t, KindState> kinds;
    std::vector<std::pair<std::int32_t, ItemBase*>> coveredBy;  // kind of a covered item, cover
    for (const auto* registry : {&_itemHolder->GoalItems(), &_itemHolder->ExtraItems()}) {
        const bool goal = registry == &_itemHolder->GoalItems();
        for (const auto& [kind, items] : *registry) {
            KindState& state = kinds[kind];
            state.goal = goal;
            auto it = bar.find(kind);
            // A complete triple may still be counted in the bar. The remainder leaves only the
            // unfinished part: a count of 4 gives 1, and 3 gives 0.
            state.inBar = it == bar.end() ? 0 : it->second % kTriple;
            for (IGameplayItem* candidate : items) {
                auto* item = dynamic_cast<ItemBase*>(candidate);
                if (item == nullptr) continue;
                ++state.onBoard;
                // A refused item still counts as on the board, but it is neither a candidate nor a
                // reason to lift what lies on it.
                if (Refused(*item)) continue;
                ItemBase* blocker = nullptr;
                const Reach reach = ReachOf(*item, &blocker);
                if (reach == Reach::Reachable) state.reach.push_back(item);
                if (reach == Reach::Covered) coveredBy.emplace_back(kind, blocker);
            }
        }
    }
    // The goal items are counted across all goal kinds, so this must wait until both registries
    // are read. Clearing `reach` takes the last one out of both the triple and the dig choice,
    // while its cover may still be lifted.
    if (_holdWin) {
        int goalsOnBoard = 0;
        for (const auto& [kind, state] : kinds)
            if (state.goal) goalsOnBoard += state.onBoard;
        if (goalsOnBoard <= 1)
            for (auto& [kind, state] : kinds)
                if (state.goal) state.reach.clear();
    }
    // What lifting an item would uncover: the last item of a pair in the bar weighs most
    // (it finishes with one slot), then the rest of a single in the bar, then goal items.
    std::map<const ItemBase*, int> uncovers;
    for (const auto& [kind, blocker] : coveredBy) {
        const KindState& state = kinds[kind];
        // Weights add up per cover: an item lying on the third of a pair and on a goal item whose
        // kind is not in the bar gets 12 + 2 = 14.
        uncovers[blocker] += state.inBar == 2 ? 12 : state.inBar == 1 ? 4 : state.goal ? 2 : 0;
    }
    // Held for the event items (a scripted wait for them): dig towards the buried ones first,
    // before the last goal item is all that is left to lie on them.
    if (_holdWin) {
        if (const engine::Runtime* runtime = engine::Runtime::Current()) {
            for (DailyEventItem* eventItem : runtime->FindObjectsOfType<DailyEventItem>(false)) {
                if (eventItem->IsFlying()) continue;
                ItemBase* blocker = nullptr;
                if (ReachOf(*eventItem, &blocker) == Reach::Covered && blocker != nullptr)
                    uncovers[blocker] += kTriple * 4;
            }
        }
    }
    auto weight = [&](const ItemBase* item) {
        auto it = uncovers.find(item);
        return it == uncovers.end() ? 0 : it->second;
    };
    // Needs a non-empty list, since it dereferences the result. With equal weights the first item
    // wins.
    auto bestOf = [&](const std::vector<ItemBase*>& items) {
        return *std::max_element(items.begin(), items.end(),
                                 [&](auto* a, auto* b) { return weight(a) < weight(b); });
    };

    // 1. The rest of a triple the bar has begun, when it is all in reach and fits.
    // 2. A new triple wholly in reach.
    using Key = std::tuple<int, int, int, int>;
    ItemBase* best = nullptr;
    Key bestKey{-1, 0, 0, 0};
    for (const auto& [kind, state] : kinds) {
        const int missing = kTriple - state.inBar;
        const int reach = static_cast<int>(state.reach.size());
        // The whole remainder must be tappable and have room now. With one in the bar, two must be
        // in reach and two slots free; a new triple needs three of each.
        if (reach < missing || free < missing) continue;
        int uncovered = 0;
        for (const ItemBase* item : state.reach) uncovered += weight(item);
        // Compared from left to right: a begun triple first, then a goal kind, then how far it has
        // come or how much it uncovers, then the number in reach. A goal pair with one in reach,
        // {1,1,2,1}, beats a goal single with two, {1,1,1,2}, and both beat a new goal triple such
        // as {0,1,14,3}.
        const Key key{state.inBar > 0 ? 1 : 0, state.goal ? 1 : 0,
                      state.inBar > 0 ? state.inBar : uncovered, reach};
        if (key > bestKey) {
            bestKey = key;
            best = bestOf(state.reach);
        }
    }
    if (best != nullptr) return {best, false};

    // An event item never takes a slot: lifting one that lies on what the solver needs is
    // free, and is the only way to reach what it covers.
    ItemBase* eventBlocker = nullptr;
    // Below zero, so that an event item whose cover carries no weight can still be chosen.
    int eventWeight = -1;
    for (const auto& [kind, blocker] : coveredBy) {
        auto* eventItem = dynamic_cast<DailyEventItem*>(blocker);
        if (eventItem == nullptr || eventItem->IsFlying() || Refused(*eventItem)) continue;
        // The event item may itself be buried or moving, so it must pass the reach test of its own
        // before it is picked.
        if (weight(eventItem) > eventWeight && ReachOf(*eventItem) == Reach::Reachable) {
            eventWeight = weight(eventItem);
            eventBlocker = eventItem;
        }
    }
    if (eventBlocker != nullptr) return {eventBlocker, false};

    // 3. Dig: one item that does not finish a triple, never into the last free slot.
    if (free < 2) return {};
    // Scores can be negative, so the start must lie below any of them for a poor dig to be taken
    // when there is no better.
    int bestScore = std::numeric_limits<int>::min();
    for (const auto& [kind, state] : kinds) {
        for (ItemBase* item : state.reach) {
            // A kind the bar holds pairs up without opening another. A new single with few
            // slots left needs two more of them before it frees any. More of a kind on the
            // board, more chance its triple comes.
            const bool opens = state.inBar == 0;
            // A goal kind with one in the bar, one in reach, six on the board and a cover weight
            // of 4 scores 4 + 5 + 3 + 2 = 14. A new non-goal single with three slots free, three
            // on the board and no weight scores -6 + 1 = -5.
            const int score = weight(item) + (opens ? 0 : 5) + (opens && free <= 3 ? -6 : 0) +
                              (state.goal ? 3 : 0) + (state.reach.size() >= 2 ? 2 : 0) +
                              std::min(state.onBoard, 9) / 3;
            if (score > bestScore) {
                bestScore = score;
                best = item;
            }
        }
    }
    // The item is null when nothing is in reach, so callers must test it whatever `dig` says.
    return {best, true};
}

ItemBase* LevelSolver::ChooseItem() const {
    return Choose().item;
}

std::string LevelSolver::DescribeBoard() const {
    std::ostringstream out;
    const std::map<std::int32_t, int> bar = BarCounts();
    out << "bar:";
    for (const auto& [kind, count] : bar) out << " kind " << kind << " x" << count;
    out << " (" << FreeSlots(bar) << " free)";
    if (!_itemHolder) return out.str();
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    // Indexed by the value of Reach, so the order must follow the enum. A new enumerator needs a
    // name at the same place.
    static constexpr const char* kReachNames[] = {"reachable", "not clickable", "moving",
                                                  "under UI",  "covered",       "missed"};
    for (const auto* registry : {&_itemHolder->GoalItems(), &_itemHolder->ExtraItems()}) {
        for (const auto& [kind, items] : *registry) {
            out << "\n  kind " << kind << (registry == &_itemHolder->GoalItems() ? " (goal)" : "")
                << ":";
            for (IGameplayItem* candidate : items) {
                auto* item = dynamic_cast<ItemBase*>(candidate);
                if (item == nullptr) continue;
                const Reach reach = ReachOf(*item);
                out << " [" << kReachNames[static_cast<int>(reach)];
                if (camera != nullptr) {
                    const engine::Vector3 screen =
                        camera->WorldToScreenPoint(item->transform()->position());
                    if (reach == Reach::UnderUi)
                        out << " '" << UiElementAt({screen.x, screen.y}) << "'";
                    out << " at " << static_cast<int>(screen.x) << ","
                        << static_cast<int>(screen.y);
                }
                out << "]";
            }
        }
    }
    return out.str();
}

// Judges the previous tap by its effect: an item still among the holder's items was not taken. The
// reference is cleared first, so each tap is judged once.
void LevelSolver::NoteUnselectedTap() {
    ItemBase* tapped = _lastTapped.Get();
    _lastTapped = {};
    if (tapped == nullptr || !_itemHolder) return;
    const auto& all = _itemHolder->AllItems();
    const bool stillOnBoard =
        std::find(all.begin(), all.end(), static_cast<IGameplayItem*>(tapped)) != all.end();
    if (!stillOnBoard) return;
    const float now = engine::Time::time();
    // Drops expired entries and those whose item is gone, which keeps the list short. A tap at
    // 10.0 s judged at 10.3 s is then refused until 12.3 s.
    std::erase_if(_refused, [&](const auto& entry) { return !entry.first || entry.second <= now; });
    _refused.emplace_back(engine::Ref<ItemBase>(tapped), now + kRefusedTime);
}

void LevelSolver::Update() {
    const float now = engine::Time::time();
    if (now - _lastTapTime < kTapInterval) return;
    // The earlier press and release must have played out before its result can be judged or a new
    // script fed.
    if (engine::Input::PointerScriptRunning() || !BoardTakesInput()) return;
    NoteUnselectedTap();
    const Choice choice = Choose();
    engine::Camera* camera = _cameraHolder ? _cameraHolder->GetGameplayCamera() : nullptr;
    if (choice.item == nullptr || camera == nullptr) return;
    // A dig decides on what lies where: let the pile come to rest first.
    if (choice.dig && now - _lastTapTime < kSettleTime && !PileSettled()) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(choice.item->transform()->position());
    const engine::Vector2 point{screen.x, screen.y};
    // Down in one frame, up in a later one: the input manager selects on release.
    engine::Input::PlayPointerScript({{true, point}, {false, point}});
    // The time is set only when a tap is really sent, so a frame that finds nothing to tap tries
    // again on the next one.
    _lastTapTime = now;
    ++_taps;
    _lastTapped = engine::Ref<ItemBase>(choice.item);
}

}  // namespace pev
