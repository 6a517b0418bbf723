/*
 * Looks up authored tutorials by level, by name, and from a tutorial back to its level. Results
 * point into the container's own data, so callers must not keep them past it. Names, not object
 * identity, decide a match.
 */
#include "tutorial/containers/game_tutorials_container.h"

#include "gameplay/board/i_tutorial_controller.h"

namespace pev {

bool GameTutorialsContainer::TryGetTutorials(
    std::int32_t level, const std::vector<engine::Ref<TutorialAbstract>>*& list) const {
    const TutorialList* entry = tutorials.Find(level);
    list = entry ? &entry->Tutorials : nullptr;
    return entry != nullptr;
}

bool GameTutorialsContainer::TryGetTutorial(const std::string& tutorialName,
                                            TutorialAbstract*& tutorial) const {
    for (const auto& [level, list] : tutorials) {
        for (const auto& candidate : list.Tutorials) {
            // Empty references in a list are skipped rather than dereferenced.
            if (candidate && candidate->tutorialName == tutorialName) {
                tutorial = candidate.Get();
                return true;
            }
        }
    }
    tutorial = nullptr;
    return false;
}

bool GameTutorialsContainer::TryGetTutorialLevel(const TutorialAbstract* tutorial,
                                                 std::int32_t& level) const {
    if (tutorial == nullptr) {
        level = ITutorialController::kNoTutorialLevel;
        return false;
    }
    level = ITutorialController::kUnlistedTutorialLevel;
    for (const auto& [key, list] : tutorials) {
        for (const auto& candidate : list.Tutorials) {
            if (candidate && candidate->tutorialName == tutorial->tutorialName) {
                level = key;
                // The first match ends the search even when its key equals the unlisted value, so
                // the same name under a later level is not considered.
                return level != ITutorialController::kUnlistedTutorialLevel;
            }
        }
    }
    return false;
}

}  // namespace pev
