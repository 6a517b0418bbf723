#include "platform/engine/read_context.h"

#include <fmt/format.h>

#include "platform/engine/debug.h"

namespace pev::engine {

AssetFormatError::AssetFormatError(std::string key, std::string path, const std::string& message)
    : std::runtime_error(fmt::format("Asset '{}': field '{}': {}", key, path, message)),
      key_(std::move(key)),
      path_(std::move(path)),
      detail_(message) {}

std::string ReadContext::Path() const {
    std::string out;
    for (const auto& s : path_) {
        if (!out.empty() && s.front() != '[') out += '.';
        out += s;
    }
    return out.empty() ? "<document>" : out;
}

void ReadContext::Fail(const std::string& message) const {
    throw AssetFormatError(key_, Path(), message);
}

void ReadContext::Warn(const std::string& message) const {
    Debug::LogWarning(fmt::format("Asset '{}': field '{}': {}", key_, Path(), message));
}

void ReadContext::DeclareId(const std::string& id, Object* object) {
    if (!ids_.emplace(id, object).second) Fail(fmt::format("duplicate id '{}'", id));
}

Object* ReadContext::FindId(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

void ReadContext::Defer(std::function<void()> fixup) {
    fixups_.emplace_back(path_, std::move(fixup));
}

void ReadContext::RunFixups() {
    auto list = std::move(fixups_);
    fixups_.clear();
    for (auto& [path, fn] : list) {
        auto saved = std::exchange(path_, path);
        fn();
        path_ = std::move(saved);
    }
}

}  // namespace pev::engine
