/*
 * Runs ConceptAssetLoader against a scripted content system with three rooms, of which room 1 has
 * nothing to download. The fixture replaces the global content system and holds downloads back
 * until a test completes them, so running, finished and released handles can be told apart. The
 * tests judge the loader by the requests the system recorded and by the captured log as well as by
 * return values. Downloads and loads are tracked separately: the first by their handles, the
 * second as a list that is unloaded from its end.
 */
#include "meta/loading/concept_asset_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/async/sync_context_util.h"
#include "foundation/content/content_asset_util.h"
#include "platform/content/scripted_content_system.h"
#include "support/log_capture.h"
#include "support/test_app.h"

namespace pev {
namespace {

// Pads the room number with 'a' to 32 characters: room 2 gives 31 times 'a' followed by "2". The
// result is the asset key and also appears in the recorded request strings.
std::string Guid(int room) {
    std::string text = std::to_string(room);
    return std::string(32 - text.size(), 'a') + text;
}

class ConceptAssetLoaderTest : public ::testing::Test {
  protected:
    // The content system is put in place before the loader is made. The key set is static, so it
    // is cleared here and again in TearDown to keep the tests independent of each other.
    void SetUp() override {
        SyncContextUtil::Initialize();
        ContentAssetUtil::ClearKeySet();
        content::IContentSystem::SetInstance(scripted);
        // Downloads now stay running until CompleteDownload is called, which lets a test look at
        // the state in between.
        scripted->SetManualDownloads(true);
        for (int room = 1; room <= 3; ++room) {
            AddressableConcept entry;
            entry.Concept = AssetReferenceConcept(Guid(room));
            entry.ConceptName = "Concept_" + std::to_string(room) + "_Name";
            entry.ConceptIndex = room;
            holder->Concepts.push_back(entry);
            // Room 1 gets a download size of 0 and so counts as local; rooms 2 and 3 have 500 left
            // to fetch.
            scripted->SetAsset<Concept>(Guid(room), std::make_shared<Concept>(),
                                        room == 1 ? 0 : 500);
        }
        loader = std::make_shared<ConceptAssetLoader>(
            model, engine::Ref<ConceptReferenceHolder>(holder.get()));
    }
    void TearDown() override {
        content::IContentSystem::SetInstance(contentWas_);
        ContentAssetUtil::ClearKeySet();
    }
    // Rooms count from 1 and the vector from 0. A room outside 1 to 3 makes at() throw, since 0
    // turns into a huge index.
    const AddressableConcept& Room(int room) const {
        return holder->Concepts.at(static_cast<std::size_t>(room - 1));
    }
    // Compares whole strings, so the request must be written exactly as recorded, for example
    // "Load(" + Guid(1) + ")".
    int Requests(const std::string& request) const {
        const auto& all = scripted->Requests();
        return static_cast<int>(std::count(all.begin(), all.end(), request));
    }
    // Drives a task to its end by running app frames. The result lives in a shared optional, so
    // the coroutine can still write it after this method has given up. If the task does not finish
    // in time the optional is empty, and value() in the calling test throws.
    template <class T>
    std::optional<T> Await(tasks::FrameTask<T> task) {
        auto out = std::make_shared<std::optional<T>>();
        // Task and result are passed as parameters because those are kept in the coroutine frame,
        // whereas captures would end with the temporary lambda.
        [](tasks::FrameTask<T> t, std::shared_ptr<std::optional<T>> o)
            -> tasks::FrameTask<> { *o = co_await std::move(t); }(std::move(task), out).Forget();
        app.RunUntil([&] { return out->has_value(); });
        return *out;
    }

    test::TestApp app;
    test::LogCapture log;
    std::shared_ptr<content::ScriptedContentSystem> scripted =
        std::make_shared<content::ScriptedContentSystem>();
    std::unique_ptr<ConceptReferenceHolder> holder = std::make_unique<ConceptReferenceHolder>();
    std::shared_ptr<ConceptDataModel> model = std::make_shared<ConceptDataModel>(1);
    std::shared_ptr<ConceptAssetLoader> loader;

