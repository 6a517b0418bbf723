/*
 * Wipes what the app has stored on the device and, on request, the game-server account before it.
 * The server step runs first and the app quits last, so a failed server call leaves the device
 * data in place. The wipe itself covers the preferences and then the files of two folders, one
 * file at a time.
 */
#include "qa/panel/actions/stored_data_test_actions.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/exception_text.h"
#include "platform/engine/preferences.h"
#include "qa/panel/actions/panel_numbers.h"

namespace pev {

StoredDataTestActions::StoredDataTestActions(di::Optional<NakamaAuthenticator> nakamaAuthenticator)
    : _nakamaAuthenticator(std::move(nakamaAuthenticator).Get()) {}

tasks::Task<> StoredDataTestActions::DeleteNakamaAllData() {
    // Held by the run itself: the panel may go with its scene while the server answers.
    std::shared_ptr<NakamaAuthenticator> authenticator = _nakamaAuthenticator;
    if (!authenticator) {
        PanelNumbers::LogMissing("DeleteNakamaAllData", "game-server sign-in");
        co_return;
    }
    std::string failure;
    try {
        // If this throws, control jumps to the catch: the device is not wiped and the app does not
        // quit.
        co_await authenticator->DeleteAccountTestHelper();
        ClearDeviceData();
        engine::Application::Quit();
    } catch (...) {
        failure = engine::ExceptionText(std::current_exception());
    }
    if (!failure.empty()) engine::Debug::LogError(kDeleteFailed + failure);
}

void StoredDataTestActions::ClearDeviceData() {
    // Preferences that are not open are left out, and the files are still deleted.
    if (engine::Preferences::IsOpen()) {
        engine::Preferences::DeleteAll();
        // Writes the deletion out now, since the app may quit right after.
        engine::Preferences::Save();
    }
    const std::string& data = engine::Application::persistentDataPath();
    DeleteFilesIn(data);
    const std::string backups = Path::Combine(data, kBackupFolder);
    // The backup folder may not exist, so it is listed only after this check.
    if (Directory::Exists(backups)) DeleteFilesIn(backups);
}

void StoredDataTestActions::DeleteFilesIn(const std::string& folder) {
    // "*" leaves out names that start with a dot; those go too.
    std::vector<std::string> files = Directory::GetFiles(folder, "*");
    for (auto& hidden : Directory::GetFiles(folder, ".*")) files.push_back(std::move(hidden));
    // The list is complete before the first deletion, so deleting does not disturb the listing. A
    // file that fails is logged and the loop goes on to the next.
    for (const std::string& path : files) {
        const std::string name = Path::GetFileName(path);
        if (File::Delete(path))
            engine::Debug::Log(kFileDeleted + name);
        else
            engine::Debug::LogError("TestPopupManager | Could not delete '" + name +
                                    "': " + File::LastError());
    }
}

}  // namespace pev
