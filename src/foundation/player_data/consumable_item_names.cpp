/*
 * Loads the consumable catalogue from a text resource and keeps it in one static cache that the
 * public methods share. Parse throws on unreadable text, ReadFile turns failures into a logged
 * error and an empty catalogue, and the getters return copies.
 */
#include "foundation/player_data/consumable_item_names.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

namespace pev {
namespace {

constexpr const char* kLogPrefix = "ConsumableItemNames | ";

ConsumableItemNamesModel Parse(const std::string& fileName, const std::string& text) {
    ConsumableItemNamesModel model;
    auto read = json::DeserializeInto(text, model);
    // The exception is caught in ReadFile, so a parse error and a missing resource end in the same
    // way.
    if (!read) throw std::runtime_error(read.Error());
    for (const auto& warning : read->warnings) {
        engine::Debug::LogWarning(fmt::format("{}{}: {}", kLogPrefix, fileName, warning));
    }
    return model;
}

}  // namespace

std::optional<ConsumableItemNamesModel>& ConsumableItemNames::Cache() {
    static std::optional<ConsumableItemNamesModel> cache;
    return cache;
}

ConsumableItemNamesModel ConsumableItemNames::Model() {
    // Tests only whether something is cached, so an empty catalogue from a failed read is returned
    // again without a retry.
    if (!Cache()) Cache() = ReadFile(CONSUMABLE_NAMES_FILENAME);
    return *Cache();
}

void ConsumableItemNames::SetModel(ConsumableItemNamesModel model) {
    Cache() = std::move(model);
}

std::vector<ConsumableItemModel> ConsumableItemNames::AllItems() {
    // Entries are needed here, so a model without them is replaced by a new read, even one given
    // through SetModel.
    if (!Cache() || Cache()->ConsumableItems.empty()) Cache() = ReadFile(CONSUMABLE_NAMES_FILENAME);
    return Cache()->ConsumableItems;
}

ConsumableItemNamesModel ConsumableItemNames::ReadFile(const std::string& fileName) {
    try {
        const std::optional<std::string> text = engine::Resources::LoadText(fileName);
        if (!text) throw std::runtime_error(fmt::format("resource \"{}\" is missing", fileName));
        return Parse(fileName, *text);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(kReadFailedLog) + engine::Debug::ExceptionText(e));
        return ConsumableItemNamesModel{};
    }
}

void ConsumableItemNames::ResetCache() {
    Cache().reset();
}

}  // namespace pev
