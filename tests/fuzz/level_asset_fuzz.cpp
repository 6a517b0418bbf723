// A level asset as a download or the assets folder delivers it. The reader either gives a
// level the board can play or refuses it through its own failure (AssetFormatError naming the
// key); nothing else may leave it. The key carries the document's own level number when it has
// one, so that the shipped levels of the seed corpus pass the key check and reach the rest.
#include <cstdint>
#include <exception>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_support.h"
#include "gameplay/level/scriptable_level_vared3a.h"
#include "gameplay/register_types.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/read_context.h"
#include "platform/engine/rendering/rendering_types.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/ui_types.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_types.h"

namespace {

using namespace pev;
using Level = ScriptableLevelVared3A;

void InitTypes() {
    static const bool done = [] {
        // The item kinds the shipped levels name are read from the assets folder.
        engine::Resources::SetAssetsDirectory(PEV_FUZZ_ASSETS_DIR);
        engine::RegisterUiTypes();
        engine::RegisterRenderingTypes();
        physics::PhysicsSystem::RegisterTypes();
        tween::RegisterTweenEnums();
        RegisterGameplayTypes();
        return true;
    }();
    (void)done;
}

std::string KeyFor(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && doc.contains("fields") && doc["fields"].is_object()) {
        const auto& fields = doc["fields"];
        if (fields.contains("LevelNumber") && fields["LevelNumber"].is_number_integer()) {
            return fmt::format("Level_{}", fields["LevelNumber"].get<std::int64_t>());
        }
    }
    return "Level_1";
}

void CheckPlayable(const Level& level, const std::string& key) {
    PEV_FUZZ_CHECK(fmt::format("Level_{}", level.LevelNumber()) == key, "number not the key's");
    PEV_FUZZ_CHECK(level.VersionNumber() >= 0, "a negative revision");
    PEV_FUZZ_CHECK(level.LevelEndTime() >= Level::kMinLevelEndTime, "time limit too short");
    std::int64_t total = 0;
    int goals = 0;
    for (const auto& item : level.LevelItems()) {
        PEV_FUZZ_CHECK(item.item.Get() != nullptr, "an entry without its item template");
        PEV_FUZZ_CHECK(item.itemCount >= 0 && item.itemCount % Level::kItemsPerMatch == 0,
                       "a count that cannot be collected");
        PEV_FUZZ_CHECK(!item.isItemInGoal || item.itemCount > 0, "a goal of no items");
        total += item.itemCount;
        goals += item.isItemInGoal ? 1 : 0;
    }
    PEV_FUZZ_CHECK(total > 0 && total <= Level::kMaxTotalItemCount, "no items or too many");
    PEV_FUZZ_CHECK(goals > 0, "no goal kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Init();
    InitTypes();
    const std::string text(fuzz::AsText(data, size));
    const std::string key = KeyFor(text);
    try {
        const auto level = Level::FromDocument(key, text);
        PEV_FUZZ_CHECK(level != nullptr, "no level and no refusal");
        CheckPlayable(*level, key);
    } catch (const engine::AssetFormatError& e) {
        PEV_FUZZ_CHECK(std::string(e.what()).find(key) != std::string::npos,
                       std::string("a refusal that does not name the key: ") + e.what());
    } catch (const std::exception& e) {
        fuzz::Fail(__FILE__, __LINE__, std::string("exception escaped: ") + e.what());
    }
    return 0;
}
