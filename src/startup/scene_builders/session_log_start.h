#pragma once

namespace pev {

// The start-up hook after the first scene: opens this launch's session log and binds the
// logger into the project container, which was built before the log could open, so that the
// container disposes the logger when the app ends. Without a project context the log is open
// all the same.
void OpenSessionLog();

}  // namespace pev
