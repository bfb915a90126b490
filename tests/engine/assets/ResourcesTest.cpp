/*
 * Tests loading assets by path, the cache behind it, sprite atlases, asynchronous requests and
 * asset bundles. Most tests read a fixture folder that is set as the content root, while the bad
 * atlas test writes its own folder and puts the root back afterwards. The root and the cache are
 * shared by the whole program, so tests set or clear them before they load. Several checks compare
 * pointers, to tell a cached asset from one read again.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace eng {
namespace {

const std::string kFixtures = std::string(QB_TEST_DIR) + "/fixtures";

class ResourcesTest : public ::testing::Test {
 protected:
  // The cache outlives a test, so without UnloadAll an asset loaded by an earlier test could
  // answer in place of a fresh read.
  void SetUp() override {
    Content::SetRoot(kFixtures);
    Resources::UnloadAll();
  }
  Engine engine;
};

TEST_F(ResourcesTest, TextLoadsByPathAndIsCached) {
  auto a = Resources::Load<TextAsset>("Text/hello");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "hello\n");
  EXPECT_EQ(a->name, "hello");
  // The same pointer, not just equal text, shows that the second load came from the cache.
  EXPECT_EQ(Resources::Load<TextAsset>("Text/hello"), a);
}

TEST_F(ResourcesTest, OnlyAssetsNothingElseHoldsAreDroppedAsUnused) {
  std::shared_ptr<TextAsset> held = Resources::Load<TextAsset>("Text/hello");
  // Kept as a weak pointer so that the cache is its sole owner. UnloadUnused then drops this one
  // and returns 1, while "hello" stays because the test holds it.
  std::weak_ptr<TextAsset> dropped = Resources::Load<TextAsset>("Text/bye");
  ASSERT_NE(held, nullptr);
  ASSERT_FALSE(dropped.expired()) << "the cache holds it";
  EXPECT_EQ(Resources::UnloadUnused(), 1);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(Resources::Load<TextAsset>("Text/hello"), held);
  std::shared_ptr<TextAsset> readAgain = Resources::Load<TextAsset>("Text/bye");
  ASSERT_NE(readAgain, nullptr);
  EXPECT_EQ(readAgain->text, "bye\n");
  // Both texts are held by the test by now, so there is nothing to drop.
  EXPECT_EQ(Resources::UnloadUnused(), 0);
}

// A file is read to its end whether or not its size is known beforehand
// (the system's own files say 0).
TEST_F(ResourcesTest, FilesAreReadWholeWhateverSizeTheySay) {
  EXPECT_EQ(Content::ReadFile(kFixtures + "/Text/hello.txt"), std::optional<std::string>("hello\n"));
  // A Linux system file that reports size 0. A reader that trusted the size would return an empty
  // string, and the search for "VmRSS:" would fail.
  const std::optional<std::string> status = Content::ReadFile("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("VmRSS:"), std::string::npos);
  // A missing file gives no value at all, which keeps it apart from an empty file.
  EXPECT_EQ(Content::ReadFile(kFixtures + "/Text/none.txt"), std::nullopt);
}

TEST_F(ResourcesTest, MissingAssetsAreNullAndLoggedEveryTime) {
  LogCapture log;
  EXPECT_EQ(Resources::Load<TextAsset>("Text/missing"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Text/missing"), nullptr);
  // A failed load is not remembered, so the second try looks again and logs again.
  EXPECT_EQ(log.Count("Resources: nothing at \"Text/missing\""), 2);
  EXPECT_EQ(Resources::Load<GameObject>("Prefabs/None"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("Atlas_Test/Nope"), nullptr);
}

TEST_F(ResourcesTest, AtlasSpritesLoadByNameAndBadRectanglesAreSkipped) {
  LogCapture log;
  auto sprites = Resources::LoadAll<Sprite>("Atlas_Test");
  std::vector<std::string> names;
  for (auto& s : sprites) names.push_back(s->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Blue", "Red", "loose"}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Atlas_Test/atlas.json: /sprites/TooBig/rect: lies outside the image"));
  auto red = Resources::Load<Sprite>("Atlas_Test/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->border, glm::vec4(1, 1, 1, 1));
  ASSERT_NE(red->texture, nullptr);
  EXPECT_EQ(red->texture->width, 8);
  EXPECT_EQ(red->texture->pixels[0], 255);  // top-left pixel is red
  // Red covers the left half of the image over its full height: 0.5 of a width of 8 is 4 pixels.
  EXPECT_EQ(red->uv(), glm::vec4(0, 0, 0.5f, 1));
  auto blue = Resources::Load<Sprite>("Atlas_Test/Blue");
  EXPECT_EQ(blue->texture, red->texture) << "sprites of one atlas share its texture";
}

TEST_F(ResourcesTest, AsyncLoadsFinishOnALaterFrame) {
  auto request = Resources::LoadAsync<TextAsset>("Text/hello");
  // The request must not be done before a frame has run, even for a small file, so callers can
  // rely on the result coming later.
  EXPECT_FALSE(request->isDone);
  engine.RunFrame();
  EXPECT_TRUE(request->isDone);
  ASSERT_NE(request->asset, nullptr);
  EXPECT_EQ(request->asset->text, "hello\n");
}

TEST_F(ResourcesTest, BundlesFromAFolderOrAnIndexFile) {
  auto folder = AssetBundle::LoadFromFile(kFixtures + "/Bundles/ui");
  ASSERT_NE(folder, nullptr);
  auto yellow = folder->LoadAsset<Sprite>("Yellow");
  ASSERT_NE(yellow, nullptr);
  EXPECT_EQ(folder->LoadAsset<TextAsset>("level")->text, "1#2#3\n");

  LogCapture log;
  // The index has an entry whose path leads out of the bundle. That entry is logged and left out,
  // and the rest of the bundle still loads.
  auto index = AssetBundle::LoadFromFile(kFixtures + "/Bundles/index.assetbundle");
  ASSERT_NE(index, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           kFixtures + "/Bundles/index.assetbundle: assets/greeting: must be a path inside the bundle"));
  EXPECT_FALSE(index->Contains("greeting"));
  EXPECT_EQ(index->LoadAsset<TextAsset>("level")->text, "1#2#3\n");
  EXPECT_EQ(index->LoadAllAssets<Sprite>().size(), 1u);
  EXPECT_EQ(AssetBundle::LoadFromFile(kFixtures + "/Bundles/none.assetbundle"), nullptr);

  auto request = AssetBundle::LoadFromFileAsync(kFixtures + "/Bundles/ui");
  engine.RunFrame();
  EXPECT_TRUE(request->isDone);
  EXPECT_NE(request->assetBundle, nullptr);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(ResourcesTest, AFolderAliasReadsAnotherFolderUnderTheSameName) {
  Content::SetFolderAlias("Atlas_Other", "Atlas_Test");
  auto red = Resources::Load<Sprite>("Atlas_Other/Red");
  // Taken off before the assertions, which may end the test early and would leave the alias to
  // later tests.
  Content::SetFolderAlias("Atlas_Other", "");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->name, "Red");
  // Red is in the cache by now, and without this the next load could find it there although the
  // alias is gone.
  Resources::UnloadAll();
  EXPECT_EQ(Resources::Load<Sprite>("Atlas_Other/Red"), nullptr) << "without the alias the folder does not exist";
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(BadAtlas, WrongTypesAreReportedAtTheirPathAndTheGoodSpritesLoad) {
  Engine engine;
  // The process id keeps test runs going on at the same time out of each other's folder, and
  // remove_all clears what an earlier run with the same id may have left.
  const std::string root = ::testing::TempDir() + "/qb-bad-atlas-" + std::to_string(::getpid());
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/Five");
  std::filesystem::create_directories(root + "/Mixed");
  // The stream is a temporary, so the file is written out and closed at the end of the statement,
  // before anything loads it. With no usable image the whole atlas is lost, even sprite A with its
  // good rectangle.
  std::ofstream(root + "/Five/atlas.json") << R"({"image": 5, "sprites": {"A": {"rect": [0, 0, 1, 1]}}})";
  std::filesystem::copy_file(kFixtures + "/Atlas_Test/atlas.png", root + "/Mixed/atlas.png");
  // Here the image is good and the faults are in single sprites. Good keeps its rectangle and
  // loses just its border, while Text, Huge and List have no usable rectangle and are dropped.
  std::ofstream(root + "/Mixed/atlas.json")
      << R"({"image": "atlas.png", "sprites": {"Good": {"rect": [0, 0, 2, 2], "border": "thin"},
            "Text": {"rect": "all"}, "Huge": {"rect": [0, 0, 1e300, 1]}, "List": [1]}})";
  Content::SetRoot(root);
  Resources::UnloadAll();
  LogCapture log;
  EXPECT_TRUE(Resources::LoadAll<Sprite>("Five").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Five/atlas.json: /image: expected a string"));
  auto mixed = Resources::LoadAll<Sprite>("Mixed");
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed[0]->name, "Good");
  EXPECT_EQ(mixed[0]->border, glm::vec4(0.0f)) << "a bad border is left at none";
  for (const char* line : {"Mixed/atlas.json: /sprites/Good/border: expected [x, y, w, h] in pixels",
                           "Mixed/atlas.json: /sprites/Text/rect: expected [x, y, w, h] in pixels",
                           "Mixed/atlas.json: /sprites/Huge/rect: expected [x, y, w, h] in pixels",
                           "Mixed/atlas.json: /sprites/List: expected an object with \"rect\": [x, y, w, h]"})
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
  // One error from Five and four from Mixed.
  EXPECT_EQ(log.CountAt(LogLevel::Error), 5);
  // Later tests share the root and the cache, so both are put back before the folder is deleted.
  Content::SetRoot(kFixtures);
  Resources::UnloadAll();
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace eng
