#pragma once

#include <memory>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/tutorial_data_model.h"
#include "meta/dialogue/dialogue_database.h"
#include "meta/loading/concept_loader.h"
#include "meta/rewards/meta_reward_controller.h"
#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "startup/signals/meta_signals.h"
#include "ui/sequence_chain/sequence_manager_base.h"

namespace pev {

// Sits in the map's decoration area and plays the room chains: the room's celebration when
// its last quest is placed, else the dialogue and extra-reward chain after a placement or at
// a room's start. One new chain manager per run.
class ConceptSequenceStarter : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "ConceptSequenceStarter";
    static constexpr const char* kConceptCompleteSequence = "ConceptCompleteSequence";
    static constexpr const char* kDialogMetaRewardSequence = "DialogMetaRewardSequence";
    static constexpr const char* kDecorationTutorial = "Decoration";

    // Scene data: the groups of the two chains.
    SequenceManagerBase::Groups conceptCompleteSequenceElements;
    SequenceManagerBase::Groups _questCompleteSequenceElements;

    void Construct(engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<ConceptDataModel> conceptDataModel,
                   std::shared_ptr<MetaRewardController> metaRewardController,
                   std::shared_ptr<DialogueChecker> dialogueChecker,
                   std::shared_ptr<di::SignalBus> signalBus,
                   std::shared_ptr<TutorialDataModel> tutorialDataModel);

    void CheckAndStartSequence(const IConceptEvents::QuestInspectCompleted& questInspectCompleted);
    void StartDialogueSequence();
    void CheckAndStartDialogueSequence(bool isNewQuest, bool startConcept);

    // The manager of the last chain; an idle one before the first.
    SequenceManagerBase& sequenceManager() const { return *sequenceManager_; }

  protected:
    void OnDestroy() override;

  private:
    void StartChain(const char* name, const SequenceManagerBase::Groups& groups);

    engine::Ref<ConceptLoader> conceptLoader;
    std::shared_ptr<ConceptDataModel> conceptDataModel;
    std::shared_ptr<MetaRewardController> metaRewardController;
    std::shared_ptr<DialogueChecker> dialogueChecker;
    std::shared_ptr<di::SignalBus> signalBus;
    std::shared_ptr<TutorialDataModel> tutorialDataModel;
    std::shared_ptr<SequenceManagerBase> sequenceManager_ =
        std::make_shared<SequenceManagerBase>("", SequenceManagerBase::Groups{});
    Subscription questInspectCompleted_;
    Subscription checkForDialogSequence_;
};

}  // namespace pev
