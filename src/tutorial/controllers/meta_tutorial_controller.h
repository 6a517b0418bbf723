#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/di/injection.h"
#include "tutorial/containers/tutorials_container_base.h"
#include "tutorial/containers/tutorials_container_remote.h"
#include "tutorial/controllers/tutorial_controller_base.h"

namespace pev {

// The map scene's controller: the remote schedule names the tutorials of each level and the
// "Meta" container holds them. A level without a scheduled entry (or whose entry names none
// the container holds) offers, as catch-up, the unrestricted tutorials of the entries up to
// it. Without a usable container no tutorial is due; that is logged once.
class MetaTutorialController : public TutorialControllerBase {
  public:
    static constexpr const char* kTypeName = "MetaTutorialController";
    static constexpr const char* kContainerId = "Meta";
    static constexpr const char* kNoContainerLog =
        "Tutorial Controller | No map tutorial container is bound under \"Meta\"; no tutorial "
        "is due in this scene.";
    static constexpr const char* kEmptyContainerLog =
        "Tutorial Controller | The map tutorial container is empty; no tutorial is due in this "
        "scene.";

    void Constructor(
        di::Optional<TutorialsContainerRemoteInitializer> metaTutorialsInitializer,
        di::WithId<"Meta", di::Optional<TutorialsContainerBase>> tutorialsContainerBase);

    // A new list on every call.
    bool GetCurrentLevelTutorials(std::vector<engine::Ref<TutorialAbstract>>& tutorials) override;
    // The schedule's level of the tutorial's name, 0 when it is not scheduled; false only
    // without a tutorial.
    bool TryGetTutorialLevel(const ITutorialDefinition* tutorial, std::int32_t& level) override;

  private:
    const TutorialsContainerBase* UsableContainer();
    std::shared_ptr<const TutorialsContainerRemote> Schedule() const;

    std::shared_ptr<TutorialsContainerRemoteInitializer> _metaTutorialsInitializer;
    std::shared_ptr<TutorialsContainerBase> _tutorialsContainerBase;
    bool _reported = false;
};

}  // namespace pev
