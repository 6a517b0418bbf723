#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/attribution_local.h"
#include "ui/buttons/services/analytics_sinks.h"

namespace pev::test {

// The tokens the local attribution SDK was handed, in order, leaving out the launch report
// that every app start sends and the banner's showings, which follow its own refresh loop.
inline std::vector<std::string> TrackedTokens(const IAttributionAnalyticsEvent& sink) {
    std::vector<std::string> tokens;
    auto local = std::dynamic_pointer_cast<sdk::LocalAttribution>(sdk::IAttribution::Instance());
    if (!local) return tokens;
    for (const auto& entry : local->Record().Named("TrackEvent")) {
        auto token = entry.args.value("token", std::string());
        if (token == sink.TokenCollection().AppLaunch) continue;
        if (token == sink.TokenCollection().Banner_Show) continue;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace pev::test
