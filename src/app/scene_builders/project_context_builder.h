#pragma once

#include <cstdint>
#include <optional>

namespace pev {

namespace engine {
class FrameLoop;
class Runtime;
}  // namespace engine

class PevProjectContext;

struct ProjectContextOptions {
    // A seeded run: the shared `Random` and the level spawner's generators start from this,
    // so the same seed and the same input give the same piles (the suite's and CI's level
    // runs). Without it each run draws its own, as a player's game does.
    std::optional<std::int32_t> seed;
};

// The project context object of the game with its installers in their order, built at
// once: the services of the whole run exist (the player's files read, the remote content
// path known) before the first scene loads. Call once, before the boot scene loads; the
// object is kept across scene loads and ends with the app.
PevProjectContext* BuildProjectContext(engine::FrameLoop& loop, engine::Runtime& runtime,
                                       const ProjectContextOptions& options = {});

}  // namespace pev
