/*
 * Turns a script's text into typed commands and refuses the whole script at its first fault. A
 * non-blank line is parsed as a JSON object, matched by name against a table that also lists the
 * fields it accepts, and then read field by field into a ScriptCommand. Faults go into a reader
 * that keeps the first one, so the reading code can run on without checking after each field. The
 * caller gets either the full list or one line number with a reason.
 */
#include "qa/script/script_command.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "foundation/scenes/level_scene_names.h"
#include "platform/base/date_format.h"

namespace pev {

namespace {

using Json = nlohmann::json;
using Kind = ScriptCommand::Kind;

// One row per command name: unknown names and unexpected fields are refused from this table, while
// types, ranges and required fields are checked in ReadCommand's switch.
struct CommandShape {
    const char* name;
    Kind kind;
    // Every field the command takes besides "do".
    std::initializer_list<const char*> fields;
};

// A new command needs a row here and a case in ReadCommand. A field that is read there but not
// listed here makes the line fail as one the command does not take.
const CommandShape kShapes[] = {
    {"waitScene", Kind::WaitScene, {"scene", "timeout"}},
    {"reloadMain", Kind::ReloadMain, {"timeout"}},
    {"load", Kind::Load, {"level", "scene", "timeout"}},
    {"tap", Kind::Tap, {"kind", "timeout"}},
    {"solve", Kind::Solve, {"timeout"}},
    {"tapUI", Kind::TapUI, {"popup", "path"}},
    {"typeText", Kind::TypeText, {"path", "text", "popup", "timeout"}},
    {"waitPopup", Kind::WaitPopup, {"name", "timeout"}},
    {"wait", Kind::Wait, {"frames", "seconds"}},
    {"quit", Kind::Quit, {}},
    {"rewardedAd", Kind::RewardedAd, {"answer"}},
    {"waitLog", Kind::WaitLog, {"text", "timeout"}},
    {"tapProduct", Kind::TapProduct, {"product", "timeout"}},
    {"setClock", Kind::SetClock, {"utc"}},
    {"tapEventItem", Kind::TapEventItem, {"timeout"}},
    {"waitRoom", Kind::WaitRoom, {"room", "timeout"}},
    {"tapQuest", Kind::TapQuest, {"quest", "timeout"}},
    {"placeQuests", Kind::PlaceQuests, {"count", "leave", "timeout"}},
    {"purchaseAnswer", Kind::PurchaseAnswer, {"answer"}},
    {"fillBar", Kind::FillBar, {"timeout"}},
    {"killAtSaveWrite", Kind::KillAtSaveWrite, {"write"}},
    {"saveWrites", Kind::SaveWrites, {}},
    {"pause", Kind::Pause, {}},
    {"resume", Kind::Resume, {}},
    {"tapChest", Kind::TapChest, {"timeout"}},
    {"signIn", Kind::SignIn, {"provider", "expect", "timeout"}},
    {"signOut", Kind::SignOut, {"timeout"}},
    {"tapTreasureClaim", Kind::TapTreasureClaim, {"timeout"}},
};

constexpr const char* kClockFormat = "yyyy-MM-dd HH:mm:ss";

// Reading one line's fields; the first fault is kept and later reads are skipped.
class Fields {
  public:
    explicit Fields(const Json& object) : object_(object) {}

    const std::string& error() const { return error_; }

    // An absent optional text comes back empty, and since an empty text in the script is refused,
    // callers can take empty to mean not given.
    std::string Text(const char* key, bool required) {
        if (!error_.empty()) return {};
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) error_ = std::string("\"") + key + "\" is missing";
            return {};
        }
        // The type test comes first because get throws on a value that is not a string.
        if (!it->is_string() || it->get<std::string>().empty()) {
            error_ = std::string("\"") + key + "\" must be a non-empty text";
            return {};
        }
        return it->get<std::string>();
    }

