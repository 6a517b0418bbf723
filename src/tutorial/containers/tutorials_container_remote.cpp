/*
 * Answers lookups on the remote schedule in both directions, from a level to its tutorial names
 * and from a name to its level.
 */
#include "tutorial/containers/tutorials_container_remote.h"

#include <algorithm>

#include "tutorial/definitions/tutorial_abstract.h"

namespace pev {

bool TutorialsContainerRemote::TryGetGivenLevelTutorials(
    std::int32_t level, const std::vector<std::string>*& tutorials) const {
    for (const auto& entry : tutorialsRemoteData) {
        if (entry.level == level) {
            // Points into the schedule, so it is valid only while the schedule lives unchanged.
            tutorials = &entry.tutorials;
            return true;
        }
    }
    tutorials = nullptr;
    return false;
}

std::int32_t TutorialsContainerRemote::GetTutorialLevel(const std::string& tutorialName) const {
    for (const auto& entry : tutorialsRemoteData) {
        // A name listed under levels 5 and 9, in that order, yields 5.
        if (std::find(entry.tutorials.begin(), entry.tutorials.end(), tutorialName) !=
            entry.tutorials.end())
            return entry.level;
    }
    return 0;
}

std::int32_t TutorialsContainerRemote::GetTutorialLevel(const TutorialAbstract& tutorial) const {
    return GetTutorialLevel(tutorial.tutorialName);
}

}  // namespace pev
