/*
 * Gives the local services their settings and their delayed answers. Settings start from a JSON
 * resource and are overlaid with a file of the same relative path in the data folder. The typed
 * readers then change the caller's value only when the key holds the right type, so the caller's
 * defaults survive missing or wrong entries. Delayed work goes through RunLater, which waits on
 * the frame loop or posts to the main thread, and drops the work if its owner has gone by then.
 */
#include "platform/sdk/local_service.h"

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"
#include "platform/net/main_thread_post.h"
#include "platform/sdk/sdk_files.h"
#include "platform/tasks/frame_scheduler.h"
#include "platform/tasks/frame_tasks.h"

namespace pev::sdk {
namespace {

const char* TypeName(const nlohmann::json& value) {
    return value.type_name();
}

// Takes its arguments by value, because they must live in the coroutine across the wait. The owner
// is checked after the wait, since it may be destroyed in the meantime.
tasks::FrameTask<> DelayThenRun(double seconds, std::weak_ptr<int> alive,
                                std::function<void()> work) {
    co_await tasks::FrameTasks::DelaySeconds(seconds, tasks::DelayType::UnscaledDeltaTime);
    if (alive.lock()) work();
}

}  // namespace

ServiceSettings::ServiceSettings(std::string name) : name_(std::move(name)) {
    const std::string relative = std::string(files::kFolder) + "/" + name_;
    if (auto defaults = engine::Resources::LoadJson(relative)) {
        if (defaults->is_object()) {
            document_ = std::move(*defaults);
        } else {
            engine::Debug::LogWarning("SDK " + name_ + " | the default settings '" + relative +
                                      "' are not a JSON object: built-in defaults");
        }
    }
    const std::string path =
        Path::Combine(engine::Application::persistentDataPath(), relative + ".json");
    // Having no override file is the normal case and gives no warning.
    if (!File::Exists(path)) return;
    overridePath_ = path;
    const auto text = File::ReadAllText(path);
    // Parsing without exceptions turns broken JSON into a discarded value, which the check below
    // handles together with an unreadable file.
    const auto parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || parsed.is_discarded() || !parsed.is_object()) {
        engine::Debug::LogWarning("SDK " + name_ + " | the settings file '" + path +
                                  "' is not a JSON object: it is ignored");
        return;
    }
    // Overrides whole top-level keys and does not merge nested objects: a default
    // {"a":{"x":1,"y":2}} with {"a":{"x":5}} ends as {"a":{"x":5}}.
    for (const auto& [key, value] : parsed.items()) document_[key] = value;
}

// Null means the key is absent. A key that is present with a JSON null is found, so the readers
// warn about its type. The pointer refers into document_.
const nlohmann::json* ServiceSettings::Find(const std::string& key) const {
    const auto it = document_.find(key);
    return it == document_.end() ? nullptr : &*it;
}

void ServiceSettings::Warn(const std::string& key, const std::string& what) const {
    engine::Debug::LogWarning("SDK " + name_ + " | settings key '" + key + "' " + what);
}

void ServiceSettings::Read(const std::string& key, bool& out) const {
    const auto* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) {
        out = v->get<bool>();
    } else {
        Warn(key, std::string("is a ") + TypeName(*v) + ", not a boolean: default kept");
    }
}

void ServiceSettings::Read(const std::string& key, double& out) const {
    const auto* v = Find(key);
    if (!v) return;
    // Whole numbers are accepted too: 3 is read as 3.0.
    if (v->is_number()) {
        out = v->get<double>();
    } else {
        Warn(key, std::string("is a ") + TypeName(*v) + ", not a number: default kept");
    }
}

void ServiceSettings::Read(const std::string& key, int& out) const {
    // Starts from the caller's value, so a missing or mistyped key writes the same value back.
    std::int64_t wide = out;
    Read(key, wide);
    out = static_cast<int>(wide);
}

void ServiceSettings::Read(const std::string& key, std::int64_t& out) const {
    const auto* v = Find(key);
    if (!v) return;
    // Goes by how the number is written: 2 is accepted, 2.0 is a floating-point value in JSON and
    // keeps the default.
    if (v->is_number_integer()) {
        out = v->get<std::int64_t>();
    } else {
        Warn(key, std::string("is a ") + TypeName(*v) + ", not a whole number: default kept");
    }
}

void ServiceSettings::Read(const std::string& key, std::string& out) const {
    const auto* v = Find(key);
    if (!v) return;
    if (v->is_string()) {
        out = v->get<std::string>();
    } else {
        Warn(key, std::string("is a ") + TypeName(*v) + ", not a text: default kept");
    }
}

void ServiceSettings::Read(const std::string& key, std::vector<std::string>& out) const {
    const auto* v = Find(key);
    if (!v) return;
    // Collected aside so that one bad item spoils the whole list: ["a", 3] leaves the caller's
    // list untouched instead of half filled.
    std::vector<std::string> values;
    bool ok = v->is_array();
    if (ok) {
        for (const auto& item : *v) {
            if (!item.is_string()) {
                ok = false;
                break;
            }
            values.push_back(item.get<std::string>());
        }
    }
    if (ok) {
        out = std::move(values);
    } else {
        Warn(key, "is not a list of texts: default kept");
    }
}

// Returns the position in names, or -1 both for a missing key and for a value that matches none;
// only the second warns. The comparison is exact, including case.
int ServiceSettings::ChoiceIndex(const std::string& key,
                                 const std::vector<const char*>& names) const {
    const auto* v = Find(key);
    if (!v) return -1;
    if (v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (text == names[i]) return static_cast<int>(i);
    }
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Joins the names for the warning: three of them read "a", "b" or "c".
        if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
        list += std::string("\"") + names[i] + "\"";
    }
    Warn(key, "is not " + list + ": default kept");
    return -1;
}

LocalService::LocalService(const std::string& recordPath) : record_(recordPath) {}

LocalService::~LocalService() = default;

// Passes alive_ on as a weak pointer, so waiting work does not keep the service alive and is
// skipped once it is gone.
void LocalService::Later(double seconds, std::function<void()> work) {
    RunLater(seconds, alive_, std::move(work));
}

// A positive delay waits only where this thread has a frame scheduler. Zero or less is posted to
// the main thread, so a delay of 0 never enters the frame wait.
void RunLater(double seconds, std::weak_ptr<int> alive, std::function<void()> work) {
    if (seconds > 0 && tasks::FrameScheduler::Current() != nullptr) {
        // Nobody awaits the delay, so the task is let go to finish by itself.
        DelayThenRun(seconds, std::move(alive), std::move(work)).Forget();
        return;
    }
    if (seconds > 0) {
        // No frame loop on this thread: nothing counts frame time, so it cannot wait.
        engine::Debug::LogError("SDK | an answer cannot wait without a frame loop: posted at once");
    }
    // The owner is checked when the posted work runs, not now, because it may be destroyed between
    // the two.
    net::MainContextPost()([alive = std::move(alive), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

}  // namespace pev::sdk