    // Nothing comes back both for an absent optional field and after a fault; error() tells them
    // apart. 3 passes, while 2.0 is refused because the JSON library keeps it as a floating-point
    // value.
    std::optional<long long> Whole(const char* key, bool required) {
        if (!error_.empty()) return std::nullopt;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) error_ = std::string("\"") + key + "\" is missing";
            return std::nullopt;
        }
        // Negative numbers are caught before the unsigned comparison below, where -1 would turn
        // into a huge value and get the wrong message.
        if (it->is_number_integer() && !it->is_number_unsigned() && it->get<long long>() < 0) {
            error_ = std::string("\"") + key + "\" must not be negative";
            return std::nullopt;
        }
        if (it->is_number_integer() && it->get<unsigned long long>() <= kMaxWhole)
            return it->get<long long>();
        error_ = std::string("\"") + key + "\" must be a whole number up to " +
                 std::to_string(kMaxWhole);
        return std::nullopt;
    }

    std::optional<double> Number(const char* key, bool required) {
        if (!error_.empty()) return std::nullopt;
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) error_ = std::string("\"") + key + "\" is missing";
            return std::nullopt;
        }
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            error_ = std::string("\"") + key + "\" must be a number";
            return std::nullopt;
        }
        if (it->get<double>() < 0) {
            error_ = std::string("\"") + key + "\" must not be negative";
            return std::nullopt;
        }
        return it->get<double>();
    }

    // Keeps an earlier fault, so a range check made after a failed read cannot replace the real
    // reason.
    void Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
    }

  private:
    // Levels, kinds and frame counts stay well inside an int.
    static constexpr unsigned long long kMaxWhole = 2147483647;
    // A reference, so the parsed object has to outlive the reader; ReadCommand holds both as
    // locals.
    const Json& object_;
    std::string error_;
};

