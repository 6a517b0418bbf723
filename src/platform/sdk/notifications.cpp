/*
 * Keeps notification channels and pending notifications in two vectors and mirrors them in one
 * JSON file. The constructor loads that file, and each change to either list writes the whole
 * document again. Nothing here fires a notification: an entry stays pending after its time has
 * passed, until it is cancelled or replaced. Permissions, permission requests and the push
 * settings live in memory only and start afresh with each object.
 */
#include "platform/sdk/notifications.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/sdk/service_slot_impl.h"
#include "platform/tasks/frame_tasks.h"

namespace pev::sdk {

template <>
std::shared_ptr<INotifications> ServiceSlot<INotifications>::MakeDefault() {
    return std::make_shared<LocalNotifications>();
}
template class ServiceSlot<INotifications>;

namespace {
// An unspecified kind gives an empty text, which Load would reject along with the whole file. Send
// keeps such times out of pending_, so Save does not meet one.
const char* KindName(DateTimeKind kind) {
    return kind == DateTimeKind::Utc ? "Utc" : kind == DateTimeKind::Local ? "Local" : "";
}

// The token comes like a device's: never in the frame it was asked for.
tasks::Task<std::string> PushTokenLater(std::string failure) {
    // The failure text is a by-value parameter, so it lives in the coroutine across this wait, and
    // a later SetPushFailure does not change a registration already under way.
    co_await tasks::FrameTasks::NextFrame().AsTask();
    if (!failure.empty()) throw PushRegistrationException(failure);
    co_return std::string(LocalNotifications::kLocalPushToken);
}

}  // namespace

namespace {

// The integer of the variable, or none when it is absent or not a whole integer.
std::optional<int> OpenedNotificationFromEnvironment(const char* variable) {
    const char* text = std::getenv(variable);
    // A variable set to nothing counts as absent and gives no warning.
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number look bad.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // "42" is read to its end and accepted; "42x" stops at the x and "abc" at its first letter, so
    // both are refused. The range test matters where long is wider than int.
    if (errno != 0 || *end != '\0' || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        engine::Debug::LogWarning(std::string("LocalNotifications | ") + variable + " '" + text +
                                  "' is not an integer; the app was not opened from one.");
        return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

LocalNotifications::LocalNotifications(std::string filePath)
    : filePath_(std::move(filePath)),
      openedNotificationId_(OpenedNotificationFromEnvironment(kOpenedNotificationVariable)) {
    Load();
}

std::string LocalNotifications::FilePath() const {
    // Worked out anew on each call, so with no path given the file follows the app's data folder.
    if (!filePath_.empty()) return filePath_;
    return Path::Combine(engine::Application::persistentDataPath(), kFileName);
}

void LocalNotifications::Load() {
    const std::string path = FilePath();
    // No file yet is the normal first run: both lists stay empty and nothing is logged.
    if (!File::Exists(path)) return;
    const auto text = File::ReadAllText(path);
    // With these arguments a syntax error gives a discarded value instead of an exception; the
    // check below turns it into the same failure as an unreadable file.
    const auto document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    try {
        if (!text || document.is_discarded() || !document.is_object())
            throw std::runtime_error("not a JSON object");
        // Both lists are built aside and moved in only once everything has been read. One bad
        // entry among the pending ones therefore discards the channels too, rather than leaving
        // half a schedule.
        std::vector<NotificationChannel> channels;
        // `at` throws when the key is missing, so an id is required; `value` falls back to the
        // given default for an absent key, here importance 3.
        for (const auto& c : document.value("channels", nlohmann::json::array()))
            channels.push_back({c.at("id").get<std::string>(), c.value("name", ""),
                                c.value("description", ""), c.value("importance", 3)});
        std::vector<DeviceNotification> pending;
        for (const auto& n : document.value("pending", nlohmann::json::array())) {
            const std::string kind = n.at("kind").get<std::string>();
            if (kind != "Utc" && kind != "Local") throw std::runtime_error("bad kind " + kind);
            DeviceNotification notification;
            notification.id = n.at("id").get<int>();
            notification.title = n.value("title", "");
            notification.text = n.value("text", "");
            // The time is rebuilt from the ticks and the kind. The "fireTime" text that Save also
            // writes is not read, so editing that alone changes nothing.
            notification.fireTime =
                DateTime(n.at("fireTimeTicks").get<std::int64_t>(),
                         kind == "Utc" ? DateTimeKind::Utc : DateTimeKind::Local);
            notification.smallIcon = n.value("smallIcon", "");
            notification.largeIcon = n.value("largeIcon", "");
            notification.channelId = n.value("channelId", "");
            pending.push_back(std::move(notification));
        }
        channels_ = std::move(channels);
        pending_ = std::move(pending);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Notifications | The schedule file '" + path +
                                "' cannot be read (" + e.what() + "): starting empty");
        // The bad file stays on disk as it is until the next change saves over it.
        channels_.clear();
        pending_.clear();
    }
}

void LocalNotifications::Save() const {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& c : channels_)
        channels.push_back({{"id", c.id},
                            {"name", c.name},
                            {"description", c.description},
                            {"importance", c.importance}});
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : pending_)
        pending.push_back({{"id", n.id},
                           {"title", n.title},
                           {"text", n.text},
                           {"fireTime", n.fireTime.ToString("o")},
                           {"fireTimeTicks", n.fireTime.Ticks()},
                           {"kind", KindName(n.fireTime.Kind())},
                           {"smallIcon", n.smallIcon},
                           {"largeIcon", n.largeIcon},
                           {"channelId", n.channelId}});
    const nlohmann::json document = {{"channels", channels}, {"pending", pending}};
    // A failed write is only logged: the change stays in memory, and Send still returns true.
    if (!File::ReplaceAtomically(FilePath(), document.dump(2)))
        engine::Debug::LogError("Notifications | The schedule file '" + FilePath() +
                                "' cannot be written");
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Replaced in place, so a channel registered again keeps its position and ids stay unique.
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

bool LocalNotifications::Send(const DeviceNotification& notification) {
    if (notification.fireTime.Kind() == DateTimeKind::Unspecified) {
        engine::Debug::LogError("Notifications | Notification #" + std::to_string(notification.id) +
                                " has a fire time of no kind (UTC or local): not sent");
        return false;
    }
    // An unknown channel is only a warning; the notification is still scheduled.
    if (std::none_of(channels_.begin(), channels_.end(),
                     [&](const NotificationChannel& c) { return c.id == notification.channelId; }))
        engine::Debug::LogWarning("Notifications | Notification #" +
                                  std::to_string(notification.id) + " is for channel '" +
                                  notification.channelId + "', which is not registered");
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const DeviceNotification& n) { return n.id == notification.id; });
    // With ids 1, 2, 3 pending, sending 1 again changes its content and leaves it first.
    if (it != pending_.end())
        *it = notification;
    else
        pending_.push_back(notification);
    Save();
    return true;
}

