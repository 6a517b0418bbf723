#pragma once

#include "platform/di/container.h"
#include "platform/di/installer.h"

namespace pev {

namespace parent_container_detail {
// Remembers a flag that has been set, so one call can clear every installer's.
void RememberInstalled(bool* flag);
}  // namespace parent_container_detail

// Clears the flag of every installer below that has bound so far: a test that boots the game
// again in the same process starts as a fresh process does.
void ResetParentContainerInstallersForTests();

// A scene installer whose services must outlive its scene. The first scene that installs it
// binds them into the first of its container's parents (the project container); every later
// scene with the same installer adds nothing. One flag per installer class, never reset while
// the app runs: the services then live in the project container until the app ends.
template <class Derived>
class ParentContainerInstaller : public di::ComponentInstaller {
  public:
    void InstallBindings(di::Container& container) final {
        if (_isInitialized) return;
        const auto parents = container.ParentContainers();
        if (parents.empty()) {
            _isInitialized = MarkDoneWithoutParent();
            if (_isInitialized) parent_container_detail::RememberInstalled(&_isInitialized);
            return;
        }
        InstallBindingsInParent(*parents.front());
        // Set only once every binding is in: a failure half-way lets the next scene try again.
        _isInitialized = true;
        parent_container_detail::RememberInstalled(&_isInitialized);
    }

    static bool IsInitialized() { return _isInitialized; }
    // A fresh process starts with the flag clear; tests that build several runs reset it.
    static void ResetForTests() { _isInitialized = false; }

  protected:
    virtual void InstallBindingsInParent(di::Container& parent) = 0;
    // Without a parent nothing is bound. Most installers count that as done; one that must
    // try again on its next installation answers false.
    virtual bool MarkDoneWithoutParent() { return true; }

  private:
    static inline bool _isInitialized = false;
};

}  // namespace pev
