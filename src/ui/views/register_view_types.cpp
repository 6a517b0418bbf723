/*
 * Registers the level popups and decoration screens, along with the room list they read, under
 * string names for the engine and the injection container. Each entry pairs a type with the public
 * fields that may be set from data, given as a name and a member pointer. Injected members are
 * left out, since they reach the views by another path. RegisterLevelViewTypes does it all in one
 * call and keeps no state of its own.
 */
#include "ui/views/register_view_types.h"

#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"
#include "ui/views/concept_references.h"
#include "ui/views/decoration_screen_views.h"
#include "ui/views/level_popup_views.h"

namespace pev {

// A field's name and its member pointer are separate arguments: renaming a member in code does not
// change the registered name, and a new public field stays unregistered until it gets its own line
// here.
void RegisterLevelViewTypes() {
    // The struct is the element type of the holder's `Concepts` list registered next, so the two
    // entries together describe the whole room list.
    engine::RegisterStruct<AddressableConcept>()
        .Field("Concept", &AddressableConcept::Concept)
        .Field("ConceptName", &AddressableConcept::ConceptName)
        .Field("ConceptMotto", &AddressableConcept::ConceptMotto)
        .Field("ConceptIndex", &AddressableConcept::ConceptIndex)
        .Field("EmptyImage", &AddressableConcept::EmptyImage)
        .Field("FullImage", &AddressableConcept::FullImage)
        .Field("InProgressImage", &AddressableConcept::InProgressImage)
        .Field("EndLevel", &AddressableConcept::EndLevel);
    di::RegisterDataAsset<ConceptReferenceHolder>("ConceptReferenceHolder")
        .Field("Concepts", &ConceptReferenceHolder::Concepts);

    // `missionImage` belongs to MissionObjectUIBase, which is abstract and has no entry here, so
    // each concrete slot type lists the inherited field itself. A field added to the base needs a
    // line under both.
    di::RegisterComponent<MissionObjectUILevelPlay>("MissionObjectUILevelPlay")
        .Field("missionImage", &MissionObjectUILevelPlay::missionImage)
        .Field("targetCountText", &MissionObjectUILevelPlay::targetCountText);
    di::RegisterComponent<MissionObjectUIRetryLevel>("MissionObjectUIRetryLevel")
        .Field("missionImage", &MissionObjectUIRetryLevel::missionImage)
        .Field("missionCompletedTick", &MissionObjectUIRetryLevel::missionCompletedTick)
        .Field("missionFailedCross", &MissionObjectUIRetryLevel::missionFailedCross);
    // The core data and the power-up choice come in through Construct, so the header text is the
    // one field listed.
    di::RegisterComponent<LevelPlayPopupUI>("LevelPlayPopupUI")
        .Field("popupHeaderText", &LevelPlayPopupUI::popupHeaderText);
    di::RegisterComponent<GameLiteLevelPlayPopupUI>("GameLiteLevelPlayPopupUI")
        .Field("levelInputField", &GameLiteLevelPlayPopupUI::levelInputField)
        .Field("levelPlayButton", &GameLiteLevelPlayPopupUI::levelPlayButton);
    di::RegisterComponent<LevelQuitPopupUI>("LevelQuitPopupUI")
        .Field("lifeImage", &LevelQuitPopupUI::lifeImage)
        .Field("descriptionText", &LevelQuitPopupUI::descriptionText)
        .Field("normalLifeIcon", &LevelQuitPopupUI::normalLifeIcon)
        .Field("unlimitedLifeIcon", &LevelQuitPopupUI::unlimitedLifeIcon);
    di::RegisterComponent<UpdatePopupUI>("UpdatePopupUI")
        .Field("updateContentText", &UpdatePopupUI::updateContentText)
        .Field("headerText", &UpdatePopupUI::headerText)
        .Field("closeButton", &UpdatePopupUI::closeButton);
    di::RegisterComponent<PreWinScreenUI>("PreWinScreenUI")
        .Field("animator", &PreWinScreenUI::animator);
    // The two durations are listed, so their values in the header are just defaults. The close
    // button's delay is a static constant, not a member of the instance, and cannot be registered
    // this way.
    di::RegisterComponent<TutorialScreenUI>("TutorialScreenUI")
        .Field("waitDuration", &TutorialScreenUI::waitDuration)
        .Field("textDelayDuration", &TutorialScreenUI::textDelayDuration)
        .Field("tapToContinueText", &TutorialScreenUI::tapToContinueText)
        .Field("closeButton", &TutorialScreenUI::closeButton)
        .Field("tweenSequence", &TutorialScreenUI::tweenSequence);
    di::RegisterComponent<GameWinNextButtonLocalizationUI>("GameWinNextButtonLocalizationUI")
        .Field("buttonText", &GameWinNextButtonLocalizationUI::buttonText)
        .Field("nextImage", &GameWinNextButtonLocalizationUI::nextImage);
    di::RegisterComponent<MapLevelButtonUI>("MapLevelButtonUI")
        .Field("_levelText", &MapLevelButtonUI::_levelText);

    di::RegisterComponent<NewStoriesComingSoonPopupUI>("NewStoriesComingSoonPopupUI")
        .Field("_conceptImage", &NewStoriesComingSoonPopupUI::_conceptImage)
        .Field("_conceptReferenceHolder", &NewStoriesComingSoonPopupUI::_conceptReferenceHolder);
    // `screenshot_` is not listed because Start fills it from the photo file each time the view is
    // created.
    di::RegisterComponent<AreaCompletedScreenPhotoUI>("AreaCompletedScreenPhotoUI")
        .Field("_conceptSprite", &AreaCompletedScreenPhotoUI::_conceptSprite)
        .Field("_roomTitle", &AreaCompletedScreenPhotoUI::_roomTitle)
        .Field("_conceptReferenceHolder", &AreaCompletedScreenPhotoUI::_conceptReferenceHolder);
    // This screen's holder is called `_decorationReferenceHolder`, unlike the
    // `_conceptReferenceHolder` of its neighbours, though the type is the same; the registered
    // name follows the member.
    di::RegisterComponent<DecorationMottoScreenUI>("DecorationMottoScreenUI")
        .Field("_descriptionText", &DecorationMottoScreenUI::_descriptionText)
        .Field("_decorationReferenceHolder", &DecorationMottoScreenUI::_decorationReferenceHolder);
    // The delay before closing can be set per screen, while the popup name it closes is a constant
    // in the class.
    di::RegisterComponent<DecorationNewRoomUnlockedScreenUI>("DecorationNewRoomUnlockedScreenUI")
        .Field("_roomTitle", &DecorationNewRoomUnlockedScreenUI::_roomTitle)
        .Field("_conceptReferenceHolder",
               &DecorationNewRoomUnlockedScreenUI::_conceptReferenceHolder)
        .Field("waitAndCloseDuration", &DecorationNewRoomUnlockedScreenUI::waitAndCloseDuration);
    // The popup to close is a reference set here, and `questName` must equal a loaded quest's name
    // exactly, or the click just closes the screen.
    di::RegisterComponent<DecorationTutorialScreenUI>("DecorationTutorialScreenUI")
        .Field("questName", &DecorationTutorialScreenUI::questName)
        .Field("questSelectButton", &DecorationTutorialScreenUI::questSelectButton)
        .Field("willCloseScreen", &DecorationTutorialScreenUI::willCloseScreen);
    // `randomTitleLocKey` can be set from data, but Start overwrites it with the drawn motto's key
    // whenever the title is set and the list has rooms.
    di::RegisterComponent<LoadingScreenTitle>("LoadingScreenTitle")
        .Field("_conceptReferenceHolder", &LoadingScreenTitle::_conceptReferenceHolder)
        .Field("titleUI", &LoadingScreenTitle::titleUI)
        .Field("randomTitleLocKey", &LoadingScreenTitle::randomTitleLocKey);
}

}  // namespace pev
