/*
 * Builds the store link for the running platform, and returns an empty string where there is none.
 * The iOS id lives in one function-local static, shared by its setter, its getter and MarketUri.
 */
#include "foundation/device/app_variables.h"

#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"

namespace pev {

namespace {

std::string& IosId() {
    static std::string id;
    return id;
}

}  // namespace

std::string AppVariables::MarketUri() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    switch (platform) {
        case engine::RuntimePlatform::IPhonePlayer:
            // SetIosAppStoreId must have run before this point; without an id the link would name
            // no app, so callers get an empty string.
            if (IosId().empty()) {
                engine::Debug::LogError("AppVariables | The iOS store id is not set.");
                return {};
            }
            return Format(kIosStoreLinkFormat, IosId());
        case engine::RuntimePlatform::Android:
            return Format(kAndroidStoreLinkFormat, engine::Application::identifier());
        default:
            engine::Debug::Log(Format(kMarketUriNotSetFormat, PlatformName(platform)));
            return {};
    }
}

const std::string& AppVariables::IosAppStoreId() {
    return IosId();
}

void AppVariables::SetIosAppStoreId(std::string id) {
    IosId() = std::move(id);
}

const char* AppVariables::PlatformName(engine::RuntimePlatform platform) {
    return engine::Application::PlatformName(platform);
}

}  // namespace pev
