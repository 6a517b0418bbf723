/*
 * Registers the level's booster objects with the container. Each booster gets a job, which
 * performs the effect, and a controller, which guards and starts it; mix and freeze also need a
 * view that already exists in the scene. The model is bound once, so the buttons share it.
 */
#include "boosters/bottom/bottom_booster_mono_installers.h"

#include "boosters/bottom/bottom_booster_model.h"
#include "boosters/bottom/gp_booster_decrement_middle_man.h"
#include "boosters/freeze_controller.h"
#include "boosters/magnet_controller.h"
#include "boosters/mix_controller.h"
#include "boosters/undo_controller.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "gameplay/board/i_tutorial_controller.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/board/ui_holder.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/debug.h"
#include "ui/audio/audio_controller.h"
#include "ui/haptics/gameplay_haptic_controller.h"
#include "ui/haptics/haptic_constant_asset.h"

namespace pev {

void BottomBoosterMonoInstallers::InstallBindings(di::Container& Container) {
    Container.BindInterfacesAndSelfTo<MagnetJob>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<MagnetController>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<UndoJob>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<UndoController>().AsSingle().NonLazy();
    // The view is bound as an existing instance, so the container does not create one. An unset
    // reference is logged and left unbound, and installation continues with the remaining
    // bindings.
    if (_mixView) {
        Container.Bind<MixView>().FromInstance(_mixView).AsSingle().NonLazy();
    } else {
        engine::Debug::LogError("BottomBoosterMonoInstallers | No mix view is set");
    }
    Container.BindInterfacesAndSelfTo<MixJob>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<MixController>().AsSingle().NonLazy();
    if (_freezeView) {
        Container.Bind<FreezeView>().FromInstance(_freezeView).AsSingle().NonLazy();
    } else {
        engine::Debug::LogError("BottomBoosterMonoInstallers | No freeze view is set");
    }
    // FreezeJob's Constructor asks for the view bound above, plus a signal bus and a UIHolder that
    // this installer does not bind.
    Container.BindInterfacesAndSelfTo<FreezeJob>().AsSingle().NonLazy();
    Container.BindInterfacesAndSelfTo<FreezeController>().AsSingle().NonLazy();
    Container.Bind<BottomBoosterModel>().AsSingle().NonLazy();
}

}  // namespace pev
