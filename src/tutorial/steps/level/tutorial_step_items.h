#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// The board steps of the level tutorials. The capture records every item's material tints in
// the "ItemDefaultColorsId" carrier; the other item steps work on the captured items only and
// log a warning and do nothing when no captured item is on the board. Each ends at once.

// Captures the items on the board and their "_TintColor" per material, replacing any earlier
// capture; must come before the other item steps.
class TutorialStepFetchAllItems : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepFetchAllItems";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Tints every captured item at a quarter of its captured colour (alpha kept), so running it
// twice gives the same colours.
class TutorialStepDarkenAllItems : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepDarkenAllItems";
    static constexpr float kDarkenFactor = 0.25f;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Makes every captured item untouchable.
class TutorialStepDisableAllItems : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepDisableAllItems";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Makes every captured item touchable again.
class TutorialStepEnableAllItems : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepEnableAllItems";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Lights the first `count` captured items of kind `itemID`: captured tints back except on
// outline materials, outline on, touchable.
class TutorialStepHighlightGivenItems : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepHighlightGivenItems";

    std::int32_t itemID = 0;
    std::int32_t count = 0;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Gives every captured item still on the board all its captured tints back and makes it
// touchable; outlines stay as they are.
class TutorialStepRemoveHighlightFromItems : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepRemoveHighlightFromItems";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Makes the holder bar's current tint the one its animations return to.
class TutorialStepSetPlatformPiecesStartColor : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepSetPlatformPiecesStartColor";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// True when `materialName` contains "outline" in any letter case; ASCII only, so the
// device's locale never changes the answer.
bool IsOutlineMaterialName(const std::string& materialName);

}  // namespace pev
