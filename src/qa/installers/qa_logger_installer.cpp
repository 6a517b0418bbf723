/*
 * Runs one numbered log per app session. Initialize tidies or creates the logs folder, opens the
 * logger and keeps it in static state, from which InstallBindings passes it to the container.
 * Clean-up and the new log's name both use the cached SessionCount, so they agree on which session
 * is current.
 */
#include "qa/installers/qa_logger_installer.h"

#include <charconv>
#include <exception>
#include <set>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "boosters/crown/crown_qa_logger.h"
#include "foundation/logging/app_session_counter.h"
#include "foundation/logging/qa_logger.h"
#include "platform/base/composite_format.h"
#include "platform/base/file_system.h"
#include "platform/di/container.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {
namespace {

constexpr int kFallbackSessionCount = 1;

}  // namespace

const std::string& QALoggerInstaller::SessionCountString() {
    // Empty text means the count is not read yet; once filled, the cache keeps CountLaunch from
    // running again.
    if (!_sessionCountString.empty()) return _sessionCountString;
    const int counted = AppSessionCounter::CountLaunch();
    // Stored text is taken as it stands, so a damaged value is only caught when SessionCount
    // parses it.
    _sessionCountString = engine::Preferences::IsOpen()
                              ? engine::Preferences::GetString(AppSessionCounter::kPreferenceKey)
                              : std::to_string(counted);
    return _sessionCountString;
}

int QALoggerInstaller::SessionCount() {
    // Sessions start at 1, so the initial -1 means not parsed yet.
    if (_sessionCount >= 1) return _sessionCount;
    const std::string& text = SessionCountString();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing can stop early, so the end check refuses trailing text: "12" gives 12, while "12x",
    // "0" and "-3" fall back to 1. The fallback is cached as well, so the error is logged once.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        engine::Debug::LogError(fmt::format(
            "QALoggerInstaller | The session count \"{}\" is not a positive number; session {} "
            "is used.",
            text, kFallbackSessionCount));
        value = kFallbackSessionCount;
    }
    _sessionCount = value;
    return _sessionCount;
}

void QALoggerInstaller::DeleteOldLogs(int fileCountToKeep) {
    const int current = SessionCount();
    std::set<std::string> kept;
    // In session 7 with three files to keep, this lists the names for 7, 6 and 5. In session 1 it
    // also lists 0 and -1, which only adds names that go unused. A count of 0 keeps nothing.
    for (int i = 0; i < fileCountToKeep; ++i) {
        kept.insert(Format(SessionLogger::kLogFileNameFormat, current - i));
    }
    const std::string& folder = SessionLogger::DefaultLogDirectory();
    // "*" leaves out names that start with a dot; those go too.
    std::vector<std::string> files = Directory::GetFiles(folder, "*");
    for (auto& hidden : Directory::GetFiles(folder, ".*")) files.push_back(std::move(hidden));
    for (const std::string& path : files) {
        if (kept.contains(Path::GetFileName(path))) continue;
        if (!File::Delete(path)) {
            engine::Debug::LogError(
                fmt::format("QALoggerInstaller | Could not delete the old log '{}': {}", path,
                            File::LastError()));
        }
    }
}

void QALoggerInstaller::Initialize() {
    if (_sessionLogger) {
        engine::Debug::LogWarning("QALoggerInstaller | The session log is open already.");
        return;
    }
    const std::string& folder = SessionLogger::DefaultLogDirectory();
    if (Directory::Exists(folder)) {
        DeleteOldLogs(kLogFilesToKeep);
    } else if (!Directory::Create(folder)) {
        // A failure here is only logged; opening the log is still tried below and reports its own
        // error.
        engine::Debug::LogError(
            fmt::format("QALoggerInstaller | Could not create the logs folder '{}': {}", folder,
                        File::LastError()));
    }
    // Named from the parsed number, so stored text can never name a path.
    const std::string fileName = Format(SessionLogger::kLogFileNameFormat, SessionCount());
    try {
        // If this throws, the kept pointer stays null, so InstallBindings skips the logger and a
        // later Initialize can try again.
        _sessionLogger = std::make_shared<SessionLogger>(fileName);
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            fmt::format("QALoggerInstaller | The session log '{}' could not be opened: {}",
                        fileName, engine::Debug::ExceptionText(e)));
    }
}

void QALoggerInstaller::ResetForTests() {
    // Others may share the logger, so it is disposed explicitly; dropping this reference alone
    // might not close it.
    if (_sessionLogger) _sessionLogger->Dispose();
    _sessionLogger.reset();
    _sessionCount = -1;
    _sessionCountString.clear();
    AppSessionCounter::ResetForTests();
}

void QALoggerInstaller::InstallBindings(di::Container& container) {
    container.Bind<QALogger>().To<CrownQALogger>().AsSingle().NonLazy();
    // The game builds its project context before the log opens; the session-log start binds
    // the logger then, and warns when it could not open.
    if (!_sessionLogger) return;
    container.BindInterfacesAndSelfTo<SessionLogger>()
        .FromInstance(_sessionLogger)
        .AsSingle()
        .NonLazy();
}

}  // namespace pev
