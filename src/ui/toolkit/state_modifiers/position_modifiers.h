#pragma once

#include <memory>

#include "platform/base/event.h"
#include "ui/toolkit/state_modifiers/change_local_position_base.h"
#include "ui/toolkit/state_modifiers/signal_modifier.h"

namespace pev {

class TutorialDataModel;

// Slides out when the level's UI closes at the end of a level and deactivates its object once
// that move has finished.
class OnGameWinChangeLocalPosition : public SignalModifier<ChangeLocalPositionBase> {
  protected:
    void Awake() override;
    void OnDestroy() override;
    void SubscribeToEvents() override;

  private:
    Subscription _deactivateOnCompleted;
};

// Steps aside for a quest inspection; it comes back only once the decoration tutorial has
// been shown, so the tutorial keeps the screen to itself the first time.
class DecorationChangeLocalPosition : public SignalModifier<ChangeLocalPositionBase> {
  public:
    static constexpr const char* kDecorationTutorial = "Decoration";

  protected:
    void SubscribeToEvents() override;

  private:
    friend struct di::InjectAccess;
    void Construct(std::shared_ptr<TutorialDataModel> tutorialDataModel) {
        _tutorialDataModel = std::move(tutorialDataModel);
    }

    std::shared_ptr<TutorialDataModel> _tutorialDataModel;
};

class DecorationQuestInspectChangeLocalPosition : public SignalModifier<ChangeLocalPositionBase> {
  protected:
    void SubscribeToEvents() override;
};

class DecorationTopBarChangeLocalPosition : public SignalModifier<ChangeLocalPositionBase> {
  protected:
    void SubscribeToEvents() override;
};

}  // namespace pev
