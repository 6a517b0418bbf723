#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/collections/serialized_dictionary.h"
#include "foundation/models/concept_data_model.h"
#include "meta/room/concept.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace pev {

class QuestVariationsController;

// Every quest of a room and the object that shows it, set in the room template.
class QuestDictionary
    : public SerializedDictionary<engine::Ref<Quest>, engine::Ref<QuestVariationsController>> {};

// The root of a room on screen: its quests, the room number it shows, decoration (inspect)
// mode and the count of quests decorated in this instance, which dialogues, meta rewards
// and the progress bar key their content by. Built again from the progress at every load.
class ConceptController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ConceptController";
    static constexpr const char* kProgressFailed = "Concept Index: {0}, Index: {1}. {2}";
    static constexpr const char* kAllQuestsCompleted = "All quests are already completed";

    // Editor fields.
    engine::Ref<pev::Concept> _concept;
    QuestDictionary _questObjects;
    float _completeConceptDelayTime = 0.2f;

    // The room number comes with the instantiation.
    void Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<di::SignalBus> signalBus, std::int32_t conceptIndex);

    pev::Concept* Concept() const { return _concept.Get(); }
    const QuestDictionary& QuestObjects() const { return _questObjects; }
    // The quest's object, or null when the room has none for it.
    QuestVariationsController* QuestObject(const Quest* quest) const;
    QuestVariationsController* OnInspectQuestVariationsController() const {
        return _onInspectQuestVariationsController.Get();
    }
    void SetOnInspectQuestVariationsController(QuestVariationsController* quest);
    std::int32_t LastCompletedQuestIndex() const { return _lastCompletedQuestIndex; }
    void IncreaseLastCompletedQuestIndex() { ++_lastCompletedQuestIndex; }
    std::int32_t ConceptIndex() const { return _conceptIndex; }
    bool OnInspect() const { return _onInspect; }
    // Fires DecorationInspectStarted for true and DecorationInspectCompleted for false.
    void SetOnInspect(bool value);

    // Shows the stored variation of every quest of this room at once; an error at one
    // position is logged and the others go on.
    void EnableQuestProgress();
    // The same over every quest of the room (the preview's complete lists); errors propagate.
    void EnableAllQuests();
    // Every quest back to its empty look; with `playerDataAccess` the room's progress and
    // reward flag are cleared too.
    void ResetConcept(bool playerDataAccess);
    // Fades each stored variation in, quest by quest.
    engine::Routine AnimateAllQuests();
    // The room-completion show: reset, animate every quest, pause, then the callback.
    engine::Routine PreviewConcept(std::function<void()> callback);
    // Test tool: decorates the first open quest with its first variation.
    void EnableQuestDirectly();

  private:
    std::int32_t StoredVariation(std::size_t position) const;

    engine::Ref<QuestVariationsController> _onInspectQuestVariationsController;
    bool _onInspect = false;
    std::int32_t _lastCompletedQuestIndex = 0;
    std::shared_ptr<ConceptDataModel> _conceptDataModel;
    std::shared_ptr<di::SignalBus> _signalBus;
    std::int32_t _conceptIndex = 0;
};

}  // namespace pev
