/*
 * Plays a parsed script against the running game, one command at a time, from a hook in the
 * frame's Update phase. Step begins the current command, polls it in later frames and moves on
 * when it is done, so commands that end at once can share a frame. Taps go through the engine's
 * pointer feed, while log, scene, popup, quest and account events set state that the polls read.
 * The solver and the popup tracking outlive a single command. A failed command logs why, stops the
 * script and asks the application to quit.
 */
#include "qa/script/script_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "ads_analytics/mediation/local_rewarded_answer.h"
#include "backend/auth/nakama_authenticator.h"
#include "backend/providers/apple_connection.h"
#include "backend/providers/facebook_connection.h"
#include "backend/providers/google_connection.h"
#include "economy/inout/screens/claim_screen_reference_holders.h"
#include "foundation/async/task_extensions.h"
#include "foundation/data_carrier/data_carrier.h"
#include "foundation/data_carrier/data_carrier_ids.h"
#include "foundation/models/core_data_model.h"
#include "foundation/save/save_kill_point.h"
#include "foundation/save/save_writer.h"
#include "gameplay/board/camera_holder.h"
#include "gameplay/board/daily_event_item.h"
#include "gameplay/board/item_base.h"
#include "gameplay/board/item_holder.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/loop/game_state.h"
#include "gameplay/loop/game_state_manager.h"
#include "live_features/endless_treasure/popup/endless_treasure_popup_ui.h"
#include "live_features/endless_treasure/steps/endless_treasure_step_ui.h"
#include "meta/loading/concept_loader.h"
#include "meta/room/concept_controller.h"
#include "meta/room/quest_variations_controller.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/engine/application.h"
#include "platform/engine/camera.h"
#include "platform/engine/debug.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/rendering/renderer.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/engine/runtime.h"
#include "platform/engine/screen.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/input_field.h"
#include "platform/engine/ui/pointer_event_data.h"
#include "platform/engine/ui/rect_transform_utility.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/ui_test_driver.h"
#include "platform/sdk/social.h"
#include "platform/tasks/frame_tasks.h"
#include "purchases/shop/in_app_buy_button_listener.h"
#include "purchases/store/local_purchase_answer.h"
#include "qa/script/script_clock.h"
#include "qa/script/script_quest_placer.h"
#include "qa/solver/level_solver.h"
#include "startup/contexts/pev_scene_context.h"
#include "startup/loading/loading_screen_controller.h"
#include "startup/scenes/scene_loader.h"
#include "startup/scenes/scene_names.h"
#include "startup/signals/meta_signals.h"
#include "ui/popup/popup_manager.h"

namespace pev {

namespace {

using Kind = ScriptCommand::Kind;
using LevelCarrier = DataCarrier<std::shared_ptr<ScriptableLevelVared3A>>;

// Order of the Step hook within the Update phase; a larger number runs later, as the script
// clock's large negative order for running first shows.
constexpr int kAfterBehaviours = 100;

// Kinds whose time-out Step enforces. The rest end in the frame they begin or by themselves: wait
// by its own count, tapUI with the pointer script, and placeQuests through its placer, which
// applies the time-out to each of its waits. Listing placeQuests here would cut the whole
// placement off after one such span.
bool Waits(Kind kind) {
    return kind == Kind::WaitScene || kind == Kind::ReloadMain || kind == Kind::Load ||
           kind == Kind::Tap || kind == Kind::Solve || kind == Kind::WaitPopup ||
           kind == Kind::WaitLog || kind == Kind::TapProduct || kind == Kind::TapEventItem ||
           kind == Kind::WaitRoom || kind == Kind::TapQuest || kind == Kind::FillBar ||
           kind == Kind::TapChest || kind == Kind::SignIn || kind == Kind::SignOut ||
           kind == Kind::TapTreasureClaim || kind == Kind::TypeText;
}

std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, engine::Runtime& runtime,
                           std::shared_ptr<di::Container> project, ScriptClock* clock)
    : commands_(std::move(commands)),
      runtime_(runtime),
      project_(std::move(project)),
      clock_(clock) {
    // Collects the awaited texts before subscribing, so a script without a waitLog line does not
    // listen to the log at all. Two lines that await the same text are both satisfied by a single
    // message.
    for (const ScriptCommand& command : commands_) {
        if (command.kind == Kind::WaitLog) awaitedLogStarts_.insert(command.logStart);
    }
    // Listened to from the start, so a line logged before its command is reached counts
    // (the boot's lines come before the first command runs).
    if (!awaitedLogStarts_.empty()) {
        logReceived_ = engine::Debug::LogMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) {
                // One message can satisfy several starts, so the loop goes on after a match.
                // Erasing invalidates the iterator, hence the step to the one that erase returns.
                // A start found moves to loggedStarts_, where Poll looks it up, so a waitLog for a
                // text logged earlier ends at once.
                for (auto it = awaitedLogStarts_.begin(); it != awaitedLogStarts_.end();) {
                    // Searching backwards from position 0 can match at the very start alone, which
                    // makes this a prefix test.
                    if (message.rfind(*it, 0) == 0) {
                        loggedStarts_.insert(*it);
                        it = awaitedLogStarts_.erase(it);
                    } else {
                        ++it;
                    }
                }
            });
    }
    // questInspecting_ is set between the started and completed signals of a quest's inspection.
    // tapQuest reads it both ways: it holds back its tap while the flag is set, and ends once its
    // own tap has set it.
    if (auto bus = project_->TryResolve<di::SignalBus>()) {
        questInspectStarted_ = bus->Subscribe<IConceptEvents::QuestInspectStarted>(
            [this](const IConceptEvents::QuestInspectStarted&) { questInspecting_ = true; });
        questInspectCompleted_ = bus->Subscribe<IConceptEvents::QuestInspectCompleted>(
            [this](const IConceptEvents::QuestInspectCompleted&) { questInspecting_ = false; });
    }
}

ScriptRunner::~ScriptRunner() = default;

// The hook captures this, so the returned subscription has to end before the runner does.
Subscription ScriptRunner::AttachTo(engine::FrameLoop& loop) {
    return loop.AddPhaseHook(
        engine::FramePhase::Update, [this] { Step(); }, kAfterBehaviours);
}

double ScriptRunner::Now() const {
    return engine::Time::realtimeSinceStartupAsDouble();
}

// Runs one frame of the script. The scene is followed first, so the commands see the current
// scene's popup manager. The loop goes on through commands that are done and leaves the frame at
// the first one pending, so a rewardedAd, a purchaseAnswer and a tap in a row can all begin in one
// frame.
void ScriptRunner::Step() {
    FollowScene();
    while (!failed_ && index_ < commands_.size()) {
        const ScriptCommand& command = commands_[index_];
        Progress progress;
        if (!started_) {
            engine::Debug::Log("Script line " + std::to_string(command.line) + ": " + command.text);
            // What follows is per-command state, cleared before Begin because Begin often runs the
            // poll itself. A tapSent_ left over from the line before would make the new command's
            // tap look already sent.
            started_ = true;
            startTime_ = Now();
            framesWaited_ = 0;
            tapSent_ = false;
            productCentre_.reset();
            loadStarted_ = false;
            progress = Begin(command);
        } else {
            // Counted before the poll, so a wait of 3 frames starts at 0 and ends in the third
            // frame after the one it began in; a wait of 0 frames ends at once.
            ++framesWaited_;
            progress = Poll(command);
        }
        // Checked after the poll, so a command that finishes in the very frame its time runs out
        // still counts as done. One begun at 12.5 with the default 60 seconds fails in the first
        // frame later than 72.5.
        if (progress == Progress::Pending && Waits(command.kind) &&
            Now() - startTime_ > command.timeout) {
            progress = Fail(
                command, "timed out after " + Seconds(command.timeout) + " s: " + Awaited(command));
        }
        // Pending keeps started_ set, so the next frame polls on. Failed leaves the index on the
        // line at fault, and failed_ keeps the loop from being entered again.
        if (progress != Progress::Done) return;
        started_ = false;
        // command refers to the element and not to the index, so the quit test below still looks
        // at the line that just ended.
        ++index_;
        // A quit ends the script: nothing after it runs.
        if (command.kind == Kind::Quit) index_ = commands_.size();
    }
}

