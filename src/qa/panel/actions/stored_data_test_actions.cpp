#include "qa/panel/actions/stored_data_test_actions.h"

#include <utility>
#include <vector>

#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

void StoredDataTestActions::ClearDeviceData() {
    if (engine::Preferences::IsOpen()) {
        engine::Preferences::DeleteAll();
        engine::Preferences::Save();
    }
    const std::string& data = engine::Application::persistentDataPath();
    DeleteFilesIn(data);
    const std::string backups = Path::Combine(data, kBackupFolder);
    if (Directory::Exists(backups)) DeleteFilesIn(backups);
}

void StoredDataTestActions::DeleteFilesIn(const std::string& folder) {
    // "*" leaves out names that start with a dot; those go too.
    std::vector<std::string> files = Directory::GetFiles(folder, "*");
    for (auto& hidden : Directory::GetFiles(folder, ".*")) files.push_back(std::move(hidden));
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
