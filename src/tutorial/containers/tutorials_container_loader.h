#pragma once

#include <memory>
#include <string>

#include "platform/content/async_operation_handle.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"
#include "tutorial/containers/tutorials_container_base.h"

namespace pev {

// Loads one tutorial container by its content key, once; the container then stays loaded
// (nothing releases it unless Dispose is called).
class TutorialsContainerLoader {
  public:
    using Handle = content::AsyncOperationHandle<std::shared_ptr<TutorialsContainerBase>>;

    static constexpr const char* kLoadFailed = "Failed to load {0}. {1}";

    PEV_INJECT(TutorialsContainerLoader, std::string key) : _key(std::move(key)) {}

    // The container, loaded with a blocking wait on the first call; null (logged) when the
    // load failed, and a later call tries again.
    std::shared_ptr<TutorialsContainerBase> LoadContainer();
    // The same, awaiting the load; the loader must outlive the task.
    tasks::Task<std::shared_ptr<TutorialsContainerBase>> LoadContainerAsync();
    void Dispose();

    const std::string& Key() const { return _key; }

  private:
    // Releases an earlier handle and starts a new load.
    Handle StartLoad();
    void Fail(std::exception_ptr error);

    std::string _key;
    std::shared_ptr<TutorialsContainerBase> _loadedContainer;
    Handle _loadContainerHandle;
};

// Lets the content system load tutorial containers from their documents.
void RegisterTutorialsContainerLoader();

}  // namespace pev
