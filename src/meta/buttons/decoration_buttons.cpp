/*
 * Handles the clicks of the room decoration screen: choosing, confirming or abandoning a quest's
 * variation, leaving for a level, and switching inspection. The selection buttons reach the quest
 * under inspection through InspectedQuestOf and allow for there being none. Confirm and abort end
 * in CompleteRoutine, with false after a completed selection and true after a reset. The raycast
 * button instead follows inspection signals to become clickable or not.
 */
#include "meta/buttons/decoration_buttons.h"

#include <utility>

#include "foundation/player_data/consumable_names.h"
#include "foundation/player_data/transaction.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "startup/signals/meta_signals.h"

namespace pev {
namespace {

// A missing player or a missing currency entry counts as 0; the figure is only written to the log.
std::int64_t Stars(const PlayerData* data) {
    if (!data) return 0;
    auto item = data->ConsumableData().Item(ConsumableNames::MetaCurrency);
    return item ? item->Amount() : 0;
}

}  // namespace

// Null when the loader, its room or an inspected quest is missing, so callers test this one result
// instead of three.
QuestVariationsController* InspectedQuestOf(const engine::Ref<ConceptLoader>& conceptLoader) {
    ConceptController* room = conceptLoader ? conceptLoader->ConceptController() : nullptr;
    return room ? room->OnInspectQuestVariationsController() : nullptr;
}

void ConceptVariationSelectButtonListener::OnClickListener() {
    if (QuestVariationsController* quest = InspectedQuestOf(_conceptLoader))
        quest->ChangeEnableVariationWithAnimation(_index);
    // The marker moves onto the clicked button even when no quest is under inspection.
    if (!selectBackgroundObject) return;
    selectBackgroundObject->SetActive(true);
    selectBackgroundObject->transform()->SetPosition(transform()->position());
}

void ConceptVariationSelectCompleteButtonListener::Construct(
    engine::Ref<ConceptLoader> conceptLoader, std::shared_ptr<ConceptDataModel> conceptDataModel,
    std::shared_ptr<PlayerData> playerData,
    di::WithId<"UIPlayerData", std::shared_ptr<PlayerData>> uiPlayerData) {
    _conceptLoader = conceptLoader;
    _conceptDataModel = std::move(conceptDataModel);
    _playerData = std::move(playerData);
    _uiPlayerData = std::move(uiPlayerData).Get();
}

// With completed quests 7 and 9 the list after the prefix reads 1-7, 2-9, with a comma and a space
// after the last entry too.
std::string ConceptVariationSelectCompleteButtonListener::GetCompletedQuests() const {
    std::string text = kCompletedQuests;
    if (!_conceptDataModel) return text;
    const auto& quests = _conceptDataModel->CurrentCompletedQuests();
    for (std::size_t i = 0; i < quests.size(); ++i)
        text += Format("{0}-{1}, ", static_cast<std::int64_t>(i + 1), quests[i]);
    return text;
}

// Payment comes before completion: a quest not yet completed must have a variation other than 0
// and a committed price, while one already completed changes its variation without paying.
void ConceptVariationSelectCompleteButtonListener::OnClickListener() {
    QuestVariationsController* quest = InspectedQuestOf(_conceptLoader);
    if (!quest || !quest->Quest() || !_playerData) return;
    if (!quest->IsQuestCompleted()) {
        const Quest& data = *quest->Quest();
        const ConsumableData changeSet{
            ConsumableItem(ConsumableNames::MetaCurrency, data.RequiredStar, -1)};
        // Index 0 counts as no valid choice: nothing is paid, the variations are reset and the
        // routine ends with true, as on abort.
        if (quest->CurrentVariationIndex() == 0) {
            engine::Debug::Log(
                "Concept " + data.Description + kUnsuccessful +
                    Format(kStarsFormat, data.RequiredStar, Stars(_playerData.get())),
                this);
            quest->ResetVariations();
            if (_decorationCompleteSequenceController)
                _decorationCompleteSequenceController->CompleteRoutine(true);
            return;
        }
        engine::Debug::Log("Concept " + data.Description + kSuccessful + GetCompletedQuests(),
                           this);
        // When the stars cannot be removed the click stops here: the quest stays uncompleted and
        // the routine is not ended.
        if (!Transaction<ConsumableData>(_playerData->ConsumableData()).RemoveThenCommit(changeSet))
            return;
        // The UI's player data is charged only after the commit, so a refused payment leaves it
        // unchanged.
        if (_uiPlayerData) _uiPlayerData->ConsumableData().Remove(changeSet);
    }
    quest->CompleteQuestVariationSelect();
    if (_decorationCompleteSequenceController)
        _decorationCompleteSequenceController->CompleteRoutine(false);
}

void ConceptVariationSelectAbortButtonListener::OnClickListener() {
    if (QuestVariationsController* quest = InspectedQuestOf(_conceptLoader))
        quest->ResetVariations();
    if (_decorationCompleteSequenceController)
        _decorationCompleteSequenceController->CompleteRoutine(true);
}

void DecorationOpenLevelPlayPopupButtonListener::Construct(
    di::Optional<ILevelPlayOpener> levelPlayOpener, engine::Ref<ConceptLoader> conceptLoader) {
    _levelPlayOpener = std::move(levelPlayOpener).Get();
    _conceptLoader = conceptLoader;
}

// The choice is undone before the room's inspection is switched off here, and the level popup is
// tried last. Without an opener the visit still ends.
void DecorationOpenLevelPlayPopupButtonListener::OnClickListener() {
    if (QuestVariationsController* quest = InspectedQuestOf(_conceptLoader))
        quest->ResetVariations();
    if (_decorationCompleteSequenceController)
        _decorationCompleteSequenceController->CompleteRoutine(true);
    if (ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr)
        room->SetOnInspect(false);
    if (_levelPlayOpener) _levelPlayOpener->TryOpenLevelPlay();
}

void DecorationBrushButtonListener::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                              engine::Ref<ConceptLoader> conceptLoader) {
    _signalBus = std::move(signalBus);
    _conceptLoader = conceptLoader;
}

