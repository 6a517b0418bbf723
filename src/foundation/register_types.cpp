/*
 * Registers the foundation components, one data asset and one enum under text names, so that they
 * can be found by name. Each chain gives a type its name and then pairs field names with member
 * pointers. The compiler checks the pointers but not the texts, so a renamed member stops the
 * build while its text silently keeps the old spelling. The localization types are added by a
 * function of their own, called in the middle of the list.
 */
#include "foundation/register_types.h"

#include "foundation/behaviours/delayed_instantiator.h"
#include "foundation/camera/camera_adjuster.h"
#include "foundation/camera/camera_size_settings.h"
#include "foundation/camera/camera_size_validator.h"
#include "foundation/camera/map_canvas_init_scaler.h"
#include "foundation/connectivity/internet_connection_listener.h"
#include "foundation/device/low_memory_handler.h"
#include "foundation/fly_text/fly_text.h"
#include "foundation/frame_rate/target_framerate_setter.h"
#include "foundation/legacy_twins/delayed_instantiator.h"
#include "foundation/legacy_twins/low_memory_handler.h"
#include "foundation/lifecycle/app_pause_listener.h"
#include "foundation/localization/localization_types.h"
#include "foundation/network_time/day_change_listener_utc.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/network_time/ntp_client.h"
#include "foundation/routines/coroutine_runner.h"
#include "platform/di/injectable_registry.h"
#include "platform/engine/serialization.h"

