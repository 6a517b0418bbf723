#pragma once

#include <memory>

#include "foundation/player_data/consumable_data.h"
#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// The decoration tutorial's gift: two stars, so the first quest of the first room is paid.
// Given once per player: the key is recorded only after the commit went through, so a
// refused commit is tried again by the next run.
class TutorialStepGiveLotus : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepGiveLotus";
    static constexpr const char* GiftedPowerUpsKey = "DecorationTutorialGivenLotus";
    static constexpr std::int64_t kStars = 2;
    static constexpr const char* kRefusedLog =
        "TutorialStepGiveLotus | The gift's commit was refused; it is not recorded and the next "
        "run tries again.";

    static ConsumableData Gift();

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    std::shared_ptr<TutorialReferences> _references;
};

}  // namespace pev
