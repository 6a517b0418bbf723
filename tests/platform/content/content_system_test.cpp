/*
 * Drives a content system through its public calls, against files on disk and a local HTTP server,
 * and checks what it loads, downloads, caches and refuses. The fixture publishes a remote
 * catalogue before each test. A test then makes a system, starts operations and mostly pumps the
 * main queue until their handles are done. Outcomes are read from the handle's status, result and
 * exception chain, from the requests the server counted and from the files left in the cache
 * folder. Step order matters: several tests stop the server or republish halfway, so that only the
 * cache or the new catalogue can explain what follows.
 */
#include "platform/content/content_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/content/asset_loaders.h"
#include "platform/content/content_address.h"
#include "platform/content/content_fixture.h"
#include "platform/content/content_hash.h"
#include "platform/net/reachability.h"

namespace pev::content {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ChainHas;

// gtest builds a new fixture object for each test, so a test may stop the server, republish or
// clear the cache without affecting the next one.
class ContentSystemTest : public ::testing::Test, public test::ContentTest {
  protected:
    void SetUp() override {
        test::WriteText(shipped.File("levels/Level_1.json"), R"({"LevelNumber":1})");
        test::WriteText(shipped.File("Popups/SettingsPopup.json"), R"({"name":"settings"})");
        // The leading 200 * 1024 spaces are legal JSON whitespace, so Level_201 still parses. They
        // are there to give the throttled tests a transfer long enough to be observed partway.
        levelsSize = remote.AddZipBundle(
            "levels_200",
            {{"Level_200.json", R"({"LevelNumber":200})"},
             {"Level_201.json", std::string(200 * 1024, ' ') + "{\"LevelNumber\":201}"}});
        roomsSize = remote.AddZipBundle("rooms", {{"Room_1.json", R"({"room":1})"}});
        // Both levels live in one bundle and share one label, so asking for either costs the whole
        // archive, and a second request for the other should cost nothing.
        remote.AddEntry("Level_200", "levels_200", "Level_200.json", {"levels"});
        remote.AddEntry("Level_201", "levels_200", "Level_201.json", {"levels"});
        remote.AddEntry("Room_1", "rooms", "Room_1.json");
        // Publishing comes last because it writes out the catalogue as it stands; entries added
        // later need another call.
        remote.Publish("v1");
    }

    template <class T>
    AsyncOperationHandle<std::shared_ptr<T>> LoadNow(ContentSystem& cs, const std::string& key) {
        // Pumps the main queue until the load ends. gtest's ASSERT macros need a function
        // returning void, so a timeout is only recorded here and the handle still goes back;
        // callers check its status themselves.
        auto h = cs.LoadAssetAsync<T>(key);
        EXPECT_TRUE(Complete(h));
        return h;
    }

