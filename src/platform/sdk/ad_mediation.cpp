/*
 * Ties the mediation interface to its local implementation and turns its enums into text. The
 * slot's default is a LocalAdMediation. The name functions are plain switches returning string
 * literals, so callers own nothing. AdFormatName's words also serve as settings keys and as the
 * names the local implementation parses.
 */
#include "platform/sdk/ad_mediation.h"

#include "platform/sdk/ad_mediation_local.h"
#include "platform/sdk/service_slot_impl.h"

namespace pev::sdk {

// This specialization has to precede the explicit instantiation below, which then generates the
// slot's other members and leaves this one alone.
template <>
std::shared_ptr<IAdMediation> ServiceSlot<IAdMediation>::MakeDefault() {
    return std::make_shared<LocalAdMediation>();
}
template class ServiceSlot<IAdMediation>;

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "";
}

const char* AdFormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
    }
    return "";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case AdErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NoNetwork:
            return "NoNetwork";
        case AdErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case AdErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    return "Unspecified";
}

}  // namespace pev::sdk
