/*
 * Checks the audio controller against a recording middleware that logs calls and knows which
 * instances are playing and audible. Make builds the controller on the fixture's container and
 * settings, and comes before Load so that the controller is there when a scene arrives. Scene
 * loads choose the music, which plays through emitters and obeys the music switch; one-shots and
 * loops obey the sound switch. Tests change the shared settings model and then look at the
 * middleware, not only at what the controller reports.
 */
#include "ui/audio/middleware_audio_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/sdk/audio_middleware_recording.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

class MiddlewareAudioControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scenes are empty, since the controller's choice of music depends on the scene's
        // name.
        for (const char* name : {"Map", "Game", "LevelCommon", "Shop"})
            world.Scenes().RegisterScene(name, [](engine::Scene) {});
        middleware =
            std::make_shared<sdk::RecordingAudioMiddleware>(sdk::AudioBank::LoadFromAssets());
        sdk::IAudioMiddleware::SetInstance(middleware);
        // Both switches start on. A test that wants another starting state changes them before it
        // calls Make.
        settings->SetMusic(100);
        settings->SetSound(100);
        gameAudio = engine::AssetLibrary::Instance().Load<GameAudio>("audio/GameAudio");
        ASSERT_NE(gameAudio, nullptr);
    }
    void TearDown() override {
        // The controller is disposed while the middleware is still installed, and the global
        // instance is cleared last. The pointer is null in a test that never called Make.
        if (audio) audio->Dispose();
        audio.reset();
        sdk::IAudioMiddleware::SetInstance(nullptr);
    }

    // The fixture keeps the controller, so the reference is good until TearDown. Call it once per
    // test: a second call would drop the first controller without disposing it.
    MiddlewareAudioController& Make() {
        audio = std::make_shared<MiddlewareAudioController>(engine::Ref<GameAudio>(gameAudio),
                                                            container, settings);
        return *audio;
    }
    void Load(const char* scene) {
        world.Scenes().LoadScene(scene);
        world.RunFrame();
    }
    // Turns catalogue names into the event's id; both names must exist in the catalogue.
    Guid Id(const std::string& dictionary, const std::string& sound) const {
        return gameAudio->GetAudioDictionary(dictionary)->GetSound(sound).Id();
    }
    // Asks the middleware for instances of the event, so the answer does not rest on the
    // controller's own records.
    bool MusicPlaying(const std::string& sound) const {
        return !middleware->PlayingInstancesOf(Id("BackgroundSounds", sound)).empty();
    }
    bool MapMusic() const { return MusicPlaying("mapBackgroundDefaultMusic"); }
    bool LevelMusic() const { return MusicPlaying("gamePlayBackgroundMusic"); }
    // A match is accepted only at position 0, so this counts calls that begin with the prefix,
    // whatever follows it.
    int Count(const std::string& prefix) const {
        return static_cast<int>(
            std::count_if(middleware->Calls().begin(), middleware->Calls().end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<sdk::RecordingAudioMiddleware> middleware;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    GameAudio* gameAudio = nullptr;
    std::shared_ptr<MiddlewareAudioController> audio;
};

TEST_F(MiddlewareAudioControllerTest, SoundOffSilencesOneShotsAndLoopsButNotMusic) {
    auto& a = Make();
    Load("Map");
    settings->SetSound(0);
    // Drops the calls made while the map was loading, so an empty log means neither request below
    // reached the middleware.
    middleware->ClearCalls();
    a.PlayOneShot("UISounds", "buttonSound");
    a.PlayLoopedSound("UISounds", "prePlayAdsBeforeAds");
    EXPECT_TRUE(middleware->Calls().empty());
    // An instance of 0 stands for no loop: one asked for while sound is off is not created.
    EXPECT_EQ(a.LoopedInstance("UISounds", "prePlayAdsBeforeAds"), 0u);
    EXPECT_TRUE(MapMusic());

    settings->SetSound(100);
    a.PlayOneShot("UISounds", "buttonSound");
    EXPECT_EQ(middleware->Calls().back(), "PlayOneShot UISounds/buttonSound");
}

TEST_F(MiddlewareAudioControllerTest, MusicSwitchOnTheMapStopsAndRestartsAtOnce) {
    Make();
    Load("Map");
    EXPECT_TRUE(MapMusic());
    EXPECT_FALSE(LevelMusic());
    // No scene load or frame comes between the switch and the check, so the controller has to
    // react to the settings change itself.
    settings->SetMusic(0);
    EXPECT_FALSE(MapMusic());
    // Any level above zero counts as on; 40 restarts the music just as 100 would.
    settings->SetMusic(40);
    EXPECT_TRUE(MapMusic());
}

TEST_F(MiddlewareAudioControllerTest, MapLoadWithMusicOffKeepsSilentButSetsTheEvent) {
    settings->SetMusic(0);
    auto& a = Make();
    Load("Map");
    EXPECT_FALSE(MapMusic());
    EXPECT_FALSE(LevelMusic());
    auto* mapEmitter = a.GetEmitter(MiddlewareAudioController::kMapEmitter);
    ASSERT_NE(mapEmitter, nullptr);
    // The emitter gets its event even though nothing plays, so switching music on below can start
    // the map's music without another scene load.
    EXPECT_EQ(mapEmitter->EventReference(), Id("BackgroundSounds", "mapBackgroundDefaultMusic"));
    settings->SetMusic(100);
    EXPECT_TRUE(MapMusic());
}

TEST_F(MiddlewareAudioControllerTest, MuteStatusWithMusicAndSoundOffDoesNothing) {
    auto& a = Make();
    settings->SetMusic(0);
    settings->SetSound(0);
    middleware->ClearCalls();
    a.MuteStatus(true);
    EXPECT_EQ(Count("MuteAllEvents"), 0);
    EXPECT_FALSE(middleware->AllEventsMuted());

    // Music stays off here, so one switch being on is enough for the mute to go through.
    settings->SetSound(100);
    a.MuteStatus(true);
    EXPECT_TRUE(middleware->AllEventsMuted());
}

TEST_F(MiddlewareAudioControllerTest, StoppingLevelMusicAsALoopLeavesTheEmitterPlaying) {
    auto& a = Make();
    Load("Game");
    ASSERT_TRUE(LevelMusic());
    // Level music belongs to an emitter and is not kept as a loop, so stopping a loop under the
    // same names finds nothing to stop. StopGameSceneSounds is the call that ends it.
    a.StopLoopedSound("BackgroundSounds", "gamePlayBackgroundMusic");
    EXPECT_TRUE(LevelMusic());
    a.StopGameSceneSounds();
    EXPECT_FALSE(LevelMusic());
}

TEST_F(MiddlewareAudioControllerTest, TwoCallersShareOneLoopAndOneStopEndsIt) {
    auto& a = Make();
    a.PlayLoopedSound("WinStreakSounds", "WinStreakAmbiance");
    const auto first = a.LoopedInstance("WinStreakSounds", "WinStreakAmbiance");
    a.PlayLoopedSound("WinStreakSounds", "WinStreakAmbiance");
    EXPECT_EQ(a.LoopedInstance("WinStreakSounds", "WinStreakAmbiance"), first);
    // A loop is kept under its dictionary and sound name, so the second caller gets the same
    // instance: one creation, two starts. Callers are not counted, which is why a single stop ends
    // it for both.
    EXPECT_EQ(Count("CreateInstance WinStreakSounds/WinStreakAmbiance"), 1);
    EXPECT_EQ(Count("Start " + std::to_string(first)), 2);  // the second call restarts it

    a.StopLoopedSound("WinStreakSounds", "WinStreakAmbiance");
    EXPECT_EQ(a.LoopedInstance("WinStreakSounds", "WinStreakAmbiance"), 0u);
    EXPECT_FALSE(middleware->IsPlaying(first));
    EXPECT_EQ(middleware->Calls().back(), "Release " + std::to_string(first));
    a.StopLoopedSound("WinStreakSounds", "WinStreakAmbiance");  // not looping: nothing
    EXPECT_EQ(middleware->Calls().back(), "Release " + std::to_string(first));
}

TEST_F(MiddlewareAudioControllerTest, RunningLoopFollowsTheSoundSwitchApartFromAdMute) {
    auto& a = Make();
    a.PlayLoopedSound("UISounds", "prePlayAdsBeforeAds");
    const auto loop = a.LoopedInstance("UISounds", "prePlayAdsBeforeAds");
    ASSERT_TRUE(middleware->IsAudible(loop));

    // Switching sound off only silences a loop that is already running. It has to keep its
    // instance so that it can be heard again when sound returns.
    settings->SetSound(0);
    EXPECT_TRUE(middleware->IsPlaying(loop));  // still running and remembered
    EXPECT_FALSE(middleware->IsAudible(loop));
    EXPECT_EQ(a.LoopedInstance("UISounds", "prePlayAdsBeforeAds"), loop);

    // Music is still on, so these calls are not skipped by the rule for both switches being off.
    // The end of the ad mute must not lift the silence set by the sound switch; the loop is heard
    // only when neither applies.
    a.MuteStatus(true);  // an ad starts and ends while sound is off
    a.MuteStatus(false);
    EXPECT_FALSE(middleware->IsAudible(loop));

    settings->SetSound(100);
    EXPECT_TRUE(middleware->IsAudible(loop));
    settings->SetMusic(0);  // other settings changes leave the loop alone
    EXPECT_TRUE(middleware->IsAudible(loop));
}

class LevelSceneMusicTest : public MiddlewareAudioControllerTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelSceneMusicTest, LevelSceneStartsLevelMusicOnLoadAndOnSwitchOn) {
    Make();
    // The map comes first so that its music is already playing and the level scene has to replace
    // it.
    Load("Map");
    Load(GetParam());
    EXPECT_TRUE(LevelMusic());
    EXPECT_FALSE(MapMusic());
    settings->SetMusic(0);
    EXPECT_FALSE(LevelMusic());
    settings->SetMusic(100);
    EXPECT_TRUE(LevelMusic());
    EXPECT_FALSE(MapMusic());
}

// Runs the same checks for both scene names, as either one counts as a level scene.
INSTANTIATE_TEST_SUITE_P(BothNames, LevelSceneMusicTest, ::testing::Values("Game", "LevelCommon"));

TEST_F(MiddlewareAudioControllerTest, OtherScenesLeaveMusicAsItIs) {
    Make();
    Load("Map");
    Load("Shop");
    EXPECT_TRUE(MapMusic());
    // Entering the shop stopped nothing, but off and on again does not bring the music back: off
    // ends the map's music, and the shop has none of its own to start.
    settings->SetMusic(0);
    settings->SetMusic(100);
    EXPECT_FALSE(MapMusic());  // only the map and the level scenes restart music
}

TEST_F(MiddlewareAudioControllerTest, MissingNamesAreLoggedAndPlayNothing) {
    auto& a = Make();
    middleware->ClearCalls();
    // The sound name is a real one, so the message logged must be about the dictionary. The texts
    // are compared whole and have to change together with the controller's.
    a.PlayOneShot("NoSuchSounds", "buttonSound");
    EXPECT_TRUE(log.ContainsExact("Audio Manager || Audio dictionary cannot found"));
    a.PlayOneShot("UISounds", "noSuchSound");
    EXPECT_TRUE(log.ContainsExact(
        "Audio Manager || Sound does not contains in the dictionary noSuchSound"));
    a.PlayLoopedSound("UISounds", "noSuchSound");
    EXPECT_TRUE(middleware->Calls().empty());
    EXPECT_EQ(a.GetEmitter("Nowhere"), nullptr);
    EXPECT_TRUE(log.ContainsExact("Audio Manager || Nowhere Emitter not exist returning null"));
    // The map emitter already exists although no scene has been loaded, so creating it again only
    // logs.
    a.CreateEmitter(MiddlewareAudioController::kMapEmitter);
    EXPECT_TRUE(log.ContainsExact("Audio Manager || MapEmitter Emitter already exist"));
}

TEST_F(MiddlewareAudioControllerTest, AFailingMiddlewareLeavesTheGameGoing) {
    auto& a = Make();
    middleware->SetFailing(true);
    a.PlayOneShot("UISounds", "buttonSound");
    a.PlayLoopedSound("UISounds", "prePlayAdsBeforeAds");
    // A failed start must leave no entry behind. The same request then creates a proper instance
    // once the middleware works again.
    EXPECT_EQ(a.LoopedInstance("UISounds", "prePlayAdsBeforeAds"), 0u);
    middleware->SetFailing(false);
    a.PlayLoopedSound("UISounds", "prePlayAdsBeforeAds");
    EXPECT_NE(a.LoopedInstance("UISounds", "prePlayAdsBeforeAds"), 0u);
}

TEST_F(MiddlewareAudioControllerTest, EveryCatalogueSoundHasAnEventInTheBank) {
    const auto bank = sdk::AudioBank::LoadFromAssets();
    int sounds = 0;
    for (const auto& [name, dictionary] : gameAudio->audioListDictionary) {
        auto* d = dynamic_cast<MiddlewareAudioDictionary*>(dictionary.Get());
        // Stops the test at a dictionary of another type, since the loop below reads through the
        // pointer.
        ASSERT_NE(d, nullptr) << name;
        for (const auto& [sound, ref] : d->soundDictionary) {
            ++sounds;
            EXPECT_NE(bank.Find(ref.Id()), nullptr) << name << "/" << sound;
        }
    }
    // Without a lower bound, an empty catalogue would pass the loops above unchecked.
    EXPECT_GE(sounds, 60);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST(MiddlewareAudioDictionaryTest, AddSoundRefusesEmptyNameOrReference) {
    test::LogCapture log;
    MiddlewareAudioDictionary d;
    // No event reference has been set yet, so the add is refused although the name is good.
    d.AddSoundToDictionary("click");
    EXPECT_TRUE(log.ContainsExact("Event reference cannot be null"));
    d.itemEventReference.guid = Guid::NewGuid().ToString();
    // Now the reference is filled in and only the name is at fault, so each refusal is seen on its
    // own.
    d.AddSoundToDictionary("");
    EXPECT_TRUE(log.ContainsExact("Sound name cannot be empty"));
    EXPECT_TRUE(d.soundDictionary.empty());
    d.AddSoundToDictionary("click");
    // The entry takes the reference the dictionary held at the time of the add.
    EXPECT_EQ(d.GetSound("click").Id(), d.itemEventReference.Id());
}

}  // namespace
}  // namespace pev
