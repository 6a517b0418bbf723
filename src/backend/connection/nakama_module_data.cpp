/*
 * Turns the settings of one game server into a client, after laying an optional JSON file from the
 * data folder over the shipped values. NakamaModuleDataSO::CreateClient asks EffectiveData for a
 * merged copy, which calls ApplyOverrides, and then has that copy make the client. Failures are
 * logged and end in a null client or in the shipped values, depending on the step that failed.
 */
#include "backend/connection/nakama_module_data.h"

#include <utility>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/server/http_client.h"

namespace pev {

const std::vector<std::string>& NakamaModuleData::ValidSchemes() {
    static const std::vector<std::string> schemes{"http", "https"};
    return schemes;
}

// Only these four fields shape the client; isCloud and isInMaintenance play no part here.
std::shared_ptr<server::IClient> NakamaModuleData::CreateClient(const std::string& owner) const {
    server::ClientSettings settings;
    settings.scheme = scheme;
    settings.host = host;
    settings.port = port;
    settings.serverKey = serverKey;
    auto made = server::HttpClient::Create(std::move(settings));
    if (!made) {
        // The refusal names the scheme, host or port, never the key.
        engine::Debug::LogError("Nakama | " + owner + ": no client: " + made.Error());
        return nullptr;
    }
    return made.Value();
}

// Both false returns come before the first field is written. A key of the wrong kind is no
// failure: it is logged, its field stays, the other keys still apply and the result is true.
bool NakamaModuleData::ApplyOverrides(const std::string& jsonText, std::string& error) {
    auto parsed = json::Parse(jsonText);
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    const json::Json& object = parsed.Value();
    if (!object.is_object()) {
        error = std::string("expected a JSON object, found ") + json::KindName(object);
        return false;
    }
    auto takeText = [&](const char* key, std::string& field) {
        auto it = object.find(key);
        if (it == object.end()) return;
        // An empty text is still a text, so "host": "" clears the shipped host, while "host": null
        // leaves it and logs a warning.
        if (it->is_string()) {
            field = it->get<std::string>();
        } else {
            engine::Debug::LogWarning(std::string("Nakama | settings override: '") + key +
                                      "' is not a text; kept");
        }
    };
    takeText("scheme", scheme);
    takeText("serverKey", serverKey);
    takeText("host", host);
    if (auto it = object.find("port"); it != object.end()) {
        // The quoted "port": "7351" is a text and leaves the port as it was; an unquoted 7351
        // replaces it. The range is not judged here but when the client is made.
        if (it->is_number_integer()) {
            port = it->get<int>();
        } else {
            engine::Debug::LogWarning(
                "Nakama | settings override: 'port' is not a whole number; kept");
        }
    }
    return true;
}

std::string NakamaModuleDataSO::OverrideFilePath() const {
    return Path::Combine(Path::Combine(engine::Application::persistentDataPath(), "backend"),
                         name() + ".json");
}

// Works on a copy, so the asset keeps its shipped values. The file is read again at each call, so
// an edit counts from the next client made.
std::optional<NakamaModuleData> NakamaModuleDataSO::EffectiveData() const {
    if (!data) return std::nullopt;
    NakamaModuleData effective = *data;
    const std::string path = OverrideFilePath();
    if (File::Exists(path)) {
        auto text = File::ReadAllText(path, 64 * 1024);
        std::string error;
        if (!text) {
            engine::Debug::LogError("Nakama | " + name() + ": cannot read " + path +
                                    "; the shipped settings stand");
        } else if (!effective.ApplyOverrides(*text, error)) {
            engine::Debug::LogError("Nakama | " + name() + ": " + path + " is not used: " + error);
            effective = *data;
        }
    }
    return effective;
}

std::shared_ptr<server::IClient> NakamaModuleDataSO::CreateClient() const {
    auto effective = EffectiveData();
    if (!effective) {
        engine::Debug::LogError("Nakama | " + name() + ": no settings, no client");
        return nullptr;
    }
    return effective->CreateClient(name());
}

}  // namespace pev