// For the end of the run: a script that finished or has already failed is left as it is, so a
// failure is not logged twice. started_ tells a line that was cut short from one that was not
// begun.
void ScriptRunner::FailUnfinished() {
    if (failed_ || index_ >= commands_.size()) return;
    Fail(commands_[index_],
         started_ ? "still running when the run ended" : "not reached before the run ended");
}

// Returns Failed so that callers can pass its result straight on. The solver is switched off
// because it taps on its own while enabled and would otherwise play on after the script has
// stopped.
ScriptRunner::Progress ScriptRunner::Fail(const ScriptCommand& command, const std::string& what) {
    engine::Debug::LogError("Script line " + std::to_string(command.line) + ": " + what);
    failed_ = true;
    if (solver_) solver_->SetEnabled(false);
    engine::Application::Quit();
    return Progress::Failed;
}

// Starts a command, or fails it at once where waiting could not help. Many cases end by running
// their poll, so a condition that already holds costs no extra frame.
ScriptRunner::Progress ScriptRunner::Begin(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::ReloadMain:
            return BeginReloadMain(command);
        case Kind::Load:
            return BeginLoad(command);
        case Kind::Tap: {
            auto carrier = project_->TryResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId);
            const auto* level = carrier ? carrier->Data.get() : nullptr;
            if (level == nullptr) return Fail(command, "no level is loaded");
            // A kind beyond the level's list cannot turn up on the board, so it fails here rather
            // than by time-out: with 5 kinds, 0 to 4 pass and 5 is refused. ParseScript has
            // already refused negative numbers, so the cast to an unsigned type keeps the value.
            const auto kinds = level->LevelItems().size();
            if (static_cast<std::size_t>(command.itemKind) >= kinds) {
                return Fail(command, "the level has no item kind " +
                                         std::to_string(command.itemKind) +
                                         " (its kinds are 0 to " +
                                         std::to_string(static_cast<long long>(kinds) - 1) + ")");
            }
            return PollTap(command);
        }
        case Kind::TapUI:
            return BeginTapUI(command);
        case Kind::TypeText:
            return PollTypeText(command);
        case Kind::TapProduct:
            return PollTapProduct(command);
        case Kind::TapEventItem:
            return PollTapEventItem();
        case Kind::FillBar:
            return PollFillBar();
        case Kind::TapChest:
            return PollTapChest();
        case Kind::SignIn:
            return BeginSignIn(command);
        case Kind::SignOut:
            return BeginSignOut(command);
        case Kind::TapTreasureClaim:
            return PollTapTreasureClaim();
        case Kind::SetClock:
            if (clock_ == nullptr) return Fail(command, "the run has no clock to set");
            // A leading setClock line was applied before the boot. Setting it again here would
            // throw both clocks back by the game time passed since: with 12 seconds gone, they
            // would jump back 12 seconds.
            if (!clock_->AppliedBefore(command)) clock_->Set(command.utc);
            return Progress::Done;
        case Kind::Solve:
            return BeginSolve(command);
        case Kind::Quit:
            engine::Application::Quit();
            return Progress::Done;
        case Kind::Pause:
        case Kind::Resume: {
            // As a minimised window does: the app's pause event, which the pause listener
            // turns into the game's signal; frames and clocks go on meanwhile.
            const bool pause = command.kind == Kind::Pause;
            // appPaused_ follows the script's own pause and resume lines, so two pauses in a row
            // fail as a mistake in the script, and so does a resume with no pause before it.
            if (pause == appPaused_)
                return Fail(command, pause ? "the app is already paused" : "the app is not paused");
            appPaused_ = pause;
            engine::Application::NotifyPauseChanged(pause);
            return Progress::Done;
        }
        case Kind::RewardedAd: {
            auto ads = project_->TryResolve<IAdsController>();
            if (!SetLocalRewardedAnswer(command.answer, ads.get()))
                return Fail(command, "the ad-mediation SDK is not the local one");
            return Progress::Done;
        }
        case Kind::PurchaseAnswer:
            if (!SetLocalPurchaseAnswer(command.answer))
                return Fail(command, "the store SDK is not the local one");
            return Progress::Done;
        case Kind::KillAtSaveWrite:
            // Counted from a quiet writer, so the steps are this line's and the next ones'.
            SaveWriter::Instance().WaitUntilIdle();
            SaveKillPoint::Arm(command.saveWrite);
            return Progress::Done;
        case Kind::SaveWrites:
            // Steps still queued in the writer would be missing from the count, so the line waits
            // for an idle writer before it reads the list. The names are joined with semicolons,
            // as in "first; second".
            SaveWriter::Instance().WaitUntilIdle();
            {
                const auto steps = SaveKillPoint::StepsSinceArmed();
                std::string names;
                for (const std::string& step : steps) names += (names.empty() ? "" : "; ") + step;
                engine::Debug::Log("Script line " + std::to_string(command.line) + ": " +
                                   std::to_string(steps.size()) +
                                   " save writes since the kill point was armed: " + names);
            }
            return Progress::Done;
        case Kind::WaitPopup:
            // Checked now when a scene is up; the popup asset is the same in every scene.
            if (!popupManager_.expired() && PopupNamed(command.popup) == nullptr) {
                // A misspelt name fails here at once; polling would wait for it until the
                // time-out.
                return Fail(command, "there is no popup named \"" + command.popup + "\"");
            }
            return Poll(command);
        case Kind::PlaceQuests:
            // Each of its waits has the command's time-out of its own.
            questPlacer_ = std::make_unique<ScriptQuestPlacer>(runtime_, project_, command.line,
                                                               command.questCount,
                                                               command.questLeave, command.timeout);
            return Poll(command);
        case Kind::WaitScene:
        case Kind::Wait:
        case Kind::WaitLog:
        case Kind::WaitRoom:
        case Kind::TapQuest:
            return Poll(command);
    }
    return Progress::Done;
}

