#pragma once

namespace pev {

// The start-up hook after the first scene: opens this launch's session log and binds the
// logger into the project container, which was built before the log could open, so that the
// container disposes the logger when the app ends. Without a project context the log is open
// all the same.
// Warns with kNoSessionLogWarning when the log could not be opened.
void OpenSessionLog();

inline constexpr const char* kNoSessionLogWarning =
    "QALoggerInstaller | No session log is open; none is bound.";

}  // namespace pev
