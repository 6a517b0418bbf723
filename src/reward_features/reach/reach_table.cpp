/*
 * Finds the step of a reach track for a count, draws a chest's contents from it and describes what
 * is wrong with a table. Thresholds and steps are parallel lists paired by index, and both the
 * search and the check stop at the shorter one. FindStep returns a pointer into the caller's
 * steps, which Draw accepts, null included.
 */
#include "reward_features/reach/reach_table.h"

#include <algorithm>

#include "platform/engine/debug.h"

namespace pev {

namespace {

// Copy construction and assignment of a step both come through here, so each reward set is
// duplicated with Copy().
std::vector<ConsumableData> CopyReachRewards(const std::vector<ConsumableData>& sets) {
    std::vector<ConsumableData> copy;
    copy.reserve(sets.size());
    for (const auto& set : sets) copy.push_back(set.Copy());
    return copy;
}

}  // namespace

ReachStepData::ReachStepData(const ReachStepData& other)
    : Range(other.Range), Rewards(CopyReachRewards(other.Rewards)) {}

ReachStepData& ReachStepData::operator=(const ReachStepData& other) {
    if (this != &other) {
        Range = other.Range;
        Rewards = CopyReachRewards(other.Rewards);
    }
    return *this;
}

namespace reach {

ReachStep FindStep(const std::vector<std::int32_t>& thresholds,
                   const std::vector<ReachStepData>& steps, std::int32_t count, bool strict) {
    const std::size_t usable = std::min(thresholds.size(), steps.size());
    // The test comes before the decrement, so i runs from usable - 1 down to 0 and an empty table
    // skips the body.
    for (std::size_t i = usable; i-- > 0;) {
        const std::int32_t threshold = thresholds[i];
        // With thresholds 0, 10 and 30 and a count of 10, the plain search stops at 10 and the
        // strict one at 0. The first match from the end is the highest only if the thresholds
        // ascend.
        if (strict ? threshold >= count : threshold > count) continue;
        // A step without a positive range ends the search; it does not fall back to a lower step.
        if (steps[i].Range <= 0) return {};
        // The pointer is valid only while the caller's vector is neither changed nor destroyed.
        return {threshold, &steps[i]};
    }
    return {};
}

ConsumableData Draw(const ReachStepData* step, RandomGenerator& random) {
    if (!step || step->Rewards.empty()) return {};
    const auto& rewards = step->Rewards;
    // A single candidate is returned without advancing the random generator.
    if (rewards.size() == 1) return rewards.front().Copy();
    const int candidates = static_cast<int>(std::min<std::size_t>(rewards.size(), 3));
    return rewards[static_cast<std::size_t>(random.Next(candidates))].Copy();
}

std::vector<std::string> Problems(const char* table, const std::vector<std::int32_t>& thresholds,
                                  const std::vector<ReachStepData>& steps) {
    std::vector<std::string> problems;
    const std::string name(table);
    if (thresholds.size() != steps.size())
        problems.push_back(name + " | " + std::to_string(thresholds.size()) + " thresholds and " +
                           std::to_string(steps.size()) +
                           " steps; the table is read up to the shorter list.");
    const std::size_t usable = std::min(thresholds.size(), steps.size());
    for (std::size_t i = 0; i < usable; ++i) {
        const std::string at = name + " | Step " + std::to_string(i) + " (threshold " +
                               std::to_string(thresholds[i]) + ")";
        // Each step reports at most one problem, the range first, since without a range its
        // rewards are not reached.
        if (steps[i].Range <= 0)
            problems.push_back(at + " has range " + std::to_string(steps[i].Range) +
                               "; no step applies there.");
        else if (steps[i].Rewards.empty())
            problems.push_back(at + " has no rewards; its chests pay nothing.");
        else if (steps[i].Rewards.size() == 2)
            problems.push_back(at + " has two rewards; one of the two is drawn.");
    }
    return problems;
}

void LogProblems(const char* table, const std::vector<std::int32_t>& thresholds,
                 const std::vector<ReachStepData>& steps) {
    for (const std::string& problem : Problems(table, thresholds, steps))
        engine::Debug::LogError(problem);
}

}  // namespace reach

}  // namespace pev
