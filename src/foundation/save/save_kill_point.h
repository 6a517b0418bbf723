#pragma once

#include <string>
#include <vector>

namespace pev {

// A tester's stop of the game where a kill would hurt most: at one disk step of the save
// writer's commits (a group's journal written, one of its files replaced, its journal
// removed), so a test can try every point of one change in turn. Armed only by a scripted
// run; an unarmed game counts nothing.
class SaveKillPoint {
  public:
    // Main thread, with the writer idle. The process dies just before the `step`-th disk
    // step from now (1 = the next); 0 only counts them.
    static void Arm(int step);
    static void Disarm();
    // The disk steps taken since the last Arm, each named ("pyr.json", "journal of pyr.json,
    // iapt.json", "journal removed").
    static std::vector<std::string> StepsSinceArmed();
    // The writer thread, before each disk step.
    static void BeforeDiskStep(const std::string& what);
};

}  // namespace pev
