#pragma once

namespace pev {

// What a track's win step did with this level's chest; the claim screen acts on it.
enum class ReachChestOutcome {
    NotDue,       // no chest was due when the step ran (or the step has not run)
    Granted,      // committed by the step
    Refused,      // the commit was refused: nothing paid, nothing to show
    AlreadyPaid,  // a replayed win: paid before the kill, not shown again
};

}  // namespace pev
