#include "foundation/device/app_variables.h"

#include <fmt/format.h>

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
            if (IosId().empty()) {
                engine::Debug::LogError("AppVariables | The iOS store id is not set.");
                return {};
            }
            return fmt::format(fmt::runtime(kIosStoreLinkFormat), IosId());
        case engine::RuntimePlatform::Android:
            return fmt::format(fmt::runtime(kAndroidStoreLinkFormat),
                               engine::Application::identifier());
        default:
            engine::Debug::Log(
                fmt::format(fmt::runtime(kMarketUriNotSetFormat), PlatformName(platform)));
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
