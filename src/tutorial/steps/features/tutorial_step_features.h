#pragma once

#include <memory>

#include "platform/base/event.h"
#include "tutorial/definitions/tutorial_step_abstract.h"

namespace pev {

// The live features' tutorial steps: they start the battle pass and the piggy bank for the
// player, drive the pass screen's tutorial scroll and walk the player through the first free
// shop reward. Without the feature's controller a step logs a warning and ends.

// A new battle pass starts now.
class TutorialStepBattlePassStart : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepBattlePassStart";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    std::shared_ptr<TutorialReferences> _references;
};

// The pass popups' analytics source becomes "bp_tutorial" and the open event is sent.
class TutorialStepBattlePassStartEventSequence : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepBattlePassStartEventSequence";
    static constexpr const char* kSource = "bp_tutorial";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    std::shared_ptr<TutorialReferences> _references;
};

// The pass screen jumps its list to the top.
class TutorialStepBattlePassInvokeOpenedScreenForTutorialEvent : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName =
        "TutorialStepBattlePassInvokeOpenedScreenForTutorialEvent";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    std::shared_ptr<TutorialReferences> _references;
};

// Starts the pass screen's tutorial scroll and waits until the screen reports its end. The
// end is heard from before the start is fired, so a screen that answers at once counts.
class TutorialStepBattlePassInvokeAnimationStartEvent : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepBattlePassInvokeAnimationStartEvent";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    std::shared_ptr<TutorialReferences> _references;
};

// A new piggy bank starts now.
class TutorialStepPiggyBankStart : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepPiggyBankStart";
    static constexpr const char* kNoControllerLog =
        "TutorialStepPiggyBankStart | No piggy bank in this game; nothing starts.";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}
};

// Over the shop page: shows the second shop-rewards popup, waits for the first free reward's
// claim (recorded as "ShopRewards"), unlocks the map and waits for the return to the map's
// main page. Closing the popup before a claim (a refused claim sends none) ends the step
// without recording it, so the map is never held.
class TutorialStepShowShopRewardsTutorial : public TutorialStepAbstract {
  public:
    static constexpr const char* kTypeName = "TutorialStepShowShopRewardsTutorial";
    static constexpr const char* kStepTwoPopup = "Popup_ShopRewards_Tutorial_StepTwo";
    static constexpr const char* kTutorialName = "ShopRewards";
    static constexpr float kOpenDelay = 0.8f;
    static constexpr const char* kClosedUnclaimedLog =
        "TutorialStepShowShopRewardsTutorial | The popup closed before a reward was claimed; the "
        "tutorial ends unrecorded.";

    engine::Routine ShowTutorialStep(std::shared_ptr<TutorialReferences> references) override;
    void CloseTutorialStep() override {}

  private:
    void ShopRewardsClaimed();
    void OnScreenSlided();

    std::shared_ptr<TutorialReferences> _references;
    bool _isFirstRewardClaim = false;
    bool _isReturnMainTab = false;
    bool _closedUnclaimed = false;
    Subscription claimed_;
    Subscription slided_;
};

}  // namespace pev
