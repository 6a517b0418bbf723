#pragma once

#include <string>

#include "platform/engine/application.h"

namespace pev {

// App-wide values: the link to the app's page in the platform store, used by the rate-us
// and update buttons.
class AppVariables {
  public:
    static constexpr const char* kMarketUriNotSetFormat = "Market URI not set for platform: {0}";
    static constexpr const char* kIosStoreLinkFormat = "itms-apps://itunes.apple.com/app/id{0}";
    static constexpr const char* kAndroidStoreLinkFormat = "market://details?id={0}";

    // iOS: the store's app page with the app's numeric store id; Android: the store's
    // details page of the app's package identifier; elsewhere empty, with a log line.
    static std::string MarketUri();

    // The numeric store id of the iOS app, a build setting.
    static const std::string& IosAppStoreId();
    static void SetIosAppStoreId(std::string id);

    // The platform's name as the log shows it ("LinuxPlayer", "Android", ...).
    static const char* PlatformName(engine::RuntimePlatform platform);
};

}  // namespace pev
