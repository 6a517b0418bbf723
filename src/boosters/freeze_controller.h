#pragma once

namespace pev {

// The in-level freeze booster. Declared here ahead of the booster code so that its button
// signal, SignalEnableBoosterButton<FreezeController>, exists as a type of its own.
class FreezeController;

}  // namespace pev
