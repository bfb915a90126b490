/*
 * Covers loading of bundles, sprites, screens and templates. LoadBundle is a routine that locks
 * the bundle's name, prefers a downloaded copy over the packaged one and keeps the result in a
 * cache. LoadAllSprite and LoadGuiAsset use the cached bundle if there is one and the built-in
 * folders if not, so the order of calls in a test decides which assets it sees. Loads take frames
 * to finish, so tests run the engine until the routine ends. The last tests check path building
 * and the name lock by themselves.
 */
#include "game/core/assets/ResourceMgr.h"

#include "tests/game/core/CoreTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>

namespace qb {
namespace {

namespace fs = std::filesystem;

class ResourceMgrTest : public test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    mgr = eng::GameObject::Create("Boot")->AddComponent<ResourceMgr>();
  }
  // Moves the routine into the manager, which runs it as its own coroutine; the returned handle is
  // what RunUntilDone polls.
  eng::RoutineHandle Start(eng::Routine routine) { return mgr->StartCoroutine(std::move(routine)); }

  ResourceMgr* mgr = nullptr;
};

TEST_F(ResourceMgrTest, IsTheSelfRegisteredInstance) { EXPECT_EQ(ResourceMgr::Instance(), mgr); }

TEST_F(ResourceMgrTest, BundleNamesFollowTheLanguage) {
  struct Case {
    Language language;
    const char *gui, *atlas, *csv, *folder;
  };
  // US2 differs from US only in its CSV bundle and shares the screens and the atlas, while CN2 has
  // its own of each.
  for (const Case& c : {Case{Language::US, "GUI_US/gui", "GUI_US/atlas", "CSV_US/csv", "Atlas_UI_US"},
                        Case{Language::US2, "GUI_US/gui", "GUI_US/atlas", "CSV_US2/csv", "Atlas_UI_US"},
                        Case{Language::CN2, "GUI_CN2/gui", "GUI_CN2/atlas", "CSV_CN2/csv", "Atlas_UI_CN2"}}) {
    SetLanguage(c.language);
    EXPECT_EQ(ResourceMgr::GetGuiAssetBundlePath(), c.gui);
    EXPECT_EQ(ResourceMgr::GetAtlasAssetBundlePath(), c.atlas);
    EXPECT_EQ(ResourceMgr::GetCsvAssetBundlePath(), c.csv);
    EXPECT_EQ(ResourceMgr::GetAtlasFolder(), c.folder);
  }
  // The prefab bundle is the same for every language, so one check after the loop is enough.
  EXPECT_EQ(ResourceMgr::GetPrefabAssetBundlePath(), "Prefab/prefab");
}

TEST_F(ResourceMgrTest, WithoutTheAtlasBundleSpritesComeFromTheLanguageFolder) {
  struct Case {
    Language language;
    const char* present;
    const char* absent;
  };
  // Each of these two sprites exists in just one language's folder, so swapping them tests both
  // that the right folder is read and that the other is not.
  for (const Case& c : {Case{Language::US, "Shop_an_02", "CN_only"}, Case{Language::CN2, "CN_only", "Shop_an_02"}}) {
    SetLanguage(c.language);
    // A new manager for each language starts without sprites, so nothing from the earlier pass can
    // affect a lookup.
    ResourceMgr* fresh = eng::GameObject::Create("Loader")->AddComponent<ResourceMgr>();
    ASSERT_TRUE(RunUntilDone(fresh->StartCoroutine(fresh->LoadAllSprite())));
    EXPECT_NE(fresh->GetSprite(c.present), nullptr) << c.present;
    EXPECT_NE(fresh->GetSprite("HomeView_gold"), nullptr);
    EXPECT_EQ(fresh->GetSprite(c.absent), nullptr) << c.absent;
  }
}

