/*
 * Plays the win-streak sounds through the real game audio assets into a recording middleware and
 * checks what was started. A call runs from the win-streak audio controller through the general
 * audio controller, which finds the sound in the loaded dictionaries, to the recorder. The
 * recorder is installed as a global instance, so setup and teardown have to keep their order.
 */
#include "live_events/win_streak/audio/win_streak_audio_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/models/settings_data_model.h"
#include "live_events/win_streak/screens/win_streak_screens.h"
#include "platform/di/container.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/audio_middleware_recording.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "ui/audio/middleware_audio_controller.h"

namespace pev {
namespace {

class WinStreakAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world.Scenes().RegisterScene("Map", [](engine::Scene) {});
        // The recorder is installed before the audio controller is created, so the controller
        // finds it and not another middleware.
        middleware =
            std::make_shared<sdk::RecordingAudioMiddleware>(sdk::AudioBank::LoadFromAssets());
        sdk::IAudioMiddleware::SetInstance(middleware);
        settings->SetSound(100);
        gameAudio = engine::AssetLibrary::Instance().Load<GameAudio>("audio/GameAudio");
        ASSERT_NE(gameAudio, nullptr);
        audio = std::make_shared<MiddlewareAudioController>(engine::Ref<GameAudio>(gameAudio),
                                                            container, settings);
        world.Scenes().LoadScene("Map");
        world.RunFrame();
        sounds->Construct(audio);
    }
    // The controller is disposed while the recorder is still installed. The global instance is
    // cleared last, so that the next test does not inherit it.
    void TearDown() override {
        audio->Dispose();
        audio.reset();
        sdk::IAudioMiddleware::SetInstance(nullptr);
    }
    // Turns a sound's name into its id through the win-streak dictionary, then counts the
    // instances of it that are playing now.
    std::size_t Playing(const char* sound) const {
        return middleware
            ->PlayingInstancesOf(
                gameAudio->GetAudioDictionary("WinStreakSounds")->GetSound(sound).Id())
            .size();
    }

    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<sdk::RecordingAudioMiddleware> middleware;
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    GameAudio* gameAudio = nullptr;
    std::shared_ptr<MiddlewareAudioController> audio;
    std::shared_ptr<WinStreakAudioController> sounds = std::make_shared<WinStreakAudioController>();
};

TEST_F(WinStreakAudioTest, TheAmbianceLoopsOnceAndStopsAndEveryOneShotIsInTheDictionary) {
    sounds->PlayWinStreakAmbianceSound();
    sounds->PlayWinStreakAmbianceSound();
    world.RunFrame();
    EXPECT_EQ(Playing("WinStreakAmbiance"), 1u) << "started twice, one loop";
    sounds->StopWinStreakAmbianceSound();
    // A few frames pass so that the stop has taken effect before the count.
    world.RunFrames(5);
    EXPECT_EQ(Playing("WinStreakAmbiance"), 0u);

    // Drops the ambiance calls, so that the count of 5 below covers just the five one-shots.
    middleware->ClearCalls();
    sounds->PlayWinStreakCameraMovesDown();
    sounds->PlayWinStreakCharacterRise();
    sounds->PlayWinStreakLoseLifeSound();
    sounds->PlayWinStreakCharacterLandingSound();
    sounds->PlayWinStreakClaimSound();
    EXPECT_EQ(middleware->Calls().size(), 5u);
    EXPECT_FALSE(log.Contains("not found")) << "every sound is in the win streak's dictionary";
}

TEST_F(WinStreakAudioTest, EveryOpeningOfTheInfoScreenPlaysItsSound) {
    for (int i = 0; i < 2; ++i) {
        // The callback hands the popup its audio controller while the component is being added, so
        // the popup has it when the frame runs.
        engine::GameObject::Create("Info")->AddComponent<WinStreakInfoPopup>(
            [&](WinStreakInfoPopup& p) { p._winStreakAudioController = sounds; });
        world.RunFrame();
    }
    const Guid info =
        gameAudio->GetAudioDictionary("WinStreakSounds")->GetSound("WinStreakInfoPopup").Id();
    int plays = 0;
    // Only one-shots with the info popup's id are counted, so other sounds could not raise the
    // total.
    for (const Guid& played : middleware->OneShots()) plays += played == info ? 1 : 0;
    EXPECT_EQ(plays, 2);
}

}  // namespace
}  // namespace pev