// Asks a begun command whether it has finished. Begin calls it too, in the command's first frame,
// so a case cannot count on a frame having passed.
ScriptRunner::Progress ScriptRunner::Poll(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::ReloadMain:
            return PollReloadMain();
        case Kind::WaitScene: {
            auto loader = project_->TryResolve<SceneLoader>();
            // The awaited scene can already be active while a further load is running, so the
            // loader must be idle too; a game without a loader counts as idle.
            const bool settled = !loader || !loader->IsLoading();
            return settled && ActiveScene() == command.scene ? Progress::Done : Progress::Pending;
        }
        case Kind::Load:
            return PollLoad(command);
        case Kind::Tap:
            return PollTap(command);
        case Kind::Solve:
            return PollSolve(command);
        case Kind::TapUI:
            // Ends when the press and release have been played. Whether the element reacted is not
            // looked at; a script can confirm that with a later waitPopup, waitScene or waitLog.
            return engine::Input::PointerScriptRunning() ? Progress::Pending : Progress::Done;
        case Kind::TypeText:
            return PollTypeText(command);
        case Kind::TapProduct:
            return PollTapProduct(command);
        case Kind::TapEventItem:
            return PollTapEventItem();
        case Kind::FillBar:
            return PollFillBar();
        case Kind::TapChest:
            return PollTapChest();
        case Kind::SignIn:
        case Kind::SignOut:
            return PollAccountChange(command);
        case Kind::TapTreasureClaim:
            return PollTapTreasureClaim();
        case Kind::WaitPopup: {
            auto manager = popupManager_.lock();
            Popup* popup = PopupNamed(command.popup);
            // Being the active popup is not enough: it must also be in openedPopups_, which the
            // opened event fills and the closed event empties. A popup on top that has not
            // announced itself open keeps the line waiting.
            const bool onTop = manager && popup && manager->ActivePopup() == popup;
            return onTop && openedPopups_.count(popup) ? Progress::Done : Progress::Pending;
        }
        case Kind::Wait:
            // ParseScript lets exactly one of frames and seconds through, so an unset frames means
            // that seconds applies.
            if (command.frames)
                return framesWaited_ >= *command.frames ? Progress::Done : Progress::Pending;
            return Now() - startTime_ >= command.seconds ? Progress::Done : Progress::Pending;
        case Kind::WaitLog:
            return loggedStarts_.count(command.logStart) ? Progress::Done : Progress::Pending;
        case Kind::WaitRoom:
            return PollWaitRoom(command);
        case Kind::TapQuest:
            return PollTapQuest(command);
        case Kind::PlaceQuests: {
            const auto result =
                questPlacer_ ? questPlacer_->Step(Now()) : ScriptQuestPlacer::Result::Done;
            if (result == ScriptQuestPlacer::Result::Pending) return Progress::Pending;
            // Copied before the reset, which destroys the placer and its text with it.
            const std::string failure = questPlacer_ ? questPlacer_->Failure() : "";
            questPlacer_.reset();
            return result == ScriptQuestPlacer::Result::Done ? Progress::Done
                                                             : Fail(command, failure);
        }
        case Kind::Quit:
        case Kind::RewardedAd:
        case Kind::PurchaseAnswer:
        case Kind::SetClock:
        case Kind::KillAtSaveWrite:
        case Kind::SaveWrites:
        case Kind::Pause:
        case Kind::Resume:
            return Progress::Done;
    }
    return Progress::Done;
}

// Describes, for the time-out message, which step of the command was still missing, from the same
// flags the polls use. It takes the solver from solver_ and not from Solver(), which could create
// one just for a message.
std::string ScriptRunner::Awaited(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::ReloadMain: {
            auto loader = project_->TryResolve<SceneLoader>();
            const std::string loading =
                loader && loader->IsLoading() ? ", a scene load running" : "";
            // Two stages can hang: the boot scene has not loaded again, or it has and the boot has
            // not yet returned to the map.
            if (!bootReloaded_)
                return std::string(SceneNames::Main) + " did not load again (the active scene is " +
                       ActiveScene() + loading + ")";
            return std::string(SceneNames::Main) + " loaded again but " + SceneNames::Map +
                   " is not back (the active scene is " + ActiveScene() + loading + ")";
        }
        case Kind::WaitScene:
            return "the scene " + command.scene + " is not active (the active scene is " +
                   ActiveScene() + ")";
        case Kind::Load:
            if (!loadStarted_) return "level " + std::to_string(command.level) + " did not load";
            return "level " + std::to_string(command.level) + " in " + command.scene +
                   " did not reach play (scene " + ActiveScene() + ", state " + StateName() + ")";
        case Kind::Tap: {
            if (tapSent_) return "the tap did not end";
            const LevelSolver* solver = solver_.Get();
            // A board that takes no input is named first, as the reach of single items would not
            // explain the wait then.
            if (solver != nullptr && !solver->BoardInputEnabled())
                return "the board takes no input" + HeldBy(*solver);
            return "no resting item of kind " + std::to_string(command.itemKind) + " within reach" +
                   ItemsOfKindOutOfReach(command.itemKind);
        }
        case Kind::Solve: {
            LevelSolver* solver = solver_.Get();
            if (solver == nullptr) return "the level is still in play" + UiUnderPointer();
            return "the level is still in play after " + std::to_string(solver->Taps()) + " taps" +
                   HeldBy(*solver) + UiUnderPointer() + "; " + solver->DescribeBoard();
        }
        case Kind::WaitPopup:
            return "the popup " + command.popup + " is not open on top";
        case Kind::TypeText:
            if (tapSent_) return "the tap did not end";
            return "no active, interactable input field at " + TypeTextWhere(command);
        case Kind::WaitLog:
            return "no log line starting \"" + command.logStart + "\"";
        case Kind::TapProduct:
            if (tapSent_) return "the tap did not end";
            return "no buy button for product " + command.product;
        case Kind::TapEventItem:
            if (tapSent_) return "the tap did not end";
            return "no resting daily-event item within reach" + EventItemsOutOfReach();
        case Kind::TapChest:
            if (tapSent_) return "the tap did not end";
            return "no chest claim screen is active with its chest landed";
        case Kind::SignIn:
        case Kind::SignOut: {
            const std::string what = command.kind == Kind::SignIn ? "the sign-in" : "the sign-out";
            // The tests follow the order of the account change, first the event, then the boot
            // scene, then the map, so the message names the first stage that is missing.
            if (!accountEventHeard_) return what + " has not ended" + UiUnderPointer();
            if (!mainReloaded_)
                return what + " ended but " + SceneNames::Main + " did not load again";
            return what + " ended but the map is not back (the active scene is " + ActiveScene() +
                   ")";
        }
        case Kind::TapTreasureClaim:
            if (tapSent_) return "the tap did not end";
            return TreasureClaimAwaited();
        case Kind::FillBar: {
            LevelSolver* solver = solver_.Get();
            if (solver == nullptr) return "no level is in play";
            return "the holder bar still has " + std::to_string(solver->FreeBarSlots()) +
                   " free slots and no item in reach fills one without a merge; " +
                   solver->DescribeBoard();
        }
        case Kind::WaitRoom:
        case Kind::TapQuest: {
            // tapSent_ covers two waits here, for the pointer script to end and then for the
            // inspection to start, and the message tells them apart. In the second the tap may
            // have hit an element lying over the room, hence the look under the pointer.
            if (tapSent_)
                return engine::Input::PointerScriptRunning()
                           ? "the tap did not end"
                           : "the tap on quest " + std::to_string(command.quest) +
                                 " started no inspection" + UiUnderPointer();
            const auto* loader = runtime_.FindFirstObjectOfType<ConceptLoader>();
            if (loader == nullptr) return "the scene has no room loader";
            const auto* room = loader->ConceptController();
            std::string state = "room " + std::to_string(loader->StartedConceptIndex()) +
                                " started" + (loader->IsLoading() ? ", a room load running" : "");
            if (command.kind == Kind::WaitRoom)
                return "room " + std::to_string(command.room) + " is not loaded (" + state + ")";
            return "the room is not ready for quest " + std::to_string(command.quest) + " (" +
                   state +
                   (room && room->OnInspect() ? ", in inspect mode" : ", not in inspect mode") +
                   (questInspecting_ ? ", a quest under inspection" : "") + ")";
        }
        default:
            return "the command did not end";
    }
}

// A tap that a UI element takes never reaches the board: names the element under the
// pointer's last position, if any.
std::string ScriptRunner::UiUnderPointer() const {
    const engine::Vector3 position = engine::Input::mousePosition();
    const std::string path = LevelSolver::UiElementAt({position.x, position.y});
    if (path.empty()) return "";
    return "; the last tap landed on the UI element '" + path + "'";
}

// --- Scenes and levels

