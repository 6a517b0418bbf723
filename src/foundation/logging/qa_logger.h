#pragma once

#include <memory>
#include <string>

#include "foundation/models/concept_data_model.h"
#include "foundation/models/core_data_model.h"
#include "foundation/models/player_data.h"
#include "foundation/models/settings_data_model.h"
#include "foundation/time/i_date_time_now_provider.h"
#include "platform/di/injection.h"

namespace pev {

// A readable dump of the player's state for QA logs and support replies.
class QALogger {
  public:
    static constexpr const char* NewLine = "\n";
    static constexpr const char* kHeader = "---------QA Log QA ---------\n";
    static constexpr const char* kCalledFrom = "\nThis method called from: ";

    // The clock may be absent: the dump then leaves out its three clock lines.
    PEV_INJECT(QALogger, di::Optional<IDateTimeNowProvider> dateTimeNowProvider,
               std::shared_ptr<PlayerData> playerData, std::shared_ptr<CoreDataModel> coreDataModel,
               std::shared_ptr<SettingsDataModel> settingsDataModel);
    virtual ~QALogger() = default;

    // One information line: the header, `logName`, where it was called from, the dump.
    void CreateQALog(const std::string& methodName, const std::string& logName) const;
    // `log` followed by the dump, one "\n"-ended line per value, and the rooms' lines when
    // the decoration progress is bound. Later subsystems extend it.
    virtual std::string GetPlayerDataLog(const std::string& log) const;

    // For code that builds the logger itself rather than through the container.
    void SetConceptDataModel(std::shared_ptr<ConceptDataModel> model) {
        _conceptDataModel = std::move(model);
    }

  protected:
    // `log` and the player's own lines, without the rooms.
    std::string PlayerLines(const std::string& log) const;
    // "Current Decor Area", the completed quests and the reward flag; empty without the model.
    std::string ConceptLines() const;

    std::shared_ptr<IDateTimeNowProvider> _dateTimeNowProvider;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<CoreDataModel> _coreDataModel;
    std::shared_ptr<SettingsDataModel> _settingsDataModel;
    // Optional: the progress model is bound by the meta game's installer.
    std::shared_ptr<ConceptDataModel> _conceptDataModel;

  private:
    friend struct di::InjectAccess;
    PEV_INJECT_FIELDS(di::Field(&QALogger::_conceptDataModel).Optional())

    std::int64_t Amount(const char* name) const;
    std::string EndTimeLine(const char* label, const char* name) const;
};

}  // namespace pev
