/*
 * Registers the bar's buttons, the bar itself and the three installers that bind them or the bar's
 * position, each under its type name with its fields. The buttons share one table through a
 * template, since their common fields belong to BottomBoosterUI; the other types are listed
 * directly.
 */
#include "boosters/bottom/bottom_booster_model.h"
#include "boosters/bottom/bottom_booster_ui.h"
#include "boosters/bottom/bottom_boosters_ui_installers.h"
#include "boosters/bottom/register_bottom_booster_types.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/platform_controller.h"
#include "gameplay/loop/game_state_manager.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/rendering/particle_system.h"
#include "ui/popup/popup.h"
#include "ui/popup/popup_manager.h"

namespace pev {
namespace {

// T must derive from BottomBoosterUI, as the member pointers are the base's. The registration is
// returned so that a button can add fields of its own, as MagnetUI does.
template <class T>
engine::TypeRegistration<T> RegisterButton() {
    using B = BottomBoosterUI;
    return di::RegisterComponent<T>(T::kTypeName)
        .Field("button", &B::button)
        .Field("tutorial", &B::tutorial)
        .Field("lockObject", &B::lockObject)
        .Field("boosterImage", &B::boosterImage)
        .Field("freeGroup", &B::freeGroup)
        .Field("countGroup", &B::countGroup)
        .Field("boosterCount", &B::boosterCount)
        .Field("boosterParticle", &B::boosterParticle)
        .Field("boosterAnimator", &B::boosterAnimator)
        .Field("boosterBuyPopup", &B::boosterBuyPopup);
}

}  // namespace

void RegisterBottomBoosterUITypes() {
    RegisterButton<UndoUI>();
    RegisterButton<MagnetUI>().Field("_collectRectTransform", &MagnetUI::_collectRectTransform);
    RegisterButton<FreezeUI>();
    RegisterButton<MixUI>();
    using G = GameBottomBarUI;
    // These keys have no leading underscore, unlike the four similar ones of the installer below;
    // each follows its own class's spelling.
    di::RegisterComponent<G>(G::kTypeName)
        .Field("MagnetUI", &G::MagnetUI)
        .Field("UndoUI", &G::UndoUI)
        .Field("MixUI", &G::MixUI)
        .Field("FreezeUI", &G::FreezeUI);
    using U = BottomBoostersUIInstaller;
    di::RegisterComponent<U>(U::kTypeName)
        .Field("_magnetUI", &U::_magnetUI)
        .Field("_undoUI", &U::_undoUI)
        .Field("_mixUI", &U::_mixUI)
        .Field("_freezeUI", &U::_freezeUI);
    di::RegisterComponent<GameBottomBarUIInstaller>(GameBottomBarUIInstaller::kTypeName)
        .Field("gameBottomBarUI", &GameBottomBarUIInstaller::gameBottomBarUI);
    // kId is a container id, not a field, so only the transform is listed.
    di::RegisterComponent<BottomBoostersBarPositionInstaller>(
        BottomBoostersBarPositionInstaller::kTypeName)
        .Field("bottomBoostersBar", &BottomBoostersBarPositionInstaller::bottomBoostersBar);
}

}  // namespace pev
