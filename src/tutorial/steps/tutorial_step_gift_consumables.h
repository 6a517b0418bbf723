#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boosters/gift/i_gift_consumables_step.h"
#include "foundation/player_data/consumable_data.h"
#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// Gives `ToGift` once per `uniqueStepKey`: the key goes to the shown-tutorials list, so the
// same key in any step gives once, until the list is cleared. The gift goes straight into the
// saved consumables; the gift popup shows it and flies it into the display copy.
class TutorialStepGiftConsumables : public TutorialStepAbstract, public IGiftConsumablesStep {
  public:
    static constexpr const char* kTypeName = "TutorialStepGiftConsumables";

    ConsumableData ToGift;
    std::string uniqueStepKey;
    // The gift as edited: names and amounts side by side, read into ToGift on load.
    std::vector<std::string> giftNames;
    std::vector<std::int64_t> giftAmounts;

    void OnLoaded() override;

    const ConsumableData& GiftToShow() const override { return ToGift; }

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Gives one each of the three level power-ups, once.
class TutorialStepGivePowerUps : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepGivePowerUps";
    static constexpr const char* GiftedPowerUpsKey = "GiftedLevelPlayTutorialPowerUps";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Adds `gift` to the saved consumables unless the shown-tutorials list holds `key`, then
// records the key. False when nothing was given.
bool GiveOnce(TutorialReferences* references, const std::string& key, const ConsumableData& gift);

}  // namespace pev
