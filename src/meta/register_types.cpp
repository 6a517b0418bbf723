/*
 * Declares the decoration game's components to the dependency injection registry: rooms, quests,
 * dialogue, previews, photos and sharing. A registration gives a class and its type name, then a
 * chain of Field calls, where a string key is paired with a pointer to the member it stands for.
 * RegisterMetaTypes is the entry point with external linkage; it runs the grouped helpers of the
 * unnamed namespace and then registers the room and quest types itself. The helpers take nothing,
 * return nothing and share no variables here, so their whole effect lies in the registrations they
 * make.
 */
#include "meta/register_types.h"

#include "meta/buttons/decoration_buttons.h"
#include "meta/buttons/pin_object_dialog_ui_controller.h"
#include "meta/buttons/popup_buttons.h"
#include "meta/buttons/preview_buttons.h"
#include "meta/dialogue/dialogue_buttons.h"
#include "meta/dialogue/dialogue_controller.h"
#include "meta/dialogue/dialogue_database.h"
#include "meta/dialogue/dialogue_sequence_element.h"
#include "meta/loading/concept_loader.h"
#include "meta/preview/concept_preview_controller.h"
#include "meta/preview/decoration_preview_views.h"
#include "meta/room/concept.h"
#include "meta/room/concept_controller.h"
#include "meta/room/concept_quest_particle_target_provider.h"
#include "meta/room/pin_object_ui_controller.h"
#include "meta/room/quest_haptics.h"
#include "meta/room/quest_material_property_blocker.h"
#include "meta/room/quest_variations_controller.h"
#include "meta/rooms/concept_finished_open_rate_us_popup.h"
#include "meta/rooms/room_buttons.h"
#include "meta/rooms/room_panel.h"
#include "meta/rooms/room_stage.h"
#include "meta/screen/asset_load_processing_screen_ui.h"
#include "meta/screen/decoration_bar_ui_controller.h"
#include "meta/screen/decoration_complete_sequence_controller.h"
#include "meta/screen/decoration_lotus_progress_bar_ui.h"
#include "meta/screen/decoration_meta_button_controller.h"
#include "meta/screen/decoration_screen_controllers.h"
#include "meta/screen/on_concept_preview_actions.h"
#include "meta/share/camera_to_texture.h"
#include "meta/share/native_share.h"
#include "meta/share/share_screens.h"
#include "platform/di/injectable_registry.h"

