/*
 * Counts the disk steps reported since Arm and kills the process at the one whose number equals
 * the target; while unarmed, a step costs one atomic read.
 */
#include "foundation/save/save_kill_point.h"

#include <signal.h>

#include <atomic>
#include <mutex>

namespace pev {

namespace {

std::atomic<bool> gArmed{false};
std::mutex gMutex;
int gTarget = 0;
std::vector<std::string> gSteps;

}  // namespace

void SaveKillPoint::Arm(int step) {
    std::lock_guard lock(gMutex);
    gSteps.clear();
    gTarget = step;
    gArmed = true;
}

void SaveKillPoint::Disarm() {
    gArmed = false;
}

std::vector<std::string> SaveKillPoint::StepsSinceArmed() {
    std::lock_guard lock(gMutex);
    return gSteps;
}

void SaveKillPoint::BeforeDiskStep(const std::string& what) {
    if (!gArmed.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(gMutex);
    // Recorded before the comparison, so the first step counts as 1 and a target of 0 never
    // matches.
    gSteps.push_back(what);
    // SIGKILL, as the system's own kill: no handler, no flush, no unwinding.
    if (static_cast<int>(gSteps.size()) == gTarget) raise(SIGKILL);
}

}  // namespace pev
