/*
 * Makes the audio, haptic and notification installers known to the injectable registry by name, so
 * that data can create them and fill their fields. Nothing is bound here; that waits for
 * InstallBindings on an instance.
 */
#include "app/installers/ui/register_ui_installer_types.h"

#include "app/installers/ui/audio_manager_installer.h"
#include "app/installers/ui/haptic_installers.h"
#include "app/installers/ui/notification_installers.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterUiInstallerTypes() {
    // audio
    di::RegisterComponent<AudioManagerInstaller>("AudioManagerInstaller")
        .Field("_gameAudio", &AudioManagerInstaller::_gameAudio);

    // haptics
    di::RegisterComponent<GameplayHapticControllerInstaller>("GameplayHapticControllerInstaller");
    di::RegisterDataAsset<GamePlayHapticDataInstaller>("GamePlayHapticDataInstaller")
        .Field("gamePlayHapticDataHolder", &GamePlayHapticDataInstaller::gamePlayHapticDataHolder);

    // notifications
    di::RegisterComponent<NotificationCenterLocalInstaller>("NotificationCenterLocalInstaller")
        .Field("projectName", &NotificationCenterLocalInstaller::projectName);
    // The list is declared in the base class MultipleLocalNotificationInstaller, so this member
    // pointer has the base's type although it is written through the derived class.
    di::RegisterDataAsset<LocalNotificationWelcomeBackInstaller>(
        "LocalNotificationWelcomeBackInstaller")
        .Field("multipleNotificationModelList",
               &LocalNotificationWelcomeBackInstaller::multipleNotificationModelList);
    // The installer clones the template this field supplies, so data has to set it.
    di::RegisterComponent<RemoteNotificationRegistrationInstaller>(
        "RemoteNotificationRegistrationInstaller")
        .Field("remoteNotificationRegistration",
               &RemoteNotificationRegistrationInstaller::remoteNotificationRegistration);
}

}  // namespace pev