TEST_F(ResourceMgrTest, ALoadedAtlasBundleReplacesTheBuiltInFolder) {
  // The bundle has to be cached before LoadAllSprite runs, since that is when the source is
  // chosen.
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadBundle(ResourceMgr::GetAtlasAssetBundlePath()))));
  ASSERT_NE(mgr->GetBundle("GUI_US/atlas"), nullptr);
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadAllSprite())));
  EXPECT_NE(mgr->GetSprite("Bundled_US"), nullptr);
  EXPECT_EQ(mgr->GetSprite("Shop_an_02"), nullptr);
  // A count of 1 shows that the bundle's sprite is the only one: nothing from the built-in folder
  // was mixed in.
  EXPECT_EQ(mgr->SpriteCount(), 1u);
}

TEST_F(ResourceMgrTest, ADownloadedBundleInThePersistentFolderWinsOverThePackagedOne) {
  // The bundle is a folder here, in spite of its suffix. It gets the CN2 atlas under the US name,
  // so the sprite found tells which copy was loaded: CN_only for the downloaded one, Bundled_US
  // for the packaged one.
  fs::path downloaded = fs::path(ResourcePath::GetPersistentPath()) / "GUI_US/atlas.assetbundle";
  fs::create_directories(downloaded);
  for (const char* file : {"atlas.json", "atlas.png"})
    fs::copy_file(fs::path(QB_TEST_DIR) / "fixtures/Atlas_UI_CN2" / file, downloaded / file);
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadBundle("GUI_US/atlas"))));
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadAllSprite())));
  EXPECT_NE(mgr->GetSprite("CN_only"), nullptr);
  EXPECT_EQ(mgr->GetSprite("Bundled_US"), nullptr);
}

