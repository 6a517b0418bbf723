#include "gameplay/level/scriptable_level_vared3a.h"

#include <mutex>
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
    std::call_once(once, [] {
        engine::RegisterStruct<LevelItem>()
            .Field("item", &LevelItem::item)
            .Field("itemCount", &LevelItem::itemCount)
            .Field("isItemInGoal", &LevelItem::isItemInGoal);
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

void ScriptableLevelVared3A::LoadData(std::int32_t levelNumber, std::int32_t versionNumber) {
    _levelNumber = levelNumber;
    _versionNumber = versionNumber;
}

void ScriptableLevelVared3A::LoadData(std::int32_t levelNumber, std::int32_t versionNumber,
                                      std::vector<LevelItem> levelItems) {
    LoadData(levelNumber, versionNumber);
    _levelItems = std::move(levelItems);
}

std::shared_ptr<ScriptableLevelVared3A> ScriptableLevelVared3A::FromDocument(
    const std::string& key, const std::string& text) {
    engine::ReadContext ctx(key, &engine::AssetLibrary::Instance());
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
    if (auto fields = document.find("fields"); fields != document.end()) {
        engine::ReadContext::Scope scope(ctx, "fields");
        if (!fields->is_object()) ctx.Fail("expected an object");
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            engine::ReadContext::Scope field(ctx, it.key());
            const engine::FieldInfo* found = nullptr;
            for (const auto& f : info->fields) {
                if (f.name == it.key()) found = &f;
            }
            if (!found) {
                ctx.Warn(
                    fmt::format("{} has no serialised field of this name; ignored", kTypeName));
                continue;
            }
            found->read(*level, it.value(), ctx);
        }
    }
    ctx.RunFixups();
    level->OnLoaded();
    return level;
}

}  // namespace pev
