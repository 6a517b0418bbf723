/*
 * Dresses one recycled list row as a finished, current or locked room by comparing the row's room
 * number with the current room. SetRoomData stores the entry and runs SetUp, and later model
 * changes run SetUp again, so the look is rebuilt from those two numbers each time. Only the
 * current room's row deals with progress, which comes from the room loader and may have to wait
 * until a room has started. The panel should be attached before the data arrives, because a
 * finished row asks it for a photo at once.
 */
#include "meta/rooms/room_stage.h"

#include <string>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "meta/room/concept_controller.h"
#include "meta/rooms/room_buttons.h"
#include "meta/rooms/room_panel.h"
#include "startup/signals/meta_signals.h"

namespace pev {

namespace {

// An unset reference is skipped, so a row may lack some of its parts. The button overload switches
// the whole object the button sits on.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

// The loader, the fly text and the slider menu are optional, so each use below checks for null
// first.
void RoomStage::Construct(std::shared_ptr<ConceptDataModel> conceptDataModel,
                          di::Optional<ConceptLoader> conceptLoader,
                          di::Optional<FlyTextProvider> flyTextProvider,
                          di::Optional<SliderMenuController> sliderController,
                          std::shared_ptr<di::SignalBus> signalBus) {
    _conceptDataModel = std::move(conceptDataModel);
    _conceptLoader = engine::Ref<ConceptLoader>(conceptLoader.Get().get());
    _flyTextProvider = std::move(flyTextProvider).Get();
    _sliderController = engine::Ref<SliderMenuController>(sliderController.Get().get());
    _signalBus = std::move(signalBus);
}

void RoomStage::Start() {
    if (_slideDecorationButton)
        slideClick_ = _slideDecorationButton->onClick.Subscribe([this] { SlideToMap(); });
    if (_lockMessageButton)
        lockClick_ = _lockMessageButton->onClick.Subscribe([this] { ShowLockMessage(); });
    if (_conceptDataModel) {
        progressChanged_ = _conceptDataModel->OnChanged(
            [this](ConceptDataModel& updated, const ConceptDataModel&) {
                // Before the first SetRoomData the row has no room to compare, so model changes
                // are ignored until then.
                if (hasData_) SetUp(updated.CurrentConcept());
            });
    }
}

// The handlers capture this row, so the subscriptions must not outlive it.
void RoomStage::OnDestroy() {
    progressChanged_.Reset();
    conceptStarted_.Reset();
    slideClick_.Reset();
    lockClick_.Reset();
}

void RoomStage::SetRoomPanel(RoomPanel* panel) {
    _roomPanel = engine::Ref<RoomPanel>(panel);
}

void RoomStage::SetRoomData(const pev::RoomData& data) {
    roomData = data;
    _addressableConcept = data.Concept;
    hasData_ = true;
    // Named after its room, so a path finds a room's row wherever the list put it.
    gameObject()->SetName(std::string(kRowPrefix) +
                          std::to_string(_addressableConcept.ConceptIndex));
    if (_conceptName)
        _conceptName->SetText(
            GetTranslationFromLocalizedTexts::GetLocalizedText(_addressableConcept.ConceptName));
    // Without a model the current room counts as 1: room 1 shows as in progress and later rooms as
    // locked.
    SetUp(_conceptDataModel ? _conceptDataModel->CurrentConcept() : 1);
}

// With room 3 current, rooms 1 and 2 are completed, room 3 is in progress and room 4 is locked.
void RoomStage::SetUp(std::int32_t currentConcept) {
    const std::int32_t room = _addressableConcept.ConceptIndex;
    // A row given to another room stops waiting for the first room start of the old one.
    conceptStarted_.Reset();
    if (room < currentConcept) {
        ShowCompleted(room);
    } else if (room == currentConcept) {
        ShowInProgress();
    } else {
        ShowLocked();
    }
}

// The row may have shown another room before, so parts are switched off as well as on; a part left
// out here would keep its old look.
void RoomStage::ShowCompleted(std::int32_t room) {
    state_ = State::Completed;
    if (_conceptImage) {
        engine::Sprite* photo = _roomPanel ? _roomPanel->PhotoFor(room) : nullptr;
        // A room without a readable photo, or a row without a panel, falls back to the entry's
        // full picture.
        _conceptImage->SetSprite(photo ? photo : _addressableConcept.FullImage.Get());
        // Takes off the grey material that a locked room may have left on this image.
        _conceptImage->SetMaterial(nullptr);
    }
    Show(_spawnButtonGroup, true);
    Show(_progressBarGroup, false);
    Show(_lockObject, false);
    Show(_completedBadge, true);
    Show(_slideDecorationButton, false);
    Show(_lockMessageButton, false);
    if (_spawnButtonGroup) {
        // The search includes inactive children, so a hidden preview button also gets the new room
        // number.
        if (auto* preview =
                _spawnButtonGroup->GetComponentInChildren<ConceptRoomsPreviewListener>(true))
            preview->SetConceptIndex(room);
    }
}

void RoomStage::ShowInProgress() {
    state_ = State::InProgress;
    if (_conceptImage) {
        _conceptImage->SetSprite(_addressableConcept.InProgressImage.Get());
        _conceptImage->SetMaterial(nullptr);
    }
    Show(_spawnButtonGroup, false);
    Show(_lockObject, false);
    Show(_completedBadge, false);
    Show(_slideDecorationButton, true);
    Show(_lockMessageButton, false);
    // The progress group is not switched above, because whether it shows depends on the loader;
    // both paths of the rule set it.
    ApplyProgressRule();
}

void RoomStage::ShowLocked() {
    state_ = State::Locked;
    if (_conceptImage) {
        _conceptImage->SetSprite(_addressableConcept.EmptyImage.Get());
        _conceptImage->SetMaterial(_grayScaleMaterial.Get());
    }
    Show(_spawnButtonGroup, false);
    Show(_progressBarGroup, false);
    Show(_lockObject, true);
    Show(_completedBadge, false);
    Show(_slideDecorationButton, false);
    Show(_lockMessageButton, true);
}

// The progress is the loaded room's: before the first room has loaded, wait for its start.
void RoomStage::ApplyProgressRule() {
    // Without a loader or a signal bus there is nothing to wait for, and ShowProgress decides
    // straight away.
    if (_conceptLoader && _conceptLoader->ConceptController() == nullptr && _signalBus) {
        Show(_progressBarGroup, false);
        conceptStarted_ = _signalBus->Subscribe<IConceptEvents::ConceptStarted>(
            [this](const IConceptEvents::ConceptStarted&) {
                // One start is enough, so the wait ends here; ShowProgress still checks that the
                // loaded room is this row's.
                conceptStarted_.Reset();
                if (state_ == State::InProgress) ShowProgress();
            });
        return;
    }
    ShowProgress();
}

void RoomStage::ShowProgress() {
    const ConceptController* loaded =
        _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    // The room on the map can be an older one than the current room, and its figures must not
    // appear on this row.
    if (loaded == nullptr || loaded->ConceptIndex() != _addressableConcept.ConceptIndex) {
        Show(_progressBarGroup, false);
        return;
    }
    const auto [done, total] = _conceptLoader->GetConceptProgress();
    _currentProgress = static_cast<float>(done);
    _capacity = static_cast<float>(total);
    if (_progressBarText)
        _progressBarText->SetText(std::to_string(done) + "/" + std::to_string(total));
    // With 3 done of 8 the bar gets 0.375 and the text reads 3/8; a total of 0 gives 0 instead of
    // dividing by zero.
    if (_progressBar) _progressBar->SetValue(total > 0 ? _currentProgress / _capacity : 0.0f);
    Show(_progressBarGroup, true);
}

void RoomStage::SlideToMap() {
    if (_sliderController) _sliderController->SlideScreen(SliderMenuController::kMainTab);
}

void RoomStage::ShowLockMessage() {
    if (_flyTextProvider)
        _flyTextProvider->InstantiateAnimationText(_flyTextPosition.Get(), kLockMessage,
                                                   kLockScaleUp, kLockScaleDown, kLockScale);
}

}  // namespace pev