PevSceneContext* ScriptRunner::SceneContext() const {
    // Looked up on each call, as the context changes with the scene. It can be null, and the
    // callers check for that.
    return runtime_.FindFirstObjectOfType<PevSceneContext>();
}

std::string ScriptRunner::ActiveScene() const {
    return runtime_.Scenes().GetActiveScene().name();
}

std::string ScriptRunner::StateName() const {
    auto* manager = runtime_.FindFirstObjectOfType<GameStateManager>();
    return manager ? ToString(manager->GetGameState()) : "none";
}

// Resume counts as play just like Play itself. PollLoad asks for Play alone on top of this.
bool ScriptRunner::InPlay() const {
    auto* manager = runtime_.FindFirstObjectOfType<GameStateManager>();
    if (manager == nullptr) return false;
    const GameState state = manager->GetGameState();
    return state == GameState::Play || state == GameState::Resume;
}

ScriptRunner::Progress ScriptRunner::BeginLoad(const ScriptCommand& command) {
    auto loader = project_->TryResolve<SceneLoader>();
    auto core = project_->TryResolve<CoreDataModel>();
    if (!loader || !core) return Fail(command, "the game has no scene loader or core data");
    // As with reloadMain, a load in progress would swallow the later request, so it has to be over
    // before the current level is changed.
    if (ActiveScene() != SceneNames::Map || loader->IsLoading()) {
        return Fail(command, "a level loads from the map; the active scene is " + ActiveScene() +
                                 (loader->IsLoading() ? ", still loading" : ""));
    }
    // As the short build's level field does; the level asset follows the current level.
    core->SetCurrentLevel(command.level);
    return PollLoad(command);
}

ScriptRunner::Progress ScriptRunner::PollLoad(const ScriptCommand& command) {
    // loadStarted_ separates two stages: first wait until the carrier holds the asked level's
    // asset and start the load, then wait for the scene to be up and in play. BeginLoad has
    // checked the loader, so the first stage uses it without a check.
    if (!loadStarted_) {
        auto carrier = project_->TryResolveId<LevelCarrier>(DataCarrierIds::ScriptableLevelId);
        // Setting the current level does not mean that its asset is there yet. After a switch from
        // level 11 to 12 the carrier may still hold 11, whose number does not match, and loading
        // then would open the wrong level.
        if (!carrier || !carrier->Data || carrier->Data->LevelNumber() != command.level)
            return Progress::Pending;
        auto loader = project_->TryResolve<SceneLoader>();
        // The curtain closes first, as for the map's play button; the level opens it again.
        engine::Ref<LoadingScreenController> screen =
            project_->TryResolve<LoadingScreenController>().get();
        if (screen) {
            // screen is tested again inside the callback because the loader runs it later, when
            // the loading screen may be gone; a completed task then lets the load go on without
            // the curtain.
            loader->AppendBeforeLoad([screen] {
                return screen ? screen->CloseAnimationAsync() : tasks::FrameTasks::CompletedTask();
            });
        }
        // The load's task is not waited for here; the next polls see its result through the active
        // scene and the game state.
        TaskExtensions::FireAndForget(loader->LoadSceneAsync(command.scene));
        loadStarted_ = true;
        return Progress::Pending;
    }
    // InPlay comes first and has found a game state manager, so the lookup after it is not null.
    // InPlay lets Resume pass too, which the last comparison leaves out.
    return ActiveScene() == command.scene && InPlay() &&
                   runtime_.FindFirstObjectOfType<GameStateManager>()->GetGameState() ==
                       GameState::Play
               ? Progress::Done
               : Progress::Pending;
}

// --- Taps

void ScriptRunner::TapAt(engine::Vector2 point) {
    // Down in one frame, up in the next: the board selects on release.
    engine::Input::PlayPointerScript({{true, point}, {false, point}});
    // Tells waiting for a target from waiting for the tap to end. Step clears it when a command
    // begins, and the polls that retry a tap clear it themselves.
    tapSent_ = true;
}

// Comes from the scene's own container, so it is null while the scene has no context or no
// CameraHolder; the tap polls then wait for a later frame.
engine::Camera* ScriptRunner::GameplayCamera() const {
    PevSceneContext* context = SceneContext();
    auto cameras = context ? context->GetContainer()->TryResolve<CameraHolder>() : nullptr;
    return cameras ? cameras->GetGameplayCamera() : nullptr;
}

engine::Vector2 ScriptRunner::ScreenPointOf(engine::Camera& camera, const ItemBase& item) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(item.transform()->position());
    return {screen.x, screen.y};
}

// Collects the items of one kind from both registries of the holder, goal and extra. PollTap
// relies on a selected item leaving these registries. Candidates that are not ItemBase objects are
// left out, since callers need an item with a transform to aim at.
std::vector<ItemBase*> ScriptRunner::ItemsOfKind(std::int32_t kind) const {
    PevSceneContext* context = SceneContext();
    auto holder = context ? context->GetContainer()->TryResolve<ItemHolder>() : nullptr;
    std::vector<ItemBase*> items;
    if (holder)
        for (const auto* registry : {&holder->GoalItems(), &holder->ExtraItems()})
            for (const auto& [itemKind, candidates] : *registry)
                if (itemKind == kind)
                    for (IGameplayItem* candidate : candidates)
                        if (auto* item = dynamic_cast<ItemBase*>(candidate)) items.push_back(item);
    return items;
}

// Returns the solver, making one when there is none and a level is in play. It starts switched
// off, so commands that just ask it about reach or free slots do not set it tapping; solve and
// tapEventItem enable it. Once its object has gone with the scene, solver_ gives null and the next
// level gets a new one.
LevelSolver* ScriptRunner::Solver() {
    if (LevelSolver* solver = solver_.Get()) return solver;
    PevSceneContext* context = SceneContext();
    if (context == nullptr || !InPlay()) return nullptr;
    // Made in the level scene, so it ends with it; it taps only while enabled.
    auto* object = engine::GameObject::Create("ScriptSolver");
    LevelSolver* solver = context->GetContainer()->InstantiateComponent<LevelSolver>(*object);
    if (solver != nullptr) solver->SetEnabled(false);
    solver_ = solver;
    return solver;
}

// Taps one reachable item of the kind and then checks what became of it, tapping again while the
// item stays on the board. tappedItem_ remembers which item it was, because others of the same
// kind may remain and prove nothing.
ScriptRunner::Progress ScriptRunner::PollTap(const ScriptCommand& command) {
    if (tapSent_) {
        if (engine::Input::PointerScriptRunning()) return Progress::Pending;
        // Done once the item has left the board for the bar. One still there took nothing
        // (the board was blocked between the press and the release): it is tapped again.
        const std::vector<ItemBase*> left = ItemsOfKind(command.itemKind);
        ItemBase* tapped = tappedItem_.Get();
        if (tapped == nullptr || std::find(left.begin(), left.end(), tapped) == left.end())
            return Progress::Done;
        // The item gets kFramesToSelect polls after the release to leave the registries. Tapping
        // again sooner could send a second tap although the first one worked.
        if (++framesSinceTap_ < kFramesToSelect) return Progress::Pending;
        tapSent_ = false;
    }
    // Another scripted pointer (the solver's) is still playing.
    if (engine::Input::PointerScriptRunning()) return Progress::Pending;
    LevelSolver* solver = Solver();
    engine::Camera* camera = GameplayCamera();
    if (solver == nullptr || camera == nullptr) return Progress::Pending;
    // A blocked board (a level tutorial between its steps, play not on) swallows the tap.
    if (!solver->BoardInputEnabled()) return Progress::Pending;
    // Items are tried in registry order and the first within reach is taken. When none is, no tap
    // has been sent and the next frame searches again.
    for (ItemBase* item : ItemsOfKind(command.itemKind)) {
        if (!solver->IsReachable(*item)) continue;
        TapAt(ScreenPointOf(*camera, *item));
        tappedItem_ = item;
        framesSinceTap_ = 0;
        return Progress::Pending;
    }
    return Progress::Pending;
}

