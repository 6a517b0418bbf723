/*
 * Checks which of two chains a starter plays, chosen by the name of the previous scene, and when
 * it requests an upload. The fixture gives the starter one probe per chain and a signal bus, and
 * counts the upload signals. A test sets the previous scene name before StartSequence, then ends
 * the chain by hand through its probe or fires the kill trigger. The scene name is static state,
 * so the fixture's destructor resets it.
 */
#include "sequence/starters/sequence_starter.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/di/signal_bus.h"
#include "sequence/chain_probe.h"
#include "startup/scenes/scene_listener.h"
#include "startup/signals/level_signals.h"
#include "startup/signals/sequence_signals.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using test::ChainProbe;

class SequenceStarterTest : public ::testing::Test {
  protected:
    SequenceStarterTest() {
        // The subscriber is optional because the last test fires this signal after the starter has
        // been destroyed.
        bus->DeclareSignal<ISequenceKillTrigger::OnSequenceKillTriggered>().OptionalSubscriber();
        bus->DeclareSignal<IUpdateServerUserData::UpdateServerUserData>().OptionalSubscriber();
        uploads_ =
            bus->Subscribe<IUpdateServerUserData::UpdateServerUserData>([this] { ++uploads; });
        starter = engine::GameObject::Create("Starter")->AddComponent<SequenceStarter>();
        starter->mapSequenceElements = {test::Group({mapProbe})};
        starter->sessionSequenceElements = {test::Group({sessionProbe})};
        starter->Construct(bus);
    }
    ~SequenceStarterTest() override { SceneListener::SetPreviousSceneName(""); }

    // Members are built in this order, so the world exists before the probes are created; the
    // probes and the starter are raw pointers that the fixture does not delete.
    test::EngineWorld world;
    test::LogCapture log;
    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    ChainProbe* mapProbe = ChainProbe::Create("MapElement", SequenceActions::Blank);
    ChainProbe* sessionProbe = ChainProbe::Create("SessionElement", SequenceActions::Blank);
    SequenceStarter* starter = nullptr;
    int uploads = 0;

  private:
    // Declared last, so it is destroyed first, before the counter its callback increments.
    Subscription uploads_;
};

TEST_F(SequenceStarterTest, AfterALevelTheMapChainPlaysAndAsksForOneUploadAtItsEnd) {
    SceneListener::SetPreviousSceneName("Game");
    starter->StartSequence();
    EXPECT_EQ(starter->sequenceManager().Name(), SequenceStarter::kMapSequence);
    EXPECT_EQ(mapProbe->starts, 1);
    EXPECT_EQ(sessionProbe->starts, 0);
    EXPECT_EQ(uploads, 0) << "not before the chain has ended";
    mapProbe->OnSequenceElementCompleted();
    EXPECT_FALSE(starter->sequenceManager().IsSequencePlaying());
    EXPECT_EQ(uploads, 1);
}

TEST_F(SequenceStarterTest, OtherwiseTheSessionChainPlaysWithoutAnUpload) {
    for (const char* previous : {"Main", "", "Map"}) {
        SCOPED_TRACE(previous);
        SceneListener::SetPreviousSceneName(previous);
        starter->StartSequence();
        EXPECT_EQ(starter->sequenceManager().Name(), SequenceStarter::kSessionSequence);
        // Ends the chain so that the next pass starts from an idle manager; the three passes add
        // up to the 3 starts below.
        sessionProbe->OnSequenceElementCompleted();
        EXPECT_FALSE(starter->sequenceManager().IsSequencePlaying());
    }
    EXPECT_EQ(sessionProbe->starts, 3);
    EXPECT_EQ(mapProbe->starts, 0);
    EXPECT_EQ(uploads, 0);
}

TEST_F(SequenceStarterTest, TheKillTriggerStopsTheRunningChain) {
    SceneListener::SetPreviousSceneName("Main");
    starter->StartSequence();
    ASSERT_TRUE(starter->sequenceManager().IsSequencePlaying());
    bus->Fire<ISequenceKillTrigger::OnSequenceKillTriggered>();
    EXPECT_FALSE(starter->sequenceManager().IsSequencePlaying());
    EXPECT_EQ(sessionProbe->kills, 1);

    // Gone with its starter: a later trigger kills nothing.
    starter->StartSequence();
    engine::Object::Destroy(starter->gameObject());
    // The predicate is never true, so this runs to its limit of 2 frames and lets the destruction
    // take effect before the trigger fires again.
    world.RunUntil([] { return false; }, 2);
    bus->Fire<ISequenceKillTrigger::OnSequenceKillTriggered>();
    EXPECT_EQ(sessionProbe->kills, 1);
}

}  // namespace
}  // namespace pev