TEST_F(ResourceMgrTest, AMissingBundleStoresNothingAndSaysNothing) {
  eng::LogCapture log;
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadBundle("GUI_CN2/atlas"))));
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadBundle(""))));
  EXPECT_TRUE(mgr->AssetBundleCache().empty());
  // The lock has to be released after a failed load too, or the next load of that name would wait
  // forever.
  EXPECT_EQ(mgr->ResourceLock().MutexCount(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourceMgrTest, ASecondLoadOfTheSameBundleWaitsThenFindsItCached) {
  // No frame runs between the two starts, so the first already holds the lock when the second asks
  // for it.
  auto first = Start(mgr->LoadBundle("GUI_US/atlas"));
  auto second = Start(mgr->LoadBundle("GUI_US/atlas"));
  EXPECT_TRUE(mgr->ResourceLock().is_locked("GUI_US/atlas"));
  std::shared_ptr<eng::AssetBundle> loadedByFirst;
  for (int i = 0; i < 20 && (first.running() || second.running()); ++i) {
    engine.RunFrame();
    // Kept as soon as the first load ends, when the second may still be running. A second load
    // that replaced the cached bundle would then show up as a different pointer.
    if (!first.running() && !loadedByFirst) loadedByFirst = mgr->GetBundle("GUI_US/atlas");
  }
  ASSERT_FALSE(first.running());
  ASSERT_FALSE(second.running());
  ASSERT_NE(loadedByFirst, nullptr);
  EXPECT_EQ(mgr->GetBundle("GUI_US/atlas"), loadedByFirst);  // the second did not load it again
  EXPECT_EQ(mgr->ResourceLock().MutexCount(), 0u);
}

TEST_F(ResourceMgrTest, MoreThanFiveLoadsInFlightHoldBackTheNext) {
  // Six held locks stand in for six loads. Releasing one leaves five, which is no longer over the
  // limit, so the waiting load goes ahead.
  for (int i = 0; i < 6; ++i) mgr->ResourceLock().try_lock("busy" + std::to_string(i));
  auto load = Start(mgr->LoadBundle("GUI_US/atlas"));
  engine.RunFrames(5);
  EXPECT_TRUE(load.running());
  EXPECT_EQ(mgr->GetBundle("GUI_US/atlas"), nullptr);
  mgr->ResourceLock().unlock("busy0");
  ASSERT_TRUE(RunUntilDone(load));
  EXPECT_NE(mgr->GetBundle("GUI_US/atlas"), nullptr);
}

TEST_F(ResourceMgrTest, TemplatesAreCachedAndMissingOnesTriedAgainEachTime) {
  eng::GameObject* box = mgr->LoadPrefabAsset("Prefabs/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name(), "Box");
  EXPECT_EQ(mgr->LoadPrefabAsset("Prefabs/Box"), box);

  eng::LogCapture log;
  EXPECT_EQ(mgr->LoadPrefabAsset("Prefabs/Missing"), nullptr);
  EXPECT_EQ(mgr->LoadPrefabAsset("Prefabs/Missing"), nullptr);
  // Two lines for two calls: a failure is not remembered, so an asset that turns up later can
  // still be found.
  EXPECT_EQ(log.Count("Resources: nothing at \"Prefabs/Missing\""), 2);
}

TEST_F(ResourceMgrTest, ScreensComeFromTheGuiBundleOnceItIsLoaded) {
  // The same path is asked for before and after the bundle is loaded. The built-in screen handed
  // out first must not be remembered in a way that hides the bundled one.
  EXPECT_EQ(mgr->LoadGuiAsset("GUI_US/HomeView")->name(), "HomeView");
  ASSERT_TRUE(RunUntilDone(Start(mgr->LoadBundle(ResourceMgr::GetGuiAssetBundlePath()))));
  eng::GameObject* bundled = mgr->LoadGuiAsset("GUI_US/HomeView");
  ASSERT_NE(bundled, nullptr);
  EXPECT_EQ(bundled->name(), "BundledHomeView");
  EXPECT_EQ(mgr->LoadGuiAsset("GUI_US/HomeView"), bundled);
  EXPECT_EQ(mgr->LoadGuiAsset("GUI_US/NoSuchView"), nullptr);
}

TEST_F(ResourceMgrTest, GetSpriteNeverLoads) {
  eng::LogCapture log;
  // The US folder does have this sprite, but LoadAllSprite has not run, so the answer is null
  // without a log line.
  EXPECT_EQ(mgr->GetSprite("HomeView_gold"), nullptr);
  EXPECT_EQ(mgr->SpriteCount(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

using ResourcePathTest = test::CoreFixture;

TEST_F(ResourcePathTest, BundlePathsPreferTheDownloadedFile) {
  bool isUrl = false;
  const std::string raw = ResourcePath::GetRawPath();
  EXPECT_EQ(raw, fs::path(std::string(QB_TEST_DIR) + "/fixtures").generic_string() + "/");
  EXPECT_EQ(ResourcePath::GetAssetBundlePath("Prefab/prefab", isUrl), "file://" + raw + "Prefab/prefab.assetbundle");
  EXPECT_TRUE(isUrl);

  const std::string persistent = ResourcePath::GetPersistentPath();
  EXPECT_EQ(persistent, dataFolder.string() + "/vostrel/");
  EXPECT_TRUE(fs::is_directory(persistent));
  fs::create_directories(persistent + "Prefab");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the next lookup.
  std::ofstream(persistent + "Prefab/prefab.assetbundle") << "{\"assets\": {}}";
  EXPECT_EQ(ResourcePath::GetAssetBundlePath("Prefab/prefab", isUrl), persistent + "Prefab/prefab.assetbundle");
  EXPECT_FALSE(isUrl);
}

TEST(ResourceMutex, LocksEachNameOnceAndTheRoutineWaitsForTheLock) {
  eng::Engine engine;
  ResourceMutex mutex;
  EXPECT_TRUE(mutex.try_lock("a"));
  EXPECT_FALSE(mutex.try_lock("a"));
  EXPECT_TRUE(mutex.try_lock("b"));
  EXPECT_EQ(mutex.MutexCount(), 2u);
  // Unlocking a name that is not held changes nothing: "a" and "b" still count as 2.
  mutex.unlock("zzz");
  EXPECT_EQ(mutex.MutexCount(), 2u);

  auto routine = eng::StartRoutine(nullptr, mutex.try_lock_croutine("a"));
  engine.RunFrames(3);
  EXPECT_TRUE(routine.running());
  // Once "a" is free the waiting routine takes it for itself and ends, which is why the name is
  // locked again below.
  mutex.unlock("a");
  engine.RunFrames(2);
  EXPECT_FALSE(routine.running());
  EXPECT_TRUE(mutex.is_locked("a"));
}

}  // namespace
}  // namespace qb
