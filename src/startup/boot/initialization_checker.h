#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/async/i_initialize_async.h"
#include "platform/di/injection.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/ref.h"
#include "platform/tasks/task.h"

namespace pev {

// The boot scene's check: keeps the player in the boot scene until every service bound to
// IInitializeAsync without an id has finished starting and at least `minDelay` seconds have
// passed, then loads `_loadScene`. With nothing to wait for it loads at once.
//
// A service whose start fails does not keep the game at boot for ever: it is logged by name
// and the next scene still loads once the other services and the delay are done. A service
// that never ends does hold the boot; every service bounds its own waits.
class InitializationChecker : public engine::Behaviour {
  public:
    static constexpr const char* kServiceFailed =
        "InitializationChecker | {0} failed to start: {1}";
    static constexpr const char* kServiceGaveNoTask =
        "InitializationChecker | {0} gave no start task";
    static constexpr const char* kNullService =
        "InitializationChecker | An empty entry in the list of services is skipped";
    static constexpr const char* kLoadingDespiteFailures =
        "InitializationChecker | {0} of {1} services failed to start; loading {2} all the same";
    static constexpr const char* kNoRuntime = "InitializationChecker | No runtime to load {0} with";

    // Editor-set: the shortest stay in the boot scene when there is anything to wait for.
    float minDelay = 1.0f;
    // Editor-set: the scene that follows the boot scene.
    std::string _loadScene;

  protected:
    void Start() override;
    // Loads `_loadScene` directly, replacing the boot scene.
    virtual void LoadNextScene();

    // Every service bound to IInitializeAsync without an id, here and in the parents.
    std::vector<std::shared_ptr<IInitializeAsync>> systems;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&InitializationChecker::systems))

    static tasks::Task<> WaitThenLoad(engine::Ref<InitializationChecker> self,
                                      std::vector<std::string> names,
                                      std::vector<tasks::Task<>> starts, tasks::Task<> delay);
    void ReportFailures(const std::vector<std::string>& names,
                        const std::vector<tasks::Task<>>& starts) const;
};

}  // namespace pev
