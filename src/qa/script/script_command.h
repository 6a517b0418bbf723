#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"

namespace pev {

// One line of a tester's play script: a JSON object whose "do" names the command.
struct ScriptCommand {
    enum class Kind {
        WaitScene,
        ReloadMain,
        Load,
        Tap,
        Solve,
        TapUI,
        TypeText,
        WaitPopup,
        Wait,
        Quit,
        RewardedAd,
        WaitLog,
        TapProduct,
        SetClock,
        TapEventItem,
        WaitRoom,
        TapQuest,
        PlaceQuests,
        PurchaseAnswer,
        FillBar,
        KillAtSaveWrite,
        SaveWrites,
        Pause,
        Resume,
        TapChest,
        SignIn,
        SignOut,
        TapTreasureClaim
    };

    static constexpr double kDefaultTimeout = 60.0;

    Kind kind = Kind::Quit;
    int line = 0;
    // The line as written, for the run's log.
    std::string text;
    // waitScene and load: the scene; waitPopup, tapUI and typeText: the popup (may be empty
    // for tapUI and typeText).
    std::string scene;
    std::string popup;
    std::string path;
    // typeText: what is typed into the input field at `path`.
    std::string typed;
    int level = 0;
    int itemKind = 0;
    // wait: frames when set, else seconds.
    std::optional<long long> frames;
    double seconds = 0.0;
    // rewardedAd: how the local ad service answers rewarded asks from now on ("reward",
    // "fail", or "none" for no ad ready); purchaseAnswer: how the local store answers
    // purchases from now on ("success", "fail" or "cancel").
    std::string answer;
    // tapProduct: the product id whose buy button is tapped.
    std::string product;
    // waitRoom: the room awaited; tapQuest: the QuestIndex of the quest tapped.
    int room = 0;
    int quest = 0;
    // waitLog: the start of the awaited log line.
    std::string logStart;
    // setClock: the UTC instant both clocks read from the command on.
    DateTime utc;
    // placeQuests: at most this many quests (all when unset), leaving the last `questLeave`
    // open quests undone.
    std::optional<int> questCount;
    int questLeave = 0;
    // killAtSaveWrite: the save writer's disk step from this line on (1 = the next) before
    // which the game dies as killed; 0 only counts them (saveWrites logs the count).
    int saveWrite = 0;
    // signIn: "google", "apple" or "facebook", and whether it is to succeed.
    std::string provider;
    bool expectSuccess = true;
    // Game seconds a waiting command may take (placeQuests: each of its waits).
    double timeout = kDefaultTimeout;
};

struct ScriptParseError {
    int line = 0;
    std::string reason;
};

// Checks a whole script before anything runs: every non-blank line must be a known command
// with its arguments present, of their type and not negative. Either the commands or the
// first fault.
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptParseError> error;
};
ParsedScript ParseScript(std::string_view text);

}  // namespace pev
