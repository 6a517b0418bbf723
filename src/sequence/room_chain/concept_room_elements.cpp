/*
 * Small chain steps around a room's end and start: replaying decorations, taking the photo, moving
 * buttons, pausing, and firing signals or opening a popup. Each step begins in
 * StartElementSequence and reports back as completed or as no action. Most report before
 * returning, while the replay and the pause report later from a coroutine. Missing dependencies
 * lead to a report rather than a stalled chain.
 */
#include "sequence/room_chain/concept_room_elements.h"

#include <utility>

#include "foundation/routines/wait_for.h"
#include "meta/room/concept_controller.h"
#include "platform/engine/debug.h"
#include "startup/signals/meta_signals.h"

namespace pev {

namespace {

// The loaded room's count of decorated quests; 0 without a room.
std::int32_t LastCompletedQuestIndex(const engine::Ref<ConceptLoader>& loader) {
    const ConceptController* room = loader ? loader->ConceptController() : nullptr;
    return room ? room->LastCompletedQuestIndex() : 0;
}

}  // namespace

void ConceptAnimateAllDecorations::StartElementSequence() {
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    if (!room) {
        OnSequenceElementNoAction();
        return;
    }
    engine::Ref<ConceptAnimateAllDecorations> self(this);
    // The coroutine runs on the room, not on this element, so it can outlast the element; hence
    // the handle checked in the callback.
    room->StartCoroutine(room->PreviewConcept([self] {
        if (self) self->OnSequenceElementCompleted();
    }));
}

// Room 7 gives "Decoration_7_ScreenShot". The name is the link to whoever reads the picture, so
// both sides must build it the same way.
std::string ConceptScreenshotController::PictureName(std::int32_t room) {
    return "Decoration_" + std::to_string(room) + "_ScreenShot";
}

void ConceptScreenshotController::Construct(std::shared_ptr<ConceptDataModel> dataModel,
                                            di::Optional<IRoomPhotoCapture> cameraToTexture) {
    _dataModel = std::move(dataModel);
    _cameraToTexture = std::move(cameraToTexture).Get();
}

// The photo is optional: without a capture or the model a warning is logged and the chain still
// moves on.
void ConceptScreenshotController::StartElementSequence() {
    if (_cameraToTexture && _dataModel)
        _cameraToTexture->CaptureToFile(PictureName(_dataModel->CurrentConcept()));
    else
        engine::Debug::LogWarning(kNoCapture, this);
    OnSequenceElementCompleted();
}

// Fires before reporting, the reverse of ConceptStartDialogueSequence, so the signal goes out
// while this element is still the running one.
void ConceptNextAreaOpen::StartElementSequence() {
    if (_signalBus) _signalBus->Fire(IConceptEvents::ConceptFinished{});
    OnSequenceElementCompleted();
}

// Completes right after asking for the move and does not wait for the buttons to arrive. Without a
// list to slide it still completes.
void ConceptSlideMetaButtons::Slide(bool toDefault) {
    if (_slideListed) {
        if (toDefault)
            _slideListed->ToDefaultPosition(_forDialog);
        else
            _slideListed->ToNewPosition(_forDialog);
    }
    OnSequenceElementCompleted();
}

void ConceptStartDialogueSequence::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                             engine::Ref<ConceptLoader> conceptLoader) {
    this->signalBus = std::move(signalBus);
    this->conceptLoader = conceptLoader;
}

void ConceptStartDialogueSequence::StartElementSequence() {
    // The room is tested separately because LastCompletedQuestIndex also gives 0 when there is
    // none, which would pass for a room just begun.
    if (!conceptLoader || !conceptLoader->ConceptController() ||
        LastCompletedQuestIndex(conceptLoader) != 0) {
        OnSequenceElementNoAction();
        return;
    }
    // The bus outlives a chain that ends with this report.
    auto bus = signalBus;
    // Reporting may end the chain and this element with it, so from here on only the local `bus`
    // is used, not a member.
    OnSequenceElementCompleted();
    if (bus) bus->Fire<IConceptEvents::CheckForDialogSequence>();
}

void ConceptWaitForAnimation::StartElementSequence() {
    StartCoroutine(Wait());
}

// The report comes after the yield, so it depends on the coroutine being resumed.
engine::Routine ConceptWaitForAnimation::Wait() {
    co_yield WaitFor::Seconds(_stopSequenceTime);
    OnSequenceElementCompleted();
}

void DecorationOpenRateUs::Construct(std::shared_ptr<CoreDataModel> coreDataModel,
                                     std::shared_ptr<ConceptDataModel> conceptDataModel,
                                     std::shared_ptr<PopupManager> popupManager,
                                     engine::Ref<ConceptLoader> conceptLoader) {
    this->coreDataModel = std::move(coreDataModel);
    this->conceptDataModel = std::move(conceptDataModel);
    this->popupManager = std::move(popupManager);
    this->conceptLoader = conceptLoader;
}

void DecorationOpenRateUs::StartElementSequence() {
    // All conditions must hold: rating below 1, an odd room number, no quest decorated. Room 3
    // gives 3 % 2 = 1 and may ask; room 4 gives 0 and does not. The null checks come first because
    // the later tests dereference those pointers, and the popup lookup comes last so that
    // OpenPopup is called just for a name the manager can find.
    const bool ask = coreDataModel && conceptDataModel && popupManager &&
                     coreDataModel->RatingByUser() < 1 &&
                     conceptDataModel->CurrentConcept() % 2 == 1 &&
                     LastCompletedQuestIndex(conceptLoader) == 0 &&
                     popupManager->GetPopupWithGiveName(kPopupName);
    if (!ask) {
        OnSequenceElementNoAction();
        return;
    }
    popupManager->OpenPopup(kPopupName, true);
    OnSequenceElementCompleted();
}

}  // namespace pev
