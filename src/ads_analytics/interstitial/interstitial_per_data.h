/*
 * Holds the data that paces interstitials and the initializer that supplies it. A versioned
 * InterstitialPerData carries one record per deep-link label, and each record has switches, an
 * opening level, blocked levels and time ranges. The show gate copies out the record that matches
 * its label and decides by it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/save/i_has_version.h"
#include "platform/base/json_fields.h"
#include "platform/di/injection.h"
#include "startup/remote_data/remote_service_data_initializer.h"

namespace pev {
namespace interstitial {

// Pacing of one range of levels: the gameplay seconds needed since the last full-screen ad.
struct LevelRange {
    // Both ends belong to the range: 1 to 20 covers level 20 too.
    std::int32_t StartRange = 0;
    std::int32_t EndRange = 0;
    float Time = 0;

    PEV_JSON_FIELDS(LevelRange, StartRange, EndRange, Time)
};

}  // namespace interstitial

// The interstitial rules of one deep-link segment ("Default" for players without one).
struct InterstitialPerTime {
    std::string DeepLinkLabel;
    // The main switch. A default-built record has it off, so a blank record refuses every
    // interstitial.
    bool ShowInterstitial = false;
    bool ShowInterstitialOnLevelFail = false;
    bool ShowInterstitialOnLevelWin = false;
    std::vector<std::int32_t> BlockedLevels;
    // Keep these in ascending order: the gate applies the last entry's time to levels past its
    // end.
    std::vector<interstitial::LevelRange> LevelRanges;
    // The gate refuses up to and including this level: with 10, level 11 is the first that can
    // pass.
    std::int32_t OpeningLevel = 0;

    PEV_JSON_FIELDS(InterstitialPerTime, DeepLinkLabel, ShowInterstitial,
                    ShowInterstitialOnLevelFail, ShowInterstitialOnLevelWin, BlockedLevels,
                    LevelRanges, OpeningLevel)
};

class InterstitialPerData : public IHasVersion {
  public:
    InterstitialPerData() = default;
    InterstitialPerData(std::int32_t version, std::vector<InterstitialPerTime> interstitialPerTime)
        : version(version), InterstitialPerTime(std::move(interstitialPerTime)) {}

    int Version() const override { return version; }

    std::int32_t version = 0;
    // The member hides the type of the same name inside the class, hence the pev:: in front of the
    // type.
    std::vector<pev::InterstitialPerTime> InterstitialPerTime;

    PEV_JSON_FIELDS(InterstitialPerData, version, InterstitialPerTime)
};

// Adds only names to the shared initializer: the saved file, the remote key and the bundled
// resource.
class InterstitialShowPerDataInitializer
    : public RemoteServiceDataInitializer<InterstitialPerData> {
  public:
    static constexpr const char* kPersistentFileName = "intscon";
    static constexpr const char* kRemoteConfigKey = "AdsPerTimeData";
    static constexpr const char* kResourcesFilePath = "AdsPerTimeData";

    PEV_INJECT(InterstitialShowPerDataInitializer, PathData pathData)
        : RemoteServiceDataInitializer(std::move(pathData)) {}
};

}  // namespace pev
