#pragma once

#include <cstdint>
#include <memory>

#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// The level tutorials' waits: each counts only what happens after it started and stops
// listening when it ends.

// Ends once the player has tapped a board item into the holder bar.
class TutorialStepWaitForAnyItemSelected : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitForAnyItemSelected";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

    bool _shouldWait = false;
};

// Ends once an item has landed in the holder bar.
class TutorialStepWaitForItemMoveDone : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitForItemMoveDone";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

    bool _shouldWait = false;
};

// Ends once `toCollectCount` items of kind `itemID` were collected; nothing to collect ends at
// once.
class TutorialStepWaitUntilItemsCollected : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepWaitUntilItemsCollected";

    std::int32_t itemID = 0;
    std::int32_t toCollectCount = 0;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

    std::int32_t _collectedCount = 0;
};

}  // namespace pev