void LocalNotifications::Cancel(int id) {
    const auto before = pending_.size();
    std::erase_if(pending_, [id](const DeviceNotification& n) { return n.id == id; });
    // An id that is not pending causes no write.
    if (pending_.size() != before) Save();
}

void LocalNotifications::CancelAll() {
    // Channels are kept; only the schedule is emptied.
    pending_.clear();
    Save();
}

// The pointer leads into pending_, so it must not be kept across a Send or a cancel, which can
// move or remove the entry.
const DeviceNotification* LocalNotifications::FindPending(int id) const {
    for (const auto& n : pending_)
        if (n.id == id) return &n;
    return nullptr;
}

bool LocalNotifications::HasPermission(const std::string& permission) const {
    return std::find(granted_.begin(), granted_.end(), permission) != granted_.end();
}

bool LocalNotifications::RequestPermission(const std::string& permission) {
    // Logged before the refusal test, so refused requests count too. Asking twice for one
    // permission leaves two requests but a single grant.
    permissionRequests_.push_back(permission);
    if (refusePermissions_) return false;
    if (!HasPermission(permission)) granted_.push_back(permission);
    return true;
}

tasks::Task<std::string> LocalNotifications::RegisterForPushAsync() {
    return PushTokenLater(pushFailure_);
}

}  // namespace pev::sdk
