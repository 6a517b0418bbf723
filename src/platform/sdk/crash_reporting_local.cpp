#include "platform/sdk/crash_reporting_local.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/base/date_format.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"

namespace pev::sdk {

LocalCrashReporting::LocalCrashReporting(std::string filePath, bool captureLoggedExceptions)
    : filePath_(std::move(filePath)) {
    if (!captureLoggedExceptions) return;
    logSubscription_ = engine::Debug::LogMessageReceived().Subscribe(
        [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
            if (type != engine::LogType::Exception) return;
            try {
                ReportException(message, stackTrace);
            } catch (const CrashReportingException&) {
                // An unreachable service loses the report; the game does not hear of it.
            }
        });
}

std::string LocalCrashReporting::FilePath() const {
    if (!filePath_.empty()) return filePath_;
    return Path::Combine(engine::Application::persistentDataPath(), kFileName);
}

void LocalCrashReporting::ThrowIfFailing() const {
    if (!failure_.empty()) throw CrashReportingException(failure_);
}

void LocalCrashReporting::SetUserMetadata(const std::string& key, const std::string& value) {
    ThrowIfFailing();
    metadata_[key] = value;
    metadataCalls_.emplace_back(key, value);
    Append({{"event", "metadata"},
            {"time", RoundtripText(DeviceClock::UtcNow())},
            {"key", key},
            {"value", value}});
}

void LocalCrashReporting::ReportException(const std::string& message,
                                          const std::string& stackTrace) {
    ThrowIfFailing();
    reports_.push_back({message, stackTrace, metadata_});
    Append({{"event", "exception"},
            {"time", RoundtripText(DeviceClock::UtcNow())},
            {"message", message},
            {"stackTrace", stackTrace},
            {"metadata", metadata_}});
}

void LocalCrashReporting::Append(const nlohmann::json& line) const {
    const std::string path = FilePath();
    const std::string folder = Path::GetDirectoryName(path);
    if (!folder.empty()) Directory::Create(folder);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 in a message must not lose the report: it is replaced, not thrown on.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        // An error line, not an exception one, so the failure cannot report itself again.
        engine::Debug::LogError(fmt::format("LocalCrashReporting | Could not write '{}': {}", path,
                                            std::strerror(errno)));
    }
}

}  // namespace pev::sdk
