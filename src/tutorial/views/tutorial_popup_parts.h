#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/event.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "tutorial/controllers/i_get_current_tutorial.h"

namespace pev {

class TutorialStepAbstract;

// The tap-to-continue buttons of a tutorial popup's view; the step waiting on the popup binds
// its close operation to them.
class TapToContinueTutorialStepPopupUI : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "TapToContinueTutorialStepPopupUI";

    std::vector<engine::Ref<engine::Button>> tapToContinueButtons;

    // Every button calls `callback`; binding under the same key again replaces the earlier
    // binding, so a callback bound twice is called once per press.
    void BindCloseFunction(const void* key, std::function<void()> callback);
    // The step's CloseTutorialStep, keyed by the step.
    void BindCloseFunction(TutorialStepAbstract& step);

  protected:
    // A disabled view's buttons call nothing: every listener added at run time goes.
    void OnDisable() override;

  private:
    struct Binding {
        const void* key = nullptr;
        std::vector<Subscription> clicks;
    };
    std::vector<Binding> _bindings;
};

// Marks the object of a popup's view under which tutorial steps place their content.
class TutorialPopupContentParentReferencer : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "TutorialPopupContentParentReferencer";
};

// The title and description of a tutorial popup: the soft tutorial's localised texts while
// one is the current tutorial; any other kind leaves the authored texts.
class TutorialPopupDescriptionText : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "TutorialPopupDescriptionText";

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;

    void Construct(di::Optional<IGetCurrentTutorial> currentTutorialGetter);

  protected:
    void OnEnable() override;

  private:
    std::shared_ptr<IGetCurrentTutorial> _currentTutorialGetter;
};

}  // namespace pev
