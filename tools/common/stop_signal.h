#pragma once

#include <chrono>
#include <csignal>
#include <thread>

// What the development servers serve until: SIGINT (Ctrl-C) or SIGTERM.
namespace pev::tools {

inline volatile std::sig_atomic_t g_stopRequested = 0;

inline void OnStopSignal(int) {
    g_stopRequested = 1;
}

inline void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// Blocks until one of the signals arrives.
inline void WaitForStopSignal() {
    while (!g_stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace pev::tools
