/*
 * Fills the share panels with a room's picture and text, and turns button presses into share
 * signals. The room comes from the ConceptDataModel on the decoration screens and from the scene's
 * ConceptPreviewController in the preview. Lookups use the room number, while the signals carry
 * that number minus one. Buttons that share create the card in Awake, so it is in the scene before
 * a press asks for its picture.
 */
#include "meta/share/share_screens.h"

#include <filesystem>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/engine/runtime.h"
#include "startup/signals/meta_signals.h"
#include "ui/views/decoration_screen_views.h"

namespace pev {

namespace {

// Away from the room, so the share camera sees the card alone.
constexpr engine::Vector3 kShareCardPosition{0.0f, 200.0f, 0.0f};

std::string Localized(const std::string& key) {
    return GetTranslationFromLocalizedTexts::GetLocalizedText(key);
}

// Null stands for a missing room list as well as for a room the list does not know, so callers
// have one pointer to test.
const AddressableConcept* RoomOf(const ConceptReferenceHolder* holder, std::int32_t room) {
    return holder ? holder->ForRoomNumber(room) : nullptr;
}

// Null when there is no runtime or the scene has no controller yet; for that reason callers look
// again when they need it.
engine::Ref<ConceptPreviewController> PreviewInScene() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return engine::Ref<ConceptPreviewController>(
        runtime ? runtime->FindFirstObjectOfType<ConceptPreviewController>() : nullptr);
}

// Prefers the index of the controller's room and falls back to the controller's own current index
// while it has no room. Without a controller the result is 0, which a signal then carries as -1.
std::int32_t PreviewedRoom(const engine::Ref<ConceptPreviewController>& preview) {
    const ConceptController* room = preview ? preview->ConceptController() : nullptr;
    return room ? room->ConceptIndex() : (preview ? preview->GetCurrentConceptIndex() : 0);
}

// Returns null when the instantiator or the template is missing, so a button without a card still
// works.
engine::GameObject* MakeShareCard(di::IInstantiator* instantiator,
                                  const engine::ObjectTemplate* card) {
    if (!instantiator || !card) return nullptr;
    engine::GameObject* made = instantiator->InstantiatePrefab(*card);
    if (made) made->transform()->SetPosition(kShareCardPosition);
    return made;
}

}  // namespace

void SharedRoomPicture::ShowOn(engine::Image* image, const ConceptReferenceHolder* holder,
                               std::int32_t room) {
    if (!image) return;
    const std::string path = AreaCompletedScreenPhotoUI::ScreenshotPath(room);
    std::error_code missing;
    // The error code overload does not throw: a path that cannot be examined counts as having no
    // photo, and the room list's picture is used.
    if (std::filesystem::exists(path, missing)) {
        // The image gets a bare pointer, so photo_ has to own the sprite for as long as the image
        // shows it.
        photo_ = ImageFileToSprite::LoadNewSprite(path);
        image->SetSprite(photo_.sprite.get());
        return;
    }
    const AddressableConcept* entry = RoomOf(holder, room);
    // An unknown room clears the image instead of leaving the previous picture on it.
    image->SetSprite(entry ? entry->FullImage.Get() : nullptr);
}

void ShareDecorationRoom::Start() {
    const std::int32_t room = _conceptDataModel ? _conceptDataModel->CurrentConcept() : 0;
    // Without an entry for the room the title keeps the text it had; the picture is set either
    // way.
    if (const auto* entry = RoomOf(_conceptReferenceHolder.Get(), room); entry && _roomTitle)
        _roomTitle->SetText(Localized(entry->ConceptName));
    picture_.ShowOn(_image.Get(), _conceptReferenceHolder.Get(), room);
}

void ShareDecorationMotto::Start() {
    const std::int32_t room = _conceptDataModel ? _conceptDataModel->CurrentConcept() : 0;
    if (const auto* entry = RoomOf(_decorationReferenceHolder.Get(), room);
        entry && _descriptionText)
        _descriptionText->SetText(Localized(entry->ConceptMotto));
    picture_.ShowOn(_image.Get(), _decorationReferenceHolder.Get(), room);
}

void ShareDecorationBackRoom::Start() {
    Show();
}

void ShareDecorationBackRoom::Show() {
    // Looked up on first use and then kept. Name and picture are both taken from the one room
    // number read below, so they cannot disagree.
    if (!_conceptPreviewController) _conceptPreviewController = PreviewInScene();
    const std::int32_t room = PreviewedRoom(_conceptPreviewController);
    if (const auto* entry = RoomOf(_conceptReferenceHolder.Get(), room); entry && _roomTitle)
        _roomTitle->SetText(Localized(entry->ConceptName));
    picture_.ShowOn(_image.Get(), _conceptReferenceHolder.Get(), room);
}

// The inherited Start calls Show too; later showings of the panel depend on this call.
void ShareDecorationBackRoomPopup::OnEnable() {
    Show();
}

// --- Buttons

