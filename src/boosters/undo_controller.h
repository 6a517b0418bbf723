#pragma once

namespace pev {

// The in-level undo booster. Declared here ahead of the booster code so that its button
// signal, SignalEnableBoosterButton<UndoController>, exists as a type of its own.
class UndoController;

}  // namespace pev
