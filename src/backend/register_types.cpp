/*
 * Registers the back end's two data assets, tying the type and field names used in data documents
 * to C++ members.
 */
#include "backend/register_types.h"

#include "backend/connection/nakama_auth_tokens.h"
#include "backend/connection/nakama_module_data.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterBackendTypes() {
    // The quoted names are what documents are matched by, so renaming a member is harmless while
    // changing its text is not.
    di::RegisterDataAsset<NakamaModuleDataSO>("NakamaModuleDataSO")
        .Field("data", &NakamaModuleDataSO::data);
    di::RegisterDataAsset<NakamaAuthTokens>("NakamaAuthTokens")
        .Field("SocialAuthTokenKey", &NakamaAuthTokens::SocialAuthTokenKey)
        .Field("SocialRefreshTokenKey", &NakamaAuthTokens::SocialRefreshTokenKey)
        .Field("DeviceAuthTokenKey", &NakamaAuthTokens::DeviceAuthTokenKey)
        .Field("DeviceRefreshTokenKey", &NakamaAuthTokens::DeviceRefreshTokenKey)
        .Field("DeviceIdKey", &NakamaAuthTokens::DeviceIdKey);
}

}  // namespace pev
