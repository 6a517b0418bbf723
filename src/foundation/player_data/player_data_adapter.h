#pragma once

#include <string>
#include <vector>

#include "foundation/save/pev_encryptor.h"

namespace pev {

// Brings an installation from the old save layout (each model in its own file directly in
// the data folder, some of them plain) to the "PD" folder, once: the work runs when the
// adapter is made, and the preference "PlayerDataAdapterConverted" records that every row
// is done. It runs before the first scene, so the files are in place before any data
// handler reads its file.
//
// Each row stands alone: a row that fails is logged and tried again at the next start while
// the rows after it still move. A player's file is never lost and never encrypted twice: a
// plain file is written encrypted straight to its destination (atomically) and only then
// deleted, and when both the old file and its destination exist, the newer one is kept at
// the destination and the other beside it as destination + ".old".
class PlayerDataAdapter {
  public:
    static constexpr const char* kConvertedKey = "PlayerDataAdapterConverted";
    static constexpr const char* kOldSuffix = ".old";
    static constexpr const char* kAlreadyConverted =
        "PlayerDataAdapter | Maintenance data already converted.";
    static constexpr const char* kConvertStarting =
        "PlayerDataAdapter | Maintenance data convert starting...";
    static constexpr const char* kConvertCompleted = "PlayerDataAdapter | Convert completed.";

    // One old file: its name in the data folder, its name in "PD" (empty for a row that
    // deletes), whether it is already in the save-file format, and whether it is deleted
    // instead of moved.
    struct FileSetup {
        FileSetup(std::string oldName, std::string newName, bool encrypted, bool willBeDelete)
            : OldName(std::move(oldName)),
              NewName(std::move(newName)),
              Encrypted(encrypted),
              WillBeDelete(willBeDelete) {}
        std::string OldName;
        std::string NewName;
        bool Encrypted;
        bool WillBeDelete;
    };

    // Runs the conversion unless it is recorded as done.
    PlayerDataAdapter();

    // The old files in the order they are handled.
    static std::vector<FileSetup> FileTable();

  private:
    void Convert();
    // True when the row is done (nothing to do counts as done).
    bool HandleRow(const FileSetup& row);
    bool MoveToDestination(const FileSetup& row, const std::string& oldPath,
                           const std::string& newPath);
    bool ResolveBothPresent(const FileSetup& row, const std::string& oldPath,
                            const std::string& newPath);

    std::vector<FileSetup> _fileSetup;
    PevEncryptor _encryptor;
    std::string _filePath;
};

}  // namespace pev
