/*
 * Runs the quest bar of the map. A QuestInspectStarted signal makes the controller open the bar,
 * set the tutorial elements and choose between the select and play buttons by comparing the
 * quest's star price with the player's balance. The picture component works apart from it: when
 * enabled it puts the quest's variation sprites into the images and moves the highlight onto the
 * chosen one. Both look up the room and its inspected quest through the concept loader on each
 * use, so neither keeps a quest between calls.
 */
#include "meta/screen/decoration_bar_ui_controller.h"

#include <string>

#include "foundation/player_data/consumable_names.h"
#include "platform/engine/transform.h"
#include "startup/signals/meta_signals.h"

namespace pev {
namespace {

// An unset editor field is skipped, so a bar that lacks one of its objects still updates the
// others.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void DecorationBarUIController::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                          engine::Ref<ConceptLoader> conceptLoader,
                                          std::shared_ptr<PlayerData> playerData,
                                          std::shared_ptr<TutorialDataModel> tutorialDataModel) {
    _signalBus = std::move(signalBus);
    _conceptLoader = conceptLoader;
    _playerData = std::move(playerData);
    _tutorialDataModel = std::move(tutorialDataModel);
    // The handler captures this, so the subscription is kept in a member and reset in OnDestroy.
    // The bus is used unchecked and must not be null.
    _questInspectStarted = _signalBus->Subscribe<IConceptEvents::QuestInspectStarted>(
        [this] { OpenBarObjectForInspect(); });
}

void DecorationBarUIController::OnDestroy() {
    _questInspectStarted.Reset();
}

std::int64_t DecorationBarUIController::Stars() const {
    // Missing player data and a missing star item both count as a balance of zero, which leaves a
    // quest with a price unaffordable.
    if (!_playerData) return 0;
    auto item = _playerData->ConsumableData().Item(ConsumableNames::MetaCurrency);
    return item ? item->Amount() : 0;
}

void DecorationBarUIController::CheckAndOpenCloseTutorialElements() {
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    // Both limits matter: in room 1 the arrow shows while the last completed quest is 1 and goes
    // once it is 2. With no room loaded it is hidden.
    SetActive(_tutorialArrowObject,
              room && room->ConceptIndex() == 1 && room->LastCompletedQuestIndex() < 2);
    // A missing tutorial model counts as not shown, which hides both abort and close.
    const bool tutorialShown =
        _tutorialDataModel && _tutorialDataModel->HasShownGivenTutorial(kDecorationTutorial);
    SetActive(_abortButton, tutorialShown);
    SetActive(_closeButtonGroup, tutorialShown);
}

void DecorationBarUIController::OpenBarObjectForInspect() {
    CheckAndOpenCloseTutorialElements();
    SetActive(_barGroup, true);
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    const QuestVariationsController* quest =
        room ? room->OnInspectQuestVariationsController() : nullptr;
    // The bar is already visible here; without an inspected quest its price and buttons stay as
    // the last call left them.
    if (!quest || !quest->Quest()) return;
    const std::int32_t price = quest->Quest()->RequiredStar;
    const bool completed = quest->IsQuestCompleted();
    // A finished or free quest has nothing to pay, so the price group is hidden and its text is
    // left unchanged.
    if (completed || price < 1) {
        SetActive(_barMetaCurrency, false);
    } else {
        SetActive(_barMetaCurrency, true);
        if (_currentQuestRequiredMetaCurrencyText)
            _currentQuestRequiredMetaCurrencyText->SetText(std::to_string(price));
    }
    // A finished quest can be confirmed whatever the balance. For an open quest with price 3, a
    // balance of 3 shows the select button and 2 shows the play button; a price of 0 passes even
    // with no stars.
    const bool canConfirm = completed || Stars() >= price;
    SetActive(_variationSelectButton, canConfirm);
    SetActive(_levelPlayButton, !canConfirm);
    if (_currentQuestRequiredMetaCurrencyText)
        _currentQuestRequiredMetaCurrencyText->SetMaterial(
            canConfirm ? _blueRequiredMetaCurrencyTextMaterial.Get()
                       : _redRequiredMetaCurrencyTextMaterial.Get());
}

// ---- Variation pictures ----------------------------------------------------------------------

void VariationPictures::SetSprites(const std::vector<engine::Ref<engine::Image>>& images,
                                   const QuestVariationsController* quest) {
    const Quest* data = quest ? quest->Quest() : nullptr;
    // Without a quest the images keep the sprites they have.
    if (!data) return;
    // A quest with fewer pictures than the bar has images leaves the rest as they were.
    for (std::size_t i = 0; i < images.size() && i < data->VariationsTexture.size(); ++i) {
        if (images[i]) images[i]->SetSprite(data->VariationsTexture[i].Get());
    }
}

bool VariationPictures::MoveHighlight(engine::GameObject* highlight,
                                      const std::vector<engine::Ref<engine::Image>>& images,
                                      const QuestVariationsController* quest) {
    const std::int32_t variation = quest ? quest->CurrentVariationIndex() : 0;
    // Variations count from 1 and images from 0. With three images, variation 3 uses images[2],
    // while 0 and 4 return false and leave the highlight where it is. The test has to come before
    // the subtraction below, where 0 would turn into a huge index.
    if (variation < 1 || static_cast<std::size_t>(variation) > images.size()) return false;
    const engine::Image* image = images[static_cast<std::size_t>(variation - 1)].Get();
    if (!highlight || !image) return false;
    highlight->transform()->SetPosition(image->transform()->position());
    return true;
}

void DecorationBarUI::Construct(engine::Ref<ConceptLoader> conceptLoader) {
    _conceptLoader = conceptLoader;
}

QuestVariationsController* DecorationBarUI::InspectedQuest() const {
    ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    return room ? room->OnInspectQuestVariationsController() : nullptr;
}

// If this runs before Construct has set the loader, no quest is found: the sprites stay unchanged
// and the highlight is hidden.
void DecorationBarUI::OnEnable() {
    SetSprites();
    OnSelectedVariationChange();
}

void DecorationBarUI::SetSprites() {
    VariationPictures::SetSprites(variationImages, InspectedQuest());
}

void DecorationBarUI::OnSelectedVariationChange() {
    const bool moved = VariationPictures::MoveHighlight(selectBackgroundObject.Get(),
                                                        variationImages, InspectedQuest());
    // Hidden when no image matches, so the highlight does not stay behind a picture chosen
    // earlier.
    if (selectBackgroundObject) selectBackgroundObject->SetActive(moved);
}

}  // namespace pev
