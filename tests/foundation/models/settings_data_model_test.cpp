/*
 * Separates the bare settings model, which starts with zeros and switches off, from the one a
 * provider hands out to a new player, which starts with full volumes and switches on. Its setters
 * raise the change event without comparing values, and the provider's handler writes all settings
 * to "sts" on such an event.
 */
#include "foundation/models/settings_data_model.h"

#include <gtest/gtest.h>

#include "foundation/models/settings_data_provider.h"
#include "foundation/save/save_test_support.h"
#include "platform/base/json_fields.h"

namespace pev {
namespace {

TEST(SettingsDataModelTest, EverySetterRaisesAlsoForAnUnchangedValue) {
    SettingsDataModel model;
    EXPECT_EQ(json::Serialize(model),
              R"({"_music":0.0,"_sound":0.0,"_vibration":false,"_notification":false})");
    int raised = 0;
    auto sub = model.OnChanged([&](SettingsDataModel&, const SettingsDataModel&) { ++raised; });
    // All four calls set the value the model already has, so the count of 4 comes from unchanged
    // values alone.
    model.SetMusic(0.0f);
    model.SetSound(0.0f);
    model.SetVibration(false);
    model.SetNotification(false);
    EXPECT_EQ(raised, 4);
}

class SettingsDataProviderTest : public test::SaveFixture {};

TEST_F(SettingsDataProviderTest, ANewPlayerHasFullVolumesAndBothSwitchesOnWrittenAtTheFirstChange) {
    SettingsDataProvider provider;
    EXPECT_EQ(provider.Model->Music(), 100.0f);
    EXPECT_EQ(provider.Model->Sound(), 100.0f);
    EXPECT_TRUE(provider.Model->Vibration());
    EXPECT_TRUE(provider.Model->Notification());
    EXPECT_FALSE(Exists("sts"));

    provider.Model->SetMusic(42.5f);
    // Only the music changed, but the defaults of the other three are saved with it and no longer
    // depend on the code's starting values.
    EXPECT_EQ(DecryptFile("sts"),
              R"({"_music":42.5,"_sound":100.0,"_vibration":true,"_notification":true})");

    SettingsDataProvider reloaded;
    EXPECT_EQ(reloaded.Model->Music(), 42.5f);
    EXPECT_TRUE(reloaded.Model->Notification());
}

}  // namespace
}  // namespace pev
