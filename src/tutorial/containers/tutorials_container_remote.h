#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/path_data.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {

class TutorialAbstract;

// The tutorials due on one level, in the order they become due.
struct TutorialRemoteData {
    std::int32_t level = 0;
    std::vector<std::string> tutorials;

    PEV_JSON_FIELDS(TutorialRemoteData, level, tutorials)
};

// The remote tutorial schedule, in ascending level order: which map tutorials are due on
// which level, and the opening level of the features that ask for their name. Lookups are
// linear and the first match wins.
class TutorialsContainerRemote : public IHasVersion {
  public:
    TutorialsContainerRemote() = default;
    TutorialsContainerRemote(std::int32_t version, std::vector<TutorialRemoteData> data)
        : version(version), tutorialsRemoteData(std::move(data)) {}

    int Version() const override { return version; }

    const std::vector<TutorialRemoteData>& GetAllTutorials() const { return tutorialsRemoteData; }
    // The names of the first entry with that level (the list itself); false and null without.
    bool TryGetGivenLevelTutorials(std::int32_t level,
                                   const std::vector<std::string>*& tutorials) const;
    // The level of the first entry naming the tutorial; 0 (open from the first level) when
    // none does. Names compare exactly.
    std::int32_t GetTutorialLevel(const std::string& tutorialName) const;
    std::int32_t GetTutorialLevel(const TutorialAbstract& tutorial) const;

    std::int32_t version = 0;
    std::vector<TutorialRemoteData> tutorialsRemoteData;

    PEV_JSON_FIELDS(TutorialsContainerRemote, version, tutorialsRemoteData)
};

// The schedule from its cache or the built-in default at once, replaced once by a remote
// copy of a higher version. Readers take CurrentData() whenever they ask.
class TutorialsContainerRemoteInitializer
    : public RemoteServiceDataInitializer<TutorialsContainerRemote> {
  public:
    static constexpr const char* kPersistentFileName = "tutorialsContainerRemote";
    static constexpr const char* kRemoteConfigKey = "TutorialsContainerRemote";
    static constexpr const char* kResourcesFilePath = "TutorialsContainerRemote";

    PEV_INJECT(TutorialsContainerRemoteInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
