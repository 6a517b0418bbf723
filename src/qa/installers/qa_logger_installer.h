#pragma once

#include <memory>
#include <string>

#include "foundation/logging/session_logger.h"
#include "platform/di/installer.h"

namespace pev {

// Opens the session log once per launch and binds the QA logging services.
//
// Start-up (Initialize, run by the app once after the first scene has loaded): in the logs
// folder, every file other than the logs of this app session and the two before it is
// deleted, or the folder is created; then the session logger for "<n>.log" is created and
// kept here for InstallBindings.
class QALoggerInstaller : public di::ComponentInstaller {
  public:
    static constexpr int kLogFilesToKeep = 3;

    // This launch's app-session number as stored text (the launch is counted on first use),
    // read once and cached.
    static const std::string& SessionCountString();
    // The text above as a number. Text that is not a positive number is logged and counts
    // as session 1, so a damaged preference cannot stop the start.
    static int SessionCount();

    static void Initialize();
    // Deletes every file of the logs folder whose name is not "<n>.log" for the last
    // `fileCountToKeep` session numbers up to SessionCount. Subfolders are left alone. A
    // file that cannot be deleted is logged and the clean-up goes on.
    static void DeleteOldLogs(int fileCountToKeep);

    // The logger Initialize created; null before, or when its file could not be opened.
    static const std::shared_ptr<SessionLogger>& Logger() { return _sessionLogger; }
    // Disposes the kept logger and forgets the cached session count (tests).
    static void ResetForTests();

    // QALogger (with the crown lines) as a single, eager instance; the kept session logger, when
    // one is open already, under its own type and its interfaces (single, eager), so the container
    // disposes it at tear-down. A log opened later is bound by OpenSessionLog.
    void InstallBindings(di::Container& container) override;

  private:
    static inline std::shared_ptr<SessionLogger> _sessionLogger;
    static inline int _sessionCount = -1;
    static inline std::string _sessionCountString;
};

}  // namespace pev
