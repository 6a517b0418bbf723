#pragma once

#include <memory>

#include "platform/di/container.h"
#include "platform/di/injection.h"
#include "tutorial/controllers/tutorial_controller_abstract.h"
#include "tutorial/definitions/tutorial_references.h"

namespace pev {

// The scene's tutorial controller as its callers know it: the steps get the scene's
// references bundle.
class TutorialControllerBase : public TutorialControllerAbstract<TutorialReferences> {
  public:
    static constexpr const char* kNoReferencesLog =
        "Tutorial Controller | No tutorial references are bound; the steps get only the shown "
        "list.";

    using Interfaces = di::TypeList<ITutorialController, IGetCurrentTutorial>;

    // Looked up at the first run, not injected: the bundle holds the board's input, which
    // itself asks this controller, so injecting it here would be a cycle.
    std::shared_ptr<TutorialReferences> GetTutorialReferences() override;

    PEV_INJECT_FIELDS(di::Field(&TutorialControllerBase::_instantiator).Optional())

  protected:
    std::shared_ptr<di::IInstantiator> _instantiator;
    std::shared_ptr<TutorialReferences> _tutorialReferences;
};

}  // namespace pev
