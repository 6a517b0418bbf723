/*
 * Ties the engine log switch to one owning object; moving hands that ownership on, so the source's
 * destructor leaves the log alone.
 */
#include "foundation/logging/disable_logs_scope.h"

#include <utility>

#include "platform/engine/debug.h"

namespace pev {

DisableLogsScope DisableLogsScope::Create() {
    if (_isActive) return DisableLogsScope(false);
    _isActive = true;
    engine::Debug::SetLogEnabled(false);
    return DisableLogsScope(true);
}

DisableLogsScope::DisableLogsScope(DisableLogsScope&& other) noexcept
    : _isValid(std::exchange(other._isValid, false)) {}

DisableLogsScope& DisableLogsScope::operator=(DisableLogsScope&& other) noexcept {
    if (this != &other) {
        // Assigning Create() to a valid scope ends the muting: Create returns an invalid scope,
        // then this switches logging on.
        Dispose();
        _isValid = std::exchange(other._isValid, false);
    }
    return *this;
}

void DisableLogsScope::Dispose() {
    if (!_isValid) return;
    _isValid = false;
    _isActive = false;
    engine::Debug::SetLogEnabled(true);
}

}  // namespace pev
