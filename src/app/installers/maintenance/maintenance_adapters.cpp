/*
 * Moves values of the old save layout into the current models in two stages. The constructor only
 * reads the old play-on file into an optional record, and InitializeAsync later runs Convert,
 * which applies the life cap and that record. Two guards limit the work: isInitialized_ covers
 * repeated calls on this object, and the stored preference covers later starts of the app.
 */
#include "app/installers/maintenance/maintenance_adapters.h"

#include <utility>

#include <fmt/format.h>

#include "economy/life/life_controller.h"
#include "foundation/save/pev_encryptor.h"
#include "foundation/save/save_file.h"
#include "foundation/save/save_key_setting.h"
#include "levelend/play_on/play_on_common_data_model.h"
#include "platform/base/composite_format.h"
#include "platform/base/file_system.h"
#include "platform/engine/debug.h"
#include "platform/engine/preferences.h"
#include "platform/tasks/task_utilities.h"
#include "ui/buttons/banners/banner_contracts.h"

namespace pev {

MaintenanceAdapters::MaintenanceAdapters(
    std::shared_ptr<LifeController> lifeController,
    std::shared_ptr<IBattlePassOwnership> battlePassDataModel,
    std::shared_ptr<PlayOnCommonDataModel> playOnCommonDataModel)
    : _lifeController(std::move(lifeController)),
      _battlePassDataModel(std::move(battlePassDataModel)),
      _playOnCommonDataModel(std::move(playOnCommonDataModel)) {
    const std::string path = SaveFile::PathOf(kOldPlayOnFileName);
    // A missing file is an ordinary case: the record stays empty and nothing is logged.
    if (!File::Exists(path)) return;
    // Read into a local first, so the member is filled only after a successful read and a failed
    // one leaves it empty.
    TempPlayOnDataClass old;
    const auto read = SaveFile::ReadInto(path, PevEncryptor(SaveKeySetting::Value()), old);
    if (!read) {
        engine::Debug::LogError(
            fmt::format("{} | The old play-on file {} cannot be read ({}); no old play-on values "
                        "are carried over.",
                        kName, path, read.Error()));
        return;
    }
    _tempPlayOnDataClass = old;
}

tasks::Task<> MaintenanceAdapters::InitializeAsync() {
    if (!isInitialized_) Convert();
    // Set after Convert returns, whether it converted or found the work already done, so
    // IsInitialized becomes true either way.
    isInitialized_ = true;
    return tasks::CompletedTask();
}

void MaintenanceAdapters::Convert() {
    // The key's presence alone decides; its stored value is not looked at.
    if (engine::Preferences::HasKey(kConvertedKey)) {
        engine::Debug::Log(kAlreadyConverted);
        return;
    }
    engine::Debug::Log(kConvertStarting);
    if (_battlePassDataModel && _battlePassDataModel->IsOwned()) {
        _lifeController->SetMaxLife(kBattlePassMaxLife, true);
    }
    // The record is empty when the file was missing or unreadable; the play-on model is then left
    // as it is, and the conversion still counts as completed.
    if (_tempPlayOnDataClass) {
        // Old values replace the model's, defaults included: a record with false and 3 sets the
        // flag to false and the count to 3, and logs "GameFailCount : 3 converted."
        const bool freePlayOn = _tempPlayOnDataClass->HasPlayerGetFreePlayOn();
        _playOnCommonDataModel->SetHasPlayerGetFreePlayOn(freePlayOn);
        engine::Debug::Log(Format(kFreePlayOnConverted, freePlayOn ? "True" : "False"));
        const int failCount = _tempPlayOnDataClass->GameFailCount();
        _playOnCommonDataModel->SetGameFailCount(failCount);
        engine::Debug::Log(Format(kFailCountConverted, failCount));
    }
    engine::Debug::Log(kConvertCompleted);
    // Written last, so a run that stops before this point is repeated at the next start.
    engine::Preferences::SetInt(kConvertedKey, 1);
}

}  // namespace pev
