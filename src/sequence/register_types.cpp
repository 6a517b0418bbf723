#include "sequence/register_types.h"

#include "platform/di/injectable_registry.h"
#include "sequence/chain_elements/level_button_activator.h"
#include "sequence/chain_elements/login_logout_sequence_controller.h"
#include "sequence/chain_elements/map_button_in_out_sequence_controller.h"
#include "sequence/chain_elements/new_qiro_update_manager.h"
#include "sequence/chain_elements/new_qiro_update_sequence_controller.h"
#include "sequence/map/map_button_effected_by_sequence.h"

namespace pev {

void RegisterSequenceTypes() {
    // chain_elements
    di::RegisterComponent<LevelButtonActivator>("LevelButtonActivator");
    di::RegisterComponent<MapButtonInOutSequenceController>("MapButtonInOutSequenceController")
        .Field("_mapButtons", &MapButtonInOutSequenceController::_mapButtons);
    di::RegisterComponent<LoginLogoutSequenceController>("LoginLogoutSequenceController");
    di::RegisterComponent<NewQiroUpdateSequenceController>("NewQiroUpdateSequenceController");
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
}

}  // namespace pev
