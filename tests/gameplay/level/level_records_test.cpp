/*
 * Pins down the plain data records of a level and the power-up gate: what a default-built record
 * holds, where each constructor argument lands, and that the gate answers no to what it is asked
 * here. The tests share no state. One helper covers the base fields, both for LevelEndData itself
 * and for the Vared3A record passed as its base.
 */
#include <gtest/gtest.h>

#include "gameplay/level/gameplay_data_model.h"
#include "gameplay/level/level_end_data.h"
#include "gameplay/level/level_end_data_vared3a.h"
#include "gameplay/level/level_info_base.h"
#include "gameplay/level/move_modifier_data.h"
#include "gameplay/level/vared3a_can_spawn_power_ups.h"

namespace pev {
namespace {

// Takes the base by const reference, so the same list serves the derived record. A new base field
// has to be added to the list, or its default goes unchecked.
void ExpectBaseFieldsZero(const LevelEndData& d) {
    for (int value : {d.totalMoveCount, d.remainingMove, d.playAttempt, d.previousCrownStage,
                      d.newCrownStage, d.level, d.revisionNumber, d.coinFromGameWin, d.subLevel}) {
        EXPECT_EQ(value, 0);
    }
}

TEST(LevelRecordsTest, AFreshLevelEndRecordIsAllZero) {
    ExpectBaseFieldsZero(LevelEndData{});
    const LevelEndDataVared3A record;
    ExpectBaseFieldsZero(record);
    EXPECT_EQ(record.LevelTime, 0.0f);
    EXPECT_EQ(record.MaxLevelTime, 0.0f);
    EXPECT_FALSE(record.IsLevelTimeEnded);
    EXPECT_FALSE(record.IsOutOfSpace);
    EXPECT_TRUE(record.CollectedGoalsData.empty());
    EXPECT_EQ(record.LevelStar, 0);
    EXPECT_EQ(record.GameState, GameState::Blank);
}

TEST(LevelRecordsTest, GameplayDataModelDefaults) {
    const GameplayDataModel model;
    EXPECT_EQ(model.MaxGameFailCount, 3);
    EXPECT_EQ(model.MaxMoveCount, 0);
    EXPECT_EQ(GameplayDataModel(25).MaxMoveCount, 25);
    EXPECT_EQ(GameplayDataModel(25).MaxGameFailCount, 3);
}

TEST(LevelRecordsTest, LevelInfoCopiesAllThreeFields) {
    LevelInfoBase info;
    info.CopyFrom(LevelInfoBase{12, 3, 40});
    EXPECT_EQ(info.LevelNumber, 12);
    EXPECT_EQ(info.RevisionNumber, 3);
    EXPECT_EQ(info.MoveLimit, 40);
}

TEST(LevelRecordsTest, MoveModifierConstructorsPlaceEachArgument) {
    // The five numbers all differ, so two swapped arguments would show.
    const LevelMoveModifierData modifier(7, "1.4.0", 2, 5, 9, 3);
    EXPECT_EQ(modifier.LevelNo, 7);
    EXPECT_EQ(modifier.AppVersion, "1.4.0");
    EXPECT_EQ(modifier.RevisionNo, 2);
    EXPECT_EQ(modifier.SegmentNo, 5);
    EXPECT_EQ(modifier.MoveRevisionNo, 9);
    EXPECT_EQ(modifier.AdditiveMove, 3);
    EXPECT_TRUE(modifier.platform.empty());
    const MoveModifierData data(30, 33, modifier);
    EXPECT_EQ(data.TotalMove, 30);
    EXPECT_EQ(data.CalculatedMove, 33);
    EXPECT_EQ(data.LevelMoveModifier.AdditiveMove, 3);
}

TEST(LevelRecordsTest, ThisGameNeverWaitsForPowerUpsToSpawn) {
    Vared3ACanSpawnPowerUps gate;
    const ICanSpawnPowerUps& asked = gate;
    for (auto source : {MPPowerUpSource::None, MPPowerUpSource::RewardedVideo,
                        MPPowerUpSource::Crown, MPPowerUpSource::MenuPlay}) {
        EXPECT_FALSE(asked.WillSpawn(source));
    }
    EXPECT_FALSE(asked.CanSpawnPowerUps(0));
    EXPECT_FALSE(asked.CanSpawnPowerUps(3));
    // Set on the concrete gate and read back through the interface: the answer must stay false
    // even after true was set.
    gate.SetIsSpawningPowerUps(true);
    EXPECT_FALSE(asked.IsSpawningPowerUps());
}

}  // namespace
}  // namespace pev
