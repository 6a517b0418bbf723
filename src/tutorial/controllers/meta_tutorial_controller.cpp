/*
 * Combines two sources for the map scene: the schedule says which names belong to which level, and
 * the container turns names into tutorials. A query first tries the entry of the current level
 * and, if that gives nothing, gathers from the entries up to it. Both sources are optional, and
 * the container may be resolved late.
 */
#include "tutorial/controllers/meta_tutorial_controller.h"

#include <string>
#include <utility>

#include "platform/engine/debug.h"
#include "tutorial/containers/meta_tutorials_container.h"

namespace pev {

void MetaTutorialController::Constructor(
    di::Optional<TutorialsContainerRemoteInitializer> metaTutorialsInitializer,
    di::WithId<"Meta", di::Optional<TutorialsContainerBase>> tutorialsContainerBase) {
    _metaTutorialsInitializer = std::move(metaTutorialsInitializer).Get();
    _tutorialsContainerBase = std::move(tutorialsContainerBase).Get().Get();
}

const TutorialsContainerBase* MetaTutorialController::UsableContainer() {
    // Bound once the content address is known, which may be after this scene was built.
    if (!_tutorialsContainerBase && _instantiator) {
        _tutorialsContainerBase = _instantiator->TryResolveId<TutorialsContainerBase>(kContainerId);
    }
    // Only a MetaTutorialsContainer can be tested for emptiness here. Another kind leaves this
    // null and is still used, through the virtual TryGetTutorial.
    const auto* meta = dynamic_cast<const MetaTutorialsContainer*>(_tutorialsContainerBase.get());
    const bool empty = meta != nullptr && meta->tutorials.empty();
    const bool usable = _tutorialsContainerBase && !empty;
    if (!usable && !_reported) {
        _reported = true;
        if (empty) {
            engine::Debug::Log(kEmptyContainerLog);
        } else {
            engine::Debug::LogWarning(kNoContainerLog);
        }
    }
    return usable ? _tutorialsContainerBase.get() : nullptr;
}

std::shared_ptr<const TutorialsContainerRemote> MetaTutorialController::Schedule() const {
    return _metaTutorialsInitializer ? _metaTutorialsInitializer->CurrentData() : nullptr;
}

bool MetaTutorialController::GetCurrentLevelTutorials(
    std::vector<engine::Ref<TutorialAbstract>>& tutorials) {
    tutorials.clear();
    const TutorialsContainerBase* container = UsableContainer();
    // Holding the shared pointer keeps this schedule alive for the whole call, even if the
    // initializer swaps in newer data, as the lists below point into it.
    const auto schedule = Schedule();
    if (container == nullptr || !schedule) return false;
    const std::int32_t level = CurrentLevel();

    const std::vector<std::string>* scheduled = nullptr;
    if (schedule->TryGetGivenLevelTutorials(level, scheduled) && scheduled != nullptr) {
        for (const auto& name : *scheduled) {
            TutorialAbstract* tutorial = nullptr;
            if (container->TryGetTutorial(name, tutorial) && tutorial != nullptr) {
                tutorials.emplace_back(tutorial);
            }
        }
        // Names the container lacks are dropped, so an entry may yield nothing and fall through to
        // catch-up. Tutorials already shown still count here: a level whose own tutorials were all
        // shown does not reach catch-up.
        if (!tutorials.empty()) return true;
    }

    // Catch-up: the entries up to the first one above this level, in schedule order.
    for (const auto& entry : schedule->GetAllTutorials()) {
        // Relies on ascending levels. At level 7 with entries 3, 5 and 9, the first two are
        // gathered and 9 ends the loop.
        if (entry.level > level) break;
        for (const auto& name : entry.tutorials) {
            TutorialAbstract* tutorial = nullptr;
            if (!container->TryGetTutorial(name, tutorial) || tutorial == nullptr) continue;
            // Applies to catch-up only; the direct path above offers such a tutorial on its own
            // level.
            if (tutorial->shouldOnlyBeShownOnItsLevel) continue;
            tutorials.emplace_back(tutorial);
        }
    }
    return !tutorials.empty();
}

bool MetaTutorialController::TryGetTutorialLevel(const ITutorialDefinition* tutorial,
                                                 std::int32_t& level) {
    level = 0;
    if (tutorial == nullptr) return false;
    // Without a schedule the level stays 0 and the call still succeeds, the same answer as for an
    // unscheduled name.
    if (const auto schedule = Schedule())
        level = schedule->GetTutorialLevel(tutorial->TutorialName());
    return true;
}

}  // namespace pev
