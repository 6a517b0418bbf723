#pragma once

#include <string>

namespace pev {

// Wipes the device's stored data for a fresh start: every preference and each file directly
// in the data folder and in its "Nkmbckp" folder. Subfolders and what they hold stay (the
// saves in "PD" among them).
struct StoredDataTestActions {
    static constexpr const char* kBackupFolder = "Nkmbckp";
    static constexpr const char* kFileDeleted = "File deleted ";

    static void ClearDeviceData();
    // The files directly in `folder`; a file that cannot be deleted is logged.
    static void DeleteFilesIn(const std::string& folder);
};

}  // namespace pev
