#pragma once

#include <memory>
#include <string>

#include "backend/auth/nakama_authenticator.h"
#include "platform/di/injection.h"
#include "platform/tasks/task.h"

namespace pev {

// Wipes the device's stored data for a fresh start: every preference and each file directly
// in the data folder and in its "Nkmbckp" folder. Subfolders and what they hold stay (the
// saves in "PD" among them). With the server account deleted first, the app then quits.
class StoredDataTestActions {
  public:
    static constexpr const char* kBackupFolder = "Nkmbckp";
    static constexpr const char* kFileDeleted = "File deleted ";
    static constexpr const char* kDeleteFailed = "Nakama | Test user data couldnt delete. Error :";

    PEV_INJECT(StoredDataTestActions, di::Optional<NakamaAuthenticator> nakamaAuthenticator);

    // The server account of the device's session goes, then the device's data, then the app
    // ends. Any failure is logged and the app keeps running with what is left.
    tasks::Task<> DeleteNakamaAllData();

    static void ClearDeviceData();
    // The files directly in `folder`; a file that cannot be deleted is logged.
    static void DeleteFilesIn(const std::string& folder);

  private:
    std::shared_ptr<NakamaAuthenticator> _nakamaAuthenticator;
};

}  // namespace pev
