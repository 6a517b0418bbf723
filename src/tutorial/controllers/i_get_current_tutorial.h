#pragma once

namespace pev {

class TutorialAbstract;

// The tutorial a scene's controller is running now; null between runs.
class IGetCurrentTutorial {
  public:
    virtual ~IGetCurrentTutorial() = default;
    virtual TutorialAbstract* GetCurrentTutorial() = 0;
};

}  // namespace pev