// Takes off the carriage return of a Windows line end too, which std::getline leaves in place; a
// line of blanks alone comes back empty.
std::string Trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// The command of one line, or the reason it is refused.
std::string ReadCommand(const std::string& text, ScriptCommand& command) {
    // With exceptions off, bad JSON gives a discarded value instead of a throw, and the next line
    // turns that into a reason.
    const Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return "not a JSON object";
    const auto doIt = object.find("do");
    if (doIt == object.end()) return "\"do\" is missing";
    if (!doIt->is_string()) return "\"do\" must be a command name";
    const std::string name = doIt->get<std::string>();
    const CommandShape* shape = nullptr;
    for (const auto& candidate : kShapes) {
        if (name == candidate.name) shape = &candidate;
    }
    if (shape == nullptr) return "unknown command \"" + name + "\"";
    // Stray fields are refused before any value is read, so a misspelt optional field such as
    // "timeouts" fails the line instead of silently leaving the default in force.
    for (const auto& [key, value] : object.items()) {
        if (key == "do") continue;
        bool known = false;
        for (const char* field : shape->fields) known = known || key == field;
        if (!known) return "\"" + name + "\" takes no \"" + key + "\"";
    }

    command.kind = shape->kind;
    Fields fields(object);
    switch (shape->kind) {
        case Kind::WaitScene:
            command.scene = fields.Text("scene", true);
            break;
        case Kind::Load: {
            const auto level = fields.Whole("level", true);
            // A missing level has its fault already, so only a present one is tested; 0 is refused
            // here, since Whole lets it through.
            if (level && *level < 1) fields.Fail("\"level\" counts from 1");
            command.level = static_cast<int>(level.value_or(0));
            command.scene = fields.Text("scene", true);
            if (fields.error().empty() && !LevelSceneNames::IsLevelScene(command.scene)) {
                fields.Fail(std::string("\"scene\" must be \"") + LevelSceneNames::Game +
                            "\" or \"" + LevelSceneNames::LevelCommon + "\"");
            }
            break;
        }
        case Kind::Tap:
            command.itemKind = static_cast<int>(fields.Whole("kind", true).value_or(0));
            break;
        case Kind::TapUI:
            command.popup = fields.Text("popup", false);
            command.path = fields.Text("path", true);
            break;
        case Kind::TypeText:
            command.path = fields.Text("path", true);
            command.typed = fields.Text("text", true);
            command.popup = fields.Text("popup", false);
            break;
        case Kind::WaitPopup:
            command.popup = fields.Text("name", true);
            break;
        case Kind::Wait: {
            const bool hasFrames = object.contains("frames");
            // Equal answers mean both fields or neither, and either way the length of the wait is
            // unclear. The branches after this read a field that is certainly there.
            if (hasFrames == object.contains("seconds")) {
                fields.Fail("\"wait\" takes either \"frames\" or \"seconds\"");
            } else if (hasFrames) {
                command.frames = fields.Whole("frames", true);
            } else {
                command.seconds = fields.Number("seconds", true).value_or(0.0);
            }
            break;
        }
        case Kind::RewardedAd:
            command.answer = fields.Text("answer", true);
            if (fields.error().empty() && command.answer != "reward" && command.answer != "fail" &&
                command.answer != "none") {
                fields.Fail("\"answer\" must be \"reward\", \"fail\" or \"none\"");
            }
            break;
        case Kind::PurchaseAnswer:
            command.answer = fields.Text("answer", true);
            if (fields.error().empty() && command.answer != "success" && command.answer != "fail" &&
                command.answer != "cancel") {
                fields.Fail("\"answer\" must be \"success\", \"fail\" or \"cancel\"");
            }
            break;
        case Kind::WaitLog:
            command.logStart = fields.Text("text", true);
            break;
        case Kind::TapProduct:
            command.product = fields.Text("product", true);
            break;
        case Kind::SetClock: {
            const std::string utc = fields.Text("utc", true);
            // Leaves before parsing the empty text that a failed read returns, whose fault is
            // already recorded.
            if (!fields.error().empty()) break;
            const auto instant = ParseExactDateTime(utc, kClockFormat);
            if (!instant) {
                fields.Fail(std::string("\"utc\" must be a UTC time \"") + kClockFormat + "\"");
                break;
            }
            // The text carries no zone, so the kind is set to UTC explicitly.
            command.utc = DateTime::SpecifyKind(*instant, DateTimeKind::Utc);
            break;
        }
        case Kind::WaitRoom: {
            const auto room = fields.Whole("room", true);
            if (room && *room < 1) fields.Fail("\"room\" counts from 1");
            command.room = static_cast<int>(room.value_or(0));
            break;
        }
        case Kind::TapQuest: {
            const auto quest = fields.Whole("quest", true);
            if (quest && *quest < 1) fields.Fail("\"quest\" counts from 1");
            command.quest = static_cast<int>(quest.value_or(0));
            break;
        }
        case Kind::PlaceQuests: {
            // Stays unset when count is absent, which stands for all quests; 0 would be a limit of
            // none.
            if (const auto count = fields.Whole("count", false))
                command.questCount = static_cast<int>(*count);
            command.questLeave = static_cast<int>(fields.Whole("leave", false).value_or(0));
            break;
        }
        case Kind::KillAtSaveWrite:
            command.saveWrite = static_cast<int>(fields.Whole("write", true).value_or(0));
            break;
        case Kind::SignIn: {
            command.provider = fields.Text("provider", true);
            if (fields.error().empty() && command.provider != "google" &&
                command.provider != "apple" && command.provider != "facebook") {
                fields.Fail("\"provider\" must be \"google\", \"apple\" or \"facebook\"");
            }
            const std::string expect = fields.Text("expect", false);
            if (fields.error().empty() && !expect.empty() && expect != "success" &&
                expect != "fail") {
                fields.Fail("\"expect\" must be \"success\" or \"fail\"");
            }
            // An absent field and "success" both give true, so a sign-in is meant to succeed
            // unless the line says "fail".
            command.expectSuccess = expect != "fail";
            break;
        }
        case Kind::ReloadMain:
        case Kind::SignOut:
        case Kind::Solve:
        case Kind::Quit:
        case Kind::TapEventItem:
        case Kind::FillBar:
        case Kind::SaveWrites:
        case Kind::Pause:
        case Kind::Resume:
        case Kind::TapChest:
        case Kind::TapTreasureClaim:
            break;
    }
    // Read in one place for all the kinds. A command whose row lists no timeout has been refused
    // by the field check above if it carried one, so its default stays.
    if (const auto timeout = fields.Number("timeout", false)) {
        if (*timeout <= 0) fields.Fail("\"timeout\" must be more than 0 seconds");
        command.timeout = *timeout;
    }
    return fields.error();
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript parsed;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty()) continue;
        ScriptCommand command;
        command.line = number;
        command.text = trimmed;
        if (std::string reason = ReadCommand(trimmed, command); !reason.empty()) {
            // The commands read so far are dropped, so the beginning of a script is not run when a
            // later line is at fault.
            parsed.commands.clear();
            parsed.error = ScriptParseError{number, std::move(reason)};
            return parsed;
        }
        parsed.commands.push_back(std::move(command));
    }
    return parsed;
}

}  // namespace pev