void DecorationBrushButtonListener::OnClickListener() {
    if (ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr)
        room->SetOnInspect(!room->OnInspect());
}

void DecorationCallRaycastButtonListener::Construct(
    std::shared_ptr<ConceptPlayerInputListener> conceptPlayerInputListener,
    std::shared_ptr<di::SignalBus> signalBus, engine::Ref<ConceptLoader> conceptLoader) {
    _conceptPlayerInputListener = std::move(conceptPlayerInputListener);
    _signalBus = std::move(signalBus);
    _conceptLoader = conceptLoader;
    // Clearing first keeps a repeated Construct from leaving two sets of handlers.
    subscriptions_.Clear();
    if (!_signalBus) return;
    auto enable = [this](const auto&) { EnableButton(); };
    auto disable = [this](const auto&) { DisableButton(); };
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectStarted>(enable));
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::DecorationInspectCompleted>(disable));
    subscriptions_.Add(_signalBus->Subscribe<IConceptEvents::QuestInspectCompleted>(disable));
}

void RoomTapButtonListener::EnableButton() {
    if (engine::Button* button = Button()) button->SetInteractable(true);
}

void RoomTapButtonListener::DisableButton() {
    if (engine::Button* button = Button()) button->SetInteractable(false);
}

// Reads the room's state directly, so it also covers an inspection that began before the signal
// could be heard; it never disables the button.
void DecorationCallRaycastButtonListener::TryActivateButton() {
    if (_conceptLoader && _conceptLoader->IsCurrentRoomOnInspect()) EnableButton();
}

void DecorationCallRaycastButtonListener::OnClickListener() {
    if (_conceptPlayerInputListener) _conceptPlayerInputListener->DecorationRaycastCall(false);
}

}  // namespace pev
