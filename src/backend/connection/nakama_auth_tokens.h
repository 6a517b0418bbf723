#pragma once

#include <string>

#include "platform/engine/data_asset.h"

namespace pev {

// The preference keys the session tokens and the device identifier are kept under.
class NakamaAuthTokens : public engine::DataAsset {
  public:
    static constexpr const char* kAssetKey = "backend/NakamaAuthTokens";

    std::string SocialAuthTokenKey = "nakama.socialAuthToken";
    std::string SocialRefreshTokenKey = "nakama.socialRefreshToken";
    std::string DeviceAuthTokenKey = "nakama.authToken";
    std::string DeviceRefreshTokenKey = "nakama.refreshToken";
    std::string DeviceIdKey = "nakama.deviceId";
};

}  // namespace pev
