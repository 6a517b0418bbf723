#pragma once

#include <memory>
#include <string>

#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// The map's and the decoration screen's tutorial actions: each does its work and ends in the
// frame the tutorial reaches it. On a scene without the view a step points at, it logs a
// warning and does nothing.

// The map's feature buttons back to their default positions.
class TutorialStepSlideInMetaButtons : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepSlideInMetaButtons";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// The map's feature buttons out of the way.
class TutorialStepSlideOutMetaButtons : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepSlideOutMetaButtons";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// The decoration screen's normal list of items back to their default positions.
class TutorialStepMoveMetaUIDefaultPositions : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepMoveMetaUIDefaultPositions";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// The decoration screen's normal list of items to their offset positions.
class TutorialStepMoveMetaUINewPositions : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepMoveMetaUINewPositions";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Pages the map to the shop (page 0).
class TutorialStepSlideInAppStore : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepSlideInAppStore";
    static constexpr int kShopPage = 0;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    std::shared_ptr<TutorialReferences> _references;
};

// Records `tutorialName` as shown from now on.
class TutorialStepSetShowStatus : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepSetShowStatus";

    std::string tutorialName;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    // Nothing waits here; asking it to close is a fault of the caller (std::logic_error).
    void CloseTutorialStep() override;
};

// Kept for authored tutorials: ends at once, `afterQuestDelay` is not waited.
class TutorialStepConceptAnimationDelay : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepConceptAnimationDelay";

    float afterQuestDelay = 0.0f;

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Tells the map the decoration tutorial is over: the level button points at the levels again.
class TutorialStepInvokeDecorationTutorialFinishedEvent : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepInvokeDecorationTutorialFinishedEvent";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

}  // namespace pev
