/*
 * Supplies the lose chain with its second-stage ticks and with the popup and bar names it asks
 * for. The ticks are existing scene instances, while the name variants are created here, one per
 * interface.
 */
#include "startup/installers/gameplay/lose_chain_installers.h"

#include <memory>

#include "platform/di/container.h"
#include "ticks/lose/i_hard_level_variants.h"

namespace pev {

void PlayOnSecondStageTicksInstaller::InstallBindings(di::Container& Container) {
    // FromInstance hands out the referenced component itself, so both references must be assigned
    // in the scene data.
    Container.Bind<TickOutOfMovesPlayOn>().FromInstance(outOfMovesTick).AsSingle();
    Container.Bind<TickTimeoutMovesPlayOn>().FromInstance(timeoutTick).AsSingle();
}

namespace {

// The interface is a template parameter of the variant too, so each binding gets its own object
// and type.
template <class I>
void BindNormalName(di::Container& Container, const char* normalName) {
    Container.Bind<I>()
        .FromInstance(std::make_shared<LocalHardLevelNameVariant<I>>(normalName))
        .AsSingle();
}

}  // namespace

void LocalHardLevelVariantsInstaller::InstallBindings(di::Container& Container) {
    BindNormalName<IHardLevelRetryVariant>(Container, "Popup_RetryLevel");
    // The two Playon interfaces take the _Rewarded bars, the PlayOn ones below the plain bars; a
    // swapped name would still compile.
    BindNormalName<IHardLevelOutOfMovesPlayonVariant>(Container, "Bar_PlayOn_OutOfMove_Rewarded");
    BindNormalName<IHardLevelTimeOutPlayonVariant>(Container, "Bar_PlayOn_TimeOut_Rewarded");
    BindNormalName<IHardLevelPlayOnOutOfSpaceVariant>(Container, "Bar_PlayOn_OutOfMove");
    BindNormalName<IHardLevelPlayOnTimeOutVariant>(Container, "Bar_PlayOn_TimeOut");
    BindNormalName<IHardLevelPlayOnVariant>(Container, "Bar_PlayOn");
}

}  // namespace pev