void ShareScreenOpenButtonListener::Construct(std::shared_ptr<PopupManager> popupManager,
                                              std::shared_ptr<di::SignalBus> signalBus,
                                              std::shared_ptr<ConceptDataModel> conceptDataModel) {
    _popupManager = std::move(popupManager);
    _signalBus = std::move(signalBus);
    _conceptDataModel = std::move(conceptDataModel);
}

// Construct must have run, since none of the three pointers is checked. With room 3 current, the
// signal carries index 2.
void ShareScreenOpenButtonListener::Open(const char* screenName, const char* type) {
    _popupManager->OpenPopup(screenName, true);
    _signalBus->Fire(
        IShareScreenShoot::OnShareButtonOpen{_conceptDataModel->CurrentConcept() - 1, type});
}

void ShareActionButtonListener::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                          std::shared_ptr<di::IInstantiator> instantiator,
                                          std::shared_ptr<ConceptDataModel> conceptDataModel) {
    _signalBus = std::move(signalBus);
    _instantiator = std::move(instantiator);
    _conceptDataModel = std::move(conceptDataModel);
}

void ShareActionButtonListener::Awake() {
    AbstractButtonListener::Awake();
    // The instantiator arrives through Construct; if that has not happened yet, no card is made.
    // The reference is kept so that OnDisable can destroy the card.
    _photoPreview =
        engine::Ref<engine::GameObject>(MakeShareCard(_instantiator.get(), instantiate.Get()));
}

void ShareActionButtonListener::OnDisable() {
    if (_photoPreview) engine::Object::Destroy(_photoPreview.Get());
    _photoPreview = {};
}

// NativeShare listens to both signals and restarts its capture on the second, so one press still
// gives one picture. The analytics handler listens to the second alone, which carries the room's
// index and the type.
void ShareActionButtonListener::OnClickListener() {
    _signalBus->Fire(IShareScreenShoot::OnShareButton{});
    _signalBus->Fire(
        IShareScreenShoot::OnShareButtonClick{_conceptDataModel->CurrentConcept() - 1, eventType});
}

void AreaCompletedPhotoShareButtonListener::Construct(
    std::shared_ptr<di::SignalBus> signalBus, std::shared_ptr<di::IInstantiator> instantiator) {
    _signalBus = std::move(signalBus);
    _instantiator = std::move(instantiator);
}

// The card stays where its template puts it, unlike those made by MakeShareCard. A press fires
// OnShareButton and no OnShareButtonClick, so the picture is shared without a "share_click" event.
void AreaCompletedPhotoShareButtonListener::Awake() {
    if (_instantiator && instantiate) _instantiator->InstantiatePrefab(*instantiate);
    if (_button)
        click_ = _button->onClick.Subscribe(
            [this] { _signalBus->Fire(IShareScreenShoot::OnShareButton{}); });
}

void ShareBackRoomOpenButtonListener::Awake() {
    AbstractButtonListener::Awake();
    _cameraToTexture = engine::Ref<CameraToTexture>(GetComponent<CameraToTexture>());
    _conceptPreviewController = PreviewInScene();
}

void ShareBackRoomOpenButtonListener::OnClickListener() {
    if (!_conceptPreviewController) _conceptPreviewController = PreviewInScene();
    const std::int32_t room = PreviewedRoom(_conceptPreviewController);
    // The photo has to be written before the panel is shown, because a panel that reads the
    // picture in OnEnable would otherwise find the old file or none. The result is not looked at:
    // the panel opens even when the photo fails. For room 4 the file is named
    // "Decoration_4_ScreenShot" and the signal carries index 3.
    if (_cameraToTexture)
        _cameraToTexture->GetScreenshotFromCamera(CameraToTexture::PhotoName(room));
    if (_sharePanel) _sharePanel->SetActive(true);
    _signalBus->Fire(IShareScreenShoot::OnShareButtonOpen{room - 1, ""});
}

void ShareBackRoomActionButtonListener::Construct(std::shared_ptr<di::SignalBus> signalBus,
                                                  std::shared_ptr<di::IInstantiator> instantiator) {
    _signalBus = std::move(signalBus);
    _instantiator = std::move(instantiator);
}

void ShareBackRoomActionButtonListener::Awake() {
    MakeShareCard(_instantiator.get(), instantiate.Get());
    _conceptPreviewController = PreviewInScene();
    if (_button)
        click_ = _button->onClick.Subscribe([this] {
            // Tried again at the press, for a controller that was not in the scene during Awake.
            // If there is still none, the index sent is -1, which the analytics handler logs and
            // drops while the share itself goes on.
            if (!_conceptPreviewController) _conceptPreviewController = PreviewInScene();
            _signalBus->Fire(IShareScreenShoot::OnShareButton{});
            _signalBus->Fire(IShareScreenShoot::OnShareButtonClick{
                PreviewedRoom(_conceptPreviewController) - 1, ""});
        });
}

}  // namespace pev
