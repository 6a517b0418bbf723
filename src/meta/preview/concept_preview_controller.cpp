/*
 * Builds one chosen room for viewing, without the waits of the map's room loader. Start reads the
 * room number from the carrier, loads the asset in a blocking call, creates the room under this
 * transform, gives its open quests a variation, enables them all and fires ConceptPreviewStarted.
 * If a step throws a standard exception, the room built so far is removed and a PevException
 * naming the room goes to the caller.
 */
#include "meta/preview/concept_preview_controller.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/logging/pev_exception.h"
#include "platform/base/composite_format.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_template.h"
#include "startup/signals/meta_signals.h"

namespace pev {

void ConceptPreviewController::Construct(
    di::WithId<"ConceptPreviewIndex", std::shared_ptr<DataCarrier<std::int32_t>>> carrier,
    std::shared_ptr<di::IInstantiator> container, std::shared_ptr<di::SignalBus> signalBus,
    std::shared_ptr<ConceptAssetLoader> conceptAssetLoader,
    std::shared_ptr<ConceptDataModel> conceptDataModel) {
    _conceptPreviewIndexCarrier = std::move(carrier).Get();
    _container = std::move(container);
    _signalBus = std::move(signalBus);
    _conceptAssetLoader = std::move(conceptAssetLoader);
    _conceptDataModel = std::move(conceptDataModel);
    if (!_conceptReferenceHolder && _conceptAssetLoader)
        _conceptReferenceHolder =
            engine::Ref<ConceptReferenceHolder>(_conceptAssetLoader->ReferenceHolder());
}

void ConceptPreviewController::Start() {
    PreviewConceptAsync();
}

void ConceptPreviewController::PreviewConceptAsync() {
    // Without a carrier the number is 0, which ShowRoom rejects as outside the list.
    _currentConceptIndex = _conceptPreviewIndexCarrier ? _conceptPreviewIndexCarrier->Data : 0;
    try {
        ShowRoom();
    } catch (const std::exception& e) {
        // The controller is set only if the failure came after the room was created; the whole
        // object is destroyed, not just the component.
        if (_conceptController) engine::Object::Destroy(_conceptController->gameObject());
        _conceptController = {};
        throw PevException(Format(kNotFound, _currentConceptIndex) + e.what());
    }
}

void ConceptPreviewController::ShowRoom() {
    if (!_conceptReferenceHolder) throw std::runtime_error("No room list.");
    // Numbers run from 1 to the list's size. The lower bound needs its own test: 0 would pass the
    // size comparison and then give position -1.
    if (_currentConceptIndex < 1 ||
        static_cast<std::size_t>(_currentConceptIndex) > _conceptReferenceHolder->Concepts.size())
        throw std::out_of_range("The room is not in the room list.");
    const AddressableConcept& room =
        _conceptReferenceHolder->Concepts[static_cast<std::size_t>(_currentConceptIndex - 1)];
    // Kept in a member, so the asset stays referenced while its room is shown.
    _concept = _conceptAssetLoader->Load(room);
    if (!_concept || !_concept->ConceptController)
        throw std::runtime_error("The room has no template.");
    engine::InstantiateOptions options;
    options.parent = transform();
    auto* controller = _container->InstantiatePrefabForComponent<pev::ConceptController>(
        *_concept->ConceptController, options, _currentConceptIndex);
    if (!controller) throw std::runtime_error("The room's template has no ConceptController.");
    _conceptController = engine::Ref<pev::ConceptController>(controller);
    // Completes the progress list first, so that no quest is still at 0 when all are enabled.
    ValidatePlayerData();
    controller->EnableAllQuests();
    // Reached only on success; after a failure the carrier still holds the requested number.
    if (_conceptPreviewIndexCarrier) _conceptPreviewIndexCarrier->ResetData();
    _signalBus->Fire<IConceptPreviewEvent::ConceptPreviewStarted>();
}

void ConceptPreviewController::ValidatePlayerData() {
    if (!_concept || !_conceptDataModel) return;
    const auto questCount = static_cast<std::int32_t>(_concept->Quests.size());
    // Uses the previewed room's own list, not the current room's: previewing room 2 while the
    // player is in room 5 looks at list 2. The fill value is 1 because 0 stands for an open quest.
    if (static_cast<std::int32_t>(_conceptDataModel->QuestListOf(_currentConceptIndex).size()) !=
        questCount)
        _conceptDataModel->FillQuestList(_currentConceptIndex, questCount, 1);
    for (auto& variation : _conceptDataModel->QuestListOf(_currentConceptIndex)) {
        // Choices already made are kept: {2, 0, 3} becomes {2, 1, 3}.
        if (variation == 0) variation = 1;
    }
}

}  // namespace pev
