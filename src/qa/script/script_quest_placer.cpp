/*
 * Plays quest placement on the map as a state machine that is stepped once per frame. The first
 * phase fixes the list of quest numbers; each quest then goes through a tap in the room, on its
 * first variation and on the confirm, and a waiting phase after each tap looks for the game's own
 * state to change. No pointer to a room or quest is kept between steps. Two subscriptions report
 * how a purchase ended: completed quests through the signal bus, a refusal through the log.
 */
#include "qa/script/script_quest_placer.h"

#include <algorithm>
#include <utility>

#include "foundation/models/concept_data_model.h"
#include "meta/buttons/decoration_buttons.h"
#include "meta/loading/concept_loader.h"
#include "meta/room/concept_controller.h"
#include "meta/room/concept_player_input_listener.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/runtime.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "qa/solver/level_solver.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/signals/meta_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {

namespace {

constexpr const char* kRoomTapButton = "RoomTapButton";
// Points tried across a quest's box, per side.
constexpr int kSamples = 7;

template <class T>
T* ActiveOfType(engine::Runtime& runtime, const std::function<bool(T&)>& which = {}) {
    for (T* candidate : runtime.FindObjectsOfType<T>(false)) {
        if (candidate && candidate->isActiveAndEnabled() && (!which || which(*candidate)))
            return candidate;
    }
    return nullptr;
}

}  // namespace

// Both callbacks capture this, so the object must stay where it was built while they are
// subscribed. They only record what they hear; Step acts on it at a later call.
ScriptQuestPlacer::ScriptQuestPlacer(engine::Runtime& runtime,
                                     std::shared_ptr<di::Container> project, int line,
                                     std::optional<int> count, int leave, double timeout)
    : runtime_(runtime),
      project_(std::move(project)),
      line_(line),
      count_(count),
      leave_(leave),
      timeout_(timeout) {
    if (auto bus = project_->TryResolve<di::SignalBus>()) {
        questCompleted_ = bus->Subscribe<IConceptEvents::QuestInspectCompleted>(
            [this](const IConceptEvents::QuestInspectCompleted& signal) {
                completed_.push_back(signal.QuestIndex);
            });
    }
    // The confirm logs its refusal when the stars are short.
    logReceived_ = engine::Debug::LogMessageReceived().Subscribe(
        [this](const std::string& message, const std::string&, engine::LogType) {
            if (message.find(ConceptVariationSelectCompleteButtonListener::kUnsuccessful) !=
                std::string::npos)
                refused_ = true;
        });
}

ScriptQuestPlacer::~ScriptQuestPlacer() = default;

ScriptQuestPlacer::Result ScriptQuestPlacer::Fail(std::string what) {
    failure_ = std::move(what);
    return Result::Failed;
}

// Restarts the timeout for the new phase. It also clears tapped_, so a phase that has just tapped
// must set it again after this call.
void ScriptQuestPlacer::Enter(Phase phase, double now) {
    phase_ = phase;
    phaseStart_ = now;
    tapped_ = false;
}

// Meant for right after TapControl returned false. A reason in failure_ means the control cannot
// be tapped at all; otherwise something covers it, and the phase tries again at the next step
// until its timeout.
ScriptQuestPlacer::Result ScriptQuestPlacer::NotTapped(const std::string& what, double now) {
    if (!failure_.empty()) return Result::Failed;
    return Wait("the " + what + " is covered by '" + covered_ + "'", now);
}

// With a timeout of 60 and a phase entered at 100, a call at 160 is still pending and the first
// one past it fails.
ScriptQuestPlacer::Result ScriptQuestPlacer::Wait(const std::string& what, double now) {
    if (now - phaseStart_ > timeout_) return Fail("timed out: " + what);
    return Result::Pending;
}

ConceptController* ScriptQuestPlacer::Room() const {
    auto* loader = runtime_.FindFirstObjectOfType<ConceptLoader>();
    return loader && loader->LoadedConcept() ? loader->ConceptController() : nullptr;
}

QuestVariationsController* ScriptQuestPlacer::Quest() const {
    ConceptController* room = Room();
    const Concept* definition = room ? room->Concept() : nullptr;
    if (!definition || next_ >= quests_.size()) return nullptr;
    // Quest numbers count from 1 and the definition's list from 0, so quest 3 is read from
    // Quests[2]. A number past the definition gives null, as does a missing room.
    const auto position = static_cast<std::size_t>(quests_[next_] - 1);
    if (position >= definition->Quests.size()) return nullptr;
    return room->QuestObject(definition->Quests[position].Get());
}

bool ScriptQuestPlacer::PopupOpen() const {
    auto* context = runtime_.FindFirstObjectOfType<PevSceneContext>();
    auto manager = context ? context->GetContainer()->TryResolve<PopupManager>() : nullptr;
    return manager && manager->ActivePopup() != nullptr;
}

