#pragma once

namespace pev {

namespace engine {
class FrameLoop;
class Runtime;
}  // namespace engine

class PevProjectContext;

// The project context object of the game with its installers in their order, built at
// once: the services of the whole run exist (the player's files read, the remote content
// path known) before the first scene loads. Call once, before the boot scene loads; the
// object is kept across scene loads and ends with the app.
PevProjectContext* BuildProjectContext(engine::FrameLoop& loop, engine::Runtime& runtime);

}  // namespace pev
