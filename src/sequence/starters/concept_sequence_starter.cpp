/*
 * Chooses which chain a room plays and starts it. Two bus signals lead in: an inspected quest may
 * start the completion chain or, failing that, the dialogue and reward chain, while the dialogue
 * check goes straight to the second. Both paths end in StartChain, which puts a fresh manager into
 * the shared sequenceManager_. Construct has to run before either signal is heard, and OnDestroy
 * ends both subscriptions.
 */
#include "sequence/starters/concept_sequence_starter.h"

#include <utility>

#include "meta/room/concept_controller.h"

namespace pev {

void ConceptSequenceStarter::Construct(engine::Ref<ConceptLoader> conceptLoader,
                                       std::shared_ptr<ConceptDataModel> conceptDataModel,
                                       std::shared_ptr<MetaRewardController> metaRewardController,
                                       std::shared_ptr<DialogueChecker> dialogueChecker,
                                       std::shared_ptr<di::SignalBus> signalBus,
                                       std::shared_ptr<TutorialDataModel> tutorialDataModel) {
    this->conceptLoader = conceptLoader;
    this->conceptDataModel = std::move(conceptDataModel);
    this->metaRewardController = std::move(metaRewardController);
    this->dialogueChecker = std::move(dialogueChecker);
    this->signalBus = std::move(signalBus);
    this->tutorialDataModel = std::move(tutorialDataModel);
    // The parameter of the same name was moved from above and is empty by now, so the subscription
    // has to go through the member.
    questInspectCompleted_ = this->signalBus->Subscribe<IConceptEvents::QuestInspectCompleted>(
        [this](const IConceptEvents::QuestInspectCompleted& signal) {
            CheckAndStartSequence(signal);
        });
    checkForDialogSequence_ = this->signalBus->Subscribe<IConceptEvents::CheckForDialogSequence>(
        [this] { StartDialogueSequence(); });
}

void ConceptSequenceStarter::OnDestroy() {
    questInspectCompleted_.Reset();
    checkForDialogSequence_.Reset();
}

void ConceptSequenceStarter::CheckAndStartSequence(
    const IConceptEvents::QuestInspectCompleted& questInspectCompleted) {
    ConceptController* room = conceptLoader ? conceptLoader->ConceptController() : nullptr;
    // The completion chain needs the whole room done, its reward unclaimed, no chain running, and
    // the loaded room to be the current one in the data model.
    if (room && conceptDataModel && conceptLoader->ConceptIsComplete() &&
        !conceptDataModel->RewardClaimed() && !sequenceManager_->IsSequencePlaying() &&
        conceptDataModel->CurrentConcept() == room->ConceptIndex()) {
        room->SetOnInspect(false);
        StartChain(kConceptCompleteSequence, conceptCompleteSequenceElements);
        return;
    }
    // Reached when any completion condition fails, for example when the reward is already claimed.
    // This route also waits for the decoration tutorial; StartDialogueSequence has no such gate.
    if (tutorialDataModel && tutorialDataModel->HasShownGivenTutorial(kDecorationTutorial))
        CheckAndStartDialogueSequence(questInspectCompleted.IsNewQuest, false);
}

void ConceptSequenceStarter::StartDialogueSequence() {
    CheckAndStartDialogueSequence(false, true);
}

void ConceptSequenceStarter::CheckAndStartDialogueSequence(bool isNewQuest, bool startConcept) {
    // An inspect signal without a new quest passes false for both flags and stops here; the
    // dialogue signal passes startConcept as true and goes on.
    if (!isNewQuest && !startConcept) return;
    const ConceptController* room = conceptLoader ? conceptLoader->ConceptController() : nullptr;
    if (!room) return;
    const std::int32_t conceptIndex = room->ConceptIndex();
    const std::int32_t questIndex = room->LastCompletedQuestIndex();
    const bool reward =
        metaRewardController && metaRewardController->IsRewardExist(conceptIndex, questIndex);
    // A reward takes precedence: with one present the dialogue lookup is skipped, and the same
    // chain starts in either case.
    const bool dialogue =
        !reward && dialogueChecker && dialogueChecker->IsDialogueExists(conceptIndex, questIndex);
    if (reward || dialogue) StartChain(kDialogMetaRewardSequence, _questCompleteSequenceElements);
}

void ConceptSequenceStarter::StartChain(const char* name,
                                        const SequenceManagerBase::Groups& groups) {
    // The groups outlive their runs: a group left at its limit by the last run would end
    // after its first element's report, and an alternative behind a "no action" would never
    // be offered again.
    auto manager = std::make_shared<SequenceManagerBase>(name, groups);
    manager->ClearAllSequenceCounters();
    // Kept alive through the start, even when the chain replaces itself from inside it.
    sequenceManager_ = manager;
    // The member already points at this manager, so sequenceManager() called from inside the start
    // returns the new chain.
    manager->StartEventChain();
}

}  // namespace pev
