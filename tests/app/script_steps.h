#pragma once

// Script lines, shipped data and log lines that the scripted runs of the built game share.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pevrona_run.h"
#include "support/local_http_server.h"

namespace pev::test {

inline constexpr const char* kLoseLine =
    "Game Lose, but still can be win, will wait for existing actions (board not stable, mission "
    "in outs, exploding powerups etc.)";
inline constexpr const char* kFailAdLine = "Trying to show fail interstitial ad.";

// A shipped asset document, e.g. "Level_3.json" or "PlayOn.json".
inline nlohmann::json ShippedJson(const std::string& file) {
    return nlohmann::json::parse(ReadFile(std::string(PEV_ASSETS_PATH) + "/" + file));
}

// One consumable of a gift as the schedules' documents give it.
inline nlohmann::json GiftItem(const std::string& name, int amount) {
    return {{"_name", name},
            {"_amount", amount},
            {"_isUnlimited", false},
            {"_lastConsumeTime", 0},
            {"_maxCount", -1}};
}

// A daily event blank every day (its cache document "de"), so that it opens nothing on the
// map and its step stays out of a run.
inline void WriteBlankDailyEvent(const TempFolder& data) {
    const nlohmann::json blank = {{"version", 99},
                                  {"openingLevel", 11},
                                  {"events",
                                   {{{"eventTypeString", "blank"},
                                     {"eventSteps", nlohmann::json::array()},
                                     {"startDateString", "2025-03-01 00:00:00"},
                                     {"eventDurationDays", 1}}}}};
    WriteFile(data.File("de"), blank.dump());
}

// The win streak without day windows (its cache document "ws"), so that no run opens.
inline void WriteNoWinStreakWindows(const TempFolder& data) {
    const nlohmann::json noWindows = {
        {"version", 99},
        {"WinStreakData",
         {{"Key", "WinStreak"},
          {"WinStreakActiveDaysList", nlohmann::json::array()},
          {"NormalScreenSloganLocalizationKey", "WinStreak_Slogan_Normal"},
          {"WinStreakStepDataList", nlohmann::json::array()}}}};
    WriteFile(data.File("ws"), noWindows.dump());
}

// A connectivity probe that answers, so the run is online; its address goes to the run's
// environment.
class ConnectivityProbe {
  public:
    ConnectivityProbe() {
        probe_.Route("GET", "/generate_204", [](const LocalHttpServer::Request&) {
            return LocalHttpServer::Reply::With(204);
        });
        started_ = probe_.Start();
    }
    bool Started() const { return started_; }
    std::string Environment() const {
        return "PEVRONA_CONNECTIVITY_URL=" + probe_.BaseUrl() + "/generate_204";
    }

  private:
    LocalHttpServer probe_;
    bool started_ = false;
};

// One command of a script file.
// After a first start: the player at level 16 with the map's tutorials (daily reward, win
// streak, offers, endless treasure) seen.
inline void MoveToLevelSixteenWithMapTutorialsSeen(const TempFolder& data) {
    OrderedJson core = ReadSave(data, "crd");
    core["_currentLevel"] = 16;
    WriteSave(data, "crd", core);
    OrderedJson shown = ReadSave(data, "tol");
    for (const char* name : {"DailyReward", "WinStreak", "Offers", "Endless"})
        shown["_shownTutorials"].push_back(name);
    WriteSave(data, "tol", shown);
}

inline std::string Line(const std::string& json) {
    return json + "\n";
}

inline const std::string kWaitMap = Line("{\"do\": \"waitScene\", \"scene\": \"Map\"}");
inline const std::string kQuit = Line("{\"do\": \"quit\"}");

// Both clocks of the run at `utc` ("yyyy-MM-dd HH:mm:ss") from this line on.
inline std::string SetClock(const std::string& utc) {
    return Line("{\"do\": \"setClock\", \"utc\": \"" + utc + "\"}");
}

// Game seconds.
inline std::string Wait(double seconds) {
    return Line("{\"do\": \"wait\", \"seconds\": " + std::to_string(seconds) + "}");
}

// A tap on `button` of the popup's panel.
inline std::string TapUI(const std::string& popup, const std::string& button) {
    return Line("{\"do\": \"tapUI\", \"popup\": \"" + popup +
                "\", \"path\": \"Popup_Container/Panel/" + button + "\"}");
}

// The taps that fill the holder bar with no triple on `LevelToFillTheBar()`, whichever kinds
// lie in reach.
inline std::string TapsToFillTheBar() {
    return Line("{\"do\": \"fillBar\"}");
}

// The first shipped level with four kinds of six items or more, so `TapsToFillTheBar()` finds
// items of kinds enough in reach to fill its bar; 0 when none has.
inline int LevelToFillTheBar() {
    for (int level = 1; level < 50; ++level) {
        const auto kinds =
            ShippedJson("Level_" + std::to_string(level) + ".json")["fields"]["LevelItems"];
        if (kinds.size() < 4) continue;
        bool fits = true;
        for (int kind = 0; kind < 4; ++kind) fits = fits && kinds[kind]["itemCount"] >= 6;
        if (fits) return level;
    }
    return 0;
}

// Entries of the session log that start with `start`.
inline int CountEntries(const std::vector<LogEntry>& entries, const std::string& start) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.message.rfind(start, 0) == 0;
    }));
}

}  // namespace pev::test