namespace pev {

namespace {

// The decoration screens: the map's and the preview scene's views.
void RegisterScreenTypes() {
    // The key and the member pointer are independent arguments. The compiler checks that the
    // member exists, but it cannot notice a misspelt key or a key paired with the wrong member.
    // After a member is renamed the pointer must follow, while the string should change only
    // together with the data that uses it.
    di::RegisterComponent<DecorationLotusProgressBarUI>(DecorationLotusProgressBarUI::kTypeName)
        .Field("progressBarSlider", &DecorationLotusProgressBarUI::progressBarSlider)
        .Field("progressBarText", &DecorationLotusProgressBarUI::progressBarText)
        .Field("progressBarFillDuration", &DecorationLotusProgressBarUI::progressBarFillDuration)
        .Field("chestContainer", &DecorationLotusProgressBarUI::chestContainer)
        .Field("chestTemplate", &DecorationLotusProgressBarUI::chestTemplate)
        .Field("tickSprite", &DecorationLotusProgressBarUI::tickSprite)
        .Field("chestSprite", &DecorationLotusProgressBarUI::chestSprite);
    // The template argument selects the class and kTypeName gives the name it is registered under,
    // so both must come from the same class. A copied block with just one of them changed can
    // still compile.
    di::RegisterComponent<OnConceptPreviewActionsCanvasRaycast>(
        OnConceptPreviewActionsCanvasRaycast::kTypeName)
        .Field("_mapCanvasGraphicRaycaster",
               &OnConceptPreviewActionsCanvasRaycast::_mapCanvasGraphicRaycaster);
    di::RegisterComponent<OnConceptPreviewActionsSetActive>(
        OnConceptPreviewActionsSetActive::kTypeName)
        .Field("_setActiveOnStart", &OnConceptPreviewActionsSetActive::_setActiveOnStart);
    // progressBarObject and progressBar are separate members with separate keys, so filling one
    // does not fill the other.
    di::RegisterComponent<AssetLoadProcessingScreenUI>(AssetLoadProcessingScreenUI::kTypeName)
        .Field("updatePeriod", &AssetLoadProcessingScreenUI::updatePeriod)
        .Field("syncWithOthers", &AssetLoadProcessingScreenUI::syncWithOthers)
        .Field("closeButton", &AssetLoadProcessingScreenUI::closeButton)
        .Field("loaderObject", &AssetLoadProcessingScreenUI::loaderObject)
        .Field("progressBarObject", &AssetLoadProcessingScreenUI::progressBarObject)
        .Field("progressBar", &AssetLoadProcessingScreenUI::progressBar)
        .Field("showAfter", &AssetLoadProcessingScreenUI::showAfter);
    // Field returns something that accepts a further Field call, so a new member is added as one
    // more link before the closing semicolon.
    di::RegisterComponent<DecorationTopBarController>(DecorationTopBarController::kTypeName)
        .Field("barParent", &DecorationTopBarController::barParent);
    // With no Field link the type is registered by name alone. A member added to the class later
    // stays out of the registration until a link is added here.
    di::RegisterComponent<DecorationBlockerRaycastController>(
        DecorationBlockerRaycastController::kTypeName);
    // The pointer is formed in a free function outside the class, so _buttonObject must stay
    // accessible from here; making it private without a friend declaration stops the build.
    di::RegisterComponent<DecorationNewRoomButtonController>(
        DecorationNewRoomButtonController::kTypeName)
        .Field("_buttonObject", &DecorationNewRoomButtonController::_buttonObject);
    di::RegisterComponent<DecorationMetaButtonController>(DecorationMetaButtonController::kTypeName)
        .Field("_homeObject", &DecorationMetaButtonController::_homeObject)
        .Field("_brushObject", &DecorationMetaButtonController::_brushObject)
        .Field("_readyGroup", &DecorationMetaButtonController::_readyGroup)
        .Field("_particle", &DecorationMetaButtonController::_particle)
        .Field("_tweenSequence", &DecorationMetaButtonController::_tweenSequence);
    using Bar = DecorationBarUIController;
    // Bar is a function-local alias that only shortens the lines. Bar::kTypeName is still the
    // constant of DecorationBarUIController, so renaming the alias does not affect the registered
    // name.
    di::RegisterComponent<Bar>(Bar::kTypeName)
        .Field("_barGroup", &Bar::_barGroup)
        .Field("_barMetaCurrency", &Bar::_barMetaCurrency)
        .Field("_tutorialArrowObject", &Bar::_tutorialArrowObject)
        .Field("_closeButtonGroup", &Bar::_closeButtonGroup)
        .Field("_abortButton", &Bar::_abortButton)
        .Field("_variationSelectButton", &Bar::_variationSelectButton)
        .Field("_levelPlayButton", &Bar::_levelPlayButton)
        .Field("_currentQuestRequiredMetaCurrencyText", &Bar::_currentQuestRequiredMetaCurrencyText)
        .Field("_blueRequiredMetaCurrencyTextMaterial", &Bar::_blueRequiredMetaCurrencyTextMaterial)
        .Field("_redRequiredMetaCurrencyTextMaterial", &Bar::_redRequiredMetaCurrencyTextMaterial);
    // DecorationPreviewBarUI has the same two keys in RegisterPreviewTypes. The chains are
    // independent, so a key changed in one is not changed in the other.
    di::RegisterComponent<DecorationBarUI>(DecorationBarUI::kTypeName)
        .Field("selectBackgroundObject", &DecorationBarUI::selectBackgroundObject)
        .Field("variationImages", &DecorationBarUI::variationImages);
    // One key has a leading underscore and the other has none, because each copies its member's
    // name. Evening out the style in the strings alone would change the keys.
    di::RegisterComponent<DecorationCompleteSequenceController>(
        DecorationCompleteSequenceController::kTypeName)
        .Field("selectionBar", &DecorationCompleteSequenceController::selectionBar)
        .Field("_decorationLotusProgressBarUI",
               &DecorationCompleteSequenceController::_decorationLotusProgressBarUI);
}

// Keeps the preview types apart from the decoration screen's. The alias Complete is local to this
// function, so it does not clash with the one in RegisterButtonTypes, which names a different
// class.
void RegisterPreviewTypes() {
    // _conceptReferenceHolder is also a key of other types, such as RoomPanel and ConceptLoader.
    // Each chain pairs it with a member of its own class, so renaming it here leaves the others as
    // they are.
    di::RegisterComponent<ConceptPreviewController>(ConceptPreviewController::kTypeName)
        .Field("_conceptReferenceHolder", &ConceptPreviewController::_conceptReferenceHolder);
    // The share and close buttons are listed here and again for
    // DecorationPreviewCompleteSequenceController below, so a further button common to both types
    // needs a link in both chains.
    di::RegisterComponent<DecorationPreviewBarUIController>(
        DecorationPreviewBarUIController::kTypeName)
        .Field("_barGroup", &DecorationPreviewBarUIController::_barGroup)
        .Field("_shareButton", &DecorationPreviewBarUIController::_shareButton)
        .Field("_closeButton", &DecorationPreviewBarUIController::_closeButton);
    // When copying links between this chain and that of DecorationBarUI, change the class in each
    // member pointer as well as in the template argument; the key strings are the same in both.
    di::RegisterComponent<DecorationPreviewBarUI>(DecorationPreviewBarUI::kTypeName)
        .Field("selectBackgroundObject", &DecorationPreviewBarUI::selectBackgroundObject)
        .Field("variationImages", &DecorationPreviewBarUI::variationImages);
    di::RegisterComponent<DecorationPreviewBlockerRaycastController>(
        DecorationPreviewBlockerRaycastController::kTypeName);
    using Complete = DecorationPreviewCompleteSequenceController;
    // Complete means DecorationPreviewCompleteSequenceController here and a button listener in
    // RegisterButtonTypes. Take the using line along when moving this block, or the name refers to
    // the other class.
    di::RegisterComponent<Complete>(Complete::kTypeName)
        .Field("selectionBar", &Complete::selectionBar)
        .Field("_shareButton", &Complete::_shareButton)
        .Field("_closeButton", &Complete::_closeButton);
}

// The decoration screen's and the preview's buttons, and the room-completed photo's.
void RegisterButtonTypes() {
    using Select = ConceptVariationSelectButtonListener;
    // The key is _index with an underscore, while the preview's counterpart,
    // ConceptPreviewVariationSelectButtonListener, uses index. Data written for one type therefore
    // does not match the other's key.
    di::RegisterComponent<Select>(Select::kTypeName)
        .Field("_button", &Select::_button)
        .Field("_index", &Select::_index)
        .Field("selectBackgroundObject", &Select::selectBackgroundObject);
    using Complete = ConceptVariationSelectCompleteButtonListener;
    // This listener and the abort and play listeners below all list
    // _decorationCompleteSequenceController, so renaming that key for the group means editing
    // three chains.
    di::RegisterComponent<Complete>(Complete::kTypeName)
        .Field("_button", &Complete::_button)
        .Field("_decorationCompleteSequenceController",
               &Complete::_decorationCompleteSequenceController);
    using Abort = ConceptVariationSelectAbortButtonListener;
    // The keys equal those of the complete listener above, so only the class tells the two blocks
    // apart. The alias occurs four times here, and all four have to change when the block is
    // copied.
    di::RegisterComponent<Abort>(Abort::kTypeName)
        .Field("_button", &Abort::_button)
        .Field("_decorationCompleteSequenceController",
               &Abort::_decorationCompleteSequenceController);
    using Play = DecorationOpenLevelPlayPopupButtonListener;
    // Unlike NotEnoughContinueButtonListener below, which lists a button alone, this listener also
    // carries the sequence controller. Exchanging one type for the other in data leaves that key
    // without a field.
    di::RegisterComponent<Play>(Play::kTypeName)
        .Field("_button", &Play::_button)
        .Field("_decorationCompleteSequenceController",
               &Play::_decorationCompleteSequenceController);
    di::RegisterComponent<NotEnoughContinueButtonListener>(
        NotEnoughContinueButtonListener::kTypeName)
        .Field("_button", &NotEnoughContinueButtonListener::_button);
    di::RegisterComponent<DecorationBrushButtonListener>(DecorationBrushButtonListener::kTypeName)
        .Field("_button", &DecorationBrushButtonListener::_button);
    // This type and DecorationPreviewCallRaycastButtonListener below list the same single key, and
    // their names differ only by the word Preview. Check which of the two is meant before adding a
    // field.
    di::RegisterComponent<DecorationCallRaycastButtonListener>(
        DecorationCallRaycastButtonListener::kTypeName)
        .Field("_button", &DecorationCallRaycastButtonListener::_button);
    di::RegisterComponent<DecorationPreviewCallRaycastButtonListener>(
        DecorationPreviewCallRaycastButtonListener::kTypeName)
        .Field("_button", &DecorationPreviewCallRaycastButtonListener::_button);
    using PreviewSelect = ConceptPreviewVariationSelectButtonListener;
    di::RegisterComponent<PreviewSelect>(PreviewSelect::kTypeName)
        .Field("_button", &PreviewSelect::_button)
        .Field("index", &PreviewSelect::index)
        .Field("selectBackgroundObject", &PreviewSelect::selectBackgroundObject);
    using PreviewComplete = ConceptPreviewVariationSelectCompleteButtonListener;
    // The controller key has no leading underscore here, in contrast to the complete, abort and
    // play listeners above, and it names the preview's sequence controller instead of the
    // decoration screen's.
    di::RegisterComponent<PreviewComplete>(PreviewComplete::kTypeName)
        .Field("_button", &PreviewComplete::_button)
        .Field("decorationPreviewCompleteSequenceController",
               &PreviewComplete::decorationPreviewCompleteSequenceController);
    di::RegisterComponent<DecorationTutorialStepButtonListener>(
        DecorationTutorialStepButtonListener::kTypeName)
        .Field("_button", &DecorationTutorialStepButtonListener::_button)
        .Field("tutorialStepPopup", &DecorationTutorialStepButtonListener::tutorialStepPopup);
    // _animator is listed for this listener and for the close listener below. They are separate
    // components, so filling the field of one does not fill the other's.
    di::RegisterComponent<AreaCompletedTakePhotoButtonListener>(
        AreaCompletedTakePhotoButtonListener::kTypeName)
        .Field("_button", &AreaCompletedTakePhotoButtonListener::_button)
        .Field("_animator", &AreaCompletedTakePhotoButtonListener::_animator);
    using ClosePhoto = AreaCompletedClosePhotoButtonListener;
    // popup is the only key in this chain without a leading underscore, which has to be kept when
    // the field is set by name.
    di::RegisterComponent<ClosePhoto>(ClosePhoto::kTypeName)
        .Field("_button", &ClosePhoto::_button)
        .Field("popup", &ClosePhoto::popup)
        .Field("_animator", &ClosePhoto::_animator)
        .Field("_tapToContinueText", &ClosePhoto::_tapToContinueText)
        .Field("_background", &ClosePhoto::_background);
    // PinObjectUIController has the same three keys but is registered in RegisterMetaTypes. A
    // change meant for both pin types has to be made in both functions.
    di::RegisterComponent<PinObjectDialogUIController>(PinObjectDialogUIController::kTypeName)
        .Field("_pinObject", &PinObjectDialogUIController::_pinObject)
        .Field("_greenCircle", &PinObjectDialogUIController::_greenCircle)
        .Field("_questVariationsController",
               &PinObjectDialogUIController::_questVariationsController);
}

// The dialogue data, its screen and the chain's dialogue step.
void RegisterDialogueTypes() {
    // The database registers its own data types, so their fields are maintained in that class and
    // not in this list. Without this call, nothing in this function would cover them.
    DialogueDatabase::RegisterTypes();
    using C = DialogueController;
    // The two speakers are numbered members with a key each, not a list, so a third speaker would
    // need its own member and its own link. Among these eighteen keys only transitionEase has no
    // leading underscore.
    di::RegisterComponent<C>(C::kTypeName)
        .Field("_mainCharacter", &C::_mainCharacter)
        .Field("_dialogueText", &C::_dialogueText)
        .Field("_speakerImage1", &C::_speakerImage1)
        .Field("_speakerImage2", &C::_speakerImage2)
        .Field("_dialogueArrow", &C::_dialogueArrow)
        .Field("_dialogueCircle", &C::_dialogueCircle)
        .Field("_topBlack", &C::_topBlack)
        .Field("_botBlack", &C::_botBlack)
        .Field("_headerLeft", &C::_headerLeft)
        .Field("_headerRight", &C::_headerRight)
        .Field("_nameFormatter", &C::_nameFormatter)
        .Field("transitionEase", &C::transitionEase)
        .Field("_typewriterSpeed", &C::_typewriterSpeed)
        .Field("_speakerTransitionDuration", &C::_speakerTransitionDuration)
        .Field("_slideBlackAreasDuration", &C::_slideBlackAreasDuration)
        .Field("_activeSpeakerScale", &C::_activeSpeakerScale)
        .Field("_inactiveSpeakerScale", &C::_inactiveSpeakerScale)
        .Field("_inactiveSpeakerColor", &C::_inactiveSpeakerColor);
    // No field is listed for the dialogue step, so whatever it needs has to reach it in another
    // way than through this registration.
    di::RegisterComponent<DialogueSequenceElement>(DialogueSequenceElement::kTypeName);
    di::RegisterComponent<DialogueNextLineButtonListener>(DialogueNextLineButtonListener::kTypeName)
        .Field("_button", &DialogueNextLineButtonListener::_button)
        .Field("_dialogueController", &DialogueNextLineButtonListener::_dialogueController);
    // The class name begins with Diaogue, and a search has to use that spelling. The registered
    // string comes from kTypeName, so renaming the class would not by itself change it.
    di::RegisterComponent<DiaogueEndDialogueButtonListener>(
        DiaogueEndDialogueButtonListener::kTypeName)
        .Field("_button", &DiaogueEndDialogueButtonListener::_button)
        .Field("_dialogueController", &DiaogueEndDialogueButtonListener::_dialogueController)
        .Field("_skipText", &DiaogueEndDialogueButtonListener::_skipText);
}

// The share screens' panels and buttons.
void RegisterSharePanelTypes() {
    // The room panel, the back-room panel and the back-room popup list the same three keys, so a
    // change meant for all of them has to be repeated in three chains.
    di::RegisterComponent<ShareDecorationRoom>(ShareDecorationRoom::kTypeName)
        .Field("_roomTitle", &ShareDecorationRoom::_roomTitle)
        .Field("_image", &ShareDecorationRoom::_image)
        .Field("_conceptReferenceHolder", &ShareDecorationRoom::_conceptReferenceHolder);
    // The motto panel departs from the room panels: its text key is _descriptionText, not
    // _roomTitle, and its holder key is _decorationReferenceHolder, not _conceptReferenceHolder.
    // Room panel data does not fit it unchanged.
    di::RegisterComponent<ShareDecorationMotto>(ShareDecorationMotto::kTypeName)
        .Field("_image", &ShareDecorationMotto::_image)
        .Field("_descriptionText", &ShareDecorationMotto::_descriptionText)
        .Field("_decorationReferenceHolder", &ShareDecorationMotto::_decorationReferenceHolder);
    di::RegisterComponent<ShareDecorationBackRoom>(ShareDecorationBackRoom::kTypeName)
        .Field("_roomTitle", &ShareDecorationBackRoom::_roomTitle)
        .Field("_image", &ShareDecorationBackRoom::_image)
        .Field("_conceptReferenceHolder", &ShareDecorationBackRoom::_conceptReferenceHolder);
    using BackRoomPopup = ShareDecorationBackRoomPopup;
    di::RegisterComponent<BackRoomPopup>(BackRoomPopup::kTypeName)
        .Field("_roomTitle", &BackRoomPopup::_roomTitle)
        .Field("_image", &BackRoomPopup::_image)
        .Field("_conceptReferenceHolder", &BackRoomPopup::_conceptReferenceHolder);
    di::RegisterComponent<ShareRoomButtonListener>(ShareRoomButtonListener::kTypeName)
        .Field("_button", &ShareRoomButtonListener::_button)
        .Field("_animator", &ShareRoomButtonListener::_animator);
    di::RegisterComponent<ShareMottoButtonListener>(ShareMottoButtonListener::kTypeName)
        .Field("_button", &ShareMottoButtonListener::_button);
    // eventType is listed here but not for the photo and back-room share buttons below, which have
    // only _button and instantiate. Settings copied from this type to those leave eventType
    // without a field.
    di::RegisterComponent<ShareActionButtonListener>(ShareActionButtonListener::kTypeName)
        .Field("_button", &ShareActionButtonListener::_button)
        .Field("instantiate", &ShareActionButtonListener::instantiate)
        .Field("eventType", &ShareActionButtonListener::eventType);
    using PhotoShare = AreaCompletedPhotoShareButtonListener;
    di::RegisterComponent<PhotoShare>(PhotoShare::kTypeName)
        .Field("_button", &PhotoShare::_button)
        .Field("instantiate", &PhotoShare::instantiate);
    using BackOpen = ShareBackRoomOpenButtonListener;
    // The open listener and the close listener below each have a _sharePanel field. For both to
    // refer to one panel, the same panel has to be set twice.
    di::RegisterComponent<BackOpen>(BackOpen::kTypeName)
        .Field("_button", &BackOpen::_button)
        .Field("_sharePanel", &BackOpen::_sharePanel);
    using BackAction = ShareBackRoomActionButtonListener;
    di::RegisterComponent<BackAction>(BackAction::kTypeName)
        .Field("_button", &BackAction::_button)
        .Field("instantiate", &BackAction::instantiate);
    using BackClose = ShareBackRoomCloseButtonListener;
    di::RegisterComponent<BackClose>(BackClose::kTypeName)
        .Field("_button", &BackClose::_button)
        .Field("_sharePanel", &BackClose::_sharePanel);
}

// Room unlock, the rooms list's preview and the preview's close; photos and sharing.
void RegisterRoomAndShareTypes() {
    using Unlock = DecorationUnlockNewRoomButtonListener;
    di::RegisterComponent<Unlock>(Unlock::kTypeName).Field("_button", &Unlock::_button);
    using LoadRoom = DecorationLoadNewRoomButtonListener;
    // The unlock and load listeners both list nothing but a button, so the type name is all that
    // distinguishes their registrations.
    di::RegisterComponent<LoadRoom>(LoadRoom::kTypeName).Field("_button", &LoadRoom::_button);
    using Preview = ConceptRoomsPreviewListener;
    // The room index is a field of the component, so one listener type can serve several rooms,
    // each instance with its own value.
    di::RegisterComponent<Preview>(Preview::kTypeName)
        .Field("_button", &Preview::_button)
        .Field("_conceptIndex", &Preview::_conceptIndex);
    using Close = ConceptPreviewCloseButtonListener;
    // Both scene names are fields, so they can differ between components without a change here.
    // The keys differ in one word, Close or Open, which makes a swapped pair easy to overlook.
    di::RegisterComponent<Close>(Close::kTypeName)
        .Field("_button", &Close::_button)
        .Field("_cameraToTexture", &Close::_cameraToTexture)
        .Field("_willCloseSceneName", &Close::_willCloseSceneName)
        .Field("_willOpenSceneName", &Close::_willOpenSceneName);
    di::RegisterComponent<RoomPanel>(RoomPanel::kTypeName)
        .Field("theList", &RoomPanel::theList)
        .Field("_conceptReferenceHolder", &RoomPanel::_conceptReferenceHolder)
        .Field("_tmpTextGroup", &RoomPanel::_tmpTextGroup);
    // Progress takes three keys: the group, the text and the bar. Dropping the display from the
    // class means removing all three links, since a pointer to a missing member does not compile.
    di::RegisterComponent<RoomStage>(RoomStage::kTypeName)
        .Field("_conceptName", &RoomStage::_conceptName)
        .Field("_spawnButtonGroup", &RoomStage::_spawnButtonGroup)
        .Field("_grayScaleMaterial", &RoomStage::_grayScaleMaterial)
        .Field("_lockObject", &RoomStage::_lockObject)
        .Field("_completedBadge", &RoomStage::_completedBadge)
        .Field("_conceptImage", &RoomStage::_conceptImage)
        .Field("_slideDecorationButton", &RoomStage::_slideDecorationButton)
        .Field("_lockMessageButton", &RoomStage::_lockMessageButton)
        .Field("_flyTextPosition", &RoomStage::_flyTextPosition)
        .Field("_progressBarGroup", &RoomStage::_progressBarGroup)
        .Field("_progressBarText", &RoomStage::_progressBarText)
        .Field("_progressBar", &RoomStage::_progressBar);
    di::RegisterComponent<ConceptFinishedOpenRateUsPopup>(ConceptFinishedOpenRateUsPopup::kTypeName)
        .Field("_popupDelayTime", &ConceptFinishedOpenRateUsPopup::_popupDelayTime);
    // The two capture components are registered by name alone; of the three CameraToTexture types
    // only the tester lists a field.
    di::RegisterComponent<CameraToTexture>(CameraToTexture::kTypeName);
    di::RegisterComponent<CameraToTextureBackRoom>(CameraToTextureBackRoom::kTypeName);
    di::RegisterComponent<CameraToTextureTester>(CameraToTextureTester::kTypeName)
        .Field("_captureScreenshot", &CameraToTextureTester::_captureScreenshot);
    di::RegisterComponent<NativeShare>(NativeShare::kTypeName)
        .Field("_camera", &NativeShare::_camera)
        .Field("shareLink", &NativeShare::shareLink);
    // This is the only call of RegisterSharePanelTypes. Removing it would drop all the panels and
    // buttons listed there, and calling the function from RegisterMetaTypes as well would register
    // them twice. It is defined above this function because it has no forward declaration.
    RegisterSharePanelTypes();
}

}  // namespace

// No helper passes a result to the next, but a helper that is defined and not called here,
// directly or through another, registers nothing. No flag records that this function has run, so a
// second call repeats every registration.
void RegisterMetaTypes() {
    RegisterRoomAndShareTypes();
    RegisterButtonTypes();
    RegisterDialogueTypes();
    RegisterScreenTypes();
    RegisterPreviewTypes();
    // As with DialogueDatabase, the asset's fields are described by its own class, so a new field
    // of the room data is added there and not here.
    Concept::RegisterAssetTypes();
    // The key is Concept while the member is _concept, the one place in these registrations where
    // the two differ. Changing the string to match the member would change the key.
    di::RegisterComponent<ConceptController>(ConceptController::kTypeName)
        .Field("Concept", &ConceptController::_concept)
        .Field("_questObjects", &ConceptController::_questObjects)
        .Field("_completeConceptDelayTime", &ConceptController::_completeConceptDelayTime);
    di::RegisterComponent<QuestVariationsController>(QuestVariationsController::kTypeName)
        .Field("_conceptController", &QuestVariationsController::_conceptController)
        .Field("_quest", &QuestVariationsController::_quest)
        .Field("_particle", &QuestVariationsController::_particle)
        .Field("_tailParticle", &QuestVariationsController::_tailParticle)
        .Field("_spriteRenderer", &QuestVariationsController::_spriteRenderer)
        .Field("_fadeDuration", &QuestVariationsController::_fadeDuration);
    di::RegisterComponent<ConceptLoader>(ConceptLoader::kTypeName)
        .Field("_conceptReferenceHolder", &ConceptLoader::_conceptReferenceHolder);
    // The mock is registered without any build switch around it, so it is registered wherever this
    // function runs. Its key is the same as that of ConceptLoader above.
    di::RegisterComponent<MockConceptReferenceHolder>(MockConceptReferenceHolder::kTypeName)
        .Field("_conceptReferenceHolder", &MockConceptReferenceHolder::_conceptReferenceHolder);
    di::RegisterComponent<ConceptQuestParticleTargetProvider>(
        ConceptQuestParticleTargetProvider::kTypeName);
    di::RegisterComponent<PinObjectUIController>(PinObjectUIController::kTypeName)
        .Field("_pinObject", &PinObjectUIController::_pinObject)
        .Field("_greenCircle", &PinObjectUIController::_greenCircle)
        .Field("_questVariationsController", &PinObjectUIController::_questVariationsController);
    // The textures are four numbered members, so a fifth needs its own member and link. Upper and
    // lower case are part of a key: UVScale and uvScale are different strings.
    di::RegisterComponent<QuestMaterialPropertyBlocker>(QuestMaterialPropertyBlocker::kTypeName)
        .Field("UVRotation", &QuestMaterialPropertyBlocker::UVRotation)
        .Field("UVScale", &QuestMaterialPropertyBlocker::UVScale)
        .Field("Texture1", &QuestMaterialPropertyBlocker::Texture1)
        .Field("Texture2", &QuestMaterialPropertyBlocker::Texture2)
        .Field("Texture3", &QuestMaterialPropertyBlocker::Texture3)
        .Field("Texture4", &QuestMaterialPropertyBlocker::Texture4);
    // This type and the next are registered under literals instead of kTypeName, so a class rename
    // leaves the strings behind unless they are edited by hand.
    di::RegisterComponent<QuestAnimationStartedUIHaptic>("QuestAnimationStartedUIHaptic")
        .Field("hapticConstantAsset", &QuestAnimationStartedUIHaptic::hapticConstantAsset);
    di::RegisterComponent<QuestAnimationEndedUIHaptic>("QuestAnimationEndedUIHaptic")
        .Field("hapticConstantAsset", &QuestAnimationEndedUIHaptic::hapticConstantAsset);
}

}  // namespace pev
