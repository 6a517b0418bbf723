/*
 * Registers the components of the reward flight, each under a string name with the fields that can
 * be set from data. RegisterInOutTypes is the one entry point and goes through targets, their
 * holder, flight items and haptics in turn. Items and haptics pass through templates that add the
 * fields their kinds share, so a new kind needs one line plus any fields of its own.
 */
#include "economy/inout/register_in_out_types.h"

#include "economy/inout/haptics/in_out_ui_haptics.h"
#include "economy/inout/items/copy_kind_in_out.h"
#include "economy/inout/items/currency_in_out.h"
#include "economy/inout/targets/in_out_map_target_reference_holder.h"
#include "economy/inout/targets/in_out_targets.h"
#include "platform/di/injectable_registry.h"

namespace pev {
namespace {

// The fields every flight item's template sets.
template <class Kind>
auto RegisterItem(const char* name) {
    // Hands the registration back so that a kind with more fields can chain them on: CurrencyInOut
    // adds four, the other items drop the result.
    return di::RegisterComponent<Kind>(name)
        .Field("inoutText", &Kind::inoutText)
        .Field("inoutTexture", &Kind::inoutTexture)
        .Field("particle", &Kind::particle)
        .Field("uiEffect", &Kind::uiEffect)
        .Field("amount", &Kind::amount)
        .Field("animationValues", &Kind::animationValues);
}

// Returns nothing, unlike RegisterItem, since neither haptic has a field beyond these two.
template <class Haptic>
void RegisterHaptic(const char* name) {
    di::RegisterComponent<Haptic>(name)
        .Field("hapticConstantAsset", &Haptic::hapticConstantAsset)
        .Field("_consumableItemInOut", &Haptic::_consumableItemInOut);
}

}  // namespace

void RegisterInOutTypes() {
    di::RegisterComponent<CurrencyInOutTarget>("CurrencyInOutTarget")
        .Field("coinCountText", &CurrencyInOutTarget::coinCountText);
    di::RegisterComponent<MetaCurenncyInOutTarget>("MetaCurenncyInOutTarget")
        .Field("starCountText", &MetaCurenncyInOutTarget::starCountText);
    di::RegisterComponent<EnergyInOutTarget>("EnergyInOutTarget");
    di::RegisterComponent<BossterInOutTarget>("BossterInOutTarget");
    using Holder = InOutMapTargetReferenceHolder;
    // The claim screens depend on this holder: ScreenInOutController::ScreenParent reads
    // inoutParent from it to decide where a screen is created.
    di::RegisterComponent<Holder>("InOutMapTargetReferenceHolder")
        .Field("currencyInOutTarget", &Holder::currencyInOutTarget)
        .Field("metaCurrencyInOutTarget", &Holder::metaCurrencyInOutTarget)
        .Field("energyInOutTarget", &Holder::energyInOutTarget)
        .Field("inoutParent", &Holder::inoutParent)
        .Field("mapCurrencyInOutStartPosition", &Holder::mapCurrencyInOutStartPosition);

    RegisterItem<CurrencyInOut>("CurrencyInOut")
        .Field("coinImages", &CurrencyInOut::coinImages)
        .Field("texturesParent", &CurrencyInOut::texturesParent)
        .Field("mainImgAnimationFrames", &CurrencyInOut::mainImgAnimationFrames)
        .Field("coinTurnAnimationDuration", &CurrencyInOut::coinTurnAnimationDuration);
    RegisterItem<MetaCurrencyInOut>("MetaCurrencyInOut");
    RegisterItem<EnergyInOut>("EnergyInOut");
    RegisterItem<UnlimitedLifeInOut>("UnlimitedLifeInOut");
    RegisterItem<BoosterInOut>("BoosterInOut");
    RegisterItem<UnlimitedBoosterInOut>("UnlimitedBoosterInOut");

    RegisterHaptic<InOutStartUIHaptic>("InOutStartUIHaptic");
    RegisterHaptic<InOutFinishUIHaptic>("InOutFinishUIHaptic");
}

}  // namespace pev
