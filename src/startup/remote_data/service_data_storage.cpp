/*
 * Reads, writes and parses the texts of a data set's cache file and built-in default. Paths come
 * from the PathData passed in, while the type name serves only the log lines. The calls keep no
 * state between them: a text from either read has the form Parse takes, and WriteCache puts a text
 * back on disk. Failures come back as an empty optional, false or a Failed result.
 */
#include "startup/remote_data/service_data_storage.h"

#include "platform/base/composite_format.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

namespace pev {

std::optional<std::string> ServiceDataStorage::ReadCache(const PathData& pathData,
                                                         const std::string& typeName) {
    // The name is checked before a path is built from it, so one that is not plain never reaches
    // the file calls; WriteCache keeps the same rule.
    if (!pathData.HasPlainPersistentFileName()) {
        engine::Debug::LogError(
            Format(ServiceDataTexts::kUnsafeCacheName, pathData.PersistentFileName(), typeName));
        return std::nullopt;
    }
    const std::string path = pathData.PersistentFilePath();
    // No file is the first start's normal case, not worth a line of its own.
    if (!File::Exists(path)) return std::nullopt;
    auto text = File::ReadAllText(path);
    // Reached when the file exists but could not be read. The caller gets the same empty result as
    // for a missing file, and only the warning tells the two apart.
    if (!text) {
        engine::Debug::LogWarning(
            Format(ServiceDataTexts::kMalformedCache, path, typeName, File::LastError()));
    }
    return text;
}

std::optional<std::string> ServiceDataStorage::ReadBuiltIn(const PathData& pathData,
                                                           const std::string& typeName) {
    auto text = engine::Resources::LoadText(pathData.ResourcesFilePath());
    if (!text) {
        engine::Debug::LogError(
            Format(ServiceDataTexts::kMissingDefault, pathData.ResourcesFilePath(), typeName));
    }
    return text;
}

bool ServiceDataStorage::WriteCache(const PathData& pathData, std::string_view text,
                                    const std::string& typeName) {
    if (!pathData.HasPlainPersistentFileName()) {
        engine::Debug::LogError(
            Format(ServiceDataTexts::kUnsafeCacheName, pathData.PersistentFileName(), typeName));
        return false;
    }
    const std::string path = pathData.PersistentFilePath();
    const std::string folder = engine::Application::persistentDataPath();
    // The folder has to exist before the replacement below can put a file in it; creation is tried
    // only when it is absent.
    if (!Directory::Exists(folder) && !Directory::Create(folder)) {
        engine::Debug::LogError(
            Format(ServiceDataTexts::kCacheWriteFailed, path, typeName, File::LastError()));
        return false;
    }
    if (!File::ReplaceAtomically(path, text)) {
        engine::Debug::LogError(
            Format(ServiceDataTexts::kCacheWriteFailed, path, typeName, File::LastError()));
        return false;
    }
    return true;
}

ServiceDataStorage::ParsedText ServiceDataStorage::Parse(std::string_view text) {
    ParsedText parsed;
    auto json = json::Parse(text);
    if (!json) {
        parsed.kind = ParsedText::Kind::Failed;
        parsed.failureType = ServiceDataTexts::kParseErrorType;
        parsed.failureMessage = json.Error();
        return parsed;
    }
    // The text null is kept apart from a failure, so both failure strings stay empty here.
    if (json.Value().is_null()) {
        parsed.kind = ParsedText::Kind::NoDocument;
        return parsed;
    }
    // An array, number or string is valid JSON but no document: the text [1] ends as Failed with
    // JsonTypeError, while broken JSON carries JsonParseError.
    if (!json.Value().is_object()) {
        return WrongKind(std::string("expected an object, found ") + json::KindName(json.Value()));
    }
    parsed.kind = ParsedText::Kind::Document;
    parsed.value = std::move(json.Value());
    return parsed;
}

ServiceDataStorage::ParsedText ServiceDataStorage::WrongKind(std::string message) {
    ParsedText parsed;
    parsed.kind = ParsedText::Kind::Failed;
    parsed.failureType = ServiceDataTexts::kTypeErrorType;
    parsed.failureMessage = std::move(message);
    return parsed;
}

void ServiceDataStorage::LogFieldWarnings(const std::string& typeName,
                                          const std::vector<std::string>& warnings) {
    for (const auto& warning : warnings) {
        engine::Debug::LogWarning(Format(ServiceDataTexts::kFieldWarning, typeName, warning));
    }
}

}  // namespace pev
