/*
 * Binds the component classes of the sequence system to the string names under which the registry
 * knows them, and member pointers to the names of their fields. One function does it all, grouped
 * by source folder. Some names are written out here and others come from the kTypeName of the
 * class, so a renamed class may need its string changed in either place.
 */
#include "sequence/register_types.h"

#include "platform/di/injectable_registry.h"
#include "sequence/chain_elements/level_button_activator.h"
#include "sequence/chain_elements/login_logout_sequence_controller.h"
#include "sequence/chain_elements/map_button_in_out_sequence_controller.h"
#include "sequence/chain_elements/new_qiro_update_manager.h"
#include "sequence/chain_elements/new_qiro_update_sequence_controller.h"
#include "sequence/map/map_button_effected_by_sequence.h"
#include "sequence/room_chain/concept_reward_elements.h"
#include "sequence/room_chain/concept_room_elements.h"
#include "sequence/room_chain/popup_close_sequence_elements.h"
#include "sequence/starters/concept_sequence_starter.h"
#include "sequence/starters/sequence_starter.h"

namespace pev {

// Each statement registers one component, with one chained Field call for each member to expose.
// The field strings repeat the member names by hand: renaming a member breaks the build at the
// pointer, but nothing checks the string beside it.
void RegisterSequenceTypes() {
    // chain_elements
    di::RegisterComponent<LevelButtonActivator>("LevelButtonActivator");
    // Taking a member's address here needs access to it, which is why exposed fields are public in
    // the classes, unlike the dependencies handed to Construct.
    di::RegisterComponent<MapButtonInOutSequenceController>("MapButtonInOutSequenceController")
        .Field("_mapButtons", &MapButtonInOutSequenceController::_mapButtons);
    di::RegisterComponent<LoginLogoutSequenceController>("LoginLogoutSequenceController");
    di::RegisterComponent<NewQiroUpdateSequenceController>("NewQiroUpdateSequenceController");
    // Eight fields, three of them durations. A new tunable member has to be added to this chain to
    // be exposed like the others.
    di::RegisterComponent<NewQiroUpdateManager>("NewQiroUpdateManager")
        .Field("itemBoxes", &NewQiroUpdateManager::itemBoxes)
        .Field("itemBoxesScaleDuration", &NewQiroUpdateManager::itemBoxesScaleDuration)
        .Field("itemBoxesNextItemDuration", &NewQiroUpdateManager::itemBoxesNextItemDuration)
        .Field("character", &NewQiroUpdateManager::character)
        .Field("characterTarget", &NewQiroUpdateManager::characterTarget)
        .Field("characterMoveDuration", &NewQiroUpdateManager::characterMoveDuration)
        .Field("bar", &NewQiroUpdateManager::bar)
        .Field("tapToContinue", &NewQiroUpdateManager::tapToContinue);
    // map
    di::RegisterComponent<MapButtonEffectedBySequence>(MapButtonEffectedBySequence::kTypeName)
        .Field("_button", &MapButtonEffectedBySequence::_button);
    // starters (their groups are built by the scene)
    di::RegisterComponent<ConceptSequenceStarter>(ConceptSequenceStarter::kTypeName);
    di::RegisterComponent<SequenceStarter>(SequenceStarter::kTypeName);
    // room_chain
    di::RegisterComponent<ConceptAnimateAllDecorations>(ConceptAnimateAllDecorations::kTypeName);
    di::RegisterComponent<ConceptAreaCompleteScreenController>(
        ConceptAreaCompleteScreenController::kTypeName);
    di::RegisterComponent<ConceptAreaCompletedPhotoController>(
        ConceptAreaCompletedPhotoController::kTypeName);
    di::RegisterComponent<ConceptScreenshotController>(ConceptScreenshotController::kTypeName);
    // When this field is left null, the element skips the flight and adds the reward to the shown
    // balances directly.
    di::RegisterComponent<ConceptChestClaimController>(ConceptChestClaimController::kTypeName)
        .Field("conceptChestInOutController",
               &ConceptChestClaimController::conceptChestInOutController);
    // Has no fields, since the loader, the models and the bus all reach it through Construct.
    di::RegisterComponent<ConceptClaimRewards>(ConceptClaimRewards::kTypeName);
    di::RegisterComponent<ConceptMotto>(ConceptMotto::kTypeName);
    di::RegisterComponent<ConceptNewRoomButtonController>(ConceptNewRoomButtonController::kTypeName)
        .Field("_newRoomButton", &ConceptNewRoomButtonController::_newRoomButton);
    di::RegisterComponent<ConceptNextAreaOpen>(ConceptNextAreaOpen::kTypeName);
    // Both members are declared in the shared base ConceptSlideMetaButtons, so these pointers have
    // the base's member type. The base is not registered itself, so SlideIn here and SlideOut
    // below must each list the fields.
    di::RegisterComponent<ConceptSlideInMetaButtons>(ConceptSlideInMetaButtons::kTypeName)
        .Field("_slideListed", &ConceptSlideInMetaButtons::_slideListed)
        .Field("_forDialog", &ConceptSlideInMetaButtons::_forDialog);
    di::RegisterComponent<ConceptSlideOutMetaButtons>(ConceptSlideOutMetaButtons::kTypeName)
        .Field("_slideListed", &ConceptSlideOutMetaButtons::_slideListed)
        .Field("_forDialog", &ConceptSlideOutMetaButtons::_forDialog);
    di::RegisterComponent<ConceptStartDialogueSequence>(ConceptStartDialogueSequence::kTypeName);
    // The pause length in seconds; the member starts at 0, so without a value set for it the
    // element asks for a wait of zero seconds.
    di::RegisterComponent<ConceptWaitForAnimation>(ConceptWaitForAnimation::kTypeName)
        .Field("_stopSequenceTime", &ConceptWaitForAnimation::_stopSequenceTime);
    // Its popup name is a constant in the class rather than a field, so changing the popup means
    // changing code.
    di::RegisterComponent<DecorationOpenRateUs>(DecorationOpenRateUs::kTypeName);
}

}  // namespace pev
