/*
 * Applies a room's stored variation numbers to the objects that show its quests, and runs inspect
 * mode and the completion show. Construct must come first, as it supplies the model, the bus and
 * the room number, which counts from 1. Stored entries are matched by position: entry p belongs to
 * the quest at Quests[p], whose object is then looked up in _questObjects. The immediate paths use
 * ChangeQuestVariation, the animated one EnableTexture.
 */
#include "meta/room/concept_controller.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/logging/pev_exception.h"
#include "foundation/routines/wait_for.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void ConceptController::Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                                  std::shared_ptr<di::SignalBus> signalBus,
                                  std::int32_t conceptIndex) {
    _conceptDataModel = std::move(conceptDataModel);
    _signalBus = std::move(signalBus);
    _conceptIndex = conceptIndex;
    // Set directly rather than through SetOnInspect, so no DecorationInspectCompleted goes out
    // while the room is being set up.
    _onInspect = false;
}

QuestVariationsController* ConceptController::QuestObject(const Quest* quest) const {
    if (!quest) return nullptr;
    for (const auto& [key, controller] : _questObjects) {
        if (key.Get() == quest) return controller.Get();
    }
    return nullptr;
}

void ConceptController::SetOnInspectQuestVariationsController(QuestVariationsController* quest) {
    _onInspectQuestVariationsController = engine::Ref<QuestVariationsController>(quest);
}

// The signal is fired before the field changes, so a handler running inside Fire still reads the
// old OnInspect. Setting the same value twice fires twice.
void ConceptController::SetOnInspect(bool value) {
    if (_signalBus) {
        if (value)
            _signalBus->Fire(IConceptEvents::DecorationInspectStarted{});
        else
            _signalBus->Fire(IConceptEvents::DecorationInspectCompleted{});
    }
    _onInspect = value;
}

namespace {

// The progress list of room `conceptIndex`; throws when the model holds none.
const std::vector<std::int32_t>& RoomList(const ConceptDataModel* model,
                                          std::int32_t conceptIndex) {
    if (!model) throw std::runtime_error("there is no room progress");
    const auto& rooms = model->Concepts();
    // Room numbers start at 1, so room 3 needs at least three stored lists and reads rooms[2];
    // room 0 is refused.
    if (conceptIndex < 1 || static_cast<std::size_t>(conceptIndex) > rooms.size())
        throw std::out_of_range(Format("the progress holds {0} rooms", rooms.size()));
    return rooms[static_cast<std::size_t>(conceptIndex - 1)].List;
}

// Throws a separate message for each missing link, which EnableQuestProgress turns into a log
// entry and EnableAllQuests passes to its caller.
QuestVariationsController& ControllerAt(const ConceptController& room, std::size_t position) {
    const pev::Concept* definition = room.Concept();
    if (!definition) throw std::runtime_error("the room has no Concept");
    if (position >= definition->Quests.size())
        throw std::out_of_range(Format("the room has {0} quests", definition->Quests.size()));
    const Quest* quest = definition->Quests[position].Get();
    QuestVariationsController* controller = room.QuestObject(quest);
    if (!controller)
        throw std::runtime_error("the quest " + (quest ? quest->name() : std::string("(none)")) +
                                 " has no object in the room");
    return *controller;
}

}  // namespace

// Walks the stored list, not the quests: entries beyond the last quest log an error each, and
// quests beyond the last entry keep their look. When the list itself is unavailable, one error
// with index 0 is logged and nothing changes.
void ConceptController::EnableQuestProgress() {
    std::vector<std::int32_t> list;
    try {
        list = RoomList(_conceptDataModel.get(), _conceptIndex);
    } catch (const std::exception& e) {
        engine::Debug::LogException(
            PevException(Format(kProgressFailed, _conceptIndex, 0, std::string(e.what()))), this);
        return;
    }
    for (std::size_t p = 0; p < list.size(); ++p) {
        try {
            ControllerAt(*this, p).ChangeQuestVariation(list[p]);
        } catch (const std::exception& e) {
            engine::Debug::LogException(
                PevException(Format(kProgressFailed, _conceptIndex, p, std::string(e.what()))),
                this);
        }
    }
}