// One tap at a time, each once the last has ended, never a third item of a kind, so nothing
// merges; done when no slot is free.
ScriptRunner::Progress ScriptRunner::PollFillBar() {
    if (engine::Input::PointerScriptRunning()) return Progress::Pending;
    LevelSolver* solver = Solver();
    if (solver == nullptr) return Progress::Pending;
    // Tested before the camera and the items, so a bar that is already full ends the line without
    // a tap.
    if (solver->FreeBarSlots() <= 0) return Progress::Done;
    engine::Camera* camera = GameplayCamera();
    // A missing camera gives a null item as well, so past the next check the camera can be
    // dereferenced.
    ItemBase* item = camera ? solver->ItemToFillTheBar() : nullptr;
    if (item == nullptr) return Progress::Pending;
    TapAt(ScreenPointOf(*camera, *item));
    return Progress::Pending;
}

// Why each of `items` could not be tapped, for a time-out message.
std::string ScriptRunner::OutOfReach(const std::vector<ItemBase*>& items) {
    LevelSolver* solver = solver_.Get();
    if (solver == nullptr || items.empty()) return " (the level has none)";
    engine::Camera* camera = GameplayCamera();
    std::string reasons;
    for (ItemBase* item : items) {
        // Indexed by the numeric value of LevelSolver::Reach, so the texts must stay in the enum's
        // order; a value past the end prints as a question mark.
        static constexpr const char* kReasons[] = {"in reach",     "not clickable", "moving",
                                                   "under the UI", "covered",       "missed"};
        const LevelSolver::Reach reach = solver->ReachOf(*item);
        const auto index = static_cast<std::size_t>(reach);
        reasons += (reasons.empty() ? "" : ", ") +
                   std::string(index < std::size(kReasons) ? kReasons[index] : "?");
        // For an item under the UI the covering element's path is added, so two items could read:
        // 2 on the board: covered, under the UI 'Canvas/Bar'.
        if (reach != LevelSolver::Reach::UnderUi || camera == nullptr) continue;
        reasons += " '" + LevelSolver::UiElementAt(ScreenPointOf(*camera, *item)) + "'";
    }
    return " (" + std::to_string(items.size()) + " on the board: " + reasons + ")";
}

std::string ScriptRunner::EventItemsOutOfReach() {
    const auto eventItems = runtime_.FindObjectsOfType<DailyEventItem>(false);
    return OutOfReach(std::vector<ItemBase*>(eventItems.begin(), eventItems.end()));
}

std::string ScriptRunner::ItemsOfKindOutOfReach(std::int32_t kind) {
    return OutOfReach(ItemsOfKind(kind));
}

// Event items stay out of the item holder, so they are looked for among the scene's objects.
// While none is in reach, the autoplayer plays on, as `solve` would, until one is.
ScriptRunner::Progress ScriptRunner::PollTapEventItem() {
    if (tapSent_) {
        if (engine::Input::PointerScriptRunning()) return Progress::Pending;
        // Done once the item took the tap; a tap that selected nothing is tried again.
        DailyEventItem* tapped = tappedEventItem_.Get();
        // A flying item has taken the tap, and one already destroyed counts the same. Otherwise
        // the search below starts over in this same frame.
        if (tapped == nullptr || tapped->IsFlying()) return Progress::Done;
        tapSent_ = false;
    }
    LevelSolver* solver = Solver();
    if (solver == nullptr) {
        if (LevelSolver* idle = solver_.Get()) idle->SetEnabled(false);
        return Progress::Pending;
    }
    // The autoplayer's own tap is still playing.
    if (engine::Input::PointerScriptRunning()) return Progress::Pending;
    engine::Camera* camera = GameplayCamera();
    if (camera == nullptr) return Progress::Pending;
    const auto items = runtime_.FindObjectsOfType<DailyEventItem>(false);
    for (DailyEventItem* item : items) {
        if (item->IsFlying() || !solver->IsReachable(*item)) continue;
        // The autoplayer goes off before the tap is sent, so that it does not start a tap of its
        // own while this one is being played and judged.
        solver->SetEnabled(false);
        tappedEventItem_ = item;
        TapAt(ScreenPointOf(*camera, *item));
        return Progress::Pending;
    }
    // Buried under other items or lying under the UI: play on until one comes within reach.
    const bool outOfReach = std::any_of(items.begin(), items.end(),
                                        [](DailyEventItem* item) { return !item->IsFlying(); });
    // Winning the level would end the wait with no item tapped.
    solver->SetHoldWin(true);
    // With no event item on the board, or just flying ones, there is nothing to uncover, so the
    // autoplayer stays off and the line waits.
    solver->SetEnabled(outOfReach && InPlay());
    return Progress::Pending;
}

// Looks for the element once and fails at once when something is off, as tapUI does not wait for
// its target. The path starts from the scene when no popup is given, otherwise from the popup's
// object. openedPopups_ is not consulted, so a script that needs the opened event to have come
// puts a waitPopup line before this one.
ScriptRunner::Progress ScriptRunner::BeginTapUI(const ScriptCommand& command) {
    engine::GameObject* target = nullptr;
    std::string where;
    if (command.popup.empty()) {
        target = engine::UiTestDriver::Find(command.path);
        where = "'" + command.path + "'";
    } else {
        auto manager = popupManager_.lock();
        Popup* popup = PopupNamed(command.popup);
        if (!manager || popup == nullptr || manager->ActivePopup() != popup ||
            manager->ActivePopupObjectInScene() == nullptr) {
            return Fail(command, "the popup " + command.popup + " is not open on top");
        }
        engine::Transform* found =
            manager->ActivePopupObjectInScene()->transform()->Find(command.path);
        target = found ? found->gameObject() : nullptr;
        where = "'" + command.path + "' below the popup " + command.popup;
    }
    if (target == nullptr) return Fail(command, "nothing at " + where);
    if (!target->activeInHierarchy()) return Fail(command, where + " is inactive");
    const engine::RectTransform* rect = target->rectTransform();
    if (rect == nullptr) return Fail(command, where + " is not a UI element");
    TapAt(engine::RectTransformUtility::ScreenCenter(*rect));
    return Progress::Pending;
}

// --- Typing into input fields

std::string ScriptRunner::TypeTextWhere(const ScriptCommand& command) const {
    if (command.popup.empty()) return "'" + command.path + "'";
    return "'" + command.path + "' below the popup " + command.popup;
}

// Resolves the path as tapUI does but gives null instead of failing, so that PollTypeText can wait
// for a popup to open or a field to become usable. The conditions are tested anew on each call,
// since any of them can change between the tap and the typing.
engine::InputField* ScriptRunner::InputFieldAt(const ScriptCommand& command) const {
    engine::GameObject* target = nullptr;
    if (command.popup.empty()) {
        target = engine::UiTestDriver::Find(command.path);
    } else {
        auto manager = popupManager_.lock();
        Popup* popup = PopupNamed(command.popup);
        if (!manager || popup == nullptr || manager->ActivePopup() != popup ||
            manager->ActivePopupObjectInScene() == nullptr)
            return nullptr;
        engine::Transform* found =
            manager->ActivePopupObjectInScene()->transform()->Find(command.path);
        target = found ? found->gameObject() : nullptr;
    }
    if (target == nullptr || !target->activeInHierarchy() || target->rectTransform() == nullptr)
        return nullptr;
    auto* field = target->GetComponent<engine::InputField>();
    return field && field->isActiveAndEnabled() && field->IsInteractable() ? field : nullptr;
}

