#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/ref.h"
#include "qa/script/script_command.h"

namespace pev {

namespace di {
class Container;
}
namespace engine {
class Camera;
class InputField;
class FrameLoop;
class Runtime;
}  // namespace engine
class DailyEventItem;
class ItemBase;
class LevelSolver;
class ScriptQuestPlacer;
class PevSceneContext;
class Popup;
class PopupManager;
class ScriptClock;

// Plays a checked script in the running game, one command after another, once per frame.
// Input goes only through the engine's pointer feed, as a finger's would. A command that
// cannot be carried out logs "Script line N: <what failed>" and asks the app to quit.
class ScriptRunner {
  public:
    // `clock` serves the setClock lines; without one they fail.
    ScriptRunner(std::vector<ScriptCommand> commands, engine::Runtime& runtime,
                 std::shared_ptr<di::Container> project, ScriptClock* clock = nullptr);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Steps the script in every frame's update phase, after the scene's behaviours.
    [[nodiscard]] Subscription AttachTo(engine::FrameLoop& loop);
    void Step();

    bool Failed() const { return failed_; }
    // Every command ran (a quit included) and none failed.
    bool Finished() const { return index_ >= commands_.size() && !failed_; }
    // For a run cut short by the frame limit: logs the command still running as failed.
    void FailUnfinished();

  private:
    enum class Progress { Pending, Done, Failed };

    Progress Begin(const ScriptCommand& command);
    Progress Poll(const ScriptCommand& command);
    Progress Fail(const ScriptCommand& command, const std::string& what);
    // What a waiting command is still waiting for, for its time-out message.
    std::string Awaited(const ScriptCommand& command);
    std::string UiUnderPointer() const;

    Progress BeginLoad(const ScriptCommand& command);
    Progress PollLoad(const ScriptCommand& command);
    Progress PollTap(const ScriptCommand& command);
    Progress BeginTapUI(const ScriptCommand& command);
    Progress PollTypeText(const ScriptCommand& command);
    // The active, interactable input field the command types into; null while there is none.
    engine::InputField* InputFieldAt(const ScriptCommand& command) const;
    std::string TypeTextWhere(const ScriptCommand& command) const;
    Progress PollTapProduct(const ScriptCommand& command);
    Progress PollTapEventItem();
    Progress PollFillBar();
    Progress PollTapChest();
    Progress PollTapTreasureClaim();
    // Why the treasure's claim cannot be tapped yet.
    std::string TreasureClaimAwaited();
    std::string OutOfReach(const std::vector<ItemBase*>& items);
    std::string EventItemsOutOfReach();
    std::string ItemsOfKindOutOfReach(std::int32_t kind);
    Progress PollWaitRoom(const ScriptCommand& command);
    Progress PollTapQuest(const ScriptCommand& command);
    Progress BeginSolve(const ScriptCommand& command);
    Progress BeginReloadMain(const ScriptCommand& command);
    Progress PollReloadMain();
    Progress BeginSignIn(const ScriptCommand& command);
    Progress BeginSignOut(const ScriptCommand& command);
    Progress PollAccountChange(const ScriptCommand& command);
    // Until "Main" has loaded again after the account's event, then the map is back.
    void FollowAccountChange();
    Progress PollSolve(const ScriptCommand& command);
    static std::string HeldBy(const LevelSolver& solver);

    void FollowScene();
    PevSceneContext* SceneContext() const;
    std::string ActiveScene() const;
    std::string StateName() const;
    bool InPlay() const;
    LevelSolver* Solver();
    engine::Camera* GameplayCamera() const;
    static engine::Vector2 ScreenPointOf(engine::Camera& camera, const ItemBase& item);
    // The goal and extra items of `kind` the level still has.
    std::vector<ItemBase*> ItemsOfKind(std::int32_t kind) const;
    Popup* PopupNamed(const std::string& name) const;
    void TapAt(engine::Vector2 point);
    double Now() const;

    std::vector<ScriptCommand> commands_;
    engine::Runtime& runtime_;
    std::shared_ptr<di::Container> project_;
    ScriptClock* clock_ = nullptr;
    std::size_t index_ = 0;
    bool started_ = false;
    bool failed_ = false;
    double startTime_ = 0.0;
    long long framesWaited_ = 0;
    // A tap was fed; the command ends when the pointer script has played.
    bool tapSent_ = false;
    // tap: the item aimed at and the frames since its tap ended; an item still on the board
    // after kFramesToSelect took nothing.
    static constexpr int kFramesToSelect = 3;
    engine::Ref<ItemBase> tappedItem_;
    int framesSinceTap_ = 0;
    // tapProduct: where the button's centre was last frame; it is tapped once it rests.
    std::optional<engine::Vector2> productCentre_;
    // load: the scene load was asked for.
    bool loadStarted_ = false;
    // pause and resume: the app's pause as the script last raised it.
    bool appPaused_ = false;

    // The scene whose popups are followed, and the popups that finished opening there.
    PevSceneContext* followedContext_ = nullptr;
    std::weak_ptr<PopupManager> popupManager_;
    std::set<const Popup*> openedPopups_;
    Subscription popupOpened_;
    Subscription popupClosed_;
    engine::Ref<LevelSolver> solver_;
    // tapEventItem: the item the last tap aimed at.
    engine::Ref<DailyEventItem> tappedEventItem_;
    // placeQuests: the placement under way.
    std::unique_ptr<ScriptQuestPlacer> questPlacer_;

    // waitLog: the line starts still awaited, and those already logged in this run.
    std::set<std::string> awaitedLogStarts_;
    std::set<std::string> loggedStarts_;
    Subscription logReceived_;

    // tapQuest: a quest of the room is under inspection (started, not yet completed).
    bool questInspecting_ = false;
    Subscription questInspectStarted_;
    Subscription questInspectCompleted_;

    // reloadMain: "Main" has loaded since the command asked for it.
    bool bootReloaded_ = false;
    Subscription bootSceneLoaded_;

    // signIn and signOut: the authenticator's event was heard, and "Main" loaded after it.
    bool accountEventHeard_ = false;
    bool mainReloaded_ = false;
    Subscription accountEvent_;
    Subscription accountSceneLoaded_;
};

}  // namespace pev
