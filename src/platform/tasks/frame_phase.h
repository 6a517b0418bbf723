#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pev::tasks {

// The parts of one frame, in the order the frame loop runs them. Frame tasks yield to
// one of these; the engine re-exports the type as engine::FramePhase.
enum class FramePhase : std::uint8_t {
    Input,
    MainThreadWork,
    EarlyUpdate,
    Update,
    Routines,
    FixedUpdate,  // once per fixed step due this frame (zero or more times)
    LateUpdate,
    Tweens,
    EndOfFrame,
    Render,
};

inline constexpr std::size_t kFramePhaseCount = 10;

inline constexpr std::array<FramePhase, kFramePhaseCount> kFramePhases = {
    FramePhase::Input,      FramePhase::MainThreadWork, FramePhase::EarlyUpdate, FramePhase::Update,
    FramePhase::Routines,   FramePhase::FixedUpdate,    FramePhase::LateUpdate,  FramePhase::Tweens,
    FramePhase::EndOfFrame, FramePhase::Render,
};

std::string_view ToString(FramePhase phase);

}  // namespace pev::tasks