// Works in two stages: tap the field's centre, then type once the pointer script has ended. Typing
// depends on the focus that the tap gives, so a field left without focus fails the line and is not
// tapped again.
ScriptRunner::Progress ScriptRunner::PollTypeText(const ScriptCommand& command) {
    if (!tapSent_) {
        engine::InputField* field = InputFieldAt(command);
        if (field == nullptr) return Progress::Pending;
        // A real tap, so the field is focused the way a player focuses it.
        TapAt(engine::RectTransformUtility::ScreenCenter(*field->gameObject()->rectTransform()));
        tapSent_ = true;
        return Progress::Pending;
    }
    if (engine::Input::PointerScriptRunning()) return Progress::Pending;
    // Looked up again because frames have passed since the tap, and the field may have closed or
    // been switched off meanwhile.
    engine::InputField* field = InputFieldAt(command);
    if (field == nullptr || !field->isFocused())
        return Fail(command, "the tap did not focus the input field at " + TypeTextWhere(command) +
                                 UiUnderPointer());
    field->ProcessText(command.typed);
    // Ends the editing, so that the lines after this one do not run with the field still focused.
    field->DeactivateInputField();
    return Progress::Done;
}

// --- Chest claim screens

ScriptRunner::Progress ScriptRunner::PollTapChest() {
    // Done when the tap has been played; whether the claim screen closed is for later lines of the
    // script to check.
    if (tapSent_) return engine::Input::PointerScriptRunning() ? Progress::Pending : Progress::Done;
    for (auto* screen : runtime_.FindObjectsOfType<ChestScreenReferenceHolder>()) {
        if (!screen->isActiveAndEnabled()) continue;
        auto* background = screen->_inOutBackgroundController.Get();
        // A missing background or button is treated like a chest that has not landed: the loop
        // goes on to the next screen, and the next frame tries again.
        engine::Button* button = background ? background->backgroundButton.Get() : nullptr;
        // A landed chest has handed its tap to the background.
        if (button == nullptr || !button->isActiveAndEnabled() || button->onClick.Count() == 0)
            continue;
        const engine::RectTransform* rect = button->gameObject()->rectTransform();
        if (rect == nullptr) continue;
        TapAt(engine::RectTransformUtility::ScreenCenter(*rect));
        tapSent_ = true;
        return Progress::Pending;
    }
    return Progress::Pending;
}

// --- The endless treasure's claim

namespace {

// The treasure popup of the open top popup's window; null otherwise.
EndlessTreasurePopupUIBase* TopTreasureScreen(PopupManager* manager,
                                              const std::set<const Popup*>& opened) {
    Popup* top = manager ? manager->ActivePopup() : nullptr;
    // opened is the runner's openedPopups_, so a popup on top whose opened event has not come yet
    // gives null, just as it keeps waitPopup waiting.
    if (top == nullptr || !opened.count(top) || !top->ObjectInScene) return nullptr;
    auto* screen = top->ObjectInScene->GetComponentInChildren<EndlessTreasurePopupUIBase>();
    return screen && screen->isActiveAndEnabled() ? screen : nullptr;
}

// Gives null while the steps shift, since the tap point is taken in one frame and the release
// follows in the next. A missing step view and a claim button that is hidden or not interactable
// also give null, and the poll waits in all these cases.
engine::Button* TreasureClaimButton(const EndlessTreasurePopupUIBase& screen) {
    if (screen.IsShifting()) return nullptr;
    EndlessTreasureStepUIBase* step = screen.CurrentStepView();
    engine::Button* button = step ? step->claimButton.Get() : nullptr;
    if (button == nullptr || !button->gameObject()->activeInHierarchy() ||
        !button->interactable() || button->gameObject()->rectTransform() == nullptr)
        return nullptr;
    return button;
}

}  // namespace

ScriptRunner::Progress ScriptRunner::PollTapTreasureClaim() {
    if (tapSent_) return engine::Input::PointerScriptRunning() ? Progress::Pending : Progress::Done;
    auto manager = popupManager_.lock();
    auto* screen = TopTreasureScreen(manager.get(), openedPopups_);
    engine::Button* button = screen ? TreasureClaimButton(*screen) : nullptr;
    if (button == nullptr) return Progress::Pending;
    TapAt(engine::RectTransformUtility::ScreenCenter(*button->gameObject()->rectTransform()));
    tapSent_ = true;
    return Progress::Pending;
}

// Repeats the poll's checks in the same order, so the message names the first that fails. The last
// text stands for what TreasureClaimButton refuses apart from shifting.
std::string ScriptRunner::TreasureClaimAwaited() {
    auto manager = popupManager_.lock();
    auto* screen = TopTreasureScreen(manager.get(), openedPopups_);
    if (screen == nullptr) return "no treasure screen is open on top";
    if (screen->IsShifting()) return "the treasure screen is still shifting";
    return "the current step's claim button is not active and interactable";
}

// --- Buy buttons

