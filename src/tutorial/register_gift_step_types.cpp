/*
 * Registers the gift step asset under its type name and ties each field name used in data to the
 * member it fills.
 */
#include "tutorial/register_gift_step_types.h"

#include "platform/di/injectable_registry.h"
#include "tutorial/tutorial_step_gift_consumables.h"

namespace pev {

void RegisterGiftStepTypes() {
    using Step = TutorialStepGiftConsumables;
    di::RegisterDataAsset<Step>(Step::kTypeName)
        .Field("giftNames", &Step::giftNames)
        .Field("giftAmounts", &Step::giftAmounts)
        .Field("uniqueStepKey", &Step::uniqueStepKey);
}

}  // namespace pev
