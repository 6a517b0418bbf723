/*
 * Creates and removes temporary folders, and can point the app's data path and preferences at one.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/engine/application.h"
#include "platform/engine/preferences.h"

namespace pev::test {

TempFolder::TempFolder() {
    // mkdtemp replaces the X characters in place with a unique ending, so it needs a writable
    // string, which then holds the real path.
    std::string tmpl = (std::filesystem::temp_directory_path() / "pevrona-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempDataFolder::TempDataFolder() : previous_(engine::Application::persistentDataPath()) {
    engine::Application::SetPersistentDataPath(Path());
    engine::Preferences::Open(Path());
}

TempDataFolder::~TempDataFolder() {
    // This destructor runs before the base class's, so the store is closed before its folder is
    // deleted.
    engine::Preferences::Close();
    engine::Application::SetPersistentDataPath(previous_);
}

}  // namespace pev::test
