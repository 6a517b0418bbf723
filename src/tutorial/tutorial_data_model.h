#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace pev {

// The names of the tutorials the player has seen.
class TutorialDataModel {
  public:
    std::vector<std::string> shownTutorials;

    bool HasShownGivenTutorial(const std::string& name) const {
        return std::find(shownTutorials.begin(), shownTutorials.end(), name) !=
               shownTutorials.end();
    }
};

}  // namespace pev
