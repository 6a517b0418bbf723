/*
 * Turns the JSON text of a level into a checked level object. RegisterAssetType sets up the field
 * readers and a loader; the loader passes key and bytes to FromDocument, which fills a new object
 * through those readers, runs the fixups and calls Validate. Registration has to come first, as
 * FromDocument fails without the type entry. Validate gets the raw JSON as well as the object,
 * because a field left at its default looks the same in the object whether it was written or
 * absent.
 */
#include "gameplay/level/scriptable_level_vared3a.h"

#include <charconv>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/asset_loaders.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/read_context.h"
#include "platform/engine/serialization.h"
#include "platform/engine/type_registry.h"

namespace pev {

void ScriptableLevelVared3A::RegisterAssetType() {
    static std::once_flag once;
    // Threads that arrive during the first call wait until it has finished, so none goes on with a
    // half-registered type. If the lambda throws, the flag stays unset and the next call tries
    // again.
    std::call_once(once, [] {
        engine::RegisterStruct<LevelItem>()
            .Field("item", &LevelItem::item)
            .Field("itemCount", &LevelItem::itemCount)
            .Field("isItemInGoal", &LevelItem::isItemInGoal);
        // Document keys are matched against these names exactly, case included. If "VersionNumber"
        // were renamed here alone, documents would still load, with a warning and version 0, since
        // Validate looks for the written key in the JSON and accepts 0.
        di::RegisterDataAsset<ScriptableLevelVared3A>(kTypeName)
            .Field("LevelNumber", &ScriptableLevelVared3A::_levelNumber)
            .Field("VersionNumber", &ScriptableLevelVared3A::_versionNumber)
            .Field("LevelEndTime", &ScriptableLevelVared3A::_levelEndTime)
            .Field("LevelItems", &ScriptableLevelVared3A::_levelItems);
        // Engine objects are made on the main thread.
        content::AssetLoaders::Register<ScriptableLevelVared3A>(
            kTypeName,
            [](const content::AssetData& data) { return FromDocument(data.key, data.bytes); },
            content::LoaderThread::Main);
    });
}

// Sets the two numbers alone: the time limit and the item list keep what they held, and no range
// is checked.
void ScriptableLevelVared3A::LoadData(std::int32_t levelNumber, std::int32_t versionNumber) {
    _levelNumber = levelNumber;
    _versionNumber = versionNumber;
}

void ScriptableLevelVared3A::LoadData(std::int32_t levelNumber, std::int32_t versionNumber,
                                      std::vector<LevelItem> levelItems) {
    // The time limit is not a parameter here either, so on a new object it stays 0.
    LoadData(levelNumber, versionNumber);
    _levelItems = std::move(levelItems);
}

namespace {

// The number a level key carries ("Level_12", also under a folder: "levels/Level_12").
std::optional<std::int32_t> NumberInKey(const std::string& key) {
    // For "levels/Level_12" the last slash is at index 6, which leaves "Level_12". A bare "Level_"
    // is refused below because nothing follows the prefix.
    const auto slash = key.find_last_of('/');
    const std::string bare = slash == std::string::npos ? key : key.substr(slash + 1);
    constexpr std::string_view prefix = "Level_";
    if (bare.size() <= prefix.size() || bare.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    const char* first = bare.data() + prefix.size();
    const char* last = bare.data() + bare.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // Demanding that parsing ends at the last character refuses "Level_12b", where it stops at the
    // "b". A number too large for 32 bits comes back as an error, not as a wrapped value.
    if (error != std::errc() || end != last) return std::nullopt;
    return number;
}

// Tests presence only: a key written with the value null passes here.
void RequireField(const nlohmann::json& object, const char* name, engine::ReadContext& ctx) {
    if (!object.contains(name)) ctx.Fail(fmt::format("the field \"{}\" is missing", name));
}

// Relies on Fail leaving by an exception: lines after a failed test use what was tested, such as
// the iterator "fields" and the optional "inKey", without looking again.
void Validate(const ScriptableLevelVared3A& level, const std::string& key,
              const nlohmann::json& document, engine::ReadContext& ctx) {
    const auto fields = document.find("fields");
    if (fields == document.end()) ctx.Fail("the object \"fields\" is missing");
    engine::ReadContext::Scope inFields(ctx, "fields");
    for (const char* name : {"LevelNumber", "VersionNumber", "LevelEndTime", "LevelItems"}) {
        RequireField(*fields, name, ctx);
    }
    {
        engine::ReadContext::Scope field(ctx, "LevelNumber");
        if (level.LevelNumber() < 1) {
            ctx.Fail(fmt::format("{} is below 1; levels count from 1", level.LevelNumber()));
        }
        const auto inKey = NumberInKey(key);
        if (!inKey) ctx.Fail("the key carries no level number (\"Level_{number}\")");
        // Catches a document stored under another level's key: LevelNumber 13 under
        // "levels/Level_12" is refused.
        if (*inKey != level.LevelNumber()) {
            ctx.Fail(fmt::format("{} does not match the level {} of the key", level.LevelNumber(),
                                 *inKey));
        }
    }
    if (level.VersionNumber() < 0) {
        engine::ReadContext::Scope field(ctx, "VersionNumber");
        ctx.Fail(fmt::format("{} is below 0", level.VersionNumber()));
    }
    if (level.LevelEndTime() < ScriptableLevelVared3A::kMinLevelEndTime) {
        engine::ReadContext::Scope field(ctx, "LevelEndTime");
        ctx.Fail(fmt::format("{} s is shorter than the shortest time limit, {} s",
                             level.LevelEndTime(), ScriptableLevelVared3A::kMinLevelEndTime));
    }

    engine::ReadContext::Scope inItems(ctx, "LevelItems");
    const auto& entries = (*fields)["LevelItems"];
    if (!entries.is_array()) ctx.Fail("expected a list");
    // Summed in 64 bits because a single count has no upper limit of its own. Two entries of
    // 2147483646 each pass the entry checks and add up to 4294967292, which would overflow a
    // 32-bit sum before the limit is tested.
    std::int64_t total = 0;
    int goals = 0;
    // Walks the object and the JSON in step, so entry i of one is checked against entry i of the
    // other; the double bound keeps both indexes in range.
    for (std::size_t i = 0; i < level.LevelItems().size() && i < entries.size(); ++i) {
        engine::ReadContext::Scope entry(ctx, fmt::format("[{}]", i));
        const auto& raw = entries[i];
        if (!raw.is_object()) ctx.Fail("expected an object");
        for (const char* name : {"item", "itemCount", "isItemInGoal"}) RequireField(raw, name, ctx);
        const LevelItem& item = level.LevelItems()[i];
        {
            engine::ReadContext::Scope field(ctx, "item");
            const auto& ref = raw["item"];
            if (!ref.is_object() || !ref.contains("asset") || !ref["asset"].is_string()) {
                ctx.Fail("expected a reference {\"asset\": \"<item template>\"}");
            }
            // The reference has the right form by now, so an empty item means that its key led to
            // no usable template.
            if (!item.item) {
                ctx.Fail(
                    fmt::format("\"{}\" is not an item template", ref["asset"].get<std::string>()));
            }
        }
        // Needed besides the remainder test below, as -3 % 3 is 0 in C++ and a negative multiple
        // would slip through.
        if (item.itemCount < 0) {
            engine::ReadContext::Scope field(ctx, "itemCount");
            ctx.Fail(fmt::format("{} is below 0", item.itemCount));
        }
        // Items leave the board only as triples: a remainder could never be collected.
        if (item.itemCount % ScriptableLevelVared3A::kItemsPerMatch != 0) {
            engine::ReadContext::Scope field(ctx, "itemCount");
            ctx.Fail(fmt::format("{} is not a multiple of {}; items merge in threes",
                                 item.itemCount, ScriptableLevelVared3A::kItemsPerMatch));
        }
        // A goal of no items is never finished, so the level could only be lost.
        if (item.isItemInGoal && item.itemCount == 0) {
            engine::ReadContext::Scope field(ctx, "itemCount");
            ctx.Fail("a goal kind needs items; 0 can never be collected");
        }
        // The total takes in goal and other kinds alike: 9 apples as a goal and 6 pears give a
        // total of 15 and one goal.
        total += item.itemCount;
        goals += item.isItemInGoal ? 1 : 0;
    }
    // Since each count is a multiple of 3, the total is too: 300 passes and the next possible
    // total, 303, is refused.
    if (total > ScriptableLevelVared3A::kMaxTotalItemCount) {
        ctx.Fail(fmt::format("{} items in all; a level holds at most {}", total,
                             ScriptableLevelVared3A::kMaxTotalItemCount));
    }
    // Either would be won by the first rule check, before a single tap, and pay the win.
    if (total == 0) ctx.Fail("the level has no items to tap");
    if (goals == 0) ctx.Fail("no kind is a goal (\"isItemInGoal\": true)");
}

}  // namespace

std::shared_ptr<ScriptableLevelVared3A> ScriptableLevelVared3A::FromDocument(
    const std::string& key, const std::string& text) {
    engine::ReadContext ctx(key, &engine::AssetLibrary::Instance());
    // The last argument turns parse exceptions off. Malformed text then comes back as a discarded
    // value and is reported through the context like the other format errors.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) ctx.Fail("not a JSON object");
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string() || type->get<std::string>() != kTypeName) {
        ctx.Fail(fmt::format("expected \"type\": \"{}\"", kTypeName));
    }
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(kTypeName);
    if (!info) ctx.Fail("the level type is not registered");

    auto level = std::make_shared<ScriptableLevelVared3A>();
    level->SetName(key);
    // An absent "fields" object is passed over here and refused in Validate.
    if (auto fields = document.find("fields"); fields != document.end()) {
        engine::ReadContext::Scope scope(ctx, "fields");
        if (!fields->is_object()) ctx.Fail("expected an object");
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            engine::ReadContext::Scope field(ctx, it.key());
            const engine::FieldInfo* found = nullptr;
            for (const auto& f : info->fields) {
                if (f.name == it.key()) found = &f;
            }
            // An unknown key only warns, so a document with an extra field still loads.
            if (!found) {
                ctx.Warn(
                    fmt::format("{} has no serialised field of this name; ignored", kTypeName));
                continue;
            }
            found->read(*level, it.value(), ctx);
        }
    }
    // The order matters: Validate inspects the item references, so the fixups go first, and
    // OnLoaded runs only for a level that has passed every check.
    ctx.RunFixups();
    Validate(*level, key, document, ctx);
    level->OnLoaded();
    return level;
}

}  // namespace pev
