#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/ref.h"

namespace pev {

namespace di {
class Container;
}
namespace engine {
class Runtime;
}
class AbstractButtonListener;
class ConceptController;
class QuestVariationsController;

// The script's placeQuests: waits for the map's room with no popup open, then places the
// room's open quests in list order as a player does, tapping through the pointer feed: the
// brush (when decoration mode is off), the quest in the room, its first variation and the
// confirm, each placement ending when the quest's inspection has completed. Each wait is
// bounded by `timeout` game seconds of its own.
class ScriptQuestPlacer {
  public:
    enum class Result { Pending, Done, Failed };

    ScriptQuestPlacer(engine::Runtime& runtime, std::shared_ptr<di::Container> project, int line,
                      std::optional<int> count, int leave, double timeout);
    ~ScriptQuestPlacer();

    // Once per frame, with the game time; on Failed, `Failure()` says why.
    Result Step(double now);
    const std::string& Failure() const { return failure_; }

  private:
    enum class Phase {
        WaitReady,
        Brush,
        WaitInspectMode,
        TapQuest,
        WaitInspected,
        Variation,
        WaitVariation,
        Confirm,
        WaitPlaced
    };

    Result Fail(std::string what);
    Result Wait(const std::string& what, double now);
    // A control not tapped: failed, or still covered and waited for.
    Result NotTapped(const std::string& what, double now);
    void Enter(Phase phase, double now);
    ConceptController* Room() const;
    QuestVariationsController* Quest() const;
    bool PopupOpen() const;
    // Taps the centre of the listener's button; false (failed) when it cannot be tapped.
    bool TapControl(AbstractButtonListener* listener, const std::string& what);
    // A point of the screen where a tap reaches this quest and nothing else.
    std::optional<engine::Vector2> QuestPoint(QuestVariationsController& quest) const;

    engine::Runtime& runtime_;
    std::shared_ptr<di::Container> project_;
    int line_;
    std::optional<int> count_;
    int leave_;
    double timeout_;
    Phase phase_ = Phase::WaitReady;
    double phaseStart_ = -1.0;
    bool tapped_ = false;
    // The quest numbers to place, and how many are placed.
    std::vector<std::int32_t> quests_;
    std::size_t next_ = 0;
    std::vector<std::int32_t> completed_;
    bool refused_ = false;
    std::string covered_;
    std::string failure_;
    Subscription questCompleted_;
    Subscription logReceived_;
};

}  // namespace pev
