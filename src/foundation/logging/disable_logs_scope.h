#pragma once

#include "platform/engine/debug.h"

namespace pev {

// Mutes the engine log for the life of a scope. The engine's scope restores the switch as it
// found it, so only the outermost of nested scopes turns logging back on.
using DisableLogsScope = engine::DisableLogsScope;

}  // namespace pev
