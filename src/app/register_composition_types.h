#pragma once

namespace pev {

// Registers the composition root's own types: the installers and the scene builders' parts
// that data assets name. Each subsystem registers only its own folder's types; this is the
// one place that knows the installers of all of them. Called by RegisterGameTypes.
void RegisterCompositionTypes();

}  // namespace pev