namespace {

// The screen rectangle of a UI element (overlay canvases lie at screen pixels).
struct ScreenBox {
    engine::Vector2 min, max;
    engine::Vector2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

// Takes the smallest and largest values over the four corners, so a turned or mirrored element
// still gives a proper box. Corners (10, 20), (10, 60), (110, 60) and (110, 20) give 10, 20 to
// 110, 60, with the centre at (60, 40). Starting from the first corner and not from zero keeps the
// screen's origin out of the box.
ScreenBox BoxOf(const engine::RectTransform& rect) {
    engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    ScreenBox box{{corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}};
    for (const auto& c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

// The borders count as inside: in a box from 0 to 100, both 0 and 100 pass.
bool Inside(engine::Vector2 point, const ScreenBox& box) {
    return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y &&
           point.y <= box.max.y;
}

// If several buttons offer the product, the first active one in the list is taken. One without a
// rectangle is skipped, as it gives no point to tap.
InAppBuyButtonListener* ActiveBuyButton(const std::vector<InAppBuyButtonListener*>& buttons,
                                        const std::string& product) {
    for (auto* button : buttons) {
        if (button && button->productID == product && button->isActiveAndEnabled() &&
            button->gameObject()->rectTransform())
            return button;
    }
    return nullptr;
}

}  // namespace

// Waits for the product's buy button in the top popup (in the scene when none is open),
// scrolls its list until the button's centre is in view, waits for it to rest (a page slide
// moves it), then taps it through the pointer feed.
ScriptRunner::Progress ScriptRunner::PollTapProduct(const ScriptCommand& command) {
    if (tapSent_) return engine::Input::PointerScriptRunning() ? Progress::Pending : Progress::Done;
    auto manager = popupManager_.lock();
    engine::GameObject* popup = manager ? manager->ActivePopupObjectInScene() : nullptr;
    InAppBuyButtonListener* button =
        ActiveBuyButton(popup ? popup->GetComponentsInChildren<InAppBuyButtonListener>(false)
                              : runtime_.FindObjectsOfType<InAppBuyButtonListener>(false),
                        command.product);
    if (button == nullptr) {
        // Forgotten, so that a button that shows up later is not compared with the place of one
        // that is gone.
        productCentre_.reset();
        return Progress::Pending;
    }
    const engine::Vector2 centre = BoxOf(*button->gameObject()->rectTransform()).Centre();
    if (auto* scroll = button->GetComponentInParent<engine::ScrollRect>()) {
        engine::RectTransform* view = scroll->viewRect();
        engine::RectTransform* content = scroll->content();
        if (view && content) {
            const ScreenBox viewBox = BoxOf(*view);
            if (!Inside(centre, viewBox)) {
                // Moves the content by the distance from the button's centre to the view's: with
                // the view centred at y 500 and the button at y 200, 300 is added to the content's
                // y. An axis the list does not scroll keeps its position.
                const engine::Vector2 target = viewBox.Centre();
                engine::Vector2 position = content->anchoredPosition();
                if (scroll->vertical()) position.y += target.y - centre.y;
                if (scroll->horizontal()) position.x += target.x - centre.x;
                content->SetAnchoredPosition(position);
                // The button has just been moved, so its old centre no longer serves for the rest
                // test. The next frame measures anew and scrolls again if the button is still out
                // of view.
                productCentre_.reset();
                return Progress::Pending;
            }
        }
    }
    const ScreenBox screen{{0, 0},
                           {static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())}};
    // Compared with the centre kept from the poll before, so the first sight does not count as
    // resting and the tap comes in the second poll at the earliest. A move from 300.0 to 300.3
    // passes as rest, one from 300 to 312 does not.
    const bool resting = productCentre_ && std::abs(productCentre_->x - centre.x) < 0.5f &&
                         std::abs(productCentre_->y - centre.y) < 0.5f;
    productCentre_ = centre;
    // A button that rests outside the screen is not tapped, as the pointer would miss it; the poll
    // waits for it to come into view.
    if (!resting || !Inside(centre, screen)) return Progress::Pending;
    TapAt(centre);
    return Progress::Pending;
}

// --- Rooms

ScriptRunner::Progress ScriptRunner::PollWaitRoom(const ScriptCommand& command) {
    const auto* loader = runtime_.FindFirstObjectOfType<ConceptLoader>();
    // The started index can already name the awaited room while its load is running, so it counts
    // only with the loader idle. A scene without a loader just means waiting.
    return loader && !loader->IsLoading() && loader->StartedConceptIndex() == command.room
               ? Progress::Done
               : Progress::Pending;
}

namespace {

// The quest's object in the room on screen, or null.
QuestVariationsController* QuestOfRoom(const ConceptController& room, int questIndex) {
    // Entries that lack their quest or their object are passed over, not dereferenced.
    for (const auto& [quest, object] : room.QuestObjects()) {
        if (quest && quest->QuestIndex == questIndex && object) return object.Get();
    }
    return nullptr;
}

}  // namespace

// Waits for the loaded room to be in inspect mode with no quest under inspection, then taps
// the centre of the quest's sprite on the main camera, as a finger would.
ScriptRunner::Progress ScriptRunner::PollTapQuest(const ScriptCommand& command) {
    // Done once the tap has ended and started the quest's inspection.
    if (tapSent_)
        return engine::Input::PointerScriptRunning() || !questInspecting_ ? Progress::Pending
                                                                          : Progress::Done;
    if (engine::Input::PointerScriptRunning()) return Progress::Pending;
    const auto* loader = runtime_.FindFirstObjectOfType<ConceptLoader>();
    // Scripts count rooms from 1, and a started index of 0 stands for no room yet.
    if (loader == nullptr || loader->IsLoading() || loader->StartedConceptIndex() == 0)
        return Progress::Pending;
    const ConceptController* room = loader->ConceptController();
    if (room == nullptr) return Progress::Pending;
    QuestVariationsController* quest = QuestOfRoom(*room, command.quest);
    // The room has finished loading by now, so a quest missing from it would not turn up by
    // waiting.
    if (quest == nullptr) {
        return Fail(command, "room " + std::to_string(loader->StartedConceptIndex()) +
                                 " has no quest " + std::to_string(command.quest));
    }
    if (!room->OnInspect() || questInspecting_) return Progress::Pending;
    engine::Camera* camera = engine::Camera::main();
    engine::SpriteRenderer* renderer = quest->_spriteRenderer.Get();
    if (camera == nullptr || renderer == nullptr) return Progress::Pending;
    // A sprite is placed by its pivot, so the offset from the pivot to the centre is worked out
    // first: a size of 2 by 4 with the pivot at (0.5, 0) gives (0, 2). Without a sprite the tap
    // goes to the renderer's own origin.
    engine::Vector3 local{0, 0, 0};
    if (const engine::Sprite* sprite = renderer->sprite()) {
        const engine::Vector2 size = sprite->bounds();
        local = {(0.5f - sprite->pivot().x) * size.x, (0.5f - sprite->pivot().y) * size.y, 0};
    }
    // TransformPoint applies the object's scale and rotation to the offset before the camera
    // projects it, so the aim holds for a scaled or turned quest.
    const engine::Vector3 screen =
        camera->WorldToScreenPoint(renderer->transform()->TransformPoint(local));
    TapAt({screen.x, screen.y});
    return Progress::Pending;
}

// --- The solver

ScriptRunner::Progress ScriptRunner::BeginSolve(const ScriptCommand& command) {
    // With no play going on there is nothing to solve, and the line is done.
    if (!InPlay()) return Progress::Done;
    LevelSolver* solver = Solver();
    if (solver == nullptr) return Fail(command, "the level has no board to play");
    // A tapEventItem line before this may have left the win on hold, which would keep the solver
    // from finishing the level.
    solver->SetHoldWin(false);
    solver->SetEnabled(true);
    return PollSolve(command);
}

ScriptRunner::Progress ScriptRunner::PollSolve(const ScriptCommand& command) {
    if (InPlay()) {
        // Waiting would only end in the time-out: the solver never gives what it waits for.
        const LevelSolver* solver = solver_.Get();
        // A missing solver gives no hold either, and the line then waits on until play ends or its
        // time runs out.
        const auto hold = solver ? solver->TutorialHoldingInput() : std::nullopt;
        if (!hold) return Progress::Pending;
        return Fail(command, "the level tutorial " + hold->tutorial + " holds input until " +
                                 hold->awaits + "; the solver taps board items only");
    }
    // Reached once the state is neither Play nor Resume, so done means that play has stopped, not
    // that the level was won. The solver goes off so that it does not tap again if play resumes
    // under later commands.
    if (LevelSolver* solver = solver_.Get()) solver->SetEnabled(false);
    return Progress::Done;
}

// The level tutorial that blocks the board, for a wait's message.
std::string ScriptRunner::HeldBy(const LevelSolver& solver) {
    const std::string tutorial = solver.RunningTutorial();
    return tutorial.empty() ? "" : " (the level tutorial " + tutorial + " runs)";
}

// --- Popups

// ---- reloadMain

// The boot scene again through the scene loader, as after a change of account: the project
// container and its services stay, the boot flow runs anew and leaves for the map.
ScriptRunner::Progress ScriptRunner::BeginReloadMain(const ScriptCommand& command) {
    auto loader = project_->TryResolve<SceneLoader>();
    if (!loader) return Fail(command, "the game has no scene loader");
    // A load that runs takes the request and drops its scene: the boot would never come.
    if (loader->IsLoading())
        return Fail(command, "a scene load runs already (to " + loader->SceneToLoad() + ")");
    // The flag may still be set from an earlier reloadMain. It is cleared and the listener
    // attached before the load starts, so the event of this load is not missed.
    bootReloaded_ = false;
    bootSceneLoaded_ = runtime_.Scenes().SceneLoaded().Subscribe(
        [this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.name() == SceneNames::Main) bootReloaded_ = true;
        });
    TaskExtensions::FireAndForget(loader->LoadSceneAsync(SceneNames::Main));
    return PollReloadMain();
}

ScriptRunner::Progress ScriptRunner::PollReloadMain() {
    auto loader = project_->TryResolve<SceneLoader>();
    const bool settled = !loader || !loader->IsLoading();
    // The map may be the active scene when the line begins, so being on it proves nothing until
    // the boot scene has loaded in between.
    if (!bootReloaded_ || !settled || ActiveScene() != SceneNames::Map) return Progress::Pending;
    bootSceneLoaded_.Reset();
    return Progress::Done;
}

// ---- signIn and signOut

namespace {

const char* kScriptBusyPopup = "Popup_PurchaseProcessing";
const char* kScriptSignInFailPopup = "Popup_SignInFail";

}  // namespace

// The flags and the scene listener are shared by signIn and signOut, so both call this before they
// subscribe to their own account event.
void ScriptRunner::FollowAccountChange() {
    accountEventHeard_ = false;
    mainReloaded_ = false;
    accountSceneLoaded_ = runtime_.Scenes().SceneLoaded().Subscribe(
        [this](const engine::Scene& scene, engine::LoadSceneMode) {
            // A load of the boot scene counts only after the account event, so an earlier one is
            // not taken for the reload that follows the change.
            if (accountEventHeard_ && scene.name() == SceneNames::Main) mainReloaded_ = true;
        });
}

// Checks the scene, the popups, the authenticator and the provider before anything is started, so
// a line that fails on one of them has not begun a login.
ScriptRunner::Progress ScriptRunner::BeginSignIn(const ScriptCommand& command) {
    if (ActiveScene() != SceneNames::Map)
        return Fail(command, "signIn needs the map (the active scene is " + ActiveScene() + ")");
    auto manager = popupManager_.lock();
    if (!manager) return Fail(command, "the map has no popup manager");
    if (manager->ActivePopup() != nullptr)
        return Fail(command, "a popup is open: " + manager->ActivePopup()->name());
    auto authenticator = project_->TryResolve<NakamaAuthenticator>();
    if (!authenticator) return Fail(command, "the project has no account authenticator");
    std::shared_ptr<IConnection> provider;
    if (command.provider == "google") {
        auto google = project_->TryResolve<GoogleConnection>();
        // The connection comes from the project container while the popup manager belongs to the
        // scene, so the connection is handed the manager of the scene now up.
        if (google) google->UsePopupManager(manager);
        provider = google;
    } else if (command.provider == "apple") {
        auto apple = project_->TryResolve<AppleConnection>();
        if (apple) apple->UsePopupManager(manager);
        provider = apple;
    } else {
        auto facebook = project_->TryResolve<FacebookConnection>();
        if (facebook) facebook->UsePopupManager(manager);
        provider = facebook;
    }
    if (!provider) return Fail(command, "the project has no " + command.provider + " provider");
    // Listening starts before Login, as an answer given within that call would otherwise go
    // unheard.
    FollowAccountChange();
    accountEvent_ =
        authenticator->OnLoginSuccess().Subscribe([this](bool) { accountEventHeard_ = true; });
    // As the sign-in button does: the provider first, then the busy popup on top.
    provider->Login();
    manager->OpenPopupAdditively(kScriptBusyPopup);
    return Poll(command);
}

ScriptRunner::Progress ScriptRunner::BeginSignOut(const ScriptCommand& command) {
    if (ActiveScene() != SceneNames::Map)
        return Fail(command, "signOut needs the map (the active scene is " + ActiveScene() + ")");
    auto manager = popupManager_.lock();
    if (!manager) return Fail(command, "the map has no popup manager");
    auto authenticator = project_->TryResolve<NakamaAuthenticator>();
    if (!authenticator) return Fail(command, "the project has no account authenticator");
    std::shared_ptr<IConnection> provider;
    // The first provider found signed in is taken, in the order Google, Apple, Facebook; with none
    // there is nothing to log out and the line fails.
    if (GoogleConnection::IsGoogleLoggedIn()) {
        auto google = project_->TryResolve<GoogleConnection>();
        if (google) google->UsePopupManager(manager);
        provider = google;
    } else if (AppleConnection::IsAppleLoggedIn()) {
        auto apple = project_->TryResolve<AppleConnection>();
        if (apple) apple->UsePopupManager(manager);
        provider = apple;
    } else if (sdk::ISocialSdk::Instance()->IsLoggedIn()) {
        auto facebook = project_->TryResolve<FacebookConnection>();
        if (facebook) facebook->UsePopupManager(manager);
        provider = facebook;
    }
    if (!provider) return Fail(command, "no provider is signed in");
    // Listening starts before LogOut, since the logout event may come during the call.
    FollowAccountChange();
    accountEvent_ = authenticator->OnLogout().Subscribe([this] { accountEventHeard_ = true; });
    // As the logout buttons do: the provider is chosen, the confirming button logs it out.
    authenticator->SetCurrentProvider(provider);
    manager->OpenPopupAdditively(kScriptBusyPopup);
    authenticator->CurrentProvider()->LogOut();
    return Poll(command);
}

// Judges both account commands. When success is expected, the failure popup on top fails the line
// without waiting for the time-out. When a sign-in is expected to fail, that popup is the goal and
// the success event is the error.
ScriptRunner::Progress ScriptRunner::PollAccountChange(const ScriptCommand& command) {
    auto manager = popupManager_.lock();
    Popup* failure = PopupNamed(kScriptSignInFailPopup);
    const bool failureShown =
        manager && failure && manager->ActivePopup() == failure && openedPopups_.count(failure);
    const bool expectSuccess = command.kind == Kind::SignOut || command.expectSuccess;
    if (expectSuccess && failureShown)
        return Fail(command, std::string(kScriptSignInFailPopup) + " is on top");
    if (!expectSuccess) {
        if (accountEventHeard_) return Fail(command, "the sign-in succeeded");
        return failureShown ? Progress::Done : Progress::Pending;
    }
    auto loader = project_->TryResolve<SceneLoader>();
    const bool settled = !loader || !loader->IsLoading();
    // The map is already active when the command begins, so it counts only together with the
    // account event, the boot scene's reload and an idle loader.
    if (accountEventHeard_ && mainReloaded_ && settled && ActiveScene() == SceneNames::Map) {
        accountEvent_.Reset();
        accountSceneLoaded_.Reset();
        return Progress::Done;
    }
    return Progress::Pending;
}

// Gives null without a manager, and the waitPopup check relies on null for an unknown name too.
Popup* ScriptRunner::PopupNamed(const std::string& name) const {
    auto manager = popupManager_.lock();
    return manager ? manager->GetPopupWithGiveName(name) : nullptr;
}

// Keeps the popup manager, its two listeners and openedPopups_ tied to the scene now up. With the
// same context and a live manager there is nothing to do. A context without a manager is asked
// again in each step, so one bound late is still found.
void ScriptRunner::FollowScene() {
    PevSceneContext* context = SceneContext();
    if (context == followedContext_ && !popupManager_.expired()) return;
    followedContext_ = context;
    popupOpened_.Reset();
    popupClosed_.Reset();
    // The set describes the scene before, so it is emptied together with the listeners that fill
    // it; a leftover entry could let a waitPopup pass too early in the new scene.
    openedPopups_.clear();
    popupManager_.reset();
    if (context == nullptr) return;
    auto manager = context->GetContainer()->TryResolve<PopupManager>();
    if (!manager) return;
    // Held weakly, so the runner does not keep a manager alive past its scene and can tell when it
    // is gone.
    popupManager_ = manager;
    popupOpened_ =
        manager->PopupOpened().Subscribe([this](Popup* popup) { openedPopups_.insert(popup); });
    popupClosed_ =
        manager->PopupClosed().Subscribe([this](Popup* popup) { openedPopups_.erase(popup); });
}

}  // namespace pev
