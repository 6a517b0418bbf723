#pragma once

#include "platform/base/event.h"

namespace pev {
class PevProjectContext;
namespace engine {
class FrameLoop;
}
}  // namespace pev

namespace pev::app {

// A tester switch for the crash test: with PEVRONA_TEST_REWRITE_SAVES=1 in the environment
// the game writes every save file again and changes a preference ("PevronaRewriteFrame")
// at the end of every frame, so a kill at any instant is likely to land inside a write.
inline constexpr const char* kRewriteSavesVariable = "PEVRONA_TEST_REWRITE_SAVES";
inline constexpr const char* kRewriteFrameKey = "PevronaRewriteFrame";

// The frame hook when the switch is on (logged once), else an empty subscription.
[[nodiscard]] Subscription InstallSaveRewriteSwitch(engine::FrameLoop& loop,
                                                    PevProjectContext& context);

}  // namespace pev::app
