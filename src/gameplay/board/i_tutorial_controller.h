#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"

namespace pev {

// The kinds of tutorial the board asks about: hard tutorials take control of the level in
// several steps, soft ones show a title and a description.
enum class TutorialKind { MultiStepsHard, MultiStepsSoft };

// What the board knows of a tutorial definition: its name.
class ITutorialDefinition {
  public:
    virtual ~ITutorialDefinition() = default;
    virtual const std::string& TutorialName() const = 0;
};

// The level's tutorial controller as the board sees it; the controller itself lives with the
// tutorials, which the board may not include.
class ITutorialController {
  public:
    virtual ~ITutorialController() = default;

    // The first tutorial of this kind in the current level's list that has not been shown
    // yet; null when there is none or tutorials are off.
    virtual const ITutorialDefinition* WillShowTutorial(TutorialKind kind) = 0;
    // A multi-step hard tutorial of the current level is still to be shown.
    virtual bool IsCurrentTutorialHard() = 0;

    static constexpr std::int32_t kNoTutorialLevel = -1;
    static constexpr std::int32_t kUnlistedTutorialLevel = 0;
    // The level whose list holds the tutorial (whether tutorials run or not): true with that
    // level; false with kNoTutorialLevel for none and kUnlistedTutorialLevel for one listed
    // under no level. A controller without level lists lists nothing.
    virtual bool TryGetTutorialLevel(const ITutorialDefinition* tutorial, std::int32_t& level) {
        level = tutorial == nullptr ? kNoTutorialLevel : kUnlistedTutorialLevel;
        return false;
    }
    // Starts the first due tutorial of any kind; false when none is due or one still runs.
    virtual bool TryShowCurrentLevelTutorial() = 0;
    // Raised when the running tutorial has finished.
    virtual EventSink<> OnTutorialFinished() = 0;
};

}  // namespace pev