// False has two meanings that NotTapped separates: a missing or non-interactable control fails the
// run, while a covered one only fills covered_ so the tap can be retried.
bool ScriptQuestPlacer::TapControl(AbstractButtonListener* listener, const std::string& what) {
    if (!listener) {
        Fail("there is no " + what);
        return false;
    }
    const engine::RectTransform* rect = listener->gameObject()->rectTransform();
    if (!listener->gameObject()->activeInHierarchy() || !listener->GetInteractable() || !rect) {
        Fail("the " + what + " is not interactable");
        return false;
    }
    const engine::Vector2 centre = engine::RectTransformUtility::ScreenCenter(*rect);
    // Another element over it (one still sliding away) would take the tap.
    const std::string under = LevelSolver::UiElementAt(centre);
    const std::string own = listener->gameObject()->name();
    // Matches when the path ends in the button's own name: for a button named Buy, Bar/Buy matches
    // and Bar/Shade does not. The length test comes first because the subtraction would wrap for a
    // path shorter than the name.
    if (under.size() < own.size() ||
        under.compare(under.size() - own.size(), own.size(), own) != 0) {
        covered_ = under;
        return false;
    }
    covered_.clear();
    engine::Input::PlayPointerScript({{true, centre}, {false, centre}});
    tapped_ = true;
    return true;
}

// Tries a grid of points over each enabled box of the quest and returns the first one where the
// input listener's own hit choice picks this quest, the point is on the screen and the topmost UI
// element is the tap catcher.
std::optional<engine::Vector2> ScriptQuestPlacer::QuestPoint(
    QuestVariationsController& quest) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    for (auto* box : quest.GetComponentsInChildren<physics::BoxCollider2D>()) {
        if (!box || !box->isActiveAndEnabled()) continue;
        for (int i = 0; i < kSamples * kSamples; ++i) {
            // The centre first, then the rest of the box.
            const int k = (i + (kSamples * kSamples) / 2) % (kSamples * kSamples);
            // Cell centres of a 7 by 7 grid, as fractions of the box measured from its middle: i =
            // 0 gives k = 24, column 3 and row 3, so u and v are 3.5 / 7 - 0.5 = 0. k = 0 gives
            // -3/7 for both, so the samples stay off the edges.
            const float u = (static_cast<float>(k % kSamples) + 0.5f) / kSamples - 0.5f;
            const float v = (static_cast<float>(k / kSamples) + 0.5f) / kSamples - 0.5f;
            const engine::Vector2 local =
                box->offset() + engine::Vector2(u * box->size().x, v * box->size().y);
            const engine::Vector3 world =
                box->transform()->TransformPoint(engine::Vector3(local.x, local.y, 0.0f));
            // The direction is zero, so this asks which colliders lie at the point itself. The
            // distance and ChooseHit come from the room's input listener, so the pick follows its
            // rule.
            const auto hits = physics::Physics2D::RaycastAll(
                {world.x, world.y}, {0.0f, 0.0f}, ConceptPlayerInputListener::kRayDistance);
            const int chosen = ConceptPlayerInputListener::ChooseHit(hits);
            if (chosen < 0) continue;
            const physics::BoxCollider2D* collider =
                hits[static_cast<std::size_t>(chosen)].collider.Get();
            // Another quest's collider may win where boxes overlap, and a tap there would not
            // reach this quest.
            if (!collider || collider->GetComponentInParent<QuestVariationsController>() != &quest)
                continue;
            const engine::Vector3 screen = camera->WorldToScreenPoint(world);
            const engine::Vector2 point(screen.x, screen.y);
            if (point.x < 0 || point.y < 0 || point.x > engine::Screen::width() ||
                point.y > engine::Screen::height())
                continue;
            // Only the room's tap catcher may take the tap there.
            const std::string under = LevelSolver::UiElementAt(point);
            const auto slash = under.rfind('/');
            if (under.substr(slash == std::string::npos ? 0 : slash + 1) != kRoomTapButton)
                continue;
            return point;
        }
    }
    // Not a failure yet: the TapQuest phase waits and samples again at the next step.
    return std::nullopt;
}

