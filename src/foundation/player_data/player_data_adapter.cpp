/*
 * Moves old save files into the save folder, row by row, with the file system itself as the record
 * of progress: a row whose old file is gone counts as done. The constructor starts the conversion,
 * which passes each table row to a handler that deletes the file, moves it, or settles a clash
 * with a file already at the destination. Each step reports success as a bool, and these results
 * together decide whether the preference that ends the work is set.
 */
#include "foundation/player_data/player_data_adapter.h"

#include <utility>

#include <fmt/format.h>

#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "platform/base/file_system.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"

namespace pev {

namespace {
constexpr const char* kLogPrefix = "PlayerDataAdapter | ";
}  // namespace

// Once the preference exists, whatever its value, the constructor leaves early: the path stays
// empty and no file is touched.
PlayerDataAdapter::PlayerDataAdapter() : _encryptor(SaveKeySetting::Value()) {
    if (engine::Preferences::HasKey(kConvertedKey)) {
        engine::Debug::Log(kAlreadyConverted);
        return;
    }
    // Must be set before Convert, which builds the folder path and both paths of a row from it.
    _filePath = engine::Application::persistentDataPath();
    Convert();
}

// The two flags choose the handling: (true, false) is moved as it stands, (false, true) is
// deleted, and (false, false), which only etdm.json has, is encrypted on the way. Deleted rows
// carry an empty new name. Some rows keep their name, which is no clash because the destination is
// a subfolder. Destination names must stay unique, or two rows would compete for one file.
std::vector<PlayerDataAdapter::FileSetup> PlayerDataAdapter::FileTable() {
    return {
        {"playerData.json", "pyr.json", true, false},
        {"coreData.json", "crd.json", true, false},
        {"lifeData.json", "", false, true},
        {"conceptData.json", "cpt.json", true, false},
        {"crownData.json", "cwd.json", true, false},
        {"dailyRewardData.json", "", false, true},
        {"etdm.json", "etdm.json", false, false},
        {"rewardedAdLifeShopData.json", "", false, true},
        {"rewardedAdPlayOnData.json", "", false, true},
        {"rewardedAdPrePlayData.json", "", false, true},
        {"tutorialData.json", "tol.json", true, false},
        {"settingsData.json", "sts.json", true, false},
        {"interstitialShownData.json", "isw.json", true, false},
        {"segmentationData.json", "", false, true},
        {"dailyEventData.json", "det.json", true, false},
        {"iapCampaignData.json", "icn.json", true, false},
        {"rewardedCampaignData.json", "rcn.json", true, false},
        {"rewardedBannerData.json", "rbr.json", true, false},
        {"removeadsData.json", "rva.json", true, false},
        {"playonData.json", "pon.json", true, false},
        {"campaignTheme.json", "cte.json", true, false},
        {"battlePassData.json", "bps.json", true, false},
        {"analyticsData.json", "als.json", true, false},
        {"piggybankData.json", "pgbk.json", true, false},
        {"lrdm.json", "lrdm.json", true, false},
        {"wsdm.json", "wsdm.json", true, false},
        {"ndra", "ndra.json", true, false},
        {"srdm", "srdm.json", true, false},
    };
}

void PlayerDataAdapter::Convert() {
    engine::Debug::Log(kConvertStarting);
    _fileSetup = FileTable();
    const std::string folder = Path::Combine(_filePath, SaveFile::kFolderName);
    // The folder has to exist before a row can be moved into it. Returning here leaves the
    // preference unset, so the next start tries again.
    if (!Directory::Create(folder)) {
        engine::Debug::LogError(
            fmt::format("{}The folder {} cannot be created ({}); the old save "
                        "files stay where they are until the next start.",
                        kLogPrefix, folder, File::LastError()));
        return;
    }
    bool allDone = true;
    for (const auto& row : _fileSetup) {
        // A failure is only remembered, so the remaining rows still get their turn in this run.
        if (!HandleRow(row)) allDone = false;
    }
    if (!allDone) {
        engine::Debug::LogError(
            fmt::format("{}Some old save files were not converted; they are tried again at the "
                        "next start.",
                        kLogPrefix));
        return;
    }
    engine::Debug::Log(kConvertCompleted);
    // Set last, and only when each row reported success. A stop before this point just repeats the
    // pass, in which finished rows find no old file and cost one existence check.
    engine::Preferences::SetInt(kConvertedKey, 1);
}

bool PlayerDataAdapter::HandleRow(const FileSetup& row) {
    const std::string oldPath = Path::Combine(_filePath, row.OldName);
    // Covers both a model that was never saved and a row finished in an earlier run.
    if (!File::Exists(oldPath)) return true;
    // Handled before the destination path is built, because the empty new name of these rows would
    // not name a file there.
    if (row.WillBeDelete) {
        if (File::Delete(oldPath)) return true;
        engine::Debug::LogError(fmt::format("{}The old file {} cannot be deleted ({}).", kLogPrefix,
                                            oldPath, File::LastError()));
        return false;
    }
    const std::string newPath =
        Path::Combine(Path::Combine(_filePath, SaveFile::kFolderName), row.NewName);
    // A move would silently replace a file already at the destination.
    if (File::Exists(newPath)) return ResolveBothPresent(row, oldPath, newPath);
    return MoveToDestination(row, oldPath, newPath);
}

bool PlayerDataAdapter::MoveToDestination(const FileSetup& row, const std::string& oldPath,
                                          const std::string& newPath) {
    // A file already in the save format only needs a rename. Writing it through the encryptor as
    // well would encrypt it twice.
    if (row.Encrypted) {
        if (File::Move(oldPath, newPath)) return true;
        engine::Debug::LogError(fmt::format("{}The old file {} cannot be moved to {} ({}).",
                                            kLogPrefix, oldPath, newPath, File::LastError()));
        return false;
    }
    // Written encrypted to the destination first and deleted after: a stop in between leaves
    // the plain file and, at most, its encrypted twin, never a file encrypted twice.
    const auto text = File::ReadAllText(oldPath);
    // Unreadable text ends the row before anything is written, so an empty file never takes the
    // place of the real one.
    if (!text) {
        engine::Debug::LogError(fmt::format("{}The old file {} cannot be read ({}).", kLogPrefix,
                                            oldPath, File::LastError()));
        return false;
    }
    if (auto written = SaveFile::WriteText(newPath, *text, _encryptor); !written) {
        engine::Debug::LogError(fmt::format("{}The old file {} cannot be written to {} ({}).",
                                            kLogPrefix, oldPath, newPath, written.Error()));
        return false;
    }
    // The row is done only when the plain file is gone. If the delete fails, the next start finds
    // both files and, as the destination was written later, puts the plain one aside with the .old
    // suffix.
    if (File::Delete(oldPath)) return true;
    engine::Debug::LogError(
        fmt::format("{}The old file {} was converted to {} but cannot be "
                    "deleted ({}).",
                    kLogPrefix, oldPath, newPath, File::LastError()));
    return false;
}

// Keeps both files, and the modification times decide which one takes the destination. With the
// old file at 2000 and the destination at 1000, the old one wins; at 1000 and 1000 the destination
// stays.
bool PlayerDataAdapter::ResolveBothPresent(const FileSetup& row, const std::string& oldPath,
                                           const std::string& newPath) {
    const std::string keptPath = newPath + kOldSuffix;
    const auto oldTime = File::LastWriteTimeUtcUnixMs(oldPath);
    const auto newTime = File::LastWriteTimeUtcUnixMs(newPath);
    // Both times must be known and the old one strictly later. A time that cannot be read
    // therefore leaves the destination in place.
    const bool oldWins = oldTime && newTime && *oldTime > *newTime;
    if (oldWins) {
        // The destination goes aside first: a stop before the old file arrives leaves the
        // old file to be moved again at the next start.
        if (!File::Move(newPath, keptPath)) {
            engine::Debug::LogError(fmt::format("{}The file {} cannot be kept as {} ({}).",
                                                kLogPrefix, newPath, keptPath, File::LastError()));
            return false;
        }
        // The destination name is free by now, so this is the same move or encryption as for a row
        // without a clash.
        if (!MoveToDestination(row, oldPath, newPath)) return false;
        engine::Debug::LogWarning(
            fmt::format("{}Both {} and {} exist; the newer {} is kept as {} and the other as {}.",
                        kLogPrefix, oldPath, newPath, oldPath, newPath, keptPath));
        return true;
    }
    // The destination is not touched here. Renaming the old file also takes it out of the table's
    // view, so a later pass counts the row as done.
    if (!File::Move(oldPath, keptPath)) {
        engine::Debug::LogError(fmt::format("{}The old file {} cannot be kept as {} ({}).",
                                            kLogPrefix, oldPath, keptPath, File::LastError()));
        return false;
    }
    engine::Debug::LogWarning(
        fmt::format("{}Both {} and {} exist; {} is kept and the old file is kept as {}.",
                    kLogPrefix, oldPath, newPath, newPath, keptPath));
    return true;
}

}  // namespace pev