  private:
    // Read when the fixture is constructed, before SetUp replaces the instance, so TearDown can
    // put the former one back.
    std::shared_ptr<content::IContentSystem> contentWas_ = content::IContentSystem::Instance();
};

TEST_F(ConceptAssetLoaderTest, TwoDownloadsOfOneRoomShareTheRunningHandle) {
    // One call passes the entry and the other the room number; both must lead to the same handle
    // and a single request. With `false` the handle is not released by itself.
    auto first = loader->DownloadAddressable(Room(2), false);
    auto second = loader->DownloadAddressable(2, false);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(Requests("Download(" + Guid(2) + ")"), 1);
    EXPECT_TRUE(log.ContainsExact("ConceptAssetLoader | 2. concept downloading."));

    // Finished and still held: released before a new download starts.
    scripted->CompleteDownload(first);
    app.RunFrames(1);
    EXPECT_TRUE(log.ContainsExact(
        "ConceptAssetLoader -> Report Status | DownloadConceptHandle Status : Succeeded"));
    auto third = loader->DownloadAddressable(Room(2), false);
    // The test's copy becomes invalid too, because the loader released the operation behind it
    // before asking again.
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(third == first);
    EXPECT_EQ(Requests("Download(" + Guid(2) + ")"), 2);
}

TEST_F(ConceptAssetLoaderTest, AnAutoReleasedDownloadCountsAsFinished) {
    auto first = loader->DownloadAddressable(Room(3), true);
    scripted->CompleteDownload(first);
    // The frames let the completion and the automatic release happen. The loader must then treat
    // its dead handle as finished and send a second request.
    app.RunFrames(2);
    EXPECT_FALSE(first.IsValid());
    auto second = loader->DownloadAddressable(Room(3), true);
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(Requests("Download(" + Guid(3) + ")"), 2);
}

TEST_F(ConceptAssetLoaderTest, RoomNumbersAboveTheListAreClampedToTheLastRoom) {
    // The list holds three rooms, so 9 becomes 3 in the log as well as in the request.
    loader->DownloadAddressable(9, true);
    EXPECT_TRUE(log.ContainsExact("ConceptAssetLoader | 3. concept downloading."));
    EXPECT_EQ(Requests("Download(" + Guid(3) + ")"), 1);
}

TEST_F(ConceptAssetLoaderTest, PendingDownloadIsWaitedForUntilItsHandleIsReleased) {
    auto download = loader->DownloadAddressable(Room(2), false);
    bool done = false;
    // The lambda captures nothing and gets its state as parameters, which the coroutine keeps. `d`
    // refers to the local `done`, so that variable must outlive the waiting.
    [](std::shared_ptr<ConceptAssetLoader> l, AddressableConcept room,
       bool& d) -> tasks::FrameTask<> {
        co_await l->WaitPendingDownloadAsync(room);
        d = true;
    }(loader, Room(2), done)
                       .Forget();
    scripted->CompleteDownload(download);
    app.RunFrames(5);
    EXPECT_FALSE(done) << "a finished download still held keeps the room waiting";
    // Completion was not enough; releasing the handle is what ends the wait and removes the room's
    // download.
    download.Release();
    ASSERT_TRUE(app.RunUntil([&] { return done; }));
    EXPECT_FALSE(loader->HasDownload(Room(2)));
}

TEST_F(ConceptAssetLoaderTest, AMissingAssetIsRetriedOnceThenLogged) {
    content::ScriptedContentSystem::ScriptedKey broken;
    broken.failure = "no such asset";
    scripted->SetKey(Guid(1), broken);
    EXPECT_EQ(loader->Load(Room(1)), nullptr);
    // One attempt and one retry make 2 requests. The failure is not recorded as a load, so the
    // asynchronous call below starts over and brings the total to 4.
    EXPECT_EQ(Requests("Load(" + Guid(1) + ")"), 2);
    EXPECT_TRUE(log.Contains("ConceptAssetLoader -> Concept_1_Name is null."));
    EXPECT_EQ(loader->LoadedCount(), 0u);

    // Cleared so that the second check cannot be met by the message of the first load.
    log.Clear();
    EXPECT_EQ(Await(loader->LoadAsync(Room(1))).value(), nullptr);
    EXPECT_EQ(Requests("Load(" + Guid(1) + ")"), 4);
    EXPECT_TRUE(log.Contains("ConceptAssetLoader -> Concept_1_Name is null."));
}

TEST_F(ConceptAssetLoaderTest, LoadsAreKeptUntilUnloadedLastFirstOrAll) {
    auto one = loader->Load(Room(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(loader->Load(Room(1)), one);  // the recorded load answers again
    EXPECT_EQ(Requests("Load(" + Guid(1) + ")"), 1);
    auto two = Await(loader->LoadAsync(Room(2))).value();
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(loader->LoadedCount(), 2u);

    // Room 2 was loaded last and goes first; room 1 is still recorded and gives back the same
    // pointer.
    loader->UnloadLastAsset();
    EXPECT_EQ(loader->LoadedCount(), 1u);
    EXPECT_EQ(loader->Load(Room(1)), one);
    loader->UnloadAll();
    EXPECT_EQ(loader->LoadedCount(), 0u);
    // The content system must be empty too: the loader has to release the assets, not just forget
    // its records.
    EXPECT_EQ(scripted->LoadedAssetCount(), 0u);
    loader->UnloadLastAsset();  // nothing left: nothing happens
}

TEST_F(ConceptAssetLoaderTest, AvailabilityIsLocalOnlyWithNothingToDownload) {
    EXPECT_TRUE(Await(loader->IsConceptLocallyAvailableAsync(1)).value());
    EXPECT_FALSE(Await(loader->IsConceptLocallyAvailableAsync(2)).value());
    // The model was created at room 1, so the next room is 2, which still has to be downloaded.
    EXPECT_FALSE(Await(loader->IsNextConceptLocallyAvailableAsync()).value());
    // A room that is not downloaded yet is an ordinary answer and logs no error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);

    // Room 7 is not clamped here as it would be for a download: the answer is false, with the
    // error message and one logged exception.
    EXPECT_FALSE(Await(loader->IsConceptLocallyAvailableAsync(7)).value());
    EXPECT_TRUE(log.ContainsExact("Failed to determine if concept #7 is locally available."));
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
}

}  // namespace
}  // namespace pev