// Moves at most one phase per call. It must not be called again after Done, since next_ then lies
// past the end of quests_.
ScriptQuestPlacer::Result ScriptQuestPlacer::Step(double now) {
    // The timeout of the first phase starts at the first call, not at construction; a negative
    // value marks that it has not started.
    if (phaseStart_ < 0) phaseStart_ = now;
    // A tap plays over two frames; nothing is looked at before it has.
    if (tapped_ && engine::Input::PointerScriptRunning()) return Result::Pending;
    ConceptController* room = Room();
    switch (phase_) {
        case Phase::WaitReady: {
            if (!room || PopupOpen() || engine::Input::PointerScriptRunning())
                return Wait("the map shows no room, or a popup is open", now);
            auto model = project_->TryResolve<ConceptDataModel>();
            if (!model) return Fail("the game has no room progress");
            std::vector<std::int32_t> open;
            const auto& list = model->CurrentCompletedQuests();
            const auto quests = room->Concept() ? room->Concept()->Quests.size() : 0;
            // An entry of 0 means open, and so does a quest past the end of the progress list.
            for (std::size_t i = 0; i < quests; ++i) {
                if (i >= list.size() || list[i] == 0)
                    open.push_back(static_cast<std::int32_t>(i + 1));
            }
            // The leave limit is applied before the count: with open quests 2, 4, 5 and 7, leave 1
            // keeps 2, 4 and 5, and count 2 then keeps 2 and 4. leave_ must not be negative, as
            // the cast would turn it into a huge number.
            const std::size_t left = static_cast<std::size_t>(leave_);
            open.resize(open.size() > left ? open.size() - left : 0);
            if (count_ && open.size() > static_cast<std::size_t>(*count_))
                open.resize(static_cast<std::size_t>(*count_));
            if (open.empty())
                return Fail("there is no open quest to place in room " +
                            std::to_string(room->ConceptIndex()));
            quests_ = std::move(open);
            Enter(room->OnInspect() ? Phase::TapQuest : Phase::Brush, now);
            return Result::Pending;
        }
        case Phase::Brush:
            if (!TapControl(ActiveOfType<DecorationBrushButtonListener>(runtime_),
                            "decoration button"))
                return NotTapped("decoration button", now);
            Enter(Phase::WaitInspectMode, now);
            // Set after Enter, which cleared it, so the next Step waits until the tap has played.
            tapped_ = true;
            return Result::Pending;
        case Phase::WaitInspectMode:
            if (room && room->OnInspect()) {
                Enter(Phase::TapQuest, now);
                return Result::Pending;
            }
            return Wait("decoration mode did not start", now);
        case Phase::TapQuest: {
            QuestVariationsController* quest = Quest();
            if (!quest) return Fail("the room has no quest " + std::to_string(quests_[next_]));
            const auto point = QuestPoint(*quest);
            if (!point)
                return Wait(
                    "no point of the screen reaches quest " + std::to_string(quests_[next_]), now);
            engine::Input::PlayPointerScript({{true, *point}, {false, *point}});
            Enter(Phase::WaitInspected, now);
            tapped_ = true;
            return Result::Pending;
        }
        case Phase::WaitInspected:
            // Quest() is tested by itself first, as two nulls would otherwise compare equal and
            // pass for an inspected quest.
            if (room && Quest() && room->OnInspectQuestVariationsController() == Quest()) {
                Enter(Phase::Variation, now);
                return Result::Pending;
            }
            return Wait("quest " + std::to_string(quests_[next_]) + " was not inspected", now);
        case Phase::Variation: {
            auto* first = ActiveOfType<ConceptVariationSelectButtonListener>(
                runtime_, [](ConceptVariationSelectButtonListener& b) { return b._index == 1; });
            // A missing button is waited for here; passed on to TapControl, a null would fail the
            // run at once.
            if (!first) return Wait("the quest bar shows no first variation", now);
            if (!TapControl(first, "first variation")) return NotTapped("first variation", now);
            Enter(Phase::WaitVariation, now);
            tapped_ = true;
            return Result::Pending;
        }
        case Phase::WaitVariation:
            // The variation counts as chosen once its fade has ended.
            if (Quest() && Quest()->CurrentVariationIndex() == 1) {
                Enter(Phase::Confirm, now);
                return Result::Pending;
            }
            return Wait(
                "quest " + std::to_string(quests_[next_]) + " does not show its first variation",
                now);
        case Phase::Confirm:
            // Cleared on each try before the tap, so a refusal or completion heard earlier cannot
            // be taken for the answer to this one.
            refused_ = false;
            completed_.clear();
            // Short of stars the bar offers a level in the confirm's place.
            if (!ActiveOfType<ConceptVariationSelectCompleteButtonListener>(runtime_) &&
                ActiveOfType<DecorationOpenLevelPlayPopupButtonListener>(runtime_))
                return Fail("the purchase of quest " + std::to_string(quests_[next_]) +
                            " was refused: not enough stars");
            if (!TapControl(ActiveOfType<ConceptVariationSelectCompleteButtonListener>(runtime_),
                            "confirm button"))
                return NotTapped("confirm button", now);
            Enter(Phase::WaitPlaced, now);
            tapped_ = true;
            return Result::Pending;
        case Phase::WaitPlaced: {
            const std::int32_t quest = quests_[next_];
            if (refused_)
                return Fail("the purchase of quest " + std::to_string(quest) + " was refused");
            if (std::find(completed_.begin(), completed_.end(), quest) == completed_.end())
                return Wait("quest " + std::to_string(quest) + " was not placed", now);
            engine::Debug::Log("Script line " + std::to_string(line_) + ": placed quest " +
                               std::to_string(quest));
            // Advances before the test: with three quests, the third placement makes next_ 3 and
            // ends the run.
            if (++next_ >= quests_.size()) return Result::Done;
            // The room's celebration may follow the last one; a middle one goes on in
            // decoration mode.
            Enter(room && room->OnInspect() ? Phase::TapQuest : Phase::Brush, now);
            return Result::Pending;
        }
    }
    return Result::Pending;
}

}  // namespace pev