namespace pev {

// Field texts here are spelled exactly like their members, underscores and capitals included, as
// in "_delay" or "NtpServer". A member pointer also needs access, so a listed member must be
// public or its class must befriend this function.
void RegisterFoundationTypes() {
    // A component without a Field call exposes no fields by name through this list; the same goes
    // for LowMemoryHandler and CoroutineRunner below.
    di::RegisterComponent<AppPauseListener>("AppPauseListener");
    di::RegisterComponent<CameraAdjuster>("CameraAdjuster")
        .Field("mainCamera", &CameraAdjuster::mainCamera)
        .Field("cameraSettings", &CameraAdjuster::cameraSettings)
        .Field("testScreenWidth", &CameraAdjuster::testScreenWidth)
        .Field("testScreenHeight", &CameraAdjuster::testScreenHeight);
    // The one type here registered as a data asset instead of a component. Its width, height and
    // camera size come in min and max pairs, so a new limit usually needs both entries.
    di::RegisterDataAsset<CameraSizeSettings>("CameraSizeSettings")
        .Field("minResolutionWidth", &CameraSizeSettings::minResolutionWidth)
        .Field("minResolutionHeight", &CameraSizeSettings::minResolutionHeight)
        .Field("maxResolutionWidth", &CameraSizeSettings::maxResolutionWidth)
        .Field("maxResolutionHeight", &CameraSizeSettings::maxResolutionHeight)
        .Field("minCameraSize", &CameraSizeSettings::minCameraSize)
        .Field("maxCameraSize", &CameraSizeSettings::maxCameraSize);
    di::RegisterComponent<CameraSizeValidator>("CameraSizeValidator")
        .Field("_mainCamera", &CameraSizeValidator::_mainCamera)
        .Field("_uiCamera", &CameraSizeValidator::_uiCamera);
    // Two classes share this name in different namespaces. The "Common." prefix keeps their
    // registered names apart, and this one lists _destroyLater in addition to a delay and a
    // prefab.
    di::RegisterComponent<common::DelayedInstantiator>("Common.DelayedInstantiator")
        .Field("_delay", &common::DelayedInstantiator::_delay)
        .Field("_prefab", &common::DelayedInstantiator::_prefab)
        .Field("_destroyLater", &common::DelayedInstantiator::_destroyLater);
    // This twin lists five fields, while the LowMemoryHandler registered further down lists none.
    // Entries must not be copied from one to the other.
    di::RegisterComponent<common::LowMemoryHandler>("Common.LowMemoryHandler")
        .Field("_defaultFpsOnLowMemory", &common::LowMemoryHandler::_defaultFpsOnLowMemory)
        .Field("_androidFpsOnLowMemory", &common::LowMemoryHandler::_androidFpsOnLowMemory)
        .Field("_iosFpsOnLowMemory", &common::LowMemoryHandler::_iosFpsOnLowMemory)
        .Field("_gcCollectOnLowMemory", &common::LowMemoryHandler::_gcCollectOnLowMemory)
        .Field("_unloadAssetsOnLowMemory", &common::LowMemoryHandler::_unloadAssetsOnLowMemory);
    // The twin outside the common namespace: its members have no leading underscore, so the field
    // texts differ from those of the prefixed entry as well.
    di::RegisterComponent<DelayedInstantiator>("DelayedInstantiator")
        .Field("delay", &DelayedInstantiator::delay)
        .Field("prefab", &DelayedInstantiator::prefab);
    di::RegisterComponent<LowMemoryHandler>("LowMemoryHandler");
    di::RegisterComponent<MapCanvasInitScaler>("MapCanvasInitScaler")
        .Field("rect", &MapCanvasInitScaler::rect);
    di::RegisterComponent<TargetFramerateSetter>("TargetFramerateSetter")
        .Field("targetFramerate", &TargetFramerateSetter::targetFramerate)
        .Field("lowMemoryTargetFramerate", &TargetFramerateSetter::lowMemoryTargetFramerate);
    // The first two field names also appear on DayChangeListenerUtc. They do not collide, since
    // each chain belongs to its own type and points at that type's members.
    di::RegisterComponent<InternetConnectionListener>("InternetConnectionListener")
        .Field("updatePeriod", &InternetConnectionListener::updatePeriod)
        .Field("syncWithOthers", &InternetConnectionListener::syncWithOthers)
        .Field("minRetryDelay", &InternetConnectionListener::minRetryDelay)
        .Field("maxRetryDelay", &InternetConnectionListener::maxRetryDelay)
        .Field("maxRetryAttempts", &InternetConnectionListener::maxRetryAttempts)
        .Field("timeout", &InternetConnectionListener::timeout)
        .Field("_disableConnection", &InternetConnectionListener::_disableConnection)
        .Field("probeUrl", &InternetConnectionListener::probeUrl);
    di::RegisterComponent<FlyText>("FlyText").Field("Localization", &FlyText::Localization);
    // A change to a localization type belongs in that function, not in this list.
    RegisterLocalizationTypes();
    di::RegisterComponent<DayChangeListenerUtc>("DayChangeListenerUtc")
        .Field("updatePeriod", &DayChangeListenerUtc::updatePeriod)
        .Field("syncWithOthers", &DayChangeListenerUtc::syncWithOthers);
    // Pairs each text with its enumerator, because the language does not supply enumerator names
    // here. A new enumerator needs its own row, and reordering the enum leaves the texts correct
    // since the pairs go by name.
    engine::RegisterEnum<TestUserTimeOption>({
        {"NetworkTime", TestUserTimeOption::NetworkTime},
        {"DeviceTime", TestUserTimeOption::DeviceTime},
        {"DeviceTimeAsNetworkTime", TestUserTimeOption::DeviceTimeAsNetworkTime},
    });
    di::RegisterComponent<NetworkTimeManager>("NetworkTimeManager")
        .Field("isUsingNetworkTime", &NetworkTimeManager::isUsingNetworkTime)
        .Field("testUserTimeOptionPreference", &NetworkTimeManager::testUserTimeOptionPreference)
        .Field("timeout", &NetworkTimeManager::timeout);
    // The field texts mix capitalised and lower-case first letters because the members do; evening
    // them out here alone would break the match.
    di::RegisterComponent<NtpClient>("NtpClient")
        .Field("NtpServer", &NtpClient::NtpServer)
        .Field("ntpServerPort", &NtpClient::ntpServerPort)
        .Field("DefaultNtpTimeout", &NtpClient::DefaultNtpTimeout);
    di::RegisterComponent<CoroutineRunner>("CoroutineRunner");
}

}  // namespace pev
