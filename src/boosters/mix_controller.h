#pragma once

namespace pev {

// The in-level mix booster. Declared here ahead of the booster code so that its button
// signal, SignalEnableBoosterButton<MixController>, exists as a type of its own.
class MixController;

}  // namespace pev
