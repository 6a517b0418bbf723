/*
 * Fills the screens around the decoration rooms with the current room's picture, title or motto,
 * and draws a motto for the loading screen. The room screens share one path: take the room number
 * from the room progress, look it up in the holder's list, then put its sprite or localized text
 * into the view. Views that set their content in Start do so once, while those using OnEnable
 * refresh it at each showing. The loading title instead reads the room number from the preferences
 * and fades its text in, which needs Awake to have hidden it first.
 */
#include "ui/views/decoration_screen_views.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/routines/wait_for.h"
#include "platform/base/random.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/tween/tweens.h"

namespace pev {

namespace {

// Logs under the name in `view` and returns null when the holder, the progress or the room's entry
// is absent, so a caller has to test the result before using it. A non-null result also proves
// that `model` was set.
const AddressableConcept* CurrentRoom(const ConceptReferenceHolder* holder,
                                      const IConceptDataModel* model, const char* view) {
    if (!holder || !model) {
        engine::Debug::LogError(std::string(view) + " | no room list or room progress");
        return nullptr;
    }
    const auto room = model->currentConcept();
    const auto* entry = holder->ForRoomNumber(room);
    if (!entry)
        engine::Debug::LogError(std::string(view) + " | room " + std::to_string(room) +
                                " is not in the room list of " +
                                std::to_string(holder->Concepts.size()));
    return entry;
}

std::string Localized(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

}  // namespace

void NewStoriesComingSoonPopupUI::Start() {
    const auto* room = CurrentRoom(_conceptReferenceHolder.Get(), _conceptDataModel.get(),
                                   "NewStoriesComingSoonPopupUI");
    if (room && _conceptImage) _conceptImage->SetSprite(room->FullImage.Get());
}

std::string AreaCompletedScreenPhotoUI::ScreenshotPath(std::int32_t room) {
    return PhotoPath("Decoration_" + std::to_string(room) + "_ScreenShot");
}

// Appends the extension itself, so `photoName` must come without one: "Room.jpg" would end up as
// "Room.jpg.jpg". It just builds the path and does not look whether the file exists.
std::string AreaCompletedScreenPhotoUI::PhotoPath(const std::string& photoName) {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / (photoName + ".jpg"))
        .string();
}

void AreaCompletedScreenPhotoUI::Start() {
    const auto* room = CurrentRoom(_conceptReferenceHolder.Get(), _conceptDataModel.get(),
                                   "AreaCompletedScreenPhotoUI");
    if (!room) return;
    if (_conceptSprite) {
        // The loaded picture is kept in a member because the image below gets a raw pointer to its
        // sprite; a local would be gone when Start returns.
        screenshot_ =
            ImageFileToSprite::LoadNewSprite(ScreenshotPath(_conceptDataModel->currentConcept()));
        _conceptSprite->SetSprite(screenshot_.sprite ? screenshot_.sprite.get()
                                                     : room->FullImage.Get());
    }
    if (_roomTitle) _roomTitle->SetText(Localized(room->ConceptName));
}

void DecorationMottoScreenUI::OnEnable() {
    const auto* room = CurrentRoom(_decorationReferenceHolder.Get(), _conceptDataModel.get(),
                                   "DecorationMottoScreenUI");
    if (room && _descriptionText) _descriptionText->SetText(Localized(room->ConceptMotto));
}

void DecorationNewRoomUnlockedScreenUI::OnEnable() {
    const auto* room = CurrentRoom(_conceptReferenceHolder.Get(), _conceptDataModel.get(),
                                   "DecorationNewRoomUnlockedScreenUI");
    if (room && _roomTitle) _roomTitle->SetText(Localized(room->ConceptName));
    // Started even when the room lookup failed, so a screen without a title still closes.
    StartCoroutine(WaitAndClose());
}

engine::Routine DecorationNewRoomUnlockedScreenUI::WaitAndClose() {
    co_yield WaitFor::Seconds(waitAndCloseDuration);
    // The slide is injected as optional, so it can be null here while the popup still has to
    // close.
    if (_conceptSlideListedItems) _conceptSlideListedItems->ToDefaultPosition(false);
    if (_popupManager) _popupManager->ClosePopup(kPopupName, false);
}

void DecorationTutorialScreenUI::Start() {
    if (questSelectButton)
        clickSubscription_ = questSelectButton->onClick.Subscribe([this] { OnQuestSelect(); });
}

// Takes the first quest whose name matches and whose controller is set; a match without a
// controller is passed over and the search goes on. The screen is closed whether or not a quest
// was found.
void DecorationTutorialScreenUI::OnQuestSelect() {
    if (_conceptLoader) {
        for (const auto& quest : _conceptLoader->QuestObjects()) {
            if (quest.questName != questName || !quest.controller) continue;
            quest.controller->InspectQuest(1);
            break;
        }
    }
    if (_popupManager && willCloseScreen) _popupManager->ClosePopup(willCloseScreen.Get(), false);
}

// With 3 rooms, a stored 5 becomes room 3 and gives index 2 with `clamped` true; a stored 2 gives
// index 1 with `clamped` false. The inner max keeps the upper bound at 1 or more, since std::clamp
// requires bounds in order, yet with no rooms the returned 0 is no usable index.
int LoadingScreenTitle::LastDrawableIndex(int storedRoom, int roomCount, bool& clamped) {
    const int room = std::clamp(storedRoom, 1, std::max(roomCount, 1));
    clamped = room != storedRoom;
    return room - 1;
}

// Only the alpha changes, so the title keeps its own colour for the fade in Start. If Start leaves
// early, the title stays invisible.
void LoadingScreenTitle::Awake() {
    if (!titleUI) return;
    auto color = titleUI->color();
    color.a = 0.0f;
    titleUI->SetColor(color);
}

void LoadingScreenTitle::Start() {
    if (!titleUI) return;
    const int roomCount =
        _conceptReferenceHolder ? static_cast<int>(_conceptReferenceHolder->Concepts.size()) : 0;
    // Must come before the draw: index 0 would already lie outside an empty list.
    if (roomCount == 0) {
        engine::Debug::LogError("LoadingScreenTitle | no rooms to take a title from");
        return;
    }
    const int stored = engine::Preferences::GetInt(kRoomPreference, 1);
    bool clamped = false;
    const int last = LastDrawableIndex(stored, roomCount, clamped);
    if (clamped)
        engine::Debug::LogWarning("LoadingScreenTitle | \"" + std::string(kRoomPreference) + "\" " +
                                  std::to_string(stored) + " lies outside the " +
                                  std::to_string(roomCount) + " rooms; drawing from rooms 1 to " +
                                  std::to_string(last + 1));
    // The upper bound is exclusive, hence the + 1. With 4 stored and 10 rooms, `last` is 3 and the
    // draw gives 0 to 3, which are rooms 1 to 4.
    const int index = Random::Range(0, last + 1);
    randomTitleLocKey =
        _conceptReferenceHolder->Concepts[static_cast<std::size_t>(index)].ConceptMotto;
    titleUI->SetText(Localized(randomTitleLocKey));
    tween::ToAlpha(titleUI.Get(), &engine::Text::color, &engine::Text::SetColor, 1.0f,
                   kFadeDuration);
}

}  // namespace pev