// Walks the quests, so a short list is an error: with 5 quests and 3 entries, positions 0 to 2 are
// changed and position 3 throws, without undoing the earlier ones.
void ConceptController::EnableAllQuests() {
    const auto list = RoomList(_conceptDataModel.get(), _conceptIndex);
    const std::size_t count = Concept() ? Concept()->Quests.size() : 0;
    for (std::size_t p = 0; p < count; ++p) {
        if (p >= list.size())
            throw std::out_of_range(
                Format("room {0} stores {1} quests of {2}", _conceptIndex, list.size(), count));
        ControllerAt(*this, p).ChangeQuestVariation(list[p]);
    }
}

void ConceptController::ResetConcept(bool playerDataAccess) {
    for (const auto& [quest, controller] : _questObjects) {
        if (controller) controller->ResetVariations();
    }
    if (playerDataAccess && _conceptDataModel) {
        _conceptDataModel->CompletedQuestsClear();
        _conceptDataModel->SetRewardClaimed(false);
    }
}

// Falls back to 0, the value of an undecorated quest, where RoomList would throw, so the animation
// can run without progress.
std::int32_t ConceptController::StoredVariation(std::size_t position) const {
    if (!_conceptDataModel) return 0;
    const auto& rooms = _conceptDataModel->Concepts();
    if (_conceptIndex < 1 || static_cast<std::size_t>(_conceptIndex) > rooms.size()) return 0;
    const auto& list = rooms[static_cast<std::size_t>(_conceptIndex - 1)].List;
    return position < list.size() ? list[position] : 0;
}

engine::Routine ConceptController::AnimateAllQuests() {
    const std::size_t count = Concept() ? Concept()->Quests.size() : 0;
    for (std::size_t p = 0; p < count; ++p) {
        if (auto* controller = QuestObject(Concept()->Quests[p].Get()))
            controller->EnableTexture(StoredVariation(p));
        // The pause also follows a quest without an object, so the length depends on the quest
        // count alone: 5 quests at the default 0.2 s wait about 1 s.
        co_yield WaitFor::Seconds(_completeConceptDelayTime);
    }
}

engine::Routine ConceptController::PreviewConcept(std::function<void()> callback) {
    // Passing false keeps the stored progress, which AnimateAllQuests reads next; clearing it here
    // would leave no variations to replay.
    ResetConcept(false);
    co_yield AnimateAllQuests();
    co_yield WaitFor::Seconds(_completeConceptDelayTime);
    if (callback) callback();
}

// Works on the model's current room, while the object is looked up in this instance, so the two
// should be the same room. For a list of 2, 0, 1 the open position is 1, and quest number 2 gets
// variation 1.
void ConceptController::EnableQuestDirectly() {
    if (!_conceptDataModel) return;
    const auto& rooms = _conceptDataModel->Concepts();
    const auto current = _conceptDataModel->CurrentConcept();
    if (current < 1 || static_cast<std::size_t>(current) > rooms.size()) return;
    const auto& list = _conceptDataModel->CurrentCompletedQuests();
    // The list size stands for "none open", so an empty list is also logged as completed.
    std::size_t open = list.size();
    for (std::size_t p = 0; p < list.size(); ++p) {
        if (list[p] == 0) {
            open = p;
            break;
        }
    }
    if (open == list.size()) {
        engine::Debug::Log(kAllQuestsCompleted);
        return;
    }
    // Progress is written before the object is looked up, so the quest counts as decorated even
    // when the room has nothing to show for it.
    _conceptDataModel->CompleteQuest(static_cast<std::int32_t>(open + 1), 1);
    if (!Concept() || open >= Concept()->Quests.size()) return;
    if (auto* controller = QuestObject(Concept()->Quests[open].Get())) {
        controller->EnableTexture(1);
        controller->CompleteQuestVariationSelect();
    }
}

}  // namespace pev
