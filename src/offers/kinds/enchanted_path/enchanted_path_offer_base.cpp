/*
 * Turns the flat step list into one path of indices per start tier plus a repeating tail, and
 * checks a configuration against them. Build makes the indices, StepIndex maps a step number of
 * any size onto them, and ConfigurationProblem walks the result as a player would, returning text
 * for the first problem found. Its checks depend on their order, since the final walk indexes the
 * lists directly and relies on what the earlier checks established.
 */
#include "offers/kinds/enchanted_path/enchanted_path_offer_base.h"

#include <fmt/format.h>

#include "offers/tiers/tier_manager.h"

namespace pev {

EnchantedPathLayout EnchantedPathLayout::Build(
    const std::vector<EnchantedPathOfferTierModel>& steps) {
    EnchantedPathLayout layout;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].IsPaid()) layout.paidSteps.push_back(i);
    for (std::size_t i = 0; i < steps.size(); ++i) layout.paths[0].push_back(i);
    for (int k = 2; k <= 4; ++k) {
        auto& path = layout.paths[static_cast<std::size_t>(k - 1)];
        // With fewer than k paid steps the path stays empty, and StepIndex answers kNone for that
        // start tier.
        if (layout.paidSteps.size() < static_cast<std::size_t>(k)) continue;
        for (std::size_t i = 0; i < steps.size() && i < 3; ++i) path.push_back(i);
        // With eight steps and paid ones at 3, 5, 6 and 7, start tier 3 gets the path 0, 1, 2, 6,
        // 7.
        for (std::size_t i = layout.paidSteps[static_cast<std::size_t>(k - 1)]; i < steps.size();
             ++i)
            path.push_back(i);
    }
    for (std::size_t paid : layout.paidSteps) {
        if (steps[paid].TieredOffer.TierLevel != 3) continue;
        for (std::size_t i = paid; i < steps.size(); ++i) layout.tail.push_back(i);
        break;
    }
    return layout;
}

std::size_t EnchantedPathLayout::StepIndex(int startTier, long long n) const {
    if (startTier < 1 || startTier > 4 || n < 0) return kNone;
    const auto& path = paths[static_cast<std::size_t>(startTier - 1)];
    if (path.empty()) return kNone;
    const long long last = static_cast<long long>(path.size()) - 1;
    if (n <= last) return path[static_cast<std::size_t>(n)];
    if (tail.empty()) return kNone;
    const long long c = static_cast<long long>(tail.size());
    // Steps past the path's end are counted from 1. With last = 7 and a tail of 6, 7: n = 8 gives
    // r = 1 and index 6, n = 9 gives r = 0 and the tail's final index 7, and n = 10 is back at 6.
    const long long r = (n - last) % c;
    return r != 0 ? tail[static_cast<std::size_t>(r - 1)] : tail.back();
}

std::optional<std::string> EnchantedPathOfferBase::ConfigurationProblem() const {
    const auto& steps = EnchantedPathOfferTierList;
    if (steps.size() < kMinSteps)
        return fmt::format("\"{0}\" has {1} steps, fewer than {2}", kListKey, steps.size(),
                           kMinSteps);
    if (StepBgColorsList.size() < kMinColours)
        return fmt::format("\"StepBgColorsList\" has {0} colours, fewer than {1}",
                           StepBgColorsList.size(), kMinColours);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto type = steps[i].EnchantedPathStepType;
        // Any other number would count as a free step further on, because IsPaid only compares
        // with IAP.
        if (type != EnchantedPathOfferType::Free && type != EnchantedPathOfferType::IAP)
            return fmt::format("\"{0}\" step {1} has the unknown step type {2}", kListKey, i,
                               static_cast<std::int32_t>(type));
    }
    const EnchantedPathLayout layout = EnchantedPathLayout::Build(steps);
    if (layout.paidSteps.size() < kMinPaidSteps)
        return fmt::format("\"{0}\" has {1} paid steps, fewer than {2}", kListKey,
                           layout.paidSteps.size(), kMinPaidSteps);
    if (layout.tail.empty())
        return fmt::format("\"{0}\" has no paid step of tier level 3", kListKey);
    // Start tiers above 1 also begin with steps 0 to 2 but expect their own paid step first, so a
    // paid step among those three is refused.
    for (int startTier = 1; startTier <= TierManager::MAX_TIER_LEVEL; ++startTier) {
        const auto& path = layout.paths[static_cast<std::size_t>(startTier - 1)];
        // Two full passes of the tail cover both joins: from the path's end into the tail, and
        // from the tail's end back to its start.
        const long long walk = static_cast<long long>(path.size() + 2 * layout.tail.size());
        int expected = startTier;
        for (long long n = 0; n < walk; ++n) {
            const std::size_t index = layout.StepIndex(startTier, n);
            // The index is not kNone here: four paid steps fill every path, and the tail is known
            // not to be empty.
            const auto& step = steps[index];
            if (!step.IsPaid()) continue;
            // The purchase check accepts the product of P's expected-th paid step.
            if (step.TieredOffer.TierLevel != expected ||
                index != layout.paidSteps[static_cast<std::size_t>(expected - 1)])
                return fmt::format(
                    "for start tier {0}, path step {1} is a paid step of tier level {2} where "
                    "the next purchase is paid step {3} of tier level {3}",
                    startTier, n, step.TieredOffer.TierLevel, expected);
            expected = expected + 1 > TierManager::MAX_TIER_LEVEL ? 3 : expected + 1;
        }
    }
    return std::nullopt;
}

}  // namespace pev