    // Archive sizes as AddZipBundle returned them. Download sizes and byte counts are compared
    // with these, not with the size of the unpacked files.
    std::int64_t levelsSize = 0;
    std::int64_t roomsSize = 0;
};

// A remote address is configured but cannot be reached. Initialising must still succeed from the
// shipped folder, and the missing catalogue shows up only as a log line.
TEST_F(ContentSystemTest, ShippedKeyLoadsWithoutNetwork) {
    net::ReachabilityOverrideScope offline(net::NetworkReachability::NotReachable);
    server->Stop();
    auto cs = MakeSystem(ServerAddress());
    test::LogCapture log;

    auto init = cs->InitializeAsync();
    ASSERT_TRUE(Complete(init));
    EXPECT_EQ(init.Status(), AsyncOperationStatus::Succeeded);
    const auto& keys = init.Result()->Keys();
    // The file levels/Level_1.json is listed under its bare name, without folder or extension.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Level_1"), keys.end());

    auto level = LoadNow<JsonAsset>(*cs, "Level_1");
    ASSERT_EQ(level.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(level.Result()->document()["LevelNumber"], 1);
    auto popup = LoadNow<TextAsset>(*cs, "Popups/SettingsPopup");
    EXPECT_EQ(popup.Result()->text(), R"({"name":"settings"})");

    auto size = cs->GetDownloadSizeAsync("Level_1");
    ASSERT_TRUE(Complete(size));
    EXPECT_EQ(size.Status(), AsyncOperationStatus::Succeeded);
    // A shipped file needs no download, so its size is a successful 0 and not an error.
    EXPECT_EQ(size.Result(), 0);
    EXPECT_TRUE(log.Contains("No downloaded catalogue yet"));
}

// Loaded objects are shared by file and type and live until the last handle on them is released.
// The count runs 1 with a and b, 2 with the text, still 2 after a goes, and 0 once b and the text
// are gone.
TEST_F(ContentSystemTest, SameKeyGivesTheSameObjectWhileHeld) {
    auto cs = MakeSystem();
    auto a = LoadNow<JsonAsset>(*cs, "Level_1");
    auto b = LoadNow<JsonAsset>(*cs, "levels/Level_1");  // the same file under its path key
    ASSERT_NE(a.Result(), nullptr);
    EXPECT_EQ(a.Result().get(), b.Result().get());
    EXPECT_EQ(cs->LoadedAssetCount(), 1u);

    // A different type of the same file is a different object.
    auto text = LoadNow<TextAsset>(*cs, "Level_1");
    EXPECT_EQ(cs->LoadedAssetCount(), 2u);

    // A weak pointer watches the object without keeping it alive, so its expiry at the end proves
    // that the system let go as well.
    std::weak_ptr<JsonAsset> first = a.Result();
    a.Release();
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(cs->LoadedAssetCount(), 2u);  // still held by b
    b.Release();
    text.Release();
    EXPECT_EQ(cs->LoadedAssetCount(), 0u);
    EXPECT_TRUE(first.expired());
}

TEST_F(ContentSystemTest, RemoteKeyReportsSizeDownloadsWithProgressThenLoadsFromTheCache) {
    // Slowing the server spreads the transfer over many turns of the queue; without it the loop
    // below might see only the start and the end.
    server->SetThrottle(16 * 1024, 5ms);
    auto cs = MakeSystem(ServerAddress());

    auto size = cs->GetDownloadSizeAsync("Level_200");
    ASSERT_TRUE(Complete(size));
    ASSERT_EQ(size.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(size.Result(), levelsSize);

    auto dl = cs->DownloadDependenciesAsync("Level_200");
    std::vector<DownloadStatus> seen;
    int completions = 0;
    auto sub = dl.Completed([&](AsyncOperationHandle<>) { ++completions; });
    ASSERT_TRUE(main.RunUntil(
        [&] {
            // The condition doubles as a sampler: each time RunUntil evaluates it, one more
            // progress reading is stored.
            seen.push_back(dl.GetDownloadStatus());
            return dl.IsDone();
        },
        20s));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(dl.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(dl.OperationException(), nullptr);
    const auto final = dl.GetDownloadStatus();
    EXPECT_EQ(final.TotalBytes, levelsSize);
    EXPECT_EQ(final.DownloadedBytes, levelsSize);
    EXPECT_TRUE(final.IsDone);
    EXPECT_FLOAT_EQ(dl.PercentComplete(), 1.0f);
    // At least one reading must lie strictly between 0 and the total, which shows that progress is
    // reported during the transfer and not just at its end.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const DownloadStatus& s) {
        return !s.IsDone && s.DownloadedBytes > 0 && s.DownloadedBytes < s.TotalBytes;
    }));
    // Starts at 1 so that each reading has a predecessor; the byte count may stand still but must
    // not fall.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].DownloadedBytes, seen[i - 1].DownloadedBytes);
    dl.Release();

    // The handle is already released here, so a size of 0 shows that the cached bundle does not
    // depend on it.
    auto after = cs->GetDownloadSizeAsync("Level_200");
    ASSERT_TRUE(Complete(after));
    EXPECT_EQ(after.Result(), 0);

    server->Stop();  // from here on only the cache can answer
    // Only Level_200 was requested above. Level_201 loads as well because it sits in the same
    // archive, which the server was asked for exactly once.
    auto level = LoadNow<JsonAsset>(*cs, "Level_201");
    ASSERT_EQ(level.Status(), AsyncOperationStatus::Succeeded)
        << ExceptionText(level.OperationException());
    EXPECT_EQ(level.Result()->document()["LevelNumber"], 201);
    EXPECT_EQ(server->RequestCount("/levels_200.zip"), 1);
    EXPECT_TRUE(CacheHasNoPartialFiles(*cs));
}

TEST_F(ContentSystemTest, ServerGoingAwayMidDownloadFailsAndLeavesACleanCache) {
    server->SetThrottle(4 * 1024, 20ms);
    auto cs = MakeSystem(ServerAddress());
    auto dl = cs->DownloadDependenciesAsync("Level_201");
    // Waiting for the first bytes makes sure the stop below interrupts a running transfer and not
    // the connection attempt.
    ASSERT_TRUE(main.RunUntil([&] { return dl.GetDownloadStatus().DownloadedBytes > 0; }, 60s));
    server->Stop();
    ASSERT_TRUE(Complete(dl));
    EXPECT_EQ(dl.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(ChainHas<RemoteProviderException>(dl.OperationException()));
    EXPECT_LT(dl.GetDownloadStatus().DownloadedBytes, levelsSize);
    // IsDone means finished, not successful: it is true here although the byte count stopped short
    // of the total.
    EXPECT_TRUE(dl.GetDownloadStatus().IsDone);
    EXPECT_TRUE(CacheHasNoPartialFiles(*cs));
    // The bundle's folder must not exist after a broken transfer, since its presence would suggest
    // usable content.
    EXPECT_FALSE(fs::exists(fs::path(cs->CacheFolder()) / "bundles" / "levels_200"));

    auto size = cs->GetDownloadSizeAsync("Level_201");
    ASSERT_TRUE(Complete(size));
    // The full size is due again; bytes from the interrupted attempt are not deducted.
    EXPECT_EQ(size.Result(), levelsSize);
    auto load = LoadNow<JsonAsset>(*cs, "Level_201");
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    // On a failed load the result reads as null instead of throwing, so callers have to look at
    // the status.
    EXPECT_EQ(load.Result(), nullptr);
}

// Each case passes the checks before the one it aims at, and all must end the same way: a failed
// handle, a rejection in the exception chain and nothing left on disk.
TEST_F(ContentSystemTest, CorruptOrHostileBundlesAreRejected) {
    struct Case {
        const char* what;
        // Writes the archive into the served folder and registers it as bundle "bad"; the loop
        // adds the catalogue entry and publishes.
        std::function<void(test::RemoteContent&, const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"hash mismatch",
         [](test::RemoteContent& r, const fs::path& dir) {
             test::WriteZip(dir / "bad.zip", {{"Bad.json", "{}"}});
             // The archive is well formed, but the catalogue gets a fixed string instead of the
             // hash OfFile would compute, so the hash comparison has to reject it.
             r.AddRawBundle("bad", dir / "bad.zip", std::string(64, '0'));
         }},
        {"zip slip",
         [](test::RemoteContent& r, const fs::path& dir) {
             test::WriteZip(dir / "bad.zip", {{"Bad.json", "{}"}, {"../../../escaped.json", "{}"}});
             // The hash is the archive's real one, so rejection must come from the entry names.
             // The harmless Bad.json beside the escaping entry must not be kept either.
             r.AddRawBundle("bad", dir / "bad.zip", *ContentHash::OfFile(dir / "bad.zip"));
         }},
        {"not an archive",
         [](test::RemoteContent& r, const fs::path& dir) {
             test::WriteText(dir / "bad.zip", "garbage that hashes fine");
             // The hash matches this text too, so the failure has to come from trying to read it
             // as a zip.
             r.AddRawBundle("bad", dir / "bad.zip", *ContentHash::OfFile(dir / "bad.zip"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own folders and server, so a leftover from one cannot pass or fail
        // the next.
        test::TempFolder served2, data2;
        test::RemoteContent content(served2.Path());
        c.make(content, served2.Path());
        content.AddEntry("Bad", "bad", "Bad.json");
        content.Publish("v1");
        test::LocalHttpServer srv(served2.Path());
        ASSERT_TRUE(srv.Start());
        ContentSettings s;
        s.builtInFolder = shipped.Path();
        // The cache sits one level inside the temp folder, which leaves room above it where an
        // escaped file would land and be noticed.
        s.cacheFolder = data2.File("content");
        s.remoteCatalogAddress = srv.BaseUrl() + "/catalog_tolvane.json";
        // Work posted by the system lands on the fixture's main queue, the one Complete drains.
        s.post = main.Poster();
        ContentSystem cs(s);
        test::LogCapture log;
        auto h = cs.LoadAssetAsync<JsonAsset>("Bad");
        ASSERT_TRUE(Complete(h));
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
        EXPECT_TRUE(ChainHas<BundleRejectedException>(h.OperationException()));
        EXPECT_TRUE(log.Contains("Bundle 'bad' rejected"));
        EXPECT_TRUE(CacheHasNoPartialFiles(cs));
        EXPECT_FALSE(fs::exists(fs::path(cs.CacheFolder()) / "bundles" / "bad"));
        // Three steps up from content/bundles/bad lead to the temp folder itself, so that is where
        // the entry would appear if its name were followed.
        EXPECT_FALSE(fs::exists(data2.File("escaped.json")));
        // The same three steps taken from one folder deeper would end in the cache folder, so that
        // place is checked too.
        EXPECT_FALSE(fs::exists(fs::path(cs.CacheFolder()) / "escaped.json"));
    }
}

TEST_F(ContentSystemTest, InternalAddressTransformIsAppliedToEveryFetchedAddress) {
    // The published build lives under a versioned folder and addresses itself by a marker.
    test::RemoteContent versioned(served.File("Tolvane/Linux/0.1.0"));
    versioned.AddZipBundle("rooms", {{"Room_1.json", R"({"room":1})"}}, "rooms.zip");
    // Changes only the address in the catalogue; the archive stays on disk as rooms.zip. Index 0
    // is the one bundle in this document, and the edit must precede Publish.
    versioned.Document()["bundles"][0]["location"] = "CustomUrlEvaluator.RemotePath/rooms.zip";
    versioned.AddEntry("Room_1", "rooms", "Room_1.json");
    versioned.Publish("v1");

    auto cs = MakeSystem("CustomUrlEvaluator.RemotePath/catalog_tolvane.json");
    std::vector<std::string> seen;
    // Guards the list, so the test need not rely on which thread calls the transform.
    std::mutex seenMutex;
    const std::string remotePath = server->BaseUrl() + "/Tolvane/Linux/0.1.0";
    // Has to be set before the first load, because that load also fetches the stamp and the
    // catalogue through marked addresses.
    cs->SetInternalIdTransform([&](const ResourceLocation& loc) {
        {
            std::lock_guard lock(seenMutex);
            seen.push_back(loc.InternalId);
        }
        const std::string marker = "CustomUrlEvaluator.RemotePath";
        // Searching backwards from position 0 matches only at the start, so this is a prefix test.
        // An address ending in /rooms.zip keeps that tail and gets the server's versioned folder
        // in place of the marker; others pass unchanged.
        if (loc.InternalId.rfind(marker, 0) != 0) return loc.InternalId;
        return remotePath + loc.InternalId.substr(marker.size());
    });
    auto room = LoadNow<JsonAsset>(*cs, "Room_1");
    ASSERT_EQ(room.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(room.Result()->document()["room"], 1);
    const auto paths = server->RequestedPaths();
    // The stamp, the catalogue and the bundle are fetched separately, and each must have gone
    // through the transform.
    for (const char* p :
         {"GET /Tolvane/Linux/0.1.0/catalog_tolvane.hash",
          "GET /Tolvane/Linux/0.1.0/catalog_tolvane.json", "GET /Tolvane/Linux/0.1.0/rooms.zip"}) {
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
    }
    std::lock_guard lock(seenMutex);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "CustomUrlEvaluator.RemotePath/rooms.zip"),
              seen.end());
    EXPECT_NE(
        std::find(seen.begin(), seen.end(), "CustomUrlEvaluator.RemotePath/catalog_tolvane.hash"),
        seen.end());
}

TEST_F(ContentSystemTest, WithoutTheTransformTheMarkedAddressIsNotKnown) {
    auto cs = MakeSystem("CustomUrlEvaluator.RemotePath/catalog_tolvane.json");
    test::LogCapture log;
    auto room = LoadNow<JsonAsset>(*cs, "Room_1");
    EXPECT_EQ(room.Status(), AsyncOperationStatus::Failed);
    // No catalogue could be fetched and Room_1 is not shipped, so the load ends as an unknown key
    // and not as a network error.
    EXPECT_TRUE(ChainHas<InvalidKeyException>(room.OperationException()));
    auto check = cs->CheckForCatalogUpdates(false);
    ASSERT_TRUE(Complete(check));
    EXPECT_EQ(check.Status(), AsyncOperationStatus::Failed);
    // The local server is running, so an empty list shows that it was never contacted.
    EXPECT_TRUE(server->RequestedPaths().empty());
}

TEST_F(ContentSystemTest, CatalogueUpdatesAreFoundAndApplied) {
    auto cs = MakeSystem(ServerAddress());
    ASSERT_TRUE(Complete(cs->InitializeAsync(true)));

    // Having nothing new is a success with an empty list; the last check in this test shows that
    // an unreachable server is a failure instead.
    auto none = cs->CheckForCatalogUpdates(false);
    ASSERT_TRUE(Complete(none));
    EXPECT_EQ(none.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(none.Result().empty());

    remote.AddZipBundle("levels_300", {{"Level_300.json", R"({"LevelNumber":300})"}});
    remote.AddEntry("Level_300", "levels_300", "Level_300.json");
    // The stamp moves from v1 to v2 along with the content, and the check reports the catalogue by
    // name, without an extension.
    remote.Publish("v2");
    auto check = cs->CheckForCatalogUpdates(false);
    ASSERT_TRUE(Complete(check));
    ASSERT_EQ(check.Result(), std::vector<std::string>{"catalog_tolvane"});

    auto update = cs->UpdateCatalogs(check.Result(), false);
    ASSERT_TRUE(Complete(update));
    ASSERT_EQ(update.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(update.Result().size(), 1u);
    const auto& keys = update.Result()[0]->Keys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Level_300"), keys.end());
    // The new key works in the running system; no second one has to be made.
    auto level = LoadNow<JsonAsset>(*cs, "Level_300");
    EXPECT_EQ(level.Status(), AsyncOperationStatus::Succeeded);

    server->Stop();
    auto offline = cs->CheckForCatalogUpdates(false);
    ASSERT_TRUE(Complete(offline));
    EXPECT_EQ(offline.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(ChainHas<RemoteProviderException>(offline.OperationException()));
}

TEST_F(ContentSystemTest, CachedCatalogueAndBundlesServeANewRunOffline) {
    {
        // The inner scope destroys the first system, so the second starts with nothing in memory
        // and can only use what was left in the shared data folder.
        auto cs = MakeSystem(ServerAddress());
        auto dl = cs->DownloadDependenciesAsync("Room_1", true);
        ASSERT_TRUE(Complete(dl));
    }
    server->Stop();
    auto cs = MakeSystem(ServerAddress());
    test::LogCapture log;
    auto room = LoadNow<JsonAsset>(*cs, "Room_1");
    ASSERT_EQ(room.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(log.Contains("Using the cached catalogue catalog_tolvane"));
    EXPECT_TRUE(fs::exists(fs::path(cs->CachedCatalogFolder()) / "catalog_tolvane.json"));
}

TEST_F(ContentSystemTest, FileFolderBaseBehavesLikeTheServer) {
    // With the server stopped, a success can only come from reading the folder.
    server->Stop();
    auto cs = MakeSystem(ContentAddress::FromFilePath(served.Path()) + "/catalog_tolvane.json");
    auto size = cs->GetDownloadSizeAsync("Room_1");
    ASSERT_TRUE(Complete(size));
    EXPECT_EQ(size.Result(), roomsSize);
    auto room = LoadNow<JsonAsset>(*cs, "Room_1");
    ASSERT_EQ(room.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(room.Result()->document()["room"], 1);
    // The bundle goes into the cache even though its source is already a local folder.
    EXPECT_TRUE(fs::exists(fs::path(cs->CacheFolder()) / "bundles" / "rooms"));
}

TEST_F(ContentSystemTest, UnionOfKeysIsOneDownloadAndSkipsUnknownKeys) {
    auto cs = MakeSystem(ServerAddress());
    const std::vector<std::string> keys = {"Level_200", "Level_201", "Room_1", "Level_9999",
                                           "Level_1"};
    auto size = cs->GetDownloadSizeAsync(keys);
    ASSERT_TRUE(Complete(size));
    // Level_200 and Level_201 share one bundle, counted once; Room_1 adds its own. Level_9999 is
    // unknown and Level_1 is shipped, so both add 0.
    EXPECT_EQ(size.Result(), levelsSize + roomsSize);

    auto dl = cs->DownloadDependenciesAsync(keys);
    ASSERT_TRUE(Complete(dl));
    EXPECT_EQ(dl.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(dl.GetDownloadStatus().TotalBytes, levelsSize + roomsSize);
    EXPECT_EQ(server->RequestCount("/levels_200.zip"), 1);

    // A label names every key that carries it.
    auto byLabel = cs->GetDownloadSizeAsync("levels");
    ASSERT_TRUE(Complete(byLabel));
    // The label stands for both levels, whose bundle has just been downloaded, so nothing remains
    // to fetch.
    EXPECT_EQ(byLabel.Result(), 0);

    // Unknown keys are skipped only while some other key in the list is known. With none left the
    // request fails, as it does for a single unknown key.
    auto unknown = cs->DownloadDependenciesAsync(std::vector<std::string>{"Nope_1", "Nope_2"});
    ASSERT_TRUE(Complete(unknown));
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(ChainHas<InvalidKeyException>(unknown.OperationException()));
    auto single = cs->GetDownloadSizeAsync("Nope_1");
    ASSERT_TRUE(Complete(single));
    EXPECT_EQ(single.Status(), AsyncOperationStatus::Failed);
}

TEST_F(ContentSystemTest, CacheIsClearedPerKeyAndWhole) {
    auto cs = MakeSystem(ServerAddress());
    ASSERT_TRUE(Complete(
        cs->DownloadDependenciesAsync(std::vector<std::string>{"Level_200", "Room_1"}, true)));

    auto clear = cs->ClearDependencyCacheAsync("Room_1", false);
    clear.WaitForCompletion();
    EXPECT_TRUE(clear.Result());
    auto sizes = cs->GetDownloadSizeAsync(std::vector<std::string>{"Level_200", "Room_1"});
    // Only the rooms bundle is missing now, so clearing one key leaves the bundles of the others
    // in place.
    EXPECT_EQ(sizes.WaitForCompletion(), roomsSize);

    EXPECT_TRUE(cs->ClearCache());
    auto all = cs->GetDownloadSizeAsync(std::vector<std::string>{"Level_200", "Room_1"});
    EXPECT_EQ(all.WaitForCompletion(), levelsSize + roomsSize);
}

TEST_F(ContentSystemTest, FolderBundlesDownloadFileByFile) {
    remote.AddFolderBundle("tutorial", {{"Tutorial_1.json", R"({"step":1})"},
                                        {"deep/Tutorial_2.json", R"({"step":2})"}});
    remote.AddEntry("Tutorial_2", "tutorial", "deep/Tutorial_2.json");
    remote.Publish("v1");
    auto cs = MakeSystem(ServerAddress());
    // The key leads to a file in a subfolder of the bundle, so relative paths must survive the
    // download.
    auto t = LoadNow<JsonAsset>(*cs, "Tutorial_2");
    ASSERT_EQ(t.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(t.Result()->document()["step"], 2);

    // A file changed on the server after publishing no longer matches its hash.
    test::WriteText(served.File("tutorial/Tutorial_1.json"), R"({"step":666})");
    ASSERT_TRUE(cs->ClearCache());
    // A held object would be handed out again from memory, so it must be released before the
    // second load can reach the server.
    t.Release();
    test::LogCapture log;
    auto again = LoadNow<JsonAsset>(*cs, "Tutorial_2");
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(ChainHas<BundleRejectedException>(again.OperationException()));
    EXPECT_TRUE(CacheHasNoPartialFiles(*cs));
}

TEST_F(ContentSystemTest, LoadsFailCleanlyForUnknownKeysWrongTypesAndBadContent) {
    struct SpriteAtlas {};
    struct Other {};
    // A shipped catalogue can give a key a type; files without such an entry, like Broken.json,
    // are untyped.
    test::WriteText(
        shipped.File("catalog.json"),
        R"({"entries":[{"key":"AT_UI_First","location":"atlases/first.json","type":"SpriteAtlas"}]})");
    test::WriteText(shipped.File("atlases/first.json"), "{}");
    test::WriteText(shipped.File("Broken.json"), "{ not json");
    AssetLoaders::Register<SpriteAtlas>(
        "SpriteAtlas", [](const AssetData&) { return std::make_shared<SpriteAtlas>(); });
    AssetLoaders::Register<Other>("Other",
                                  [](const AssetData&) { return std::make_shared<Other>(); });
    auto cs = MakeSystem();

    struct Case {
        const char* what;
        AsyncOperationHandle<> handle;
        // True when the lookup itself should fail, false when the key is found and a later step
        // fails.
        bool invalidKey;
    };
    std::vector<Case> cases;
    cases.push_back({"unknown key", cs->LoadAssetAsync<JsonAsset>("Level_404"), true});
    // Other has a loader, but the entry is typed SpriteAtlas, so the key counts as unknown for
    // this type.
    cases.push_back({"other type", cs->LoadAssetAsync<Other>("AT_UI_First"), true});
    cases.push_back({"bad json", cs->LoadAssetAsync<JsonAsset>("Broken"), false});
    // The type is passed at run time here. The key is valid and only the loader is absent, so this
    // is not an invalid key.
    cases.push_back({"no loader", cs->LoadAssetAsync("Level_1", typeid(int)), false});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Complete(c.handle));
        EXPECT_EQ(c.handle.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(c.handle.OperationException(), nullptr);
        EXPECT_EQ(ChainHas<InvalidKeyException>(c.handle.OperationException()), c.invalidKey);
    }
    // Typed entries accept their loader and the any-content ones; untyped files any loader.
    EXPECT_EQ(LoadNow<SpriteAtlas>(*cs, "AT_UI_First").Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(LoadNow<TextAsset>(*cs, "AT_UI_First").Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(LoadNow<Other>(*cs, "Level_1").Status(), AsyncOperationStatus::Succeeded);
    // Registrations are static and would otherwise stay in place for later tests.
    AssetLoaders::Unregister<SpriteAtlas>();
    AssetLoaders::Unregister<Other>();
    // The three successful loads still count although their temporary handles are gone: only
    // Release gives an object up, not destroying a handle. The four failures add nothing.
    EXPECT_EQ(cs->LoadedAssetCount(), 3u);
}

TEST_F(ContentSystemTest, MainThreadLoadersRunOnTheMainThread) {
    struct EngineAsset {
        std::thread::id builtOn;
        std::string source;
    };
    AssetLoaders::Register<EngineAsset>(
        "EngineAsset",
        [](const AssetData& d) {
            return std::make_shared<EngineAsset>(EngineAsset{std::this_thread::get_id(), d.bytes});
        },
        LoaderThread::Main);
    auto cs = MakeSystem(ServerAddress());
    auto a = LoadNow<EngineAsset>(*cs, "Room_1");
    // Comes before the assertion, which returns from the test on failure and would leave the
    // loader registered.
    AssetLoaders::Unregister<EngineAsset>();
    ASSERT_EQ(a.Status(), AsyncOperationStatus::Succeeded);
    // Complete drains the queue on the test's own thread, which is therefore the main one.
    EXPECT_EQ(a.Result()->builtOn, std::this_thread::get_id());
    EXPECT_EQ(a.Result()->source, R"({"room":1})");
}

TEST_F(ContentSystemTest, BlockingWaitNeedsNoFrames) {
    auto cs = MakeSystem(ServerAddress());
    // The level loader waits for its level synchronously inside a frame.
    auto level = cs->LoadAssetAsync<JsonAsset>("Level_200");
    // The wait returns the finished asset although nothing here pumps the queue.
    auto asset = level.WaitForCompletion();
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(level.IsDone());
    EXPECT_EQ(asset->document()["LevelNumber"], 200);
    int late = 0;
    auto sub = level.Completed([&](AsyncOperationHandle<std::shared_ptr<JsonAsset>> h) {
        // Adds 1 for the expected object and 100 for another, so a final 1 proves a single call
        // with the right asset.
        late += h.Result() == asset ? 1 : 100;
    });
    EXPECT_EQ(late, 0);  // posted, not run inside the call
    main.RunPending();
    EXPECT_EQ(late, 1);
}

// The key is taken by value because the coroutine may outlive the caller's temporary string; the
// system is only referenced and must outlive the task.
tasks::Task<int> AwaitLevel(ContentSystem& cs, std::string key) {
    auto handle = cs.LoadAssetAsync<JsonAsset>(key);
    // Yields the loaded asset, or throws the load's failure, which then ends up in the returned
    // task.
    std::shared_ptr<JsonAsset> level = co_await handle;
    co_return level->document()["LevelNumber"].get<int>();
}

TEST_F(ContentSystemTest, AwaitedLoadsResumeOnTheMainContextAndFailuresThrow) {
    auto cs = MakeSystem(ServerAddress());
    auto ok = AwaitLevel(*cs, "Level_200");
    auto bad = AwaitLevel(*cs, "Level_404");
    // Both tasks resume through the main queue, so it has to be pumped until they finish.
    ASSERT_TRUE(main.RunUntil([&] { return ok.IsCompleted() && bad.IsCompleted(); }));
    EXPECT_EQ(ok.GetResult(), 200);
    ASSERT_TRUE(bad.IsFaulted());
    // The task wraps the failure in an exception of its own, so the search starts at the inner
    // one.
    EXPECT_TRUE(ChainHas<InvalidKeyException>(bad.Exception()->InnerException()));
}

}  // namespace
}  // namespace pev::content
